#pragma once
// What a run over many tiles will read and write, decided and checked before any tile
// is read: the inputs in order (DEM XML inputs converted, all of them together, their
// sheets or squares in place of the first), each one's deliverable and output files,
// the mosaic's outputs, and the tiles refused already (an unknown kind, an output name that another
// tile takes first, an output that would replace an input).
#include "tools/terrain_import/converted_tiles.h"
#include "tools/terrain_import/deliverable_choice.h"
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/input_list.h"
#include "tools/terrain_import/tool_options.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct planned_tile {
    std::string file;                      // as given, or as found in a folder; a converted tile's name
    std::shared_ptr<const converted_tile> converted;  // a tile converted from DEM XML; none: a file
    const deliverable* chosen = nullptr;   // nullptr when refused
    std::optional<problem> refused;
    std::string geometry_target;           // empty: none
    std::string picture_target;            // empty: none
};

struct batch_plan {
    std::vector<planned_tile> tiles;
    std::vector<std::string> repeated;     // inputs named twice, imported once
    const geometry_format* tile_format = nullptr;
    bool info = false;
    std::string mosaic_format;             // "obj", "ply" or "csv"; empty: no mosaic geometry
    bool needs_placing = false;            // a mosaic, its picture or the placements
};

// A problem (exit code 2) for options that do not make a batch, for a list that cannot
// be read, for no input at all, for DEM XML inputs that do not convert, and for mosaic outputs that would replace an input (the
// list included) or each other; (exit code 1) for an output folder or a mosaic output
// that cannot be written. An output folder that does not exist is made.
expected<batch_plan> plan_batch(const tool_options& options);

}  // namespace terrain
