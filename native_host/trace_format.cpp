/*
 * Renders recorded scene_call values as the text trace: format_trace walks them in order,
 * append_trace_line writes one line per call into a string the caller owns, and names and
 * positions go through quote_trace_name and append_coordinate.
 */
#include "native_host/trace_format.h"

#include <cstdio>

namespace terrain {

namespace {

void append_coordinate(std::string& out, float value) {
    char text[32];
    // Each value gets a leading space as its separator; 32 bytes hold the longest %.9g float, such
    // as " -1.23456789e+38".
    std::snprintf(text, sizeof text, " %.9g", static_cast<double>(value));
    out += text;
}

}  // namespace

std::string quote_trace_name(const std::string& name) {
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte <= 0x7E) {
            out += c;
        } else {
            out += "\\x";
            // The high nibble is written first, then the low one: byte 0x0A becomes \x0a.
            out += hex_digits[byte >> 4];
            out += hex_digits[byte & 0xF];
        }
    }
    out += '"';
    return out;
}

void append_trace_line(std::string& out, const scene_call& call) {
    using operation = scene_call::operation;
    switch (call.what) {
    case operation::open_creation: out += "open_creation"; break;
    case operation::open_part: out += "open_part " + quote_trace_name(call.name); break;
    case operation::open_line: out += "open_line " + quote_trace_name(call.name); break;
    case operation::add_line_point:
        out += "point";
        append_coordinate(out, call.position.x);
        append_coordinate(out, call.position.y);
        append_coordinate(out, call.position.z);
        break;
    case operation::close_line: out += "close_line"; break;
    case operation::close_part: out += "close_part"; break;
    case operation::close_creation: out += "close_creation"; break;
    }
    // Every call ends with a newline, even an operation value that no case matches, and an empty
    // list gives an empty string.
    out += '\n';
}

std::string format_trace(const std::vector<scene_call>& calls) {
    std::string out;
    for (const scene_call& call : calls) {
        append_trace_line(out, call);
    }
    return out;
}

}  // namespace terrain
