/*
 * Keeps the GDAL and PROJ objects for the whole process in one store, kept_systems, and every
 * public function takes its mutex before touching it. Spatial references are looked up once per
 * EPSG code and cached, and each transformation is built once per (from, to) pair from two cached
 * references. use_gdal registers the drivers and checks that JGD2011 can be found. PROJ failures
 * are reported through broken_proj, naming the PROJ_DATA or PROJ_LIB setting in force.
 */
#include "tools/dem_convert/gdal_setup.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace terrain {
namespace {

// Where PROJ was told to look for its database, for the message about a broken
// installation.
std::string proj_data_note() {
    // PROJ_DATA is tried before PROJ_LIB and the first one set is named; the result is empty when
    // neither is set.
    for (const char* variable : {"PROJ_DATA", "PROJ_LIB"}) {
        if (const char* value = CPLGetConfigOption(variable, nullptr)) {
            return std::string(" (") + variable + " is " + value + ")";
        }
    }
    return "";
}

problem broken_proj(const std::string& what) {
    return {exit_resource_failure, "",
            "PROJ cannot " + what + ": its database of coordinate systems (proj.db) is missing or damaged" +
                proj_data_note() + "; reinstall PROJ (the proj-data package) or point PROJ_DATA at it"};
}

struct kept_systems {
    std::mutex lock;
    // std::map never moves its elements, so the pointers that kept_reference returns stay valid as
    // further codes are added.
    std::map<int, OGRSpatialReference> references;
    std::map<std::pair<int, int>, std::unique_ptr<OGRCoordinateTransformation>> transformations;
};

kept_systems& kept() {
    static kept_systems instance;
    return instance;
}

// Under the lock.
expected<const OGRSpatialReference*> kept_reference(kept_systems& systems, int epsg) {
    auto found = systems.references.find(epsg);
    if (found != systems.references.end()) return &found->second;
    OGRSpatialReference reference;
    // A failed look-up is not cached, so a later call with the same code asks PROJ again.
    if (reference.importFromEPSG(epsg) != OGRERR_NONE) return broken_proj("find EPSG:" + std::to_string(epsg));
    // Longitude (easting) comes first, whatever axis order the EPSG definition gives.
    reference.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return &systems.references.emplace(epsg, std::move(reference)).first->second;
}

}  // namespace

expected<void> use_gdal() {
    // The lambda runs once. Its result, failure included, is what every later call returns.
    static const expected<void> ready = [] () -> expected<void> {
        GDALAllRegister();
        // Problems reach the user through our own messages, not GDAL's.
        CPLSetErrorHandler(CPLQuietErrorHandler);
        // Every conversion needs JGD2011; without it nothing else will work either.
        const std::lock_guard<std::mutex> guard(kept().lock);
        if (expected<const OGRSpatialReference*> found = kept_reference(kept(), jgd2011_geographic); !found) {
            return found.error();
        }
        return {};
    }();
    return ready;
}

expected<OGRSpatialReference> spatial_reference(int epsg) {
    kept_systems& systems = kept();
    const std::lock_guard<std::mutex> guard(systems.lock);
    const expected<const OGRSpatialReference*> found = kept_reference(systems, epsg);
    if (!found) return found.error();
    return OGRSpatialReference(**found);
}

expected<void> transform_points(int from_epsg, int to_epsg, std::span<double> x, std::span<double> y,
                                std::span<int> succeeded) {
    kept_systems& systems = kept();
    const std::lock_guard<std::mutex> guard(systems.lock);
    // operator[] leaves a null pointer for a new pair; if building fails, it stays null and the
    // next call tries again.
    auto& slot = systems.transformations[{from_epsg, to_epsg}];
    if (!slot) {
        const expected<const OGRSpatialReference*> from = kept_reference(systems, from_epsg);
        if (!from) return from.error();
        const expected<const OGRSpatialReference*> to = kept_reference(systems, to_epsg);
        if (!to) return to.error();
        slot.reset(OGRCreateCoordinateTransformation(*from, *to));
        if (!slot) {
            return broken_proj("transform EPSG:" + std::to_string(from_epsg) + " to EPSG:" + std::to_string(to_epsg));
        }
    }
    // x.size() points are transformed with no z values, so y and succeeded must be at least that
    // long. The one shared transformation is used only while the lock is held.
    slot->Transform(x.size(), x.data(), y.data(), nullptr, succeeded.data());
    return {};
}

}  // namespace terrain
