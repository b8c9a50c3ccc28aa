#pragma once
// The companion file of a 5 m mesh tile: <name>.csv beside <name>.lem, one "key,value"
// per line in Shift_JIS, telling the grid's size and spacing, the sheet's corners in
// plane rectangular coordinates (centimetres, X northing, Y easting) and the zone.
#include "tools/geography/base_map_sheet.h"
#include "tools/tool_support/expected.h"

#include <optional>
#include <string>
#include <string_view>

namespace terrain {

struct lem_companion {
    int columns = 0;           // 東西方向の点数
    int rows = 0;              // 南北方向の点数
    double spacing_east = 0;   // 東西方向のデータ間隔, metres
    double spacing_north = 0;  // 南北方向のデータ間隔, metres
    plane_rectangle corners;   // 区画左下X/Y座標, 区画右上X/Y座標, here in metres
    int zone = 0;              // 平面直角座標系番号
};

// Reads a companion in Shift_JIS (as delivered) or UTF-8 (as re-saved by an editor).
// Keys are also known with full-width Ｘ and Ｙ and as 座標系番号; other keys are
// ignored. The corners and the zone must be there and make sense (a zone from 1 to 19,
// south below north, west below east); point counts and spacings are taken when given.
// Otherwise a problem saying, in one line, why the companion cannot be used.
expected<lem_companion> parse_lem_companion(std::string_view text);

// The companion of a sheet's 400 x 300 grid at 5 m, as the old product wrote it:
// Shift_JIS, CR LF line ends, corners in whole centimetres.
std::string format_lem_companion(const lem_companion& companion);

// A full 5 m grid on the sheet: 400 x 300 points 5 m apart within its corners.
lem_companion companion_of_sheet(const base_map_sheet& sheet);

}  // namespace terrain
