#pragma once
#include <cstddef>
#include <string>

namespace terrain {

// The mkstemp pattern of a hidden file beside `path`, for writing it before it takes its
// name: ".NAME.tmp-XXXXXX" in the same folder. NAME is cut short (never in the middle of
// a UTF-8 character) where the whole would be longer than `longest_name` bytes, the most
// the folder allows, so that every name that fits can be written.
std::string hidden_temporary_pattern(const std::string& path, std::size_t longest_name);

}  // namespace terrain
