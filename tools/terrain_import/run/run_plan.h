#pragma once
// What a run will read and write, decided and checked before any tile is read, for one
// file as for many: the tiles in order (DEM XML inputs converted, all of them together,
// their sheets or squares in place of the first), each one's deliverable, where it lies
// and its own output files, the mosaic's outputs, and the tiles refused already (an
// unknown kind, an output name that another tile takes first, an output that would
// replace an input). One file's plan is a plan of its tiles (one, or the sheets of one
// DEM input) whose targets are -o and --preview.
#include "tools/terrain_import/import/converted_tiles.h"
#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/terrain_import/import/tile_location.h"
#include "tools/terrain_import/run/run_request.h"
#include "tools/tool_support/expected.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct planned_tile {
    std::string file;                                 // as given, or found in a folder; a converted tile's name
    std::shared_ptr<const converted_tile> converted;  // a tile converted from DEM XML; none: a file
    const deliverable* chosen = nullptr;              // nullptr when refused
    std::optional<problem> refused;                   // why the tile is not imported
    // One file's tile is refused only once it has been read: a file that cannot be read
    // is said to be so before anything else.
    bool refused_after_reading = false;
    // Where it lies, found once, when --info or a mosaic needs it; none besides when the
    // file cannot be read (its import says why). Held apart: a run may plan a million
    // tiles, most of which need none.
    std::shared_ptr<const tile_location_result> location;
    std::string geometry_target;  // empty: none; "-": standard output (one file only)
    std::string picture_target;   // the same
};

struct run_plan {
    bool one_file = false;  // one input's import: each problem said at once, no tally
    std::vector<planned_tile> tiles;
    std::vector<std::string> repeated;  // inputs named twice, imported once: the first few
    std::size_t repeated_count = 0;     // and how many there are
    const geometry_format* tile_format = nullptr;  // of every geometry_target
    bool info = false;
    // One file of one tile: its --info goes to standard output with its own outputs, all
    // or nothing; otherwise each tile's --info is written in input order at the end.
    bool info_with_tile_outputs = false;
    std::string mosaic_format;  // "obj", "ply", "glb", "stl" or "csv"; empty: no mosaic geometry
    bool needs_placing = false;  // a mosaic, its picture or the placements
    std::vector<problem> warnings;  // about the inputs as a whole, said before any tile
};

// Told after each DEM output is converted, with how many there are.
using conversion_progress = std::function<void(std::size_t done, std::size_t total)>;

// A problem (exit code 2) for options that do not go together or with the inputs, for a
// list that cannot be read, for no input at all, for DEM XML inputs that do not convert,
// and for outputs that would replace an input or each other; (exit code 1) for an output
// folder or a mosaic output that cannot be written. An output folder that does not
// exist is made.
expected<run_plan> plan_run(const run_request& request, const conversion_progress& progress);

}  // namespace terrain
