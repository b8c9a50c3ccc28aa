/*
 * Builds the mkstemp pattern for a hidden file beside an output, shortening the name so that the
 * whole pattern fits the folder's limit.
 */
#include "tools/safe_output/temporary_name.h"

#include <string_view>

namespace terrain {

std::string hidden_temporary_pattern(const std::string& path, std::size_t longest_name) {
    constexpr std::string_view prefix = ".", suffix = ".tmp-XXXXXX";
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t affixes = prefix.size() + suffix.size();
    if (name.size() + affixes > longest_name) {
        // A limit of 255 leaves 243 bytes of name, and the cut then steps back past UTF-8
        // continuation bytes; a limit of 12 or less keeps no name.
        std::size_t keep = longest_name > affixes ? longest_name - affixes : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;  // UTF-8 continuation
        name.resize(keep);
    }
    return folder + std::string(prefix) + name + std::string(suffix);
}

}  // namespace terrain
