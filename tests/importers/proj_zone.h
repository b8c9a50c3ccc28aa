#pragma once
// PROJ in the test's own process, as the oracle of the plane rectangular coordinates:
// JGD2011 latitude/longitude (EPSG 6668) to one zone (EPSG 6669-6687), longitude and
// easting first, and the zone's area of use from PROJ's database.
#include "importers/plane_rectangular.h"

#include <proj.h>

#include <stdexcept>
#include <string>

namespace terrain::testing_support {

struct area {
    double west = 0, south = 0, east = 0, north = 0;  // degrees
};

class proj_zone {
public:
    explicit proj_zone(int zone) : context_(proj_context_create()) {
        const std::string target = "EPSG:" + std::to_string(6668 + zone);
        if (PJ* raw = proj_create_crs_to_crs(context_, "EPSG:6668", target.c_str(), nullptr)) {
            transform_ = proj_normalize_for_visualization(context_, raw);
            proj_destroy(raw);
        }
        bool has_area = false;
        if (PJ* crs = proj_create(context_, target.c_str())) {
            has_area = proj_get_area_of_use(context_, crs, &area_.west, &area_.south, &area_.east, &area_.north,
                                            nullptr);
            proj_destroy(crs);
        }
        if (transform_ == nullptr || !has_area) {
            proj_destroy(transform_);
            proj_context_destroy(context_);
            throw std::runtime_error("PROJ cannot make " + target + " (is proj-data installed?)");
        }
    }
    ~proj_zone() {
        proj_destroy(transform_);
        proj_context_destroy(context_);
    }
    proj_zone(const proj_zone&) = delete;
    proj_zone& operator=(const proj_zone&) = delete;

    plane_position project(double latitude, double longitude) const {
        const PJ_COORD out = proj_trans(transform_, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
        return {out.xy.x, out.xy.y};
    }
    const area& area_of_use() const { return area_; }

private:
    PJ_CONTEXT* context_;
    PJ* transform_ = nullptr;
    area area_{};
};

}  // namespace terrain::testing_support
