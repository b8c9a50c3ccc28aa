#include "tools/dem_convert/text_encoding.h"

#include "tools/tool_support/shift_jis.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace terrain {

std::optional<text_encoding> encoding_named(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "utf-8" || lower == "utf8") return text_encoding::utf8;
    // Code page 932, Microsoft's Shift_JIS, goes by many names; its few extra characters
    // are a superset of Shift_JIS, and the decoder reads them.
    constexpr std::array shift_jis_names{"shift_jis", "shift-jis", "sjis",       "x-sjis",     "ms_kanji",
                                         "windows-31j", "cp932", "csshiftjis", "ms932",      "x-ms-cp932",
                                         "windows-932", "cswindows31j"};
    if (std::find(shift_jis_names.begin(), shift_jis_names.end(), lower) != shift_jis_names.end()) {
        return text_encoding::shift_jis;
    }
    return std::nullopt;
}

expected<std::string> decode_text(std::string_view text, text_encoding encoding) {
    if (encoding == text_encoding::utf8) return std::string(text);
    return shift_jis_to_utf8(text);
}

}  // namespace terrain
