/*
 * Builds the path text lent to an importer: absolute, lexically normalised and in Shift_JIS where
 * possible.
 */
#include "tools/terrain_import/import/host_file_path.h"

#include "tools/tool_support/shift_jis.h"

#include <filesystem>
#include <system_error>

namespace terrain {

std::string host_file_path(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // If making the path absolute fails, the path is used as given.
    const std::string full = error ? path : absolute.lexically_normal().string();
    expected<std::string> in_shift_jis = utf8_to_shift_jis(full);
    return in_shift_jis ? *in_shift_jis : full;
}

}  // namespace terrain
