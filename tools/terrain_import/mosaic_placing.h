#pragma once
// Where every tile of a batch goes in its mosaic, found before any tile is imported: a
// mem tile by the mesh code of its header line, a lem tile by its companion or its name.
// Tiles that cannot be placed are left out of the mosaic with the reason; tiles that
// cannot share one mosaic (mem with lem, two plane zones) refuse the run.
#include "tools/terrain_import/batch_plan.h"
#include "tools/terrain_import/mosaic_canvas.h"
#include "tools/terrain_import/mosaic_layout.h"
#include "tools/terrain_import/placements_table.h"

#include <optional>
#include <vector>

namespace terrain {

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
expected<mosaic_placing> place_tiles(const batch_plan& plan);

}  // namespace terrain
