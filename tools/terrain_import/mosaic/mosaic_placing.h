#pragma once
// Where every tile of a run goes in its mosaic, found before any tile is imported from
// where each one lies. Tiles that cannot be placed are left out of the mosaic with the
// reason; tiles that cannot share one mosaic (mem with lem, two plane zones) refuse the
// run.
#include "tools/terrain_import/mosaic/mosaic_canvas.h"
#include "tools/terrain_import/mosaic/mosaic_layout.h"
#include "tools/terrain_import/mosaic/placements_table.h"

#include <optional>
#include <string>
#include <vector>

namespace terrain {

// A tile of the run as placing sees it: its file as given, and where it lies or why
// that is unknown; none for a tile the run skips anyway (it says why itself).
struct tile_to_place {
    std::string file;
    std::optional<tile_location_result> where;
};

struct mosaic_placing {
    mosaic_frame frame;
    map_area area;  // all placed tiles together
    std::vector<std::optional<tile_location>> locations;  // by input; none: not in the mosaic
    std::vector<std::optional<problem>> unplaced;         // by input: why it is left out
    std::vector<tile_placement> placements;               // in input order, as the tiles come

    // The offset that moves an imported tile to its place, noted in the placements.
    tile_offset place(const std::string& file, const tile_location& where, const captured_terrain& imported);
    std::size_t placed_count() const;
};

// A problem (exit code 2) when the tiles cannot share one mosaic or none can be placed.
expected<mosaic_placing> place_tiles(const std::vector<tile_to_place>& tiles);

}  // namespace terrain
