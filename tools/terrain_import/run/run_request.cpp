/*
 * Decides whether a request is one file's import. A path whose kind cannot be checked counts as no
 * folder, because the error is dropped and is_directory then gives false.
 */
#include "tools/terrain_import/run/run_request.h"

#include <filesystem>

namespace terrain {

bool run_request::one_file() const {
    std::error_code ignored;
    return inputs.size() == 1 && list.empty() && output_dir.empty() && !previews && mosaic.empty() &&
           mosaic_preview.empty() && placements.empty() && !std::filesystem::is_directory(inputs.front(), ignored);
}

}  // namespace terrain
