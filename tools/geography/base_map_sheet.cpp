/*
 * Converts level-2500 sheets between their seven-character codes, row and column indices, and
 * plane coordinates. Each level-50000 block holds 20 by 20 sheets, because every one of its 10 by
 * 10 level-5000 sheets is halved again. Parsing and formatting map between the code's characters
 * and these indices. sheet_bounds and sheet_containing map indices to and from metres through
 * north_edge and west_edge.
 */
#include "tools/geography/base_map_sheet.h"

#include <cmath>
#include <cstdio>

namespace terrain {
namespace {

// The level-50000 grid: 20 rows of 30 km from 300 km north of the origin, 8 columns of
// 40 km from 160 km west of it; each cut 10 x 10 (level 5000), then 2 x 2 (level 2500).
constexpr double grid_north_m = 300'000;
constexpr double grid_west_m = -160'000;
constexpr int block_rows = 20;
constexpr int block_columns = 8;
// Ten level-5000 sheets, each split in two, give 20 sheets per block side, so a zone's grid is 400
// rows by 160 columns.
constexpr int sheets_per_block_side = 10 * 2;
constexpr int sheet_rows = block_rows * sheets_per_block_side;
constexpr int sheet_columns = block_columns * sheets_per_block_side;

bool valid(const base_map_sheet& sheet) {
    return sheet.zone >= first_plane_zone && sheet.zone <= last_plane_zone && sheet.row >= 0 &&
           sheet.row < sheet_rows && sheet.column >= 0 && sheet.column < sheet_columns;
}

double north_edge(int row) { return grid_north_m - base_map_sheet_height_m * row; }
double west_edge(int column) { return grid_west_m + base_map_sheet_width_m * column; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<base_map_sheet> parse_base_map_sheet_code(std::string_view code) {
    if (code.size() != 7 || !is_digit(code[0]) || !is_digit(code[1]) || !is_digit(code[4]) || !is_digit(code[5])) {
        return std::nullopt;
    }
    // Worked example, 09LD351: L gives block row 11, D gives block column 3, and '1' gives quarter
    // 0. The row is 11*20 + 3*2 + 0 = 226, the column 3*20 + 5*2 + 0 = 70.
    const int block_row = upper(code[2]) - 'A';
    const int block_column = upper(code[3]) - 'A';
    const int quarter = code[6] - '1';
    if (block_row < 0 || block_row >= block_rows || block_column < 0 || block_column >= block_columns ||
        quarter < 0 || quarter > 3) {
        return std::nullopt;
    }
    base_map_sheet sheet;
    sheet.zone = (code[0] - '0') * 10 + (code[1] - '0');
    sheet.row = block_row * sheets_per_block_side + (code[4] - '0') * 2 + quarter / 2;
    sheet.column = block_column * sheets_per_block_side + (code[5] - '0') * 2 + quarter % 2;
    // At this point only the zone can still be out of range, as with 00 or 20 to 99.
    if (!valid(sheet)) return std::nullopt;
    return sheet;
}

std::string format_base_map_sheet_code(const base_map_sheet& sheet) {
    const int block_row = sheet.row / sheets_per_block_side;
    const int block_column = sheet.column / sheets_per_block_side;
    const int row_in_block = sheet.row % sheets_per_block_side;
    const int column_in_block = sheet.column % sheets_per_block_side;
    // This reverses parsing: row 226 gives block 11 and row 6 in the block, so the digit is '3',
    // and the quarter is 1 + 0 + 0 = 1.
    const int quarter = 1 + (row_in_block % 2) * 2 + column_in_block % 2;
    char text[16];
    std::snprintf(text, sizeof text, "%02d%c%c%d%d%d", sheet.zone, 'A' + block_row, 'A' + block_column,
                  row_in_block / 2, column_in_block / 2, quarter);
    return text;
}

plane_rectangle sheet_bounds(const base_map_sheet& sheet) {
    // Row 226 spans northings from -40,500 to -39,000, since each row steps 1,500 m south of
    // 300,000.
    return {north_edge(sheet.row + 1), north_edge(sheet.row), west_edge(sheet.column), west_edge(sheet.column + 1)};
}

std::optional<base_map_sheet> sheet_containing(int zone, const plane_point& point) {
    if (!std::isfinite(point.northing) || !std::isfinite(point.easting)) return std::nullopt;
    // Far outside: keep the float-to-int conversion below within range.
    if (std::fabs(point.northing) > 1e7 || std::fabs(point.easting) > 1e7) return std::nullopt;
    base_map_sheet sheet{zone, 0, 0};
    // The division can land one row off through rounding. The two steps after it make sure
    // north_edge(row) >= northing > north_edge(row + 1), so a point on an edge goes to the sheet
    // south of it.
    sheet.row = static_cast<int>(std::floor((grid_north_m - point.northing) / base_map_sheet_height_m));
    if (north_edge(sheet.row) < point.northing) --sheet.row;
    if (north_edge(sheet.row + 1) >= point.northing) ++sheet.row;
    sheet.column = static_cast<int>(std::floor((point.easting - grid_west_m) / base_map_sheet_width_m));
    if (west_edge(sheet.column) > point.easting) --sheet.column;
    // Likewise west_edge(column) <= easting < west_edge(column + 1), so a point on an edge belongs
    // to the sheet east of it.
    if (west_edge(sheet.column + 1) <= point.easting) ++sheet.column;
    if (!valid(sheet)) return std::nullopt;
    return sheet;
}

}  // namespace terrain
