/*
 * Lists the files a tile's import reads: the tile itself, labelled for messages, then, for a tile
 * whose extension matches lem, the companion that lem_companion_path finds beside it, if any.
 */
#include "tools/terrain_import/import/tile_inputs.h"

#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/terrain_import/import/tile_location.h"
#include "tools/tool_support/file_extension.h"

namespace terrain {

std::vector<input_file> files_read_for_tile(const std::string& tile) {
    std::vector<input_file> files{{tile, "the input file"}};
    if (same_extension(extension_of(tile), "lem")) {
        if (const auto companion = lem_companion_path(tile)) files.push_back({*companion, "the input's companion"});
    }
    return files;
}

}  // namespace terrain
