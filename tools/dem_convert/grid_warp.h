#pragma once
// Resampling DEM tiles onto an output grid with GDAL's warper: tiles on the same
// latitude/longitude lattice are first laid side by side in one in-memory raster, so
// that values near a seam between two files are interpolated from both.
#include "tools/dem_convert/dem_tile.h"
#include "tools/tool_support/expected.h"

#include <span>
#include <string>
#include <vector>

namespace terrain {

// A north-up grid of cell-centre values in one coordinate system: (x, y) is
// (easting, northing) in metres for a plane zone, (longitude, latitude) in degrees for
// geographic coordinates.
struct target_grid {
    int epsg = 0;
    double west = 0, north = 0;        // outer edge of the first cell
    double cell_width = 0, cell_height = 0;
    int columns = 0, rows = 0;
};

// Values of the grid, row 0 the northern one, bilinear inside the data; missing_metres
// where no tile value is near. Where the tiles' lattices differ (a 10 m file beside 5 m
// ones), finer tiles are warped last and win where both have a value.
expected<std::vector<float>> warp_tiles(const target_grid& target, std::span<const dem_tile* const> tiles);

// A rectangle in one coordinate system's (x, y), as in target_grid.
struct xy_box {
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// The rectangle in coordinate system `to` that holds the rectangle `box` of system
// `from`, found by transforming points along its edges.
expected<xy_box> transformed_box(int from, const xy_box& box, int to);

// The rectangle of latitudes and longitudes (on `datum`) that the grid covers.
expected<degree_box> target_footprint(const target_grid& target, horizontal_datum datum);

int geographic_epsg(horizontal_datum datum);

// The options given to GDAL's warper, also those of the gdalwarp run that the
// benchmark compares with.
std::vector<std::string> warp_arguments();

}  // namespace terrain
