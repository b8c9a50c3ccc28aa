#pragma once
// The text of the files the plug-ins import, from converted grids: 5-character fields
// in tenths of a metre, -9999 where there is no value, CR LF line ends.
#include "tools/geography/mesh_square.h"

#include <span>
#include <string_view>
#include <string>

namespace terrain {

// Tenths of a metre as a 5-character field's number, or -9999 for a missing value and
// for one the field cannot hold (below -999.8 m or above 9999.9 m).
int elevation_field_value(float metres);

// Appends the 5-character field of such a number (-9999 to 99999) as printf's "%5d"
// writes it: right-aligned, spaces before.
void append_elevation_field(std::string& text, int value);

// A lem file: one line per row (north first), a 10-character prefix holding the
// number of values in bytes 0-5 and the line number from 1 in bytes 6-9, then the
// values west to east.
std::string lem_text(std::span<const float> metres, int columns, int rows);

// What a mem header says besides the grid.
struct mem_header_facts {
    std::string survey_year;    // 4 digits: the oldest source's registration year
    std::string revision_year;  // 4 digits: the newest source's
    // 4 digits at the digitising year's place: the newest source's registration year again,
    // not the year of the conversion, so that converting the same files gives the same
    // bytes in any year.
    std::string digitised_year;
    std::string source_word;    // Shift_JIS, at most 13 bytes, after the mesh code in the name
};

// A mem file of a second-level square's 200 x 200 grid: the 1,009-character header
// (mesh code, counts, corners as DDDMMSS, name, record count, comment, a flag per
// record that holds any value) and 200 records of the mesh code, the record number
// from 001 and 200 values.
std::string mem_text(const mesh_square& square, std::span<const float> metres, const mem_header_facts& facts);

// The comment a converted mem header holds at byte 145: the old product's corners were on
// the Tokyo datum; a converted square's are not.
inline constexpr std::string_view jgd2011_grid_note = "Converted from GSI DEM XML. Grid on JGD2011, not on the Tokyo datum.";

inline constexpr int mem_points = 200;
inline constexpr int lem_columns = 400;
inline constexpr int lem_rows = 300;

}  // namespace terrain
