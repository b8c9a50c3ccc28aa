/*
 * Picks a plane rectangular zone for a point. The zones' areas of use are read from PROJ's
 * database once and cached, and `plane_zone_for` takes the zone with the nearest origin among
 * those whose rectangle holds the point.
 */
#include "tools/dem_convert/plane_zone.h"

#include "tools/dem_convert/gdal_setup.h"

#include <ogr_srs_api.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace terrain {

namespace {

struct zone_area {
    int zone;
    double west, south, east, north;
};

// Each zone's area of use, from PROJ's database, read once.
const expected<std::vector<zone_area>>& zone_areas() {
    // A function-local static is built on first use only, so a failure is cached too: every later
    // call returns the same problem without trying again.
    static const expected<std::vector<zone_area>> areas = []() -> expected<std::vector<zone_area>> {
        if (expected<void> ready = use_gdal(); !ready) return ready.error();
        std::vector<zone_area> found;
        int count = 0;
        OSRCRSInfo** list = OSRGetCRSInfoListFromDatabase("EPSG", nullptr, &count);
        for (int i = 0; i < count; ++i) {
            const OSRCRSInfo& info = *list[i];
            // The zone is the EPSG code minus `plane_zone_epsg(0)`. Codes outside 1..19, including
            // non-numeric ones that `atoi` reads as 0, are skipped.
            const int zone = std::atoi(info.pszCode) - plane_zone_epsg(0);
            if (zone < 1 || zone > 19 || !info.bBboxValid) continue;
            found.push_back({zone, info.dfWestLongitudeDeg, info.dfSouthLatitudeDeg, info.dfEastLongitudeDeg,
                             info.dfNorthLatitudeDeg});
        }
        OSRDestroyCRSInfoList(list);
        if (found.empty()) {
            return problem{exit_resource_failure, "",
                           "PROJ's database knows none of the plane rectangular zones: reinstall PROJ (the "
                           "proj-data package) or point PROJ_DATA at its database"};
        }
        return found;
    }();
    return areas;
}

}  // namespace

expected<std::optional<int>> plane_zone_for(const lat_lon& point) {
    const expected<std::vector<zone_area>>& areas = zone_areas();
    if (!areas) return areas.error();
    std::optional<int> best;
    double best_distance = 0;
    for (const zone_area& area : *areas) {
        // The bounds are inclusive, so a point on a shared edge is inside both zones.
        if (point.latitude < area.south || point.latitude > area.north || point.longitude < area.west ||
            point.longitude > area.east) {
            continue;
        }
        double x = point.longitude, y = point.latitude;
        int succeeded = 0;
        const expected<void> done = transform_points(jgd2011_geographic, plane_zone_epsg(area.zone), {&x, 1}, {&y, 1},
                                                     {&succeeded, 1});
        if (!done) return done.error();
        // A point that cannot be projected into this zone is skipped rather than reported.
        if (!succeeded) continue;
        // This is the distance from the zone's origin in that zone's metres: x=3000, y=4000 gives
        // 5000.
        const double distance = std::hypot(x, y);
        // The comparison is strict, so on a tie the zone listed earlier stays.
        if (!best || distance < best_distance) {
            best = area.zone;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace terrain
