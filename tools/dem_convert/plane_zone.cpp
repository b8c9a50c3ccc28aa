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
const std::vector<zone_area>& zone_areas() {
    static const std::vector<zone_area> areas = [] {
        use_gdal();
        std::vector<zone_area> found;
        int count = 0;
        OSRCRSInfo** list = OSRGetCRSInfoListFromDatabase("EPSG", nullptr, &count);
        for (int i = 0; i < count; ++i) {
            const OSRCRSInfo& info = *list[i];
            const int zone = std::atoi(info.pszCode) - plane_zone_epsg(0);
            if (zone < 1 || zone > 19 || !info.bBboxValid) continue;
            found.push_back({zone, info.dfWestLongitudeDeg, info.dfSouthLatitudeDeg, info.dfEastLongitudeDeg,
                             info.dfNorthLatitudeDeg});
        }
        OSRDestroyCRSInfoList(list);
        return found;
    }();
    return areas;
}

}  // namespace

std::optional<int> plane_zone_for(const lat_lon& point) {
    std::optional<int> best;
    double best_distance = 0;
    for (const zone_area& area : zone_areas()) {
        if (point.latitude < area.south || point.latitude > area.north || point.longitude < area.west ||
            point.longitude > area.east) {
            continue;
        }
        double x = point.longitude, y = point.latitude;
        if (!transformation(jgd2011_geographic, plane_zone_epsg(area.zone)).Transform(1, &x, &y)) continue;
        const double distance = std::hypot(x, y);
        if (!best || distance < best_distance) {
            best = area.zone;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace terrain
