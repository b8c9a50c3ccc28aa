#pragma once
// Sheets of the national base map at map level 2500, the area of one 5 m mesh file:
// 1.5 km north-south by 2 km east-west in one zone of the plane rectangular coordinate
// system. Their 7-character codes, such as 09LD351, read:
//   09  the zone, 01 to 19;
//   L   the level-50000 row, A to T from 300 km north of the zone's origin, 30 km each;
//   D   the level-50000 column, A to H from 160 km west of the origin, 40 km each;
//   3   the level-5000 row, 0 to 9 from the north, 3 km each;
//   5   the level-5000 column, 0 to 9 from the west, 4 km each;
//   1   the quarter of that sheet: 1 north-west, 2 north-east, 3 south-west, 4 south-east.
// Coordinates are metres in the zone: X northing, Y easting, as the survey writes them.
#include <optional>
#include <string>
#include <string_view>

namespace terrain {

// A point in one zone's plane rectangular coordinates, in metres.
struct plane_point {
    double northing = 0;  // X
    double easting = 0;   // Y
};

struct plane_rectangle {
    double south = 0, north = 0;  // X of the edges
    double west = 0, east = 0;    // Y of the edges
};

inline constexpr int first_plane_zone = 1;
inline constexpr int last_plane_zone = 19;
inline constexpr double base_map_sheet_height_m = 1500;
inline constexpr double base_map_sheet_width_m = 2000;

// A level-2500 sheet as its place among the zone's sheets: rows from the north edge of
// the sheet grid (0 to 399), columns from its west edge (0 to 159).
struct base_map_sheet {
    int zone = first_plane_zone;
    int row = 0;
    int column = 0;

    friend bool operator==(const base_map_sheet&, const base_map_sheet&) = default;
};

// "09LD351"; letters in either case. Nothing else gives a sheet.
std::optional<base_map_sheet> parse_base_map_sheet_code(std::string_view code);
// The 7-character code with capital letters.
std::string format_base_map_sheet_code(const base_map_sheet& sheet);

plane_rectangle sheet_bounds(const base_map_sheet& sheet);

// The sheet of the zone that holds the point. A point on an edge belongs to the sheet
// south or east of it. None outside the zone's sheet grid (600 km by 320 km).
std::optional<base_map_sheet> sheet_containing(int zone, const plane_point& point);

}  // namespace terrain
