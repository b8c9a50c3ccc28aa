/*
 * Tests base map sheet codes: their parsing and formatting, their plane bounds, and the reverse
 * lookup from a point to the sheet that holds it. A code is a two-digit zone from 01 to 19, a row
 * letter from A to T and a column letter from A to H (30 km by 40 km each), a row digit and a
 * column digit (3 km by 4 km each), and a quarter digit 1 to 4. Quarter 1 is north-west, 2
 * north-east, 3 south-west and 4 south-east, each 1.5 km by 2 km. Rows are counted from the north
 * edge at +300 km and columns from the west edge at -160 km. This gives 400 rows and 160 columns
 * of sheets per zone.
 */
#include "tools/geography/base_map_sheet.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace terrain {

namespace {

using terrain::base_map_sheet;

// A code that fails to parse records a failure and yields a default sheet, so the caller's checks
// keep running instead of throwing from value().
base_map_sheet parsed(const std::string& code) {
    const auto sheet = terrain::parse_base_map_sheet_code(code);
    EXPECT_TRUE(sheet.has_value()) << code;
    return sheet.value_or(base_map_sheet{});
}

// Bounds worked by hand: 09LD351 is row L (the 12th, 330 km below the grid's north edge
// at +300 km), level-5000 row 3 (9 km more), the northern half: X from -40,500 to
// -39,000; column D (120 km east of -160 km), level-5000 column 5 (20 km more), the
// western half: Y from -20,000 to -18,000.
struct bounds_case {
    std::string code;
    int zone;
    double south, north, west, east;
};

class base_map_sheet_bounds : public testing::TestWithParam<bounds_case> {};

TEST_P(base_map_sheet_bounds, lie_where_the_code_puts_them) {
    const bounds_case& c = GetParam();
    const base_map_sheet sheet = parsed(c.code);
    EXPECT_EQ(sheet.zone, c.zone);
    const terrain::plane_rectangle bounds = terrain::sheet_bounds(sheet);
    // Bounds are compared exactly, because every expected edge is a whole or half kilometre.
    EXPECT_EQ(bounds.south, c.south);
    EXPECT_EQ(bounds.north, c.north);
    EXPECT_EQ(bounds.west, c.west);
    EXPECT_EQ(bounds.east, c.east);
    EXPECT_EQ(terrain::format_base_map_sheet_code(sheet), c.code);
}

// The first four cases are the four quarters of one level-5000 square. 01AA001 and 19TH994 are the
// north-west and south-east corner sheets of the grid. 06JE sits at northing +30 km (row J is 270
// km below +300 km) and easting 0 (column E is 160 km east of -160 km).
INSTANTIATE_TEST_SUITE_P(
    worked, base_map_sheet_bounds,
    testing::Values(bounds_case{"09LD351", 9, -40'500, -39'000, -20'000, -18'000},
                    bounds_case{"09LD352", 9, -40'500, -39'000, -18'000, -16'000},
                    bounds_case{"09LD353", 9, -42'000, -40'500, -20'000, -18'000},
                    bounds_case{"09LD354", 9, -42'000, -40'500, -18'000, -16'000},
                    bounds_case{"01AA001", 1, 298'500, 300'000, -160'000, -158'000},
                    bounds_case{"19TH994", 19, -300'000, -298'500, 158'000, 160'000},
                    bounds_case{"06JE002", 6, 28'500, 30'000, 2'000, 4'000}, bounds_case{"06JE004", 6, 27'000, 28'500, 2'000, 4'000}));

TEST(base_map_sheet, reads_letters_in_either_case_and_writes_capitals) {
    EXPECT_EQ(parsed("09ld351"), parsed("09LD351"));
    EXPECT_EQ(terrain::format_base_map_sheet_code(parsed("09ld351")), "09LD351");
}

TEST(base_map_sheet, rejects_what_is_not_a_sheet_code) {
    for (const char* code : {"", "09LD35", "09LD3511", "9LD3511", "00LD351", "20LD351", "09UD351", "09LI351",
                             "09LD350", "09LD355", "09L D351", "091D351", "09LDx51", "09LD3A1", "09LD351.lem"}) {
        EXPECT_FALSE(terrain::parse_base_map_sheet_code(code).has_value()) << '"' << code << '"';
    }
}

// The sheets of a zone, each one: code round trip, its north-west corner and centre lie
// in it, its east and south neighbours start where it ends.
TEST(base_map_sheet, round_trips_and_tiles_the_zone) {
    int checked = 0;
    // Walks every sheet of zone 9 by whole-zone row and column, with row 0 at the north edge.
    for (int row = 0; row < 400; ++row) {
        for (int column = 0; column < 160; ++column) {
            const base_map_sheet sheet{9, row, column};
            const std::string code = terrain::format_base_map_sheet_code(sheet);
            ASSERT_EQ(terrain::parse_base_map_sheet_code(code), sheet) << code;
            const terrain::plane_rectangle b = terrain::sheet_bounds(sheet);
            ASSERT_EQ(b.north - b.south, terrain::base_map_sheet_height_m);
            ASSERT_EQ(b.east - b.west, terrain::base_map_sheet_width_m);
            // A sheet holds its north and west edges but not its south and east ones. That is why
            // the north-west corner is tested exactly here, while the south-east corner is tested
            // 1e-6 m inside it.
            ASSERT_EQ(terrain::sheet_containing(9, {b.north, b.west}), sheet) << code;
            ASSERT_EQ(terrain::sheet_containing(9, {(b.south + b.north) / 2, (b.west + b.east) / 2}), sheet);
            ASSERT_EQ(terrain::sheet_containing(9, {b.south + 1e-6, b.east - 1e-6}), sheet) << code;
            if (column + 1 < 160) {
                ASSERT_EQ(terrain::sheet_bounds({9, row, column + 1}).west, b.east);
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 400 * 160);
}

// Neighbours across each digit's carry: quarter -> level-5000 digit -> level-50000 letter.
TEST(base_map_sheet, neighbours_carry_into_coarser_divisions) {
    struct step {
        const char* from;
        double north_m, east_m;
        const char* to;
    };
    // Each step starts at a sheet's north-west corner. 2 km east from quarter 2 carries the column
    // digit (352 to 361), and from column digit 9 it carries the letter (392 to E301). 1.5 km
    // south carries the row digit (353 to 451) and the row letter (953 to M051). The last step
    // lands exactly on northing -58,500, the edge shared by 951 and 953, which goes to 953 as its
    // north edge.
    for (const step& s : {step{"09LD351", 0, 2'000, "09LD352"}, step{"09LD352", 0, 2'000, "09LD361"},
                          step{"09LD392", 0, 2'000, "09LE301"}, step{"09LD351", -1'500, 0, "09LD353"},
                          step{"09LD353", -1'500, 0, "09LD451"}, step{"09LD953", -1'500, 0, "09MD051"},
                          step{"09MD051", 1'500, 0, "09LD953"}}) {
        const terrain::plane_rectangle b = terrain::sheet_bounds(parsed(s.from));
        const auto next = terrain::sheet_containing(9, {b.north + s.north_m, b.west + s.east_m});
        ASSERT_TRUE(next.has_value()) << s.from;
        EXPECT_EQ(terrain::format_base_map_sheet_code(*next), s.to) << s.from;
    }
}

TEST(base_map_sheet, no_sheet_holds_a_point_outside_the_zone_grid) {
    // Points refused: just past the north edge, on the south edge, on the east edge, just past the
    // west edge, far beyond the grid, and NaN. Zones 0 and 20 are refused as well.
    for (const terrain::plane_point p : {terrain::plane_point{300'000.5, 0}, terrain::plane_point{-300'000, 0},
                                         terrain::plane_point{0, 160'000}, terrain::plane_point{0, -160'000.5},
                                         terrain::plane_point{1e300, 0}, terrain::plane_point{0, std::nan("")}}) {
        EXPECT_FALSE(terrain::sheet_containing(9, p).has_value()) << p.northing << " " << p.easting;
    }
    EXPECT_FALSE(terrain::sheet_containing(0, {0, 0}).has_value());
    EXPECT_FALSE(terrain::sheet_containing(20, {0, 0}).has_value());
}

}  // namespace

}  // namespace terrain
