#include "tools/dem_convert/text_encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace terrain {

std::optional<text_encoding> encoding_named(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "utf-8" || lower == "utf8") return text_encoding::utf8;
    constexpr std::array shift_jis_names{"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji",
                                         "windows-31j", "cp932", "csshiftjis"};
    if (std::find(shift_jis_names.begin(), shift_jis_names.end(), lower) != shift_jis_names.end()) {
        return text_encoding::shift_jis;
    }
    return std::nullopt;
}

std::string decode_text(std::string_view text, text_encoding encoding) {
    if (encoding == text_encoding::utf8 || text.empty()) return std::string(text);
    // Code page 932: Shift_JIS as Japanese Windows wrote it, vendor characters included.
    const iconv_t converter = iconv_open("UTF-8", "CP932");
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    std::string in(text);
    char* from = in.data();
    std::size_t from_left = in.size();
    char buffer[256];
    while (from_left > 0) {
        char* to = buffer;
        std::size_t to_left = sizeof buffer;
        const std::size_t result = iconv(converter, &from, &from_left, &to, &to_left);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            ++from;
            --from_left;
        }
    }
    iconv_close(converter);
    return out;
}

}  // namespace terrain
