#pragma once
// What one tile of a run gives, handed from the thread that imported it to the one that
// writes the mosaic and keeps the tally, in input order.
#include "tools/terrain_import/import/imported_tile.h"
#include "tools/tool_support/expected.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct tile_result {
    std::size_t index = 0;                 // in the plan
    std::optional<problem> skipped;        // why it was not imported
    std::optional<problem> output_failed;  // its own outputs could not be written
    std::vector<std::string> warnings;
    std::string info;                      // the --info text, when it is written at the end
    std::size_t points = 0;
    std::optional<imported_tile> tile;     // kept only for the mosaic and its picture
};

}  // namespace terrain
