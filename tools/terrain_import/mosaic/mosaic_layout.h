#pragma once
// Where each tile of a mosaic goes. The importers centre every grid on the origin, rows
// along +z in file order (north to south) and values along +x (west to east); a mosaic
// keeps those units and that orientation, so north is -z, and moves each tile by an
// offset to its place. The whole area is centred on the origin as one tile would be.
#include "tools/terrain_import/import/captured_terrain.h"
#include "tools/terrain_import/import/tile_location.h"

#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct mosaic_frame {
    elevation_file_kind kind = elevation_file_kind::mem;
    int zone = 0;
    double centre_east = 0;   // the middle of the area all tiles cover, in host units
    double centre_north = 0;
};

struct tile_offset {
    double x = 0;
    double z = 0;
};

// The frame of tiles that may share a mosaic: all of one kind and, for lem, one zone.
// Otherwise a problem (bad input) naming two tiles that cannot go together. `names` are the tiles'
// file names, in the same order as `tiles`.
expected<mosaic_frame> frame_mosaic(const std::vector<tile_location>& tiles,
                                                     const std::vector<std::string>& names);

// What to add to the x and z of a tile's points, as the importer placed them for a
// grid of `rows` x `columns` cells, so that each lies at its cell's centre in the
// mosaic. The importer centres on the grid it read, so a short file needs its own
// offset.
tile_offset offset_in_mosaic(const mosaic_frame& frame, const tile_location& tile, int rows, int columns);

// The rows and columns of the grid the importer read, from where it put the first
// point: x = -2.5 (columns - 1), z = -2.5 (rows - 1), both exact in floats. None when the
// import made no point.
struct grid_size {
    int rows = 0;
    int columns = 0;
};
std::optional<grid_size> imported_grid_size(const captured_terrain& terrain);

// Moves every point by the offset (worked out in double precision, rounded once).
void move_terrain(captured_terrain& terrain, const tile_offset& offset);

}  // namespace terrain
