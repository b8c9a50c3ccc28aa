/*
 * Checks that a set of tiles can share a mosaic and works out where each tile's imported points
 * must move. frame_mosaic finds the centre of all the tiles' area. offset_in_mosaic uses that
 * centre to shift a tile from the importer's origin-centred grid to its cell centres in the
 * mosaic. imported_grid_size recovers the grid size that offset needs, and move_terrain applies
 * the offset.
 */
#include "tools/terrain_import/mosaic/mosaic_layout.h"

#include "importers/terrain_line_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace terrain {
namespace {

std::string kind_name(elevation_file_kind kind) {
    return kind == elevation_file_kind::mem ? "a 50 m mesh (.mem)" : "a 5 m mesh (.lem)";
}

}  // namespace

expected<mosaic_frame> frame_mosaic(const std::vector<tile_location>& tiles, const std::vector<std::string>& names) {
    // With no tiles there is no area to centre on.
    if (tiles.empty()) return bad_input("no tile could be placed");
    const tile_location& first = tiles.front();
    double west = std::numeric_limits<double>::infinity(), south = west;
    double east = -west, north = -west;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const tile_location& tile = tiles[k];
        // Every tile is compared with the first one, and the error names the first tile and the
        // first one that differs. `names` must have at least as many entries as `tiles`.
        if (tile.kind != first.kind) {
            return bad_input(names[0] + " is " + kind_name(first.kind) + " tile and " + names[k] + " " +
                             kind_name(tile.kind) + " tile: one mosaic takes tiles of one kind");
        }
        if (tile.zone != first.zone) {
            return bad_input(names[0] + " lies in plane zone " + std::to_string(first.zone) + " and " + names[k] +
                             " in zone " + std::to_string(tile.zone) + ": one mosaic takes tiles of one zone");
        }
        west = std::min(west, tile.west);
        east = std::max(east, tile.east);
        south = std::min(south, tile.south);
        north = std::max(north, tile.north);
    }
    // The middle of the bounding box of every tile. For tiles spanning west 0 to east 200 and
    // south 0 to north 100, the centre is (100, 50).
    return mosaic_frame{first.kind, first.zone, (west + east) / 2, (south + north) / 2};
}

tile_offset offset_in_mosaic(const mosaic_frame& frame, const tile_location& tile, int rows, int columns) {
    // Cell (i, j) of the grid has its centre half a cell in from the tile's north-west
    // corner: x = west + spacing (j + 1/2), z = (centre - north) + spacing (i + 1/2).
    // The importer put it at spacing j - spacing/2 (columns - 1), and likewise in z.
    const double half_cell = grid_point_spacing / 2;
    // Subtracting the importer's position from the wanted one leaves west - centre + spacing/2 (1
    // + columns - 1). For 4 columns, this adds two cell spacings to the tile's west offset.
    return {tile.west - frame.centre_east + half_cell * columns, frame.centre_north - tile.north + half_cell * rows};
}

std::optional<grid_size> imported_grid_size(const captured_terrain& terrain) {
    if (terrain.points.empty()) return std::nullopt;
    const math::vec3& first = terrain.points.front();
    const double half_cell = grid_point_spacing / 2;
    // Solves z = -half_cell (rows - 1) for rows: a first z of -3 half cells gives 4 rows. Rounding
    // absorbs float error, and rows come from z and columns from x.
    return grid_size{static_cast<int>(std::lround(1 - first.z / half_cell)),
                     static_cast<int>(std::lround(1 - first.x / half_cell))};
}

void move_terrain(captured_terrain& terrain, const tile_offset& offset) {
    for (math::vec3& p : terrain.points) {
        // The sum is taken in double and rounded to float once. y, the elevation, is not touched.
        p.x = static_cast<float>(static_cast<double>(p.x) + offset.x);
        p.z = static_cast<float>(static_cast<double>(p.z) + offset.z);
    }
}

}  // namespace terrain
