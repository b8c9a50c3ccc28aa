#pragma once
// Squares of the standard grid (JIS X 0410) at the second level (6-digit codes such as
// 533945, 5' of latitude by 7.5' of longitude, one 50 m mesh file) and the third level
// (8-digit codes such as 53394599, 30" by 45", one 5 m or 1 m XML file).
//
// A square is held as its place in one lattice per level: how many squares of its size
// lie between it and latitude 0 (going north) and longitude 100 degrees east (going
// east). Neighbours are then one step in that lattice, and the carries of the code's
// digits (7 to 0 at the second level, 9 to 0 at the third) fall out of formatting.
#include "tools/geography/lat_lon.h"

#include <optional>
#include <string>
#include <string_view>

namespace terrain {

enum class mesh_level { second = 2, third = 3 };

struct mesh_square {
    mesh_level level = mesh_level::second;
    int north_index = 0;  // squares of this level between latitude 0 and its south edge
    int east_index = 0;   // squares of this level between 100 degrees east and its west edge

    friend bool operator==(const mesh_square&, const mesh_square&) = default;
};

// Squares of each level along one side of a first-level square (40' by 1 degree).
inline constexpr int second_level_squares_per_first = 8;
inline constexpr int third_level_squares_per_second = 10;

// "533945" or "5339-45" (second level), "53394599" or "5339-45-99" (third level).
// Nothing else: digits out of range (8 or 9 at the second level) give no square.
std::optional<mesh_square> parse_mesh_code(std::string_view code);

// The code in digits only ("533945", "53394599"). The square must lie in the codable
// range, which every parsed square and every neighbour that exists does.
std::string format_mesh_code(const mesh_square& square);

// Size in degrees: 5' x 7.5' at the second level, 30" x 45" at the third.
lat_lon mesh_square_size(mesh_level level);
lat_lon south_west_corner(const mesh_square& square);
lat_lon north_east_corner(const mesh_square& square);

// The square of the level that holds the point; on an edge, the square north or east
// of it. None outside the codable range (latitudes 0 to 66.67, longitudes 100 to 200).
std::optional<mesh_square> mesh_square_containing(const lat_lon& point, mesh_level level);

// The second-level square a third-level square lies in (a second-level square itself
// for a second-level one).
mesh_square second_level_square_of(const mesh_square& square);

// The adjacent squares of the same level; none beyond the codable range.
std::optional<mesh_square> east_neighbour(const mesh_square& square);
std::optional<mesh_square> west_neighbour(const mesh_square& square);
std::optional<mesh_square> north_neighbour(const mesh_square& square);
std::optional<mesh_square> south_neighbour(const mesh_square& square);

}  // namespace terrain
