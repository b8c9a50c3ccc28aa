/*
 * Places every tile of a run in one mosaic before any tile is imported. place_tiles takes each
 * tile's known location, or the reason it is unknown, and records by input index which tiles are
 * in and why the others are out. It then frames the placed tiles together with frame_mosaic and
 * takes the area they cover. Later, as each tile is imported, place turns its location and
 * measured grid into an offset and appends it to the placements. place reads frame, so it needs a
 * placing that place_tiles returned.
 */
#include "tools/terrain_import/mosaic/mosaic_placing.h"

#include "importers/elevation_grid.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace terrain {
namespace {

// The grid a full file of the kind holds, for a tile that gave no point to measure.
grid_size full_grid(elevation_file_kind kind) {
    // Any kind other than mem takes the lem capacities.
    return kind == elevation_file_kind::mem ? grid_size{mem_grid::row_capacity, mem_grid::column_capacity}
                                            : grid_size{lem_grid::row_capacity, lem_grid::column_capacity};
}

}  // namespace

tile_offset mosaic_placing::place(const std::string& file, const tile_location& where,
                                  const captured_terrain& imported) {
    // imported_grid_size is empty when the tile gave no point to measure; the full grid of the
    // tile's kind stands in.
    const grid_size grid = imported_grid_size(imported).value_or(full_grid(where.kind));
    const tile_offset offset = offset_in_mosaic(frame, where, grid.rows, grid.columns);
    // Placements grow in the order place is called, not by input index, so a tile placed twice is
    // listed twice.
    placements.push_back({file, where.code, offset});
    return offset;
}

std::size_t mosaic_placing::placed_count() const {
    // Counts the tiles that got a location in place_tiles, whether or not place has been called
    // for them.
    return static_cast<std::size_t>(
        std::count_if(locations.begin(), locations.end(), [](const auto& l) { return l.has_value(); }));
}

expected<mosaic_placing> place_tiles(const std::vector<tile_to_place>& tiles) {
    mosaic_placing placing;
    placing.locations.resize(tiles.size());
    placing.unplaced.resize(tiles.size());
    std::vector<tile_location> placed;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const tile_to_place& tile = tiles[k];
        // A tile with no `where` gets no reason here either, so its entry in unplaced stays empty.
        if (!tile.where) continue;  // skipped, and said so, anyway
        if (!*tile.where) {
            placing.unplaced[k] =
                problem{exit_bad_input, tile.file, "left out of the mosaic: " + tile.where->error().message};
            continue;
        }
        placing.locations[k] = **tile.where;
        placed.push_back(*placing.locations[k]);
        names.push_back(std::filesystem::path(tile.file).filename().string());
    }
    // With nothing placed, the first reason in input order becomes the run's problem; if every
    // tile was skipped, only the bare message is left.
    if (placed.empty()) {
        for (const auto& reason : placing.unplaced) {
            if (reason) return problem{exit_bad_input, reason->subject, "no tile can be placed in a mosaic: " + reason->message};
        }
        return problem{exit_bad_input, "", "no tile can be placed in a mosaic"};
    }
    const expected<mosaic_frame> frame = frame_mosaic(placed, names);
    if (!frame) return frame.error();
    placing.frame = *frame;
    // Each bound starts at the infinity any real value beats, so the first tile sets it; placed is
    // not empty here, so no infinity survives the loop.
    placing.area = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const tile_location& l : placed) {
        placing.area.west = std::min(placing.area.west, l.west);
        placing.area.east = std::max(placing.area.east, l.east);
        placing.area.south = std::min(placing.area.south, l.south);
        placing.area.north = std::max(placing.area.north, l.north);
    }
    return placing;
}

}  // namespace terrain
