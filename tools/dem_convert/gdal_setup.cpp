#include "tools/dem_convert/gdal_setup.h"

#include <cpl_error.h>
#include <gdal.h>

#include <map>
#include <memory>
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

const OGRSpatialReference& spatial_reference(int epsg) {
    static std::map<int, OGRSpatialReference> kept;
    auto found = kept.find(epsg);
    if (found != kept.end()) return found->second;
    OGRSpatialReference reference;
    if (reference.importFromEPSG(epsg) != OGRERR_NONE) {
        throw std::runtime_error("PROJ does not know EPSG:" + std::to_string(epsg));
    }
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return kept.emplace(epsg, std::move(reference)).first->second;
}

OGRCoordinateTransformation& transformation(int from_epsg, int to_epsg) {
    static std::map<std::pair<int, int>, std::unique_ptr<OGRCoordinateTransformation>> kept;
    auto& slot = kept[{from_epsg, to_epsg}];
    if (!slot) {
        slot.reset(OGRCreateCoordinateTransformation(&spatial_reference(from_epsg), &spatial_reference(to_epsg)));
        if (!slot) {
            throw std::runtime_error("PROJ has no transformation from EPSG:" + std::to_string(from_epsg) + " to EPSG:" +
                                     std::to_string(to_epsg));
        }
    }
    return *slot;
}

}  // namespace terrain
