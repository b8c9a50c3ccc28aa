/*
 * Checks the lem reader on its own and through whole imports. It covers how a record line is split
 * into values after a fixed prefix, and how missing cells (-9999) are filled from the lowest value
 * beside any gap. It also covers how many lines and values the grid keeps, how the grid is
 * centred, and how the part is named from the tail of the host's file path. Whole imports run
 * through run_import with step 1 and are judged by the scene calls they record.
 */
#include "importers/lem_reader.h"

#include "tests/support/elevation_text.h"
#include "tests/support/import_run.h"
#include "tests/support/trace_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terrain {

namespace {

using namespace elevation_text;
namespace tl = trace_lines;
// Marker the files use for a missing cell; the fill cases compare each cell against it to pick the
// expected value.
constexpr int M = -9999;

// A lem file has no header line, so every line joined here is a record line.
std::string lem_file(const std::vector<std::vector<int>>& rows) {
    std::string text;
    for (const auto& row : rows) text += lem_record_line(row);
    return text;
}

// The emitted elevations, row by row, of a lem import with step 1.
std::vector<std::vector<float>> emitted_elevations(const std::string& text) {
    const auto result = run_import(elevation_file_kind::lem, 1, text);
    std::vector<std::vector<float>> rows;
    for (const scene_call& call : result.scene.calls()) {
        // Each open_line starts a new row, so the points after it land in that row; y carries the
        // elevation.
        if (call.what == scene_call::operation::open_line) rows.emplace_back();
        if (call.what == scene_call::operation::add_line_point) rows.back().push_back(call.position.y);
    }
    return rows;
}

struct fill_case {
    const char* what;
    std::vector<std::vector<int>> rows;
    float fill;  // elevation (host units) that every missing cell is emitted at
};

class lem_gap_fill : public testing::TestWithParam<fill_case> {};

// Lem values are tenths: a present cell of 1187 is emitted at 118.7, while a gap beside it is
// filled at 118, the edge's tenths with the fraction dropped.
TEST_P(lem_gap_fill, every_gap_takes_the_lowest_gap_edge_rounded_toward_zero) {
    const fill_case& c = GetParam();
    const auto rows = emitted_elevations(lem_file(c.rows));
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int cell = c.rows[i][j];
            // Computed as cell * 0.1 in double and then narrowed to float, because EXPECT_EQ
            // compares floats with no tolerance.
            const float expected = cell == M ? c.fill : static_cast<float>(cell * 0.1);
            EXPECT_EQ(rows[i][j], expected) << c.what << " at " << i << "," << j;
        }
    }
}

// In the second case the gap edges over both lines are 1234, 1187, 1500 and 1600; the lowest,
// 1187, gives 118 for all three gaps, so one fill serves every line.
INSTANTIATE_TEST_SUITE_P(
    cases, lem_gap_fill,
    testing::Values(
        fill_case{"no gap", {{10, 20, 30}, {40, 50, 60}}, 0.0f},
        fill_case{"lowest edge over lines", {{1234, M, 1187, 2000}, {1500, M, M, 1600}}, 118.0f},
        fill_case{"negative edge", {{-15, M, 40}}, -1.0f},
        fill_case{"gap at the start of a line", {{M, 905, 1000}}, 90.0f},
        fill_case{"gap at the end of a line", {{1000, 905, M}}, 90.0f},
        fill_case{"everything missing", {{M, M}, {M, M}}, 0.0f},
        // Only left and right neighbours count: the 5 above and below the inner gap
        // cells are no edges, so the 700s decide.
        fill_case{"vertical neighbours", {{5, 5, 5, 5}, {700, M, M, 710}, {5, 5, 5, 5}}, 70.0f},
        fill_case{"edge rounded toward zero", {{1239, M, 1300}}, 123.0f}));

TEST(lem_gap_fill, cells_outside_the_last_width_are_not_filled_and_unwritten_cells_are_zero) {
    // Row 0 has one value and a gap the grid does not reach; row 1 sets the width to 3.
    float row[lem_grid::column_capacity] = {};
    lem_gap_edges edges;
    const std::string line = lem_record_line({500, M, 600, 700});
    // Four values are counted though a gap sits among them, and the lowest edge comes back in host
    // units: 500 becomes 50.
    EXPECT_EQ(parse_lem_record(line.data(), line.size(), row, edges), 4);
    EXPECT_EQ(edges.lowest, 50);

    // Row 0 has one value but the last row is 3 wide, so row 0 is emitted with two unwritten cells
    // at 0. The gap in row 1 has only its left neighbour 400 as an edge, hence 40.
    const auto rows = emitted_elevations(lem_file({{7}, {300, 400, M}}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<float>{0.7f, 0.0f, 0.0f}));
    EXPECT_EQ(rows[1], (std::vector<float>{30.0f, 40.0f, 40.0f}));
}

TEST(lem_record, values_follow_a_ten_character_prefix) {
    float row[lem_grid::column_capacity] = {};
    lem_gap_edges edges;
    // Lines of up to 14 bytes hold no complete field after the 10-byte prefix, so none yields a
    // value.
    for (const std::size_t length : {0u, 9u, 10u, 14u}) {
        const std::string line(length, '2');
        EXPECT_EQ(parse_lem_record(line.data(), line.size(), row, edges), 0) << length;
    }
    const std::string line = "0123456789" + field(42) + field(-7) + "\n";
    ASSERT_EQ(parse_lem_record(line.data(), line.size(), row, edges), 2);
    EXPECT_EQ(row[0], 42.0f);
    EXPECT_EQ(row[1], -7.0f);
    // No -9999 was read, so no gap edge was recorded.
    EXPECT_FALSE(edges.seen);
}

TEST(lem_import, reads_at_most_300_lines_and_centres_on_them) {
    std::string text;
    for (int k = 0; k < 310; ++k) text += lem_record_line({k, k, k});
    const auto result = run_import(elevation_file_kind::lem, 1, text);
    // Of 310 lines only 300 are requested from the stream.
    EXPECT_EQ(result.lines_delivered, 300);
    const auto& calls = result.scene.calls();
    ASSERT_EQ(calls.size(), 4u + 300u * 5u);
    // Rows are 5 apart and centred, so the first row's z is -2.5 * 299 = -747.5; calls[size - 4]
    // is the last point, before the three closing calls.
    EXPECT_EQ(calls[3].position.z, -747.5f);
    EXPECT_EQ(calls[calls.size() - 4].position.z, 747.5f);
    EXPECT_EQ(calls[calls.size() - 4].position.y, static_cast<float>(299 * 0.1));
}

TEST(lem_import, an_overlong_line_keeps_the_first_400_values) {
    std::vector<int> values(450, 1);
    values[399] = 3999;
    const auto result = run_import(elevation_file_kind::lem, 1, lem_record_line(values));
    const auto& calls = result.scene.calls();
    ASSERT_EQ(calls.size(), 2u + 1u + 400u + 1u + 2u);
    // Point 399 sits at x = 5 * 399 - 2.5 * 399 = 997.5, the centre offset for 400 columns, and
    // carries 3999 tenths.
    EXPECT_EQ(calls[3 + 399].position.x, 997.5f);
    EXPECT_EQ(calls[3 + 399].position.y, 399.9f);
}

struct name_case {
    std::string path;
    std::string part_name;
};

class lem_part_naming : public testing::TestWithParam<name_case> {};

TEST_P(lem_part_naming, is_the_last_eleven_bytes_of_the_path) {
    const name_case& c = GetParam();
    EXPECT_STREQ(lem_part_name(c.path.c_str()), c.part_name.c_str());
    // The name points into the host's path: nothing is copied.
    const char* name = lem_part_name(c.path.c_str());
    // The returned pointer lies inside the host's string, or at its end for the empty path.
    EXPECT_GE(name, c.path.c_str());
    EXPECT_LE(name, c.path.c_str() + c.path.size());

    import_options options;
    options.path = c.path;
    const auto result = run_import(elevation_file_kind::lem, 1, lem_record_line({1}), options);
    // calls[1] is the open_part call that follows open_creation.
    EXPECT_EQ(result.scene.calls().at(1).name, c.part_name);
}

// The path ending 5339-45-01.lem is cut inside its file name, while a short file name pulls in
// part of the directory.
INSTANTIATE_TEST_SUITE_P(cases, lem_part_naming,
                         testing::Values(name_case{"C:\\data\\abcdefg.lem", "abcdefg.lem"},
                                         name_case{"C:\\data\\5339-45-01.lem", "9-45-01.lem"},
                                         name_case{"C:\\data\\ab.lem", "data\\ab.lem"},
                                         name_case{"abcdefg.lem", "abcdefg.lem"},
                                         // Shorter than 11 bytes: the whole path.
                                         name_case{"ab.lem", "ab.lem"}, name_case{"", ""}));

}  // namespace

}  // namespace terrain
