#include "tests/tools/terrain_import/scratch_folder.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/lem_companion.h"
#include "tools/terrain_import/mosaic/mosaic_layout.h"
#include "tools/terrain_import/import/tile_location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terrain {

namespace {


tile_location located(const terrain::tile_location_result& result) {
    if (!result) {
        ADD_FAILURE() << result.error().message;
        return {};
    }
    return *result;
}

tile_location mem_tile(const std::string& code) {
    return located(terrain::locate_mem_tile(code + "  25000199419971998200200"));
}

terrain::mosaic_frame framed(const std::vector<tile_location>& tiles) {
    const std::vector<std::string> names(tiles.size(), "tile");
    auto frame = terrain::frame_mosaic(tiles, names);
    if (!frame) {
        ADD_FAILURE() << frame.error().message;
        return {};
    }
    return *frame;
}

struct expected_offset {
    std::string code;
    int rows, columns;
    double x, z;
};

// Offsets worked by hand. A full mem tile is 200 x 200 cells of 5 units, 1,000 units a
// side, and the importer centres it on the origin; in the mosaic its centre goes to the
// centre of its square, measured from the centre of the area. North is -z.
void expect_offsets(const std::vector<expected_offset>& expected) {
    std::vector<tile_location> tiles;
    for (const expected_offset& e : expected) tiles.push_back(mem_tile(e.code));
    const terrain::mosaic_frame frame = framed(tiles);
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const auto offset = terrain::offset_in_mosaic(frame, tiles[k], expected[k].rows, expected[k].columns);
        EXPECT_EQ(offset.x, expected[k].x) << expected[k].code;
        EXPECT_EQ(offset.z, expected[k].z) << expected[k].code;
    }
}

TEST(mosaic_placement, a_block_of_two_by_two_mesh_squares_lies_around_the_origin) {
    // 533955 | 533956      north (-z)
    // 533945 | 533946      south (+z)
    expect_offsets({{"533945", 200, 200, -500, 500},
                    {"533946", 200, 200, 500, 500},
                    {"533955", 200, 200, -500, -500},
                    {"533956", 200, 200, 500, -500}});
}

TEST(mosaic_placement, neighbours_across_a_first_level_square_touch) {
    // East of 533947 is 534040: the longitude digit wraps 7 -> 0 and 39 becomes 40.
    expect_offsets({{"533947", 200, 200, -500, 0}, {"534040", 200, 200, 500, 0}});
    // North of 533975 is 543905: the latitude digit wraps 7 -> 0 and 53 becomes 54.
    expect_offsets({{"533975", 200, 200, 0, 500}, {"543905", 200, 200, 0, -500}});
    // Two squares apart, with a gap between: 533947 and 534041.
    expect_offsets({{"533947", 200, 200, -1000, 0}, {"534041", 200, 200, 1000, 0}});
}

// The importer centres a short grid on the rows it read: 80 rows x 120 columns put the
// first point at x = -2.5 x 119, z = -2.5 x 79. In a mosaic of that tile alone (centred on
// its square) the first cell's centre lies 2.5 units in from the north-west corner at
// (-500, -500): the offset is (-497.5 + 297.5, -497.5 + 197.5) = (-200, -300).
TEST(mosaic_placement, a_short_file_keeps_its_rows_at_the_north_of_its_square) {
    expect_offsets({{"533947", 80, 120, -200, -300}});
}

TEST(mosaic_placement, lem_sheets_lie_in_metres_of_their_zone) {
    const tile_location west = located(terrain::locate_lem_tile("/nowhere/09LD351.lem"));
    const tile_location east = located(terrain::locate_lem_tile("/nowhere/09ld352.lem"));
    EXPECT_EQ(west.code, "09LD351");
    EXPECT_EQ(east.code, "09LD352");
    EXPECT_EQ(west.found_by, "the sheet code in its name");
    const terrain::mosaic_frame frame = framed({west, east});
    // The pair spans Y -20,000 to -16,000 and X -40,500 to -39,000: centre (-18,000, -39,750).
    // A 400 x 300 grid at 5 m fills its 2,000 x 1,500 m sheet.
    const auto w = terrain::offset_in_mosaic(frame, west, 300, 400);
    const auto e = terrain::offset_in_mosaic(frame, east, 300, 400);
    EXPECT_EQ(w.x, -1000);
    EXPECT_EQ(w.z, 0);
    EXPECT_EQ(e.x, 1000);
    EXPECT_EQ(e.z, 0);
}

TEST(mosaic_placement, a_lem_companion_places_the_tile_before_its_name_does) {
    const scratch_folder folder;
    // Named after one sheet, with the companion of the sheet south of it.
    const std::string lem = folder.write("09LD351.lem", "");
    terrain::lem_companion companion =
        terrain::companion_of_sheet(*terrain::parse_base_map_sheet_code("09LD353"));
    folder.write("09LD351.csv", terrain::format_lem_companion(companion));
    tile_location tile = located(terrain::locate_lem_tile(lem));
    EXPECT_EQ(tile.code, "09LD353");
    EXPECT_EQ(tile.zone, 9);
    EXPECT_EQ(tile.north, -40'500);
    EXPECT_EQ(tile.found_by, "the companion 09LD351.csv");

    // Corners off the sheet grid still place it; no code names it.
    companion.corners.west += 12.34;
    companion.corners.east += 12.34;
    folder.write("09LD351.csv", terrain::format_lem_companion(companion));
    tile = located(terrain::locate_lem_tile(lem));
    EXPECT_EQ(tile.code, "");
    EXPECT_DOUBLE_EQ(tile.west, -20'000 + 12.34);
}

TEST(mosaic_placement, tiles_that_cannot_be_placed_say_why) {
    const scratch_folder folder;
    struct unplaced {
        std::string name, companion, says;
    };
    terrain::lem_companion coarse = terrain::companion_of_sheet(*terrain::parse_base_map_sheet_code("09LD351"));
    coarse.spacing_east = 10;
    for (const unplaced& u :
         {unplaced{"coastal.lem", "", "no companion coastal.csv beside it"},
          unplaced{"09LD35.lem", "", "not a base-map sheet code"},
          unplaced{"hill.lem", "区画左下X座標,1\n", "no 区画左下Y座標 in the companion .csv (hill.csv)"},
          unplaced{"09LD352.lem", terrain::format_lem_companion(coarse), "gives points 10 m apart"}}) {
        const std::string path = folder.write(u.name, "");
        if (!u.companion.empty()) folder.write(u.name.substr(0, u.name.size() - 4) + ".csv", u.companion);
        const auto result = terrain::locate_lem_tile(path);
        ASSERT_FALSE(result) << u.name;
        EXPECT_NE(result.error().message.find(u.says), std::string::npos) << result.error().message;
    }
    for (const char* header : {"", "53394", "ABCDEF 25000", "533985"}) {
        EXPECT_FALSE(terrain::locate_mem_tile(header))
            << header;
    }
}

TEST(mosaic_placement, one_mosaic_takes_one_kind_and_one_zone) {
    const tile_location mem = mem_tile("533945");
    const tile_location zone9 = located(terrain::locate_lem_tile("09LD351.lem"));
    const tile_location zone10 = located(terrain::locate_lem_tile("10LD351.lem"));
    const auto mixed = terrain::frame_mosaic({mem, zone9}, {"533945.mem", "09LD351.lem"});
    ASSERT_FALSE(mixed);
    EXPECT_EQ(mixed.error().message,
              "533945.mem is a 50 m mesh (.mem) tile and 09LD351.lem a 5 m mesh (.lem) tile: one mosaic takes "
              "tiles of one kind");
    const auto zones = terrain::frame_mosaic({zone9, zone9, zone10}, {"a.lem", "b.lem", "c.lem"});
    ASSERT_FALSE(zones);
    EXPECT_EQ(zones.error().message,
              "a.lem lies in plane zone 9 and c.lem in zone 10: one mosaic takes tiles of one zone");
}

TEST(mosaic_placement, the_grid_size_comes_back_from_the_first_point_and_points_move_once_rounded) {
    captured_terrain terrain;
    EXPECT_FALSE(terrain::imported_grid_size(terrain).has_value());
    terrain.points = {math::vec3(-297.5f, 12.5f, -197.5f), math::vec3(-292.5f, 3.0f, -197.5f)};
    const auto size = terrain::imported_grid_size(terrain);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->rows, 80);
    EXPECT_EQ(size->columns, 120);

    terrain::move_terrain(terrain, {0.1, -1e6});
    EXPECT_EQ(terrain.points[0].x, static_cast<float>(-297.5 + 0.1));
    EXPECT_EQ(terrain.points[0].y, 12.5f);
    EXPECT_EQ(terrain.points[1].z, static_cast<float>(-197.5 - 1e6));
}

}  // namespace

}  // namespace terrain
