/*
 * Checks the synthetic terrain generator against the mem and lem readers: elevations generated
 * from options are written as text, read back by the importers and compared cell by cell. Other
 * tests pin down where voids fall, the fixed layout of the mem header and records, and that a tile
 * cut from a larger area repeats the area's relief at its offset.
 */
#include "tools/sample_generator/synthetic_terrain.h"

#include "importers/lem_reader.h"
#include "importers/mem_reader.h"
#include "native_host/text_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace terrain {

namespace {

TEST(synthetic_terrain, mem_files_read_back_with_their_sea_and_missing_records) {
    synthetic_terrain_options options;
    // Record 7 is left out of the text. The reader gives that whole row as zeros, as it does for
    // each -9999 sea cell.
    options.missing_records = {7};
    const auto cells = synthetic_elevations(options);
    ASSERT_GT(std::count(cells.begin(), cells.end(), -9999), 0) << "a sea area";
    ASSERT_GT(*std::max_element(cells.begin(), cells.end()), 5000) << "relief of hundreds of metres";

    text_stream stream(synthetic_mem_text(options), "sample.mem");
    auto grid = std::make_unique<mem_grid>();
    const auto name = read_mem_grid(stream, *grid);
    ASSERT_TRUE(name.has_value());
    // With no mesh code set, the header starts with 533945, and the untouched options give a 200
    // by 200 grid.
    EXPECT_EQ(std::string(name->text, 6), "533945");
    EXPECT_EQ(grid->row_count, 200);
    EXPECT_EQ(grid->column_count, 200);
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const int cell = cells[static_cast<std::size_t>(i) * 200 + j];
            const float expected = (i == 7 || cell == -9999) ? 0.0f : static_cast<float>(cell);
            ASSERT_EQ(grid->cells[i][j], expected) << i << "," << j;
        }
    }
}

TEST(synthetic_terrain, lem_files_read_back_cell_for_cell_and_short_mem_files_end_early) {
    synthetic_terrain_options options;
    options.rows = 300;
    options.columns = 400;
    options.seed = 9;
    const auto cells = synthetic_elevations(options);
    text_stream stream(synthetic_lem_text(options), "C:\\x\\sample.lem");
    auto grid = std::make_unique<lem_grid>();
    ASSERT_NE(read_lem_grid(stream, *grid), nullptr);
    EXPECT_EQ(grid->row_count, 300);
    EXPECT_EQ(grid->column_count, 400);
    // Row 150, column 200 of the 400-wide row-major cells checks that rows and columns are not
    // swapped.
    EXPECT_EQ(grid->cells[150][200], static_cast<float>(cells[150 * 400 + 200]));

    options.rows = 20;
    options.columns = 30;
    // The header announces 50 records while only 20 follow. The reader stops at the end of the
    // text and reports the 20 rows it got.
    options.announced_records = 50;
    text_stream short_file(synthetic_mem_text(options), "short.mem");
    auto short_grid = std::make_unique<mem_grid>();
    ASSERT_TRUE(read_mem_grid(short_file, *short_grid).has_value());
    EXPECT_EQ(short_grid->row_count, 20);
    EXPECT_EQ(short_grid->column_count, 30);
}


TEST(synthetic_terrain, voids_hold_missing_cells_on_land_and_nothing_outside_them) {
    synthetic_terrain_options options;
    options.rows = 60;
    options.columns = 80;
    // With no sea, every -9999 cell comes from the void: a disc centred on row 30, column 40 with
    // radius 5, edge included (squared distance up to 25).
    options.sea_fraction = 0;
    options.voids = {{30, 40, 5}};
    const auto cells = synthetic_elevations(options);
    for (int i = 0; i < options.rows; ++i) {
        for (int j = 0; j < options.columns; ++j) {
            const bool inside = (i - 30) * (i - 30) + (j - 40) * (j - 40) <= 25;
            ASSERT_EQ(cells[static_cast<std::size_t>(i) * options.columns + j] == -9999, inside) << i << "," << j;
        }
    }
}

}  // namespace

namespace {

// The header and records of a mem file as the product lays them out, which GDAL reads
// by offset: a header of 1,009 characters, then each record at header + r x (5 W + 11).
TEST(synthetic_terrain, mem_files_carry_the_product_header_and_fixed_length_records) {
    synthetic_terrain_options options;
    options.mesh_code = "533946";
    options.rows = 30;
    options.columns = 40;
    options.announced_records = 30;
    const std::string text = synthetic_mem_text(options);
    ASSERT_GE(text.size(), 1011u);
    EXPECT_EQ(text.substr(1009, 2), "\r\n");
    EXPECT_EQ(text.substr(0, 6), "533946");
    EXPECT_EQ(text.substr(11, 12), "199419971998") << "survey, revision and digitising years";
    EXPECT_EQ(text.substr(23, 6), " 40 30") << "points west to east, then north to south";
    // Square 533946: south-west corner 35 deg 40' N, 139 deg 45' E; 5' x 7.5'.
    EXPECT_EQ(text.substr(29, 28), "0354000139450003545001395230");
    EXPECT_EQ(text.substr(142, 3), " 30");
    EXPECT_EQ(text.substr(225, 30), std::string(30, '1'));
    EXPECT_EQ(text.substr(255, 1009 - 255), std::string(1009 - 255, ' '));

    // Each record holds the six-digit mesh code and a three-digit record number, five characters
    // per point, then CR LF: 9 + 200 + 2 = 211.
    const std::size_t record_length = 5 * 40 + 11;
    // The 1,011 is the 1,009-character header plus its CR LF; 30 records of 211 follow, 7,341
    // characters in all.
    ASSERT_EQ(text.size(), 1011 + 30 * record_length);
    for (int r = 0; r < 30; ++r) {
        const std::string record = text.substr(1011 + r * record_length, record_length);
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "533946%03d", r + 1);
        EXPECT_EQ(record.substr(0, 9), prefix);
        EXPECT_EQ(record.substr(record_length - 2), "\r\n");
    }
}

// Tiles cut from one area continue each other's relief across their borders.
TEST(synthetic_terrain, tiles_of_an_area_are_windows_of_one_relief) {
    synthetic_terrain_options area;
    area.rows = 40;
    area.columns = 60;
    area.seed = 5;
    area.voids = {{20, 30, 4}};
    const std::vector<int> whole = synthetic_elevations(area);
    // The tile keeps the area's seed and void but takes rows 20 to 39 and columns 30 to 59 of the
    // 40 by 60 area. The void centred on the tile's first cell reaches outside the tile, yet the
    // part inside must still match the whole.
    synthetic_terrain_options tile = area;
    tile.area_rows = 40;
    tile.area_columns = 60;
    tile.rows = 20;
    tile.columns = 30;
    tile.first_row = 20;
    tile.first_column = 30;
    const std::vector<int> south_east = synthetic_elevations(tile);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 30; ++j) {
            ASSERT_EQ(south_east[static_cast<std::size_t>(i) * 30 + j], whole[static_cast<std::size_t>(20 + i) * 60 + 30 + j])
                << i << "," << j;
        }
    }
}

}  // namespace

}  // namespace terrain
