#pragma once
#include "tools/terrain_import/elevation_input.h"
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/imported_tile.h"

#include <string>

// Imports the text read from `file_name` as the host would with `chosen`: the host's
// stream over the text, the tool's scene, the deliverable's importer component. A
// problem when the importer broke the order of the host's calls.
expected<imported_tile> import_tile(const std::string& file_name, const deliverable& chosen,
                                    const elevation_input& text);
