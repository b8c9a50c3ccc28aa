#pragma once
// GDAL and PROJ as the conversion uses them: drivers registered once, coordinate
// systems by EPSG code with longitude (easting) as the first axis, as in GDAL's grids.
#include <ogr_spatialref.h>

namespace terrain {

// JGD2011 and JGD2000 latitude/longitude, and JGD2011's plane rectangular zones 1-19.
inline constexpr int jgd2011_geographic = 6668;
inline constexpr int jgd2000_geographic = 4612;
inline constexpr int plane_zone_epsg(int zone) { return 6668 + zone; }

void use_gdal();

// Made once per code and kept: PROJ looks codes and transformations up in its database,
// which costs more than a whole small warp. For the conversion's one thread.
const OGRSpatialReference& spatial_reference(int epsg);
OGRCoordinateTransformation& transformation(int from_epsg, int to_epsg);

}  // namespace terrain
