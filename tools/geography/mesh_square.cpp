/*
 * Converts between mesh codes, lattice indices and degrees. parse_mesh_code turns a code's digits
 * into north and east indices for its level, and format_mesh_code splits them back by division and
 * remainder by 8 and 10. Corners and containment both go through south_edge and west_edge, which
 * divide an index by the squares per degree, so a point found in a square lies within the corners
 * reported for it. Neighbours are index steps of one, filtered by if_codable, and
 * second_level_square_of drops the last digit pair by dividing by 10.
 */
#include "tools/geography/mesh_square.h"

#include <cmath>
#include <cstdio>

namespace terrain {
namespace {

// First-level squares are numbered with two digits each way.
constexpr int first_level_squares = 100;
constexpr double first_level_height_degrees = 2.0 / 3.0;  // 40'
constexpr double first_level_width_degrees = 1.0;
// East index 0 starts at longitude 100; the last two digits of a first-level code count degrees
// beyond it.
constexpr double west_edge_of_codes = 100.0;

// Gives 8 second-level or 80 third-level squares along each side of a first-level square.
int squares_per_first_level(mesh_level level) {
    return level == mesh_level::second ? second_level_squares_per_first
                                       : second_level_squares_per_first * third_level_squares_per_second;
}

// With 100 first-level squares each way, indices run 0 to 799 at the second level and 0 to 7999 at
// the third.
int squares_along_codable_range(mesh_level level) { return first_level_squares * squares_per_first_level(level); }

bool in_codable_range(const mesh_square& square) {
    const int limit = squares_along_codable_range(square.level);
    return square.north_index >= 0 && square.north_index < limit && square.east_index >= 0 &&
           square.east_index < limit;
}

std::optional<mesh_square> if_codable(const mesh_square& square) {
    if (!in_codable_range(square)) return std::nullopt;
    return square;
}

// Squares per degree: 12 and 8 at the second level, 120 and 80 at the third. Edges are
// worked out as index / squares-per-degree, one correctly rounded division.
double squares_per_degree_of_latitude(mesh_level level) {
    return squares_per_first_level(level) / first_level_height_degrees;
}
double squares_per_degree_of_longitude(mesh_level level) {
    return squares_per_first_level(level) / first_level_width_degrees;
}

// At the second level, north index 428 gives 428 / 12 = 35.6667 degrees.
double south_edge(mesh_level level, int north_index) {
    return north_index / squares_per_degree_of_latitude(level);
}
double west_edge(mesh_level level, int east_index) {
    // At the second level, east index 317 gives 100 + 317 / 8 = 139.625 degrees.
    return west_edge_of_codes + east_index / squares_per_degree_of_longitude(level);
}

// The index of the square whose edges, as computed above, enclose the value; a value on
// an edge goes to the square that begins there. `guess` is off by one at most.
template <typename Edge>
int index_containing(double value, double guess, Edge edge) {
    // The guess comes from a multiplication, which can round to the wrong side of an edge.
    // Checking against the edge functions themselves makes the result agree with the corners. A
    // slightly negative latitude floors to -1 here and is rejected later.
    int index = static_cast<int>(std::floor(guess));
    if (edge(index + 1) <= value) ++index;
    if (edge(index) > value) --index;
    return index;
}

// value is written only when the character is a digit.
bool digit_at(std::string_view text, std::size_t at, int& value) {
    if (text[at] < '0' || text[at] > '9') return false;
    value = text[at] - '0';
    return true;
}

}  // namespace

std::optional<mesh_square> parse_mesh_code(std::string_view code) {
    // Dashed forms: "5339-45" and "5339-45-99", read digit by digit past the dashes.
    // (Not by concatenating the pieces into a std::string: GCC 12 at -O3 miscompiles
    // that here and the code reads as empty, GCC bug 105651.)
    const bool dashed = code.size() == 7 || code.size() == 10;
    // A code of 7 or 10 characters is taken as dashed, so its dashes must sit at positions 4 and
    // 7.
    if (dashed && (code[4] != '-' || (code.size() == 10 && code[7] != '-'))) return std::nullopt;
    // There is one dash per four characters, so 7 - 1 = 6 digits and 10 - 2 = 8; undashed codes
    // must be 6 or 8 long.
    const std::size_t digit_count = dashed ? code.size() - code.size() / 4 : code.size();
    if (digit_count != 6 && digit_count != 8) return std::nullopt;

    int d[8] = {};
    std::size_t count = 0;
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (dashed && (at == 4 || at == 7)) continue;
        if (!digit_at(code, at, d[count++])) return std::nullopt;
    }
    const int first_lat = d[0] * 10 + d[1];
    const int first_lon = d[2] * 10 + d[3];
    // Second-level digits run only from 0 to 7; third-level digits may be anything from 0 to 9.
    if (d[4] >= second_level_squares_per_first || d[5] >= second_level_squares_per_first) return std::nullopt;

    mesh_square square;
    // For "533945", north is 53 * 8 + 4 = 428 and east is 39 * 8 + 5 = 317; "53394599" turns these
    // into 4289 and 3179 at the third level.
    square.north_index = first_lat * second_level_squares_per_first + d[4];
    square.east_index = first_lon * second_level_squares_per_first + d[5];
    if (digit_count == 8) {
        square.level = mesh_level::third;
        square.north_index = square.north_index * third_level_squares_per_second + d[6];
        square.east_index = square.east_index * third_level_squares_per_second + d[7];
    }
    return square;
}

// Needs non-negative indices below the limit; otherwise the remainders go negative and the
// first-level part outgrows two digits.
std::string format_mesh_code(const mesh_square& square) {
    int north = square.north_index;
    int east = square.east_index;
    int third_lat = 0;
    int third_lon = 0;
    if (square.level == mesh_level::third) {
        third_lat = north % third_level_squares_per_second;
        third_lon = east % third_level_squares_per_second;
        north /= third_level_squares_per_second;
        east /= third_level_squares_per_second;
    }
    char text[64];
    // For third-level north index 4289, 9 is the last digit, and 428 splits into 53 and 4.
    std::snprintf(text, sizeof text, "%02d%02d%d%d", north / second_level_squares_per_first,
                  east / second_level_squares_per_first, north % second_level_squares_per_first,
                  east % second_level_squares_per_first);
    std::string code = text;
    if (square.level == mesh_level::third) {
        code += static_cast<char>('0' + third_lat);
        code += static_cast<char>('0' + third_lon);
    }
    return code;
}

lat_lon mesh_square_size(mesh_level level) {
    return {1.0 / squares_per_degree_of_latitude(level), 1.0 / squares_per_degree_of_longitude(level)};
}

lat_lon south_west_corner(const mesh_square& square) {
    return {south_edge(square.level, square.north_index), west_edge(square.level, square.east_index)};
}

lat_lon north_east_corner(const mesh_square& square) {
    // The north-east corner is the south-west corner of the next index, so neighbouring squares
    // report the very same edge value.
    return {south_edge(square.level, square.north_index + 1), west_edge(square.level, square.east_index + 1)};
}

std::optional<mesh_square> mesh_square_containing(const lat_lon& point, mesh_level level) {
    if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude)) return std::nullopt;
    const int limit = squares_along_codable_range(level);
    // Far outside: keep the float-to-int conversion below within range.
    if (point.latitude < -1 || point.latitude > 90 || point.longitude < 99 || point.longitude > 201) {
        return std::nullopt;
    }
    mesh_square square{level, 0, 0};
    square.north_index = index_containing(point.latitude, point.latitude * squares_per_degree_of_latitude(level),
                                          [&](int index) { return south_edge(level, index); });
    square.east_index =
        index_containing(point.longitude, (point.longitude - west_edge_of_codes) * squares_per_degree_of_longitude(level),
                         [&](int index) { return west_edge(level, index); });
    // This checks the upper bound; if_codable also rejects negative indices, such as those of
    // latitude -0.5.
    if (square.north_index >= limit || square.east_index >= limit) return std::nullopt;
    return if_codable(square);
}

mesh_square second_level_square_of(const mesh_square& square) {
    if (square.level == mesh_level::second) return square;
    // Indices are non-negative in the codable range, so integer division acts as a floor: 4289 /
    // 10 = 428.
    return {mesh_level::second, square.north_index / third_level_squares_per_second,
            square.east_index / third_level_squares_per_second};
}

std::optional<mesh_square> east_neighbour(const mesh_square& square) {
    // A carry needs no special case: east of 533947, index 319 becomes 320, which formats as
    // 534040.
    return if_codable({square.level, square.north_index, square.east_index + 1});
}
std::optional<mesh_square> west_neighbour(const mesh_square& square) {
    // West of east index 0 is -1, which lies outside the range, so this gives none.
    return if_codable({square.level, square.north_index, square.east_index - 1});
}
std::optional<mesh_square> north_neighbour(const mesh_square& square) {
    return if_codable({square.level, square.north_index + 1, square.east_index});
}
std::optional<mesh_square> south_neighbour(const mesh_square& square) {
    return if_codable({square.level, square.north_index - 1, square.east_index});
}

}  // namespace terrain
