/*
 * Tests the importer's bookkeeping on small hand-built inputs. capturing_scene must notice calls
 * that break the open/close nesting. take_cell_census must sort each grid cell of mem or lem text
 * into given, missing or unwritten and work out what missing cells became. describe_import must
 * turn a capture and a census into an exact summary. The describe_import cases run import_terrain
 * into a capturing_scene first, so each summary rests on both the capture and the census.
 */
#include "tests/tools/terrain_import/reference_import.h"
#include "tools/terrain_import/import/capturing_scene.h"
#include "tools/terrain_import/import/cell_census.h"
#include "tools/terrain_import/report/terrain_info.h"

#include <gtest/gtest.h>

namespace terrain {

namespace {

// A single point whose address every add_line_point step passes; the table below tests only the
// order of calls.
const math::vec3 origin{0, 0, 0};

// Out-of-order calls are a broken importer: the capture names the first one and keeps
// nothing from it on.
TEST(capturing_scene, names_the_first_call_out_of_order) {
    using step = void (*)(capturing_scene&);
    // Each step is a captureless lambda, so it converts to a plain function pointer and the rows
    // can list calls in any sequence.
    const step open_creation = [](capturing_scene& s) { s.open_creation(0); };
    const step open_part = [](capturing_scene& s) { s.open_part("p", 0); };
    const step open_line = [](capturing_scene& s) { s.open_line("l", 0, 0); };
    const step point = [](capturing_scene& s) { s.add_line_point(&origin, 0, 0, 0, 0, 0); };
    const step close_line = [](capturing_scene& s) { s.close_line(0); };
    const step close_part = [](capturing_scene& s) { s.close_part(0); };
    const step close_creation = [](capturing_scene& s) { s.close_creation(0); };
    // Each row gives a call sequence, the fault the capture should name ("" when the nesting is
    // right), and how many points remain. In the close_part row, the point added while the line is
    // open is kept, while the close_part that skips close_line and the later point are not, which
    // leaves 1.
    const struct {
        std::vector<step> calls;
        std::string fault;
        std::size_t points;
    } rows[] = {
        {{open_creation, open_part, open_line, point, point, close_line, close_part, close_creation}, "", 2},
        {{open_creation, open_part, close_part, open_part, close_part, close_creation}, "", 0},
        {{open_part}, "open_part called out of order", 0},
        {{open_creation, open_part, point}, "add_line_point called out of order", 0},
        {{open_creation, open_part, open_line, point, close_part, point}, "close_part called out of order", 1},
        {{open_creation, open_part, open_line, close_line, close_creation}, "close_creation called out of order", 0},
        {{open_creation, open_part, close_part, close_creation, open_creation}, "open_creation called out of order", 0},
    };
    // A fresh scene for each row, so one row's fault cannot carry into the next.
    for (const auto& row : rows) {
        capturing_scene scene;
        for (const step call : row.calls) call(scene);
        EXPECT_EQ(scene.terrain().call_order_fault, row.fault);
        EXPECT_EQ(scene.terrain().points.size(), row.points) << row.fault;
    }
}

// Builds one mem record: the code 533945, a three-digit record number, then each value
// right-aligned in five characters, ending in CRLF; k = 2 with {-9999, 800} gives "533945002-9999
// 800\r\n".
std::string mem_record(int k, const std::vector<int>& values) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "533945%03d", k);
    std::string line = prefix;
    for (const int v : values) {
        char field[8];
        std::snprintf(field, sizeof field, "%5d", v);
        line += field;
    }
    return line + "\r\n";
}

// Pads the header to 225 blanks, writes the code at 0, the name at 58 and the record count
// right-aligned in three characters at 142, then adds one flag character per record.
std::string mem_header(int records, const std::string& flags) {
    std::string header(225, ' ');
    header.replace(0, 6, "533945");
    header.replace(58, 6, "Sample");
    header.replace(142, 3, std::to_string(records).insert(0, 3 - std::to_string(records).size(), ' '));
    return header + flags + "\r\n";
}

// A mem grid of 4 rows whose last row, of 3 values, sets the width: row 0 holds a 4th
// value that is never emitted, row 1 is flagged missing, row 2 holds a -9999 and is one
// value short, leaving a cell that no record wrote.
TEST(cell_census, tells_missing_flagged_and_unwritten_mem_cells_apart) {
    const std::string text = mem_header(4, "1011") + mem_record(0, {100, 200, 300, 400}) +
                             mem_record(1, {500, 600, 700}) + mem_record(2, {-9999, 800}) +
                             mem_record(3, {900, 1000, 1100});
    const cell_census census = take_cell_census(elevation_file_kind::mem, text);
    using c = cell_census;
    ASSERT_EQ(census.rows, 4);
    ASSERT_EQ(census.columns, 3);
    const std::vector<cell_census::cell> expected = {
        c::given, c::given, c::given,          //
        c::missing, c::missing, c::missing,    // flagged 0 in the header
        c::missing, c::given, c::unwritten,    // -9999, then past the end of the line
        c::given, c::given, c::given,
    };
    EXPECT_EQ(census.cells, expected);
    // 4 is the three cells of flagged row 1 plus the -9999 in row 2; the cell no record wrote is
    // counted on its own, not as missing.
    EXPECT_EQ(census.missing_count, 4u);
    EXPECT_EQ(census.unwritten_count, 1u);
    // A mem file's missing cells become 0 rather than a value found beside a gap.
    EXPECT_EQ(census.missing_became, 0.0f);
}

TEST(cell_census, finds_the_lem_fill_value_of_the_lowest_gap_edge) {
    const std::string text =
        "0000000003 1234-9999 1187\r\n"
        "0000000003-9999 1500 1600\r\n"
        "0000000003 2000 2100 2200\r\n";
    // The values beside the two gaps are 1234, 1187, 1500 and 2000, so the lowest gap edge is
    // 1187.
    const cell_census census = take_cell_census(elevation_file_kind::lem, text);
    ASSERT_EQ(census.rows, 3);
    ASSERT_EQ(census.columns, 3);
    EXPECT_EQ(census.missing_count, 2u);
    EXPECT_EQ(census.at(0, 1), cell_census::missing);
    EXPECT_EQ(census.at(1, 0), cell_census::missing);
    EXPECT_TRUE(census.gap_edge_seen);
    EXPECT_EQ(census.missing_became, 1180.0f);  // lowest edge 1187 rounded toward zero to tens
}

// The summary of a small lem import, every number worked out by hand: 3 rows of 3
// values at 5 m spacing, centred on the origin, elevations in tenths of a metre.
TEST(describe_import, tells_grid_extent_elevations_and_what_missing_cells_became) {
    const std::string text =
        "0000000003 1234-9999 1187\r\n"
        "0000000003-9999 1500 1600\r\n"
        "0000000003 2000 2100 2200\r\n";
    const deliverable& qelmar5 = *find_deliverable("qelmar5");
    capturing_scene scene;
    text_stream stream(text, "/terrain/hill-02.lem");
    // Step 1 samples every grid point, which is why the summary says "every grid point" and counts
    // 9 points.
    import_terrain(elevation_file_kind::lem, 1, scene, stream);
    const std::string info =
        describe_import("hill-02.lem", qelmar5, scene.terrain(), take_cell_census(elevation_file_kind::lem, text))
            .value();
    // Worked from the text: 3 columns 5 apart, centred, sit at x = -5, 0, 5; elevations in tenths
    // give 1180 / 10 = 118 m as the fill and 2200 / 10 = 220 m as the top; the lowest given value,
    // 1187, shows as 118.7 m.
    EXPECT_EQ(info,
              "file:          hill-02.lem\n"
              "deliverable:   qelmar5 (plug-in ID 0x51800010; 5 m mesh file, every grid point)\n"
              "part name:     hill-02.lem\n"
              "grid:          3 rows x 3 columns\n"
              "lines:         3\n"
              "points:        9 (3 per line)\n"
              "point spacing: 5 host units = 5 m (a host unit is 1 m)\n"
              "x extent:      -5 to 5 host units (10 m across)\n"
              "z extent:      -5 to 5 host units (10 m across)\n"
              "elevation:     118 to 220 m (y 118 to 220 host units)\n"
              "given cells:   118.7 to 220 m, without the missing cells\n"
              "missing cells: 2 of 9 grid cells, 2 of the points: filled at 118 m (the lowest elevation beside a "
              "gap, rounded toward zero to whole metres)\n");
}

TEST(describe_import, counts_only_the_sampled_points_among_the_missing_ones_of_a_mem_file) {
    const std::string text = mem_header(3, "101") + mem_record(0, {100, 200, 300}) + mem_record(1, {1, 2, 3}) +
                             mem_record(2, {-9999, 800, 900});
    const deliverable& vantor100 = *find_deliverable("vantor100");
    capturing_scene scene;
    text_stream stream(text, "x.mem");
    // Step 2 keeps every other row and column, so the spacing is 2 x 5 = 10 host units, or 100 m
    // at 10 m per unit.
    import_terrain(elevation_file_kind::mem, 2, scene, stream);
    const std::string info =
        describe_import("x.mem", vantor100, scene.terrain(), take_cell_census(elevation_file_kind::mem, text)).value();
    // Rows 0 and 2, columns 0 and 2 are sampled: one of those four points is missing.
    EXPECT_NE(info.find("part name:     533945 Sample\n"), std::string::npos) << info;
    EXPECT_NE(info.find("points:        4 (2 per line)\n"), std::string::npos) << info;
    EXPECT_NE(info.find("point spacing: 10 host units = 100 m (a host unit is 10 m)\n"), std::string::npos) << info;
    EXPECT_NE(info.find("x extent:      -5 to 5 host units (100 m across)\n"), std::string::npos) << info;
    // Of 9 cells, flagged row 1 gives 3 missing and the -9999 gives 1; among the sampled points
    // only (2, 0) is missing, and the highest sampled value, 900 tenths, is 90 m, or 9 host units.
    EXPECT_NE(info.find("elevation:     0 to 90 m (y 0 to 9 host units)\n"), std::string::npos) << info;
    EXPECT_NE(info.find("missing cells: 4 of 9 grid cells, 1 of the points: became 0 m\n"), std::string::npos) << info;
}

}  // namespace

}  // namespace terrain
