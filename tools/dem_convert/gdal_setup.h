#pragma once
// GDAL and PROJ as the conversion uses them: drivers registered once, coordinate
// systems by EPSG code with longitude (easting) as the first axis, as in GDAL's grids.
// Safe from any thread: what is kept is kept under a lock, and what a caller gets is
// its own copy.
#include "tools/tool_support/expected.h"

#include <ogr_spatialref.h>

#include <span>

namespace terrain {

// JGD2011 and JGD2000 latitude/longitude, and JGD2011's plane rectangular zones 1-19.
inline constexpr int jgd2011_geographic = 6668;
inline constexpr int jgd2000_geographic = 4612;
inline constexpr int plane_zone_epsg(int zone) { return 6668 + zone; }

// Registers GDAL's drivers once and checks that PROJ can read its database: a broken
// installation is a problem of the machine (exit code 1), said before any input is
// blamed for it.
expected<void> use_gdal();

// The coordinate system of an EPSG code, looked up once and copied for the caller:
// PROJ looks codes up in its database, which costs more than a whole small warp.
expected<OGRSpatialReference> spatial_reference(int epsg);

// Transforms points in place from one system to another, as (x, y) = (easting,
// northing) or (longitude, latitude); `succeeded[i]` says whether point i could be. The
// transformation is made once per pair and used under its lock.
expected<void> transform_points(int from_epsg, int to_epsg, std::span<double> x, std::span<double> y,
                                std::span<int> succeeded);

}  // namespace terrain
