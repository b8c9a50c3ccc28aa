#include "tools/dem_convert/gdal_setup.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace terrain {

void use_gdal() {
    static std::once_flag once;
    std::call_once(once, [] {
        GDALAllRegister();
        // Problems reach the user through our own messages, not GDAL's.
        CPLSetErrorHandler(CPLQuietErrorHandler);
    });
}

OGRSpatialReference spatial_reference(int epsg) {
    OGRSpatialReference reference;
    if (reference.importFromEPSG(epsg) != OGRERR_NONE) {
        throw std::runtime_error("PROJ does not know EPSG:" + std::to_string(epsg));
    }
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return reference;
}

}  // namespace terrain
