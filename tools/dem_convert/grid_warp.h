#pragma once
// Resampling DEM tiles onto an output grid with GDAL's warper: tiles on the same
// latitude/longitude lattice are first laid side by side in one in-memory raster, so
// that values near a seam between two files are interpolated from both.
#include "tools/dem_convert/dem_tile.h"
#include "tools/dem_convert/source_rank.h"
#include "tools/tool_support/expected.h"

#include <cstdint>
#include <map>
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

// A file with what decides whether its values win over another's.
struct ranked_tile {
    const dem_tile* tile = nullptr;
    const source_rank* rank = nullptr;
};

struct warped_grid {
    // row 0 the northern one; missing_metres where no tile value is near
    std::vector<float> values;
    // The cells with a value by the kind of source that gave it: the file of the source
    // cell nearest the cell's centre among those its value was interpolated from.
    std::map<source_kind, std::int64_t> cells_by_kind;
    // The cells without a value whose centres lie in no file's area; the others lie in
    // a file where it has no value (sea, lakes, no data).
    std::int64_t cells_outside_files = 0;
};

// Values of the grid, bilinear inside the data. On one lattice (files of one spacing and
// datum) each source cell takes the value of the best file that has one, so a missing
// value never replaces a value and the order of the files does not matter. Where the
// lattices differ (a 10 m file beside 5 m ones), each is resampled on its own and an
// output cell takes the value of the finest whose four neighbouring source values are
// all there; where none has them all, the finest that gives a value.
expected<warped_grid> warp_tiles(const target_grid& target, std::span<const ranked_tile> tiles);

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
