/*
 * Builds fixed-column text lines for hand-made mem and lem test files. field right-aligns a number
 * in five characters, place writes bytes at a column, padding with blanks, and mem_header_line and
 * record_line build whole lines ending in "\r\n".
 */
#include "tests/support/elevation_text.h"

#include <cstdio>

namespace terrain {

namespace elevation_text {

std::string field(int value) {
    char text[16];
    // %5d pads to at least 5 characters; a wider number such as -12345 takes 6, and the 16-byte
    // buffer holds any int.
    std::snprintf(text, sizeof text, "%5d", value);
    return text;
}

namespace {

void place(std::string& line, std::size_t offset, const std::string& bytes) {
    // Grows the line with blanks first so that replace never runs past the end.
    if (line.size() < offset + bytes.size()) line.resize(offset + bytes.size(), ' ');
    line.replace(offset, bytes.size(), bytes);
}

}  // namespace

std::string mem_header_line(const std::string& first, const std::string& second, const std::string& count,
                       const std::string& flags) {
    std::string line(225, ' ');
    place(line, 0, first);
    place(line, 58, second);
    place(line, 142, count);
    // Offset 225 is exactly the length of the blank line, so the flags are appended and lengthen
    // it.
    place(line, 225, flags);
    return line + "\r\n";
}

std::string record_line(int prefix_length, const std::vector<int>& values) {
    // The prefix is all zeros: 9 characters for mem records, 10 for lem.
    std::string line(static_cast<std::size_t>(prefix_length), '0');
    for (const int value : values) line += field(value);
    return line + "\r\n";
}

}  // namespace elevation_text

}  // namespace terrain
