/*
 * Copies text byte by byte, keeping bytes from 0x20 up except 0x7F, writing newline, return and
 * tab as backslash escapes and other control bytes as two uppercase hex digits.
 */
#include "tools/tool_support/printable_text.h"

namespace terrain {

std::string printable(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            // High nibble first: byte 0x1B becomes "\x1B".
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace terrain
