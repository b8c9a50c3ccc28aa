/*
 * Splits off the extension after the last slash-separated name and compares extensions byte by
 * byte, folding only ASCII capitals, so has_extension matches "MEM" to "mem".
 */
#include "tools/tool_support/file_extension.h"

#include <algorithm>

namespace terrain {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string extension_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/c" gives "", while "a.tar.gz" gives
    // "gz".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return path.substr(dot + 1);
}

bool same_extension(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool has_extension(const std::string& path, std::string_view extension) {
    return same_extension(extension_of(path), extension);
}

}  // namespace terrain
