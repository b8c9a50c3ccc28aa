/*
 * Writes converted grids as the fixed-width text of lem and mem files. elevation_field_value turns
 * each float into tenths of a metre or -9999, and append_elevation_field writes that number as
 * five right-aligned characters. lem_text and mem_text wrap rows of those fields in record
 * prefixes and CR LF ends. mem_text also fills a 1,009-character header through put.
 */
#include "tools/dem_convert/elevation_text.h"

#include "tools/dem_convert/dem_tile.h"
#include "tools/geography/degrees_minutes_seconds.h"

#include <cmath>
#include <cstdio>

namespace terrain {
namespace {

// Pads with spaces and then cuts to `width`, so exactly `width` characters are replaced and the
// header never changes length: "200" in width 4 becomes "200 ", and a 25-character name in width
// 20 loses its last five.
void put(std::string& header, std::size_t offset, const std::string& text, std::size_t width) {
    header.replace(offset, width, (text + std::string(width, ' ')).substr(0, width));
}

}  // namespace

void append_elevation_field(std::string& text, int value) {
    // A sheet holds 120,000 fields: digits by hand rather than through printf.
    char field[5] = {' ', ' ', ' ', ' ', ' '};
    const bool negative = value < 0;
    // Subtracting from 0u gives the magnitude even for INT_MIN, where negating the int would
    // overflow.
    unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    int at = 5;
    // Digits fill from the right: 123 gives "  123", and -9999 gives "-9999" with the sign in the
    // one place left. A sign with no place left is not written.
    do {
        field[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 && at > 0);
    if (negative && at > 0) field[--at] = '-';
    text.append(field, 5);
}

int elevation_field_value(float metres) {
    if (metres == missing_metres || !std::isfinite(metres)) return -9999;
    // 12.34 m is 123.4 tenths, which rounds to 123; -9999 stays reserved for missing.
    const long tenths = std::lround(static_cast<double>(metres) * 10);
    return tenths < -9998 || tenths > 99999 ? -9999 : static_cast<int>(tenths);
}

std::string lem_text(std::span<const float> metres, int columns, int rows) {
    std::string text;
    // Each line is a 10-character prefix, 5 characters per value, and CR LF.
    text.reserve(static_cast<std::size_t>(rows) * (12 + 5 * columns));
    char prefix[16];
    for (int row = 0; row < rows; ++row) {
        // Line numbers past 9999 wrap to 0000 so they fit in four bytes.
        std::snprintf(prefix, sizeof prefix, "%6d%04d", columns, (row + 1) % 10000);
        text += prefix;
        for (int column = 0; column < columns; ++column) {
            append_elevation_field(text, elevation_field_value(metres[static_cast<std::size_t>(row) * columns + column]));
        }
        text += "\r\n";
    }
    return text;
}

std::string mem_text(const mesh_square& square, std::span<const float> metres, const mem_header_facts& facts) {
    const std::string code = format_mesh_code(square);
    std::string header(1009, ' ');
    put(header, 0, code, 6);
    put(header, 11, facts.survey_year, 4);
    put(header, 15, facts.revision_year, 4);
    put(header, 19, facts.digitised_year, 4);
    put(header, 23, "200", 3);
    put(header, 26, "200", 3);
    const lat_lon south_west = south_west_corner(square), north_east = north_east_corner(square);
    put(header, 29, format_dddmmss(south_west.latitude).value_or(""), 7);
    put(header, 36, format_dddmmss(south_west.longitude).value_or(""), 7);
    put(header, 43, format_dddmmss(north_east.latitude).value_or(""), 7);
    put(header, 50, format_dddmmss(north_east.longitude).value_or(""), 7);
    put(header, 57, "1", 1);
    put(header, 58, code + " " + facts.source_word, 20);
    put(header, 142, "200", 3);
    put(header, 145, std::string(jgd2011_grid_note), 80);

    std::string records;
    records.reserve(mem_points * 1011);
    char prefix[16];
    for (int row = 0; row < mem_points; ++row) {
        std::snprintf(prefix, sizeof prefix, "%s%03d", code.c_str(), row + 1);
        records += prefix;
        bool any = false;
        for (int column = 0; column < mem_points; ++column) {
            const int value = elevation_field_value(metres[static_cast<std::size_t>(row) * mem_points + column]);
            any |= value != -9999;
            append_elevation_field(records, value);
        }
        records += "\r\n";
        // The flags for records 1 to 200 sit at bytes 225 to 424; a flag is '1' when any of the
        // record's values is not -9999.
        header[225 + static_cast<std::size_t>(row)] = any ? '1' : '0';
    }
    return header + "\r\n" + records;
}

}  // namespace terrain
