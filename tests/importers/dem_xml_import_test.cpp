// DEM XML files through the whole import, as the host drives it: what reaches the
// scene for each product variant and for the oddities real files have, and what is
// refused. Expected values come from the file's own text (each tuple read with
// strtof), expected places from PROJ and from the mesh squares of terrain-import's
// geography, none of them from the importer.
#include "importers/terrain_import.h"

#include "native_host/text_stream.h"
#include "tools/geography/mesh_square.h"
#include "tools/sample_generator/dem_xml_text.h"
#include "tools/sample_generator/shift_jis_words.h"

#include <gtest/gtest.h>

#include <proj.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace terrain {

namespace {

// A scene that keeps the points of each line and the part's name.
struct grid_scene final : scene_builder_interface {
    // Holds one vector per open_line, filled by the add_line_point calls that follow it, in the
    // order the importer emits rows.
    std::vector<std::vector<math::vec3>> lines;
    std::string part_name;
    // Counts every builder call of any kind, so a refused file shows zero: not even open_creation
    // reached the scene.
    int calls = 0;
    int parts = 0;

    void TERRAIN_THISCALL open_creation(std::int32_t) override { ++calls; }
    void TERRAIN_THISCALL open_part(const char* name, std::int32_t) override {
        ++calls;
        ++parts;
        // The name is copied at once, so it stays valid after the importer's buffer is gone; with
        // several parts, only the last name is kept.
        part_name = name;
    }
    void TERRAIN_THISCALL open_line(const char*, std::int32_t, std::int32_t) override {
        ++calls;
        lines.emplace_back();
    }
    void TERRAIN_THISCALL add_line_point(const math::vec3* p, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t) override {
        ++calls;
        // lines.back() needs an open_line before any point, an order the importer keeps and the
        // fuzzers check.
        lines.back().push_back(*p);
    }
    void TERRAIN_THISCALL close_line(std::int32_t) override { ++calls; }
    void TERRAIN_THISCALL close_part(std::int32_t) override { ++calls; }
    void TERRAIN_THISCALL close_creation(std::int32_t) override { ++calls; }

    // The elevation is the y of each point; x and z are the plane position, checked in the
    // placement tests.
    std::vector<std::vector<float>> heights() const {
        std::vector<std::vector<float>> rows;
        for (const auto& line : lines) {
            rows.emplace_back();
            for (const math::vec3& p : line) rows.back().push_back(p.y);
        }
        return rows;
    }
};

grid_scene import_xml(const std::string& text, int step = 1) {
    // The path names a DEM5A file of mesh 53394599, but each case's values and mesh come from the
    // text itself.
    text_stream stream(text, "C:\\dem\\FG-GML-5339-45-99-DEM5A-20161001.xml");
    grid_scene scene;
    import_terrain(elevation_file_kind::dem_xml, step, scene, stream);
    return scene;
}

// The values a file's tuple list holds, in order, each read as the C library reads a
// decimal; NaN for -9999.
std::vector<float> tuple_values(const std::string& text) {
    // "tupleList>" matches the opening tag whatever its prefix, and the first "</" after it is the
    // closing tag; +10 skips that opening tag's "tupleList>".
    const std::size_t open = text.find("tupleList>"), close = text.find("</", open);
    std::vector<float> values;
    std::size_t at = open + 10;
    while (true) {
        // Each value follows a comma, so "地表面,12.34" gives 12.34; a comma past the closing tag
        // ends the list, and strtof stops reading at the newline or space after the number.
        const std::size_t comma = text.find(',', at);
        if (comma == std::string::npos || comma > close) break;
        const float v = std::strtof(text.c_str() + comma + 1, nullptr);
        // -9999 marks a missing point, and NaN lets the check tell gaps from values without
        // comparing against that sentinel.
        values.push_back(v == -9999.0f ? NAN : v);
        at = comma + 1;
    }
    return values;
}

// The square's edges in degrees, from terrain-import's own mesh squares.
degree_box bounds_of(const std::string& code) {
    // value() throws on a bad code, so every mesh passed here must parse as a square.
    const mesh_square square = parse_mesh_code(code).value();
    const lat_lon sw = south_west_corner(square), ne = north_east_corner(square);
    return {sw.latitude, sw.longitude, ne.latitude, ne.longitude};
}

// A variant's full grid of made-up values with some missing: whole stretches of sea in
// the south-west and a few single holes.
std::vector<float> made_up_metres(const dem_product& variant) {
    // Row-major: cell (r, c) sits at r * columns + c, matching the order of the file's tuple list.
    std::vector<float> metres(static_cast<std::size_t>(variant.rows) * variant.columns);
    for (int r = 0; r < variant.rows; ++r) {
        for (int c = 0; c < variant.columns; ++c) {
            // Sea covers the rows past two-thirds and the first third of the columns; the hole
            // rule makes (0, 0) a gap, since 0 % 211 is 0.
            const bool sea = r > variant.rows * 2 / 3 && c < variant.columns / 3;
            const bool hole = (r * 31 + c * 17) % 211 == 0;
            // Values climb across the grid: at (1, 1) the cell holds 3.5 + 0.37 + 0.11 + 0.01 =
            // 3.99.
            metres[static_cast<std::size_t>(r) * variant.columns + c] =
                sea || hole ? missing_metres : static_cast<float>(3.5 + r * 0.37 + c * 0.11 + (r * c % 7) * 0.01);
        }
    }
    return metres;
}

// Every emitted cell that holds a tuple has its value; the others (before the start
// point, after the last tuple, -9999) all hold one fill, a whole metre no higher than
// the lowest value beside a gap.
void expect_values_of_the_file(const grid_scene& scene, const std::string& text, int columns, int rows, int first) {
    const std::vector<float> values = tuple_values(text);
    const auto heights = scene.heights();
    ASSERT_EQ(static_cast<int>(heights.size()), rows);
    std::vector<float> fills;
    float lowest_edge = INFINITY;
    for (int r = 0; r < rows; ++r) {
        ASSERT_EQ(static_cast<int>(heights[r].size()), columns);
        const auto value_at = [&](int c) {
            // A cell's index in the list is its row-major place minus the start point's; in the
            // small file (4 columns, first 1), (0, 0) gives -1 and (2, 2) gives 9, past the nine
            // values, so both are gaps.
            const int k = r * columns + c - first;
            return k >= 0 && k < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(k)] : NAN;
        };
        for (int c = 0; c < columns; ++c) {
            const float v = value_at(c);
            if (std::isnan(v)) {
                fills.push_back(heights[r][c]);
                for (const int n : {c - 1, c + 1}) {
                    // Only left and right neighbours in the same row count as beside a gap; a gap
                    // at a row end has one neighbour.
                    if (n >= 0 && n < columns && !std::isnan(value_at(n))) lowest_edge = std::min(lowest_edge, value_at(n));
                }
            } else {
                ASSERT_EQ(heights[r][c], v) << "row " << r << " column " << c;
            }
        }
    }
    // All gaps must hold one and the same fill, whichever row or reason they come from.
    for (const float fill : fills) {
        ASSERT_EQ(fill, fills.front());
    }
    if (!fills.empty()) {
        // The fill is the lowest edge cut to a whole metre, 10.25 giving 10, or 0 when no gap
        // touches a value.
        EXPECT_EQ(fills.front(), std::isinf(lowest_edge) ? 0.0f : std::trunc(lowest_edge));
    }
}

struct variant_case {
    const char* variant;
    const char* mesh;
    bool shift_jis;
    bool crlf;
    // The start point as column and row; these and left_out_at_end are handed to the generator as
    // they stand.
    int start_column, start_row;
    int left_out_at_end;
};

class dem_xml_variant : public testing::TestWithParam<variant_case> {};

// Each product is written by the generator and read back; every emitted cell must equal the file's
// own tuple or the common fill.
TEST_P(dem_xml_variant, every_grid_point_holds_the_files_value_and_gaps_one_fill) {
    const variant_case& c = GetParam();
    dem_xml_options options;
    options.variant = find_dem_product(c.variant);
    options.mesh_code = c.mesh;
    options.bounds = bounds_of(c.mesh);
    options.shift_jis = c.shift_jis;
    options.crlf = c.crlf;
    options.start_column = c.start_column;
    options.start_row = c.start_row;
    options.left_out_at_end = c.left_out_at_end;
    const std::string text = dem_xml_text(options, made_up_metres(*options.variant));

    const grid_scene scene = import_xml(text);
    EXPECT_EQ(scene.parts, 1);
    EXPECT_EQ(scene.part_name, c.mesh);
    // The first tuple's index is start_row * columns + start_column, the offset
    // expect_values_of_the_file subtracts.
    expect_values_of_the_file(scene, text, options.variant->columns, options.variant->rows,
                              c.start_row * options.variant->columns + c.start_column);
}

// The cases cover six products, Shift_JIS and CRLF text, start points away from the corner and
// tuples dropped from the end; each test is named by variant and mesh.
INSTANTIATE_TEST_SUITE_P(
    products, dem_xml_variant,
    testing::Values(variant_case{"DEM5A", "53394599", false, false, 0, 0, 0},
                    variant_case{"DEM5B", "53394500", true, false, 7, 3, 0},
                    variant_case{"DEM5C", "50302300", false, true, 0, 0, 1000},
                    variant_case{"DEM1A", "53394599", false, false, 224, 0, 12},
                    variant_case{"DEM10A", "533945", true, true, 0, 5, 0},
                    variant_case{"DEM10B", "644141", false, false, 1124, 749 - 1, 1}),
    [](const auto& info) { return std::string(info.param.variant) + "_" + info.param.mesh; });

// The note's own small example: 4 x 3 cells laid on mesh 5339-45-99, the first tuple
// at (1, 0), the last two cells after the list. Gaps are filled with the lowest
// value beside one, 10.25, to the whole metre: 10.
const std::string small_file = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dataset xmlns="http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema"
         xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="Dataset1">
 <gml:description>synthetic test fixture</gml:description>
 <DEM gml:id="DEM001">
  <type>5mメッシュ（標高）</type>
  <mesh>53394599</mesh>
  <coverage gml:id="DEM001-3">
   <gml:boundedBy><gml:Envelope srsName="fguuid:jgd2011.bl">
    <gml:lowerCorner>35.741666667 139.7375</gml:lowerCorner>
    <gml:upperCorner>35.75 139.75</gml:upperCorner>
   </gml:Envelope></gml:boundedBy>
   <gml:gridDomain><gml:Grid dimension="2" gml:id="DEM001-4">
    <gml:limits><gml:GridEnvelope><gml:low>0 0</gml:low><gml:high>3 2</gml:high></gml:GridEnvelope></gml:limits>
    <gml:axisLabels>x y</gml:axisLabels>
   </gml:Grid></gml:gridDomain>
   <gml:rangeSet><gml:DataBlock>
    <gml:rangeParameters><gml:QuantityList uom="DEM構成点"/></gml:rangeParameters>
<gml:tupleList>
地表面,12.34
地表面,13.50
その他,14.06
海水面,-9999.
内水面,-9999.
地表面,11.80
データなし,-9999.
海水面,-9999.
地表面,10.25
</gml:tupleList>
   </gml:DataBlock></gml:rangeSet>
   <gml:coverageFunction><gml:GridFunction>
    <gml:sequenceRule order="+x-y">Linear</gml:sequenceRule>
    <gml:startPoint>1 0</gml:startPoint>
   </gml:GridFunction></gml:coverageFunction>
  </coverage>
 </DEM>
</Dataset>
)";

// Traced from small_file: the list starts at (1, 0), so (0, 0) is a gap; tuples 3, 4, 6 and 7 are
// -9999 and the last two cells follow the list, so every gap holds 10, the 10.25 beside (2, 0) and
// (2, 2) cut to the metre.
const std::vector<std::vector<float>> small_file_heights = {
    {10.0f, 12.34f, 13.50f, 14.06f}, {10.0f, 10.0f, 11.80f, 10.0f}, {10.0f, 10.25f, 10.0f, 10.0f}};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Searching again past the inserted text keeps a replacement that holds `from`, such as "\n"
    // to "\r\n", from being matched forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string tuples_replaced(const std::string& text, const std::string& tuples) {
    // The +15 skips "<gml:tupleList>", so the tags stay and only the list between them changes;
    // the text must still use the gml: prefix when this runs.
    const std::size_t open = text.find("<gml:tupleList>") + 15, close = text.find("</gml:tupleList>");
    return text.substr(0, open) + tuples + text.substr(close);
}

struct oddity_case {
    const char* what;
    std::string text;
    // Each case's name becomes the test's name through the instantiation below.
    std::vector<std::vector<float>> heights;  // empty: nothing reaches the scene
};

class dem_xml_oddity : public testing::TestWithParam<oddity_case> {};

TEST_P(dem_xml_oddity, reads_the_same_grid_or_nothing) {
    const oddity_case& c = GetParam();
    const grid_scene scene = import_xml(c.text);
    if (c.heights.empty()) {
        // A refused file must produce no call at all, so the host never sees a part opened and
        // left empty.
        EXPECT_EQ(scene.calls, 0);
    } else {
        EXPECT_EQ(scene.part_name, "53394599");
        EXPECT_EQ(scene.heights(), c.heights);
    }
}

// The same nine tuples as small_file, spread over tabs, spaces and blank lines, with -9999 written
// with no point and as -9999.0, so the heights do not change.
const std::string all_tuples_on_one_line =
    "\t地表面,12.34\t地表面,13.50 その他,14.06   海水面,-9999 内水面,-9999.\n\n\t\n地表面,11.80 "
    "データなし,-9999.0\n\n海水面,-9999. 地表面,10.25\n";

// Accepted cases must give small_file_heights; in the single-tuple case the fill is 7.5 cut to 7,
// and a full list with no start point begins at (0, 0) and leaves no gap. Refused cases include a
// start point of (0, 1), which leaves 12 - 4 = 8 cells for nine tuples, a start column of 4 past
// the last column (3), and a high of 225, which makes 226 columns; a corner cut to seven decimals
// still fits its mesh square, one cut to four does not.
INSTANTIATE_TEST_SUITE_P(
    files, dem_xml_oddity,
    testing::Values(
        oddity_case{"as_the_note_writes_it", small_file, small_file_heights},
        oddity_case{"with_a_byte_order_mark", "\xEF\xBB\xBF" + small_file, small_file_heights},
        oddity_case{"with_cr_lf", replaced(small_file, "\n", "\r\n"), small_file_heights},
        oddity_case{"with_cr_only", replaced(small_file, "\n", "\r"), small_file_heights},
        oddity_case{"with_tabs_blank_lines_and_several_tuples_a_line",
                    tuples_replaced(small_file, all_tuples_on_one_line), small_file_heights},
        oddity_case{"with_the_list_on_the_tags_line",
                    tuples_replaced(small_file, "地表面,12.34 地表面,13.5 その他,14.06 海水面,-9999. 内水面,-9999. "
                                                "地表面,11.8 データなし,-9999. 海水面,-9999. 地表面,10.25"),
                    small_file_heights},
        oddity_case{"with_another_prefix", replaced(replaced(small_file, "gml:", "g:"), "xmlns:gml", "xmlns:g"),
                    small_file_heights},
        oddity_case{"in_shift_jis",
                    generator_shift_jis(replaced(small_file, "encoding=\"UTF-8\"", "encoding=\"Shift_JIS\"")),
                    small_file_heights},
        oddity_case{"with_corners_of_few_decimals",
                    replaced(small_file, "35.741666667 139.7375", "35.7416667 139.73750"), small_file_heights},
        oddity_case{"with_comments_and_a_tag_over_two_lines",
                    replaced(replaced(small_file, "<mesh>", "<!-- <mesh>1</mesh> -->\n<mesh\n>"), "<type>",
                             "<?other x?><type>"),
                    small_file_heights},
        oddity_case{"with_a_single_tuple",
                    replaced(tuples_replaced(small_file, "\n地表面,7.5\n"), "<gml:startPoint>1 0",
                             "<gml:startPoint>2 1"),
                    {{7, 7, 7, 7}, {7, 7, 7.5f, 7}, {7, 7, 7, 7}}},
        oddity_case{"with_no_start_point_and_a_full_list",
                    replaced(tuples_replaced(small_file, "\n地表面,1\n地表面,2\n地表面,3\n地表面,4\n地表面,5\n地表面,6\n"
                                                         "地表面,7\n地表面,8\n地表面,9\n地表面,10\n地表面,11\n地表面,-12.5\n"),
                             "<gml:startPoint>1 0</gml:startPoint>", ""),
                    {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, -12.5f}}},
        oddity_case{"all_sea", tuples_replaced(small_file, "\n海水面,-9999.\n海水面,-9999.\n"), {}},
        oddity_case{"an_empty_list", tuples_replaced(small_file, "\n"), {}},
        oddity_case{"an_envelope_off_its_mesh_code", replaced(small_file, "35.741666667 139.7375", "35.7416 139.7375"),
                    {}},
        oddity_case{"an_envelope_of_another_square", replaced(small_file, "<mesh>53394599", "<mesh>53394598"), {}},
        oddity_case{"a_ten_metre_code_on_a_five_metre_grid", replaced(small_file, "<mesh>53394599", "<mesh>533945"), {}},
        oddity_case{"more_tuples_than_cells_after_the_start_point",
                    replaced(small_file, "<gml:startPoint>1 0", "<gml:startPoint>0 1"), {}},
        oddity_case{"a_start_point_beyond_the_row", replaced(small_file, "<gml:startPoint>1 0", "<gml:startPoint>4 0"),
                    {}},
        oddity_case{"a_grid_larger_than_its_product", replaced(small_file, "<gml:high>3 2", "<gml:high>225 2"), {}},
        oddity_case{"an_unknown_product", replaced(small_file, "5mメッシュ（標高）", "2mメッシュ（標高）"), {}},
        oddity_case{"an_unknown_encoding", replaced(small_file, "UTF-8", "EUC-JP"), {}},
        oddity_case{"shift_jis_declared_over_utf_8", replaced(small_file, "UTF-8", "Shift_JIS"), {}},
        oddity_case{"a_malformed_value", replaced(small_file, "13.50", "13.5.0"), {}},
        oddity_case{"a_tuple_without_a_comma", replaced(small_file, "地表面,11.80", "地表面11.80"), {}},
        oddity_case{"a_file_that_ends_in_its_list", small_file.substr(0, small_file.find("地表面,10.25")), {}},
        oddity_case{"two_lists", replaced(small_file, "</gml:DataBlock>",
                                          "<gml:tupleList>地表面,1</gml:tupleList></gml:DataBlock>"),
                    {}},
        oddity_case{"a_square_outside_every_zone",  // 43 N 131 E, off the coast of Primorye
                    replaced(replaced(replaced(small_file, "<mesh>53394599", "<mesh>64314100"),
                                      "35.741666667 139.7375", "43 131"),
                             "35.75 139.75", "43.008333333 131.0125"),
                    {}},
        oddity_case{"not_a_dem", "<?xml version=\"1.0\"?>\n<html><body>35.75 139.75</body></html>\n", {}},
        oddity_case{"not_xml", "地表面,12.34\n地表面,13.50\n", {}},
        oddity_case{"empty", "", {}}),
    [](const auto& info) { return std::string(info.param.what); });

// A high of 224 149 gives 225 columns by 150 rows; the two tuples land at (0, 1) and (0, 2), and
// every other cell holds 3.5 cut to 3.
TEST(dem_xml_grid, of_its_products_full_size_is_read_whole) {
    // The full DEM5A size is accepted: only a larger one is refused (above). Here most
    // cells are missing, so all but the list's two hold the fill.
    const grid_scene scene =
        import_xml(replaced(tuples_replaced(small_file, "\n地表面,3.5\n地表面,4\n"), "<gml:high>3 2", "<gml:high>224 149"));
    ASSERT_EQ(scene.lines.size(), 150u);
    EXPECT_EQ(scene.lines[0].size(), 225u);
    EXPECT_EQ(scene.lines[0][1].y, 3.5f);
    EXPECT_EQ(scene.lines[0][2].y, 4.0f);
    EXPECT_EQ(scene.lines[149][224].y, 3.0f);
}

// A DEM5A file of a square, with the generator's made-up values.
std::string dem5a_file(const std::string& mesh) {
    // The bounds come from the mesh square, so the file's envelope always fits its code.
    dem_xml_options options;
    options.variant = find_dem_product("DEM5A");
    options.mesh_code = mesh;
    options.bounds = bounds_of(mesh);
    return dem_xml_text(options, made_up_metres(*options.variant));
}

// With step 4, (150 - 1) / 4 + 1 = 38 lines of (225 - 1) / 4 + 1 = 57 points, and step 2 gives 75
// of 113; sampled point (i, j) must equal full point (i * step, j * step), so the first row and
// column are always kept.
TEST(dem_xml_sampling, every_second_and_fourth_point_is_the_full_grids_point) {
    const std::string text = dem5a_file("53394599");
    const grid_scene all = import_xml(text, 1);
    for (const int step : {2, 4}) {
        SCOPED_TRACE(step);
        const grid_scene sampled = import_xml(text, step);
        ASSERT_EQ(sampled.lines.size(), static_cast<std::size_t>((150 - 1) / step + 1));
        for (std::size_t i = 0; i < sampled.lines.size(); ++i) {
            ASSERT_EQ(sampled.lines[i].size(), static_cast<std::size_t>((225 - 1) / step + 1));
            for (std::size_t j = 0; j < sampled.lines[i].size(); ++j) {
                const math::vec3 &p = sampled.lines[i][j], &q = all.lines[i * step][j * step];
                ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << i << " " << j;
            }
        }
    }
}

// PROJ's plane rectangular coordinates of a place: east and north in metres.
struct proj_place {
    double east, north;
};
// EPSG:6668 is the geographic source, and 6668 + zone picks the zone's plane CRS; normalizing puts
// longitude first, so proj_coord takes longitude then latitude and out.xy.x is east.
proj_place proj_plane(int zone, double latitude, double longitude) {
    PJ_CONTEXT* context = proj_context_create();
    PJ* raw = proj_create_crs_to_crs(context, "EPSG:6668", ("EPSG:" + std::to_string(6668 + zone)).c_str(), nullptr);
    PJ* transform = proj_normalize_for_visualization(context, raw);
    const PJ_COORD out = proj_trans(transform, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
    proj_destroy(transform);
    proj_destroy(raw);
    proj_context_destroy(context);
    return {out.xy.x, out.xy.y};
}

// A whole DEM5A grid is 150 lines of 225 points, and each corner cell must lie at its centre, half
// a cell in from the square's edges.
TEST(dem_xml_placement, corner_cells_lie_at_their_centres_in_the_zone_of_the_place) {
    // 5339-45-99 lies in Tokyo, zone 9; 5030-23-00 in Fukuoka, zone 2. A DEM5A cell is
    // 0.2" square, and the first tuple is the north-west cell.
    struct place {
        const char* mesh;
        int zone;
    };
    for (const place p : {place{"53394599", 9}, place{"50302300", 2}}) {
        SCOPED_TRACE(p.mesh);
        const degree_box box = bounds_of(p.mesh);
        const grid_scene scene = import_xml(dem5a_file(p.mesh));
        ASSERT_EQ(scene.lines.size(), 150u);
        // Half of a 0.2" cell, in degrees.
        const double half = 0.1 / 3600;
        struct corner {
            int row, column;
            double latitude, longitude;
        };
        for (const corner c : {corner{0, 0, box.north - half, box.west + half},
                               corner{0, 224, box.north - half, box.east - half},
                               corner{149, 0, box.south + half, box.west + half},
                               corner{149, 224, box.south + half, box.east - half}}) {
            const proj_place expected = proj_plane(p.zone, c.latitude, c.longitude);
            const math::vec3& got = scene.lines[c.row][c.column];
            // Float positions some tens of kilometres from the origin: within a centimetre.
            EXPECT_NEAR(got.x, expected.east, 0.01) << c.row << " " << c.column;
            // The scene's z runs south, so north in PROJ is compared against -z.
            EXPECT_NEAR(got.z, -expected.north, 0.01) << c.row << " " << c.column;
        }
    }
}

// Three adjacent squares are imported on their own; if the steps across their shared edges equal
// the steps inside a file, the cells form one unbroken lattice and no edge is doubled.
TEST(dem_xml_placement, neighbouring_files_meet_one_cell_apart_at_their_shared_edge) {
    const grid_scene west = import_xml(dem5a_file("53394599"));
    const grid_scene east = import_xml(dem5a_file("53394690"));  // the east neighbour
    const grid_scene north = import_xml(dem5a_file("53395509"));  // the north neighbour
    ASSERT_EQ(west.lines.size(), 150u);
    ASSERT_EQ(east.lines.size(), 150u);
    ASSERT_EQ(north.lines.size(), 150u);
    for (std::size_t r = 0; r < 150; ++r) {
        // West's last column and east's first stand one cell step apart, like columns 223 and 224
        // within the west file.
        const math::vec3 &last = west.lines[r][224], &before = west.lines[r][223], &first = east.lines[r][0];
        // The step across the edge is the step inside the file (to float rounding).
        EXPECT_NEAR(first.x - last.x, last.x - before.x, 0.01) << r;
        EXPECT_NEAR(first.z - last.z, last.z - before.z, 0.01) << r;
    }
    for (std::size_t c = 0; c < 225; ++c) {
        // The north neighbour's last row lies one step above the west file's first row, the same
        // step as from row 0 down to row 1.
        const math::vec3 &top = west.lines[0][c], &below = west.lines[1][c], &bottom = north.lines[149][c];
        EXPECT_NEAR(top.x - bottom.x, below.x - top.x, 0.01) << c;
        EXPECT_NEAR(top.z - bottom.z, below.z - top.z, 0.01) << c;
    }
}

// The third point throws; the import must return without raising and without calling any close,
// which each close override would report.
TEST(dem_xml_failure, a_failing_scene_ends_the_import_quietly) {
    struct failing_scene final : scene_builder_interface {
        int points = 0;
        void TERRAIN_THISCALL open_creation(std::int32_t) override {}
        void TERRAIN_THISCALL open_part(const char*, std::int32_t) override {}
        void TERRAIN_THISCALL open_line(const char*, std::int32_t, std::int32_t) override {}
        void TERRAIN_THISCALL add_line_point(const math::vec3*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                             std::int32_t) override {
            if (++points == 3) throw std::runtime_error("the host refuses");
        }
        void TERRAIN_THISCALL close_line(std::int32_t) override { ADD_FAILURE() << "called after the failure"; }
        void TERRAIN_THISCALL close_part(std::int32_t) override { ADD_FAILURE(); }
        void TERRAIN_THISCALL close_creation(std::int32_t) override { ADD_FAILURE(); }
    } scene;
    text_stream stream(small_file, "C:\\dem\\a.xml");
    import_terrain(elevation_file_kind::dem_xml, 1, scene, stream);
    // Exactly three points show the import stopped at the throw and did not go on adding points.
    EXPECT_EQ(scene.points, 3);
}

}  // namespace

}  // namespace terrain
