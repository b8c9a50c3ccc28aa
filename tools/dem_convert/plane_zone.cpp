#include "tools/dem_convert/plane_zone.h"

#include "tools/dem_convert/gdal_setup.h"

#include <ogr_srs_api.h>

#include <cmath>
#include <memory>
#include <string>

namespace terrain {

std::optional<int> plane_zone_for(const lat_lon& point) {
    use_gdal();
    int count = 0;
    OSRCRSInfo** list = OSRGetCRSInfoListFromDatabase("EPSG", nullptr, &count);
    std::optional<int> best;
    double best_distance = 0;
    const OGRSpatialReference geographic = spatial_reference(jgd2011_geographic);
    for (int i = 0; i < count; ++i) {
        const OSRCRSInfo& info = *list[i];
        const int code = std::atoi(info.pszCode);
        const int zone = code - plane_zone_epsg(0);
        if (zone < 1 || zone > 19 || !info.bBboxValid) continue;
        if (point.latitude < info.dfSouthLatitudeDeg || point.latitude > info.dfNorthLatitudeDeg ||
            point.longitude < info.dfWestLongitudeDeg || point.longitude > info.dfEastLongitudeDeg) {
            continue;
        }
        const OGRSpatialReference plane = spatial_reference(code);
        std::unique_ptr<OGRCoordinateTransformation> to_plane(OGRCreateCoordinateTransformation(&geographic, &plane));
        double x = point.longitude, y = point.latitude;
        if (!to_plane || !to_plane->Transform(1, &x, &y)) continue;
        const double distance = std::hypot(x, y);
        if (!best || distance < best_distance) {
            best = zone;
            best_distance = distance;
        }
    }
    OSRDestroyCRSInfoList(list);
    return best;
}

}  // namespace terrain
