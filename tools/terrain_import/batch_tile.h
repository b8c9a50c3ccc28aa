#pragma once
// What one tile of a batch gives, handed from the thread that imported it to the one
// that writes the mosaic and keeps the tally, in input order.
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/imported_tile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct batch_tile {
    std::size_t index = 0;               // in the input list
    std::optional<problem> skipped;      // why it was not imported
    std::optional<problem> output_failed;  // its own outputs could not be written
    std::vector<std::string> warnings;
    std::string info;                    // the --info text
    std::size_t points = 0;
    std::optional<imported_tile> tile;   // kept only for the mosaic and its picture
};

}  // namespace terrain
