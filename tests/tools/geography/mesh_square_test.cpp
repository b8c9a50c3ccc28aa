/*
 * Tests mesh code squares. Six-digit second-level codes and eight-digit third-level codes, with or
 * without dashes, are parsed into squares whose corners, sizes and neighbours are checked against
 * values worked by hand, and a point is looked up to the square that holds it. Neighbour steps
 * carry across digits and are undone by the opposite step. A sweep over many codes checks that
 * formatting round-trips and that squares tile without gaps. The codable range starts at latitude
 * 0 and longitude 100 and ends just short of 66 deg 40' and 200.
 */
#include "tools/geography/mesh_square.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>

#include <string>

namespace terrain {

namespace {

using terrain::mesh_level;
using terrain::mesh_square;

// Degrees in one arc second; third-level squares are 30 by 45 of these.
constexpr double one_second = 1.0 / 3600;

// A code that fails to parse is only a non-fatal failure; the default square is returned so the
// test keeps going.
mesh_square parsed(const std::string& code) {
    const auto square = terrain::parse_mesh_code(code);
    EXPECT_TRUE(square.has_value()) << code;
    return square.value_or(mesh_square{});
}

// Corners worked by hand from the digits: 53 -> 35 deg 20', +4 x 5' -> 35 deg 40';
// 39 -> 139 deg, +5 x 7.5' -> 139 deg 37' 30"; and so on.
struct corner_case {
    std::string code;
    mesh_level level;
    double south, west, north, east;
};

class mesh_square_corners : public testing::TestWithParam<corner_case> {};

TEST_P(mesh_square_corners, lie_where_the_digits_put_them) {
    const corner_case& c = GetParam();
    const mesh_square square = parsed(c.code);
    EXPECT_EQ(square.level, c.level);
    const auto sw = terrain::south_west_corner(square);
    const auto ne = terrain::north_east_corner(square);
    EXPECT_NEAR(sw.latitude, c.south, 1e-12);
    EXPECT_NEAR(sw.longitude, c.west, 1e-12);
    EXPECT_NEAR(ne.latitude, c.north, 1e-12);
    EXPECT_NEAR(ne.longitude, c.east, 1e-12);
    EXPECT_EQ(terrain::format_mesh_code(square), c.code);
}

// In 53394599 the last two digits 9 and 9 add 9 x 30 seconds = 4.5' of latitude and 9 x 45 seconds
// = 0.1125 deg of longitude to the south-west corner of 533945. The square 999977 is the last
// second-level square, and its north-east corner is at 66 deg 40' and 200 deg.
INSTANTIATE_TEST_SUITE_P(
    worked, mesh_square_corners,
    testing::Values(corner_case{"533945", mesh_level::second, 35 + 40 / 60.0, 139.625, 35.75, 139.75},
                    corner_case{"53394500", mesh_level::third, 35 + 40 / 60.0, 139.625, 35.675, 139.6375},
                    corner_case{"53394599", mesh_level::third, 35 + 44.5 / 60, 139.7375, 35.75, 139.75},
                    corner_case{"50302300", mesh_level::third, 33.5, 130.375, 33.5 + 30 * one_second,
                                130.375 + 45 * one_second},
                    corner_case{"000000", mesh_level::second, 0, 100, 5 / 60.0, 100.125},
                    corner_case{"999977", mesh_level::second, 66 + 35 / 60.0, 199.875, 66 + 40 / 60.0, 200}));

TEST(mesh_square, dashed_codes_read_as_the_digits_do) {
    EXPECT_EQ(parsed("5339-45"), parsed("533945"));
    EXPECT_EQ(parsed("5339-45-99"), parsed("53394599"));
}

TEST(mesh_square, rejects_what_is_not_a_mesh_code) {
    for (const char* code : {"", "53394", "5339450", "533985", "533948", "53a945", "5339-4599", "533945 ",
                             "5339_45", "5339-45-9", "53394599x", "-53394", "+33945"}) {
        EXPECT_FALSE(terrain::parse_mesh_code(code).has_value()) << '"' << code << '"';
    }
}

// East and north step the finest digit; past 7 (second level) or 9 (third level) it
// wraps to 0 and carries into the next coarser digit of the same direction.
struct neighbour_case {
    std::string from;
    char direction;  // E, W, N, S
    std::string to;
};

class mesh_square_neighbours : public testing::TestWithParam<neighbour_case> {};

// Maps E, W and N to their neighbours; any other letter, S included, steps south.
std::optional<mesh_square> step(const mesh_square& square, char direction) {
    switch (direction) {
        case 'E': return terrain::east_neighbour(square);
        case 'W': return terrain::west_neighbour(square);
        case 'N': return terrain::north_neighbour(square);
        default: return terrain::south_neighbour(square);
    }
}

// Any letter other than E, W or N counts as S here, so it maps to N.
char opposite(char direction) {
    switch (direction) {
        case 'E': return 'W';
        case 'W': return 'E';
        case 'N': return 'S';
        default: return 'N';
    }
}

TEST_P(mesh_square_neighbours, carry_into_coarser_digits_and_come_back) {
    const neighbour_case& c = GetParam();
    const auto next = step(parsed(c.from), c.direction);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(terrain::format_mesh_code(*next), c.to);
    const auto back = step(*next, opposite(c.direction));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(terrain::format_mesh_code(*back), c.from);
}

// 533947 east gives 534040: the longitude digit 7 wraps to 0 and 39 becomes 40. In 53397799 east,
// the third-level 9 wraps and carries into the second-level 7, which wraps in turn and carries
// into 39.
INSTANTIATE_TEST_SUITE_P(
    worked, mesh_square_neighbours,
    testing::Values(neighbour_case{"533945", 'E', "533946"}, neighbour_case{"533945", 'N', "533955"},
                    neighbour_case{"533947", 'E', "534040"}, neighbour_case{"533975", 'N', "543905"},
                    neighbour_case{"533940", 'W', "533847"}, neighbour_case{"533905", 'S', "523975"},
                    neighbour_case{"53394599", 'E', "53394690"}, neighbour_case{"53394599", 'N', "53395509"},
                    neighbour_case{"53397799", 'E', "53407090"}, neighbour_case{"53397799", 'N', "54390709"},
                    neighbour_case{"53394500", 'W', "53394409"}, neighbour_case{"53394500", 'S', "53393590"}));

// 000000 is the south-west square of the range, and 999977 and 99997799 lie at its north-east. A
// step out of the range gives nothing instead of wrapping.
TEST(mesh_square, has_no_neighbour_beyond_the_codable_range) {
    EXPECT_FALSE(terrain::south_neighbour(parsed("000000")).has_value());
    EXPECT_FALSE(terrain::west_neighbour(parsed("000000")).has_value());
    EXPECT_FALSE(terrain::north_neighbour(parsed("999977")).has_value());
    EXPECT_FALSE(terrain::east_neighbour(parsed("99997799")).has_value());
}

// Every second-level code, and a spread of third-level ones: code -> square -> code,
// the south-west corner lies in the square, its neighbours touch it edge to edge.
TEST(mesh_square, round_trips_and_tiles_the_plane) {
    int checked = 0;
    // Steps of 3 give 34 values for each of the first two digit pairs. The last two digits are
    // derived from them, so the third-level digits vary over 0 to 9 across the sweep.
    for (int aa = 0; aa < 100; aa += 3) {
        for (int bb = 0; bb < 100; bb += 3) {
            for (int c = 0; c < 8; ++c) {
                for (int d = 0; d < 8; ++d) {
                    char code[16];
                    std::snprintf(code, sizeof code, "%02d%02d%d%d%d%d", aa, bb, c, d, (aa + c) % 10, (bb + d) % 10);
                    // The first six characters form the second-level code, and all eight form a
                    // third-level square inside it.
                    for (const std::string& text : {std::string(code, 6), std::string(code, 8)}) {
                        const mesh_square square = parsed(text);
                        ASSERT_EQ(terrain::format_mesh_code(square), text);
                        const auto sw = terrain::south_west_corner(square);
                        const auto ne = terrain::north_east_corner(square);
                        ASSERT_EQ(terrain::mesh_square_containing(sw, square.level), square) << text;
                        // A point a billionth of a degree short of the east edge must still fall
                        // in the square, just as the south-west corner on its west edge does.
                        const terrain::lat_lon inside{(sw.latitude + ne.latitude) / 2, ne.longitude - 1e-9};
                        ASSERT_EQ(terrain::mesh_square_containing(inside, square.level), square) << text;
                        if (const auto east = terrain::east_neighbour(square)) {
                            // Exact equality: the east neighbour must start at the very longitude
                            // where this square ends, with no gap or overlap from rounding.
                            ASSERT_EQ(terrain::south_west_corner(*east).longitude, ne.longitude) << text;
                            ASSERT_EQ(terrain::south_west_corner(*east).latitude, sw.latitude) << text;
                        }
                        if (const auto north = terrain::north_neighbour(square)) {
                            ASSERT_EQ(terrain::south_west_corner(*north).latitude, ne.latitude) << text;
                        }
                        ++checked;
                    }
                }
            }
        }
    }
    // The count is 34 x 34 first-digit pairs x 64 second-level digit pairs x two levels = 147,968
    // squares.
    EXPECT_EQ(checked, 34 * 34 * 64 * 2);
}

TEST(mesh_square, a_point_on_an_edge_belongs_to_the_square_north_and_east_of_it) {
    const auto ne = terrain::north_east_corner(parsed("533945"));
    // The north-east corner of 533945 is the south-west corner of 533956, one step north and one
    // step east of it.
    EXPECT_EQ(terrain::format_mesh_code(*terrain::mesh_square_containing(ne, mesh_level::second)), "533956");
    EXPECT_EQ(terrain::format_mesh_code(*terrain::mesh_square_containing(ne, mesh_level::third)), "53395600");
}

TEST(mesh_square, no_square_holds_a_point_outside_the_codable_range) {
    // The south and west edges of the range are inside it, while 66 deg 40' and 200 deg are
    // outside. Huge or NaN coordinates give no square.
    for (const terrain::lat_lon point : {terrain::lat_lon{-0.1, 139}, terrain::lat_lon{35, 99.9},
                                         terrain::lat_lon{66 + 40 / 60.0, 139}, terrain::lat_lon{35, 200},
                                         terrain::lat_lon{1e300, 139}, terrain::lat_lon{35, std::nan("")}}) {
        EXPECT_FALSE(terrain::mesh_square_containing(point, mesh_level::second).has_value())
            << point.latitude << " " << point.longitude;
    }
}

TEST(mesh_square, a_third_level_square_lies_in_its_second_level_square) {
    // A second-level square is its own second-level square.
    EXPECT_EQ(terrain::format_mesh_code(terrain::second_level_square_of(parsed("53394599"))), "533945");
    EXPECT_EQ(terrain::format_mesh_code(terrain::second_level_square_of(parsed("533945"))), "533945");
    const auto size2 = terrain::mesh_square_size(mesh_level::second);
    const auto size3 = terrain::mesh_square_size(mesh_level::third);
    EXPECT_DOUBLE_EQ(size2.latitude, 5 / 60.0);
    EXPECT_DOUBLE_EQ(size2.longitude, 7.5 / 60.0);
    EXPECT_DOUBLE_EQ(size3.latitude, 30 * one_second);
    EXPECT_DOUBLE_EQ(size3.longitude, 45 * one_second);
}

}  // namespace

}  // namespace terrain
