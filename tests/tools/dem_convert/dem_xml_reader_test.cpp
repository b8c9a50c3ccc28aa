/*
 * Checks the DEM XML reader against documents built in three ways. read_dem_xml turns a whole
 * document into a dem_tile, which holds a header and row-major metres. read_dem_xml_header reads
 * the header from a cut head of a file, and header_length finds where the value list starts.
 * Hand-written documents, most of them one textual edit away from small_document, pin down grid
 * placement, corner snapping, namespace matching and each product's grid. Output of dem_xml_text
 * is read back cell for cell, and malformed inputs must be refused with a one-line message that
 * names the reason.
 */
#include "tools/dem_convert/dem_xml_reader.h"
#include "tools/sample_generator/dem_xml_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace terrain {
namespace {

// The value the reader stores for a cell with no tuple or with a -9999. tuple; the tests compare
// it with == and std::count, which only works while it is not a NaN.
constexpr float nd = missing_metres;

// 4 columns x 3 rows on the bounds of mesh 53394599; the first tuple goes to the
// second cell and the list ends two cells early.
const char* const small_document = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dataset xmlns="http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema"
         xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="Dataset1">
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

// On failure this records a non-fatal failure with the reader's message and returns an empty
// dem_tile. The calling test goes on, and its later checks fail on the empty tile instead of
// dereferencing a missing value.
dem_tile read_or_fail(std::string text) {
    auto result = read_dem_xml(text);
    if (!result) ADD_FAILURE() << result.error().message;
    return result ? *result : dem_tile{};
}

// Only the first occurrence of from is replaced. If from is absent, the text comes back unchanged
// and the current test fails naming the missing piece, so a fixture edit that no longer matches
// cannot pass silently.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Start point 1 0 on the 4 by 3 grid puts the nine tuples in cells 1 to 9 in row-major order,
// leaving cells 0, 10 and 11 without a tuple. Every -9999. tuple, whatever its type, also reads as
// missing.
TEST(dem_xml_reader, fills_cells_before_the_start_point_and_after_the_last_tuple_as_missing) {
    const dem_tile tile = read_or_fail(small_document);
    EXPECT_EQ(tile.header.columns, 4);
    EXPECT_EQ(tile.header.rows, 3);
    EXPECT_EQ(tile.header.type, "5mメッシュ（標高）");
    EXPECT_EQ(tile.header.mesh_code, "53394599");
    EXPECT_EQ(tile.header.datum, horizontal_datum::jgd2011);
    const std::vector<float> expected{nd, 12.34f, 13.50f, 14.06f,  //
                                      nd, nd,     11.80f, nd,      //
                                      nd, 10.25f, nd,     nd};
    EXPECT_EQ(tile.metres, expected);
    EXPECT_EQ(tile.first_value, 1);
    EXPECT_EQ(tile.value_count, 9);
}

// The rounded text 35.741666667 is compared exactly with 35 + 44.5 / 60, so the reader must snap a
// nine-decimal corner onto the exact edge rather than keep the parsed text.
TEST(dem_xml_reader, puts_corners_rounded_to_nine_decimals_back_on_the_mesh_edges) {
    const dem_header header = read_or_fail(small_document).header;
    EXPECT_EQ(header.bounds.south, 35.0 + 44.5 / 60);  // 35°44'30"
    EXPECT_EQ(header.bounds.north, 35.75);
    EXPECT_EQ(header.bounds.west, 139.0 + 44.25 / 60);  // 139°44'15"
    EXPECT_EQ(header.bounds.east, 139.75);
}

// Elements are found by namespace URI: other prefixes, or the FGD namespace under a
// prefix and GML as the default, read the same.
TEST(dem_xml_reader, matches_namespaces_by_uri_not_by_prefix) {
    // Every gml: in element and attribute names becomes g:. The declaration xmlns:gml= holds no
    // gml: and is renamed on the next line, so the new prefix is bound.
    std::string other_prefix = std::regex_replace(small_document, std::regex("gml:"), "g:");
    other_prefix = replaced(other_prefix, "xmlns:gml=", "xmlns:g=");
    EXPECT_EQ(read_or_fail(other_prefix).value_count, 9);

    // GML as the default namespace, the survey authority's under a prefix.
    std::string swapped = std::regex_replace(small_document, std::regex("(</?)gml:"), "$1");
    // The trailing space-or-> group keeps coverageFunction, now unprefixed GML, from being taken
    // for the FGD coverage element.
    swapped = std::regex_replace(swapped, std::regex("(</?)(Dataset|DEM|type|mesh|coverage)([ >])"), "$1f:$2$3");
    // The FGD namespace moves under prefix f before GML takes over the default declaration, so the
    // document ends with exactly one default namespace.
    swapped = replaced(swapped, "xmlns=", "xmlns:f=");
    swapped = replaced(swapped, "xmlns:gml=", "xmlns=");
    swapped = std::regex_replace(swapped, std::regex(" gml:id="), " f:id=");
    const dem_tile tile = read_or_fail(swapped);
    EXPECT_EQ(tile.value_count, 9);
    EXPECT_EQ(tile.header.type, "5mメッシュ（標高）");

    // The right local names in another namespace are not a DEM.
    std::string foreign = replaced(small_document, "http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema", "urn:other");
    auto result = read_dem_xml(foreign);
    EXPECT_FALSE(result.has_value());
}

// One hand-written file per product, with the product's grid and envelope and three
// values from two cells before the end of the first row: the third lands at the start
// of the second row only when the width is read right.
struct product_fixture {
    const char* product;
    const char* type;
    const char* mesh;
    const char* lower_corner;
    const char* upper_corner;
    const char* high;         // GridEnvelope: last column, last row
    const char* start_point;  // two cells before the first row's end
    // The expected grid size is one more than each high limit, since every fixture's low limit is
    // 0 0.
    int columns, rows;
    double spacing_seconds;   // both ways
};

// Envelope size over the grid gives the spacing. For DEM5A, 0.0125° is 45 seconds over 225
// columns, 0.2 seconds; 30 seconds over 150 rows is also 0.2. For DEM10A, 450 seconds over 1125
// columns gives 0.4.
const product_fixture product_fixtures[] = {
    {"DEM1A", "1mメッシュ（標高）", "53394599", "35.741666667 139.7375", "35.75 139.75", "1124 749", "1123 0", 1125, 750, 0.04},
    {"DEM5A", "5mメッシュ（標高）", "53394599", "35.741666667 139.7375", "35.75 139.75", "224 149", "223 0", 225, 150, 0.2},
    {"DEM5B", "5mメッシュ（数値地形）", "53394500", "35.666666667 139.625", "35.675 139.6375", "224 149", "223 0", 225, 150, 0.2},
    {"DEM5C", "5mメッシュ（数値地形）", "53394501", "35.666666667 139.6375", "35.675 139.65", "224 149", "223 0", 225, 150, 0.2},
    {"DEM10A", "10mメッシュ（火山標高）", "533945", "35.666666667 139.625", "35.75 139.75", "1124 749", "1123 0", 1125, 750, 0.4},
    {"DEM10B", "10mメッシュ（標高）", "533946", "35.666666667 139.75", "35.75 139.875", "1124 749", "1123 0", 1125, 750, 0.4},
};

// Only type, mesh, corners, high limit and start point vary between products. The three tuples and
// the +x-y order are the same in every document.
std::string fixture_text(const product_fixture& f) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Dataset xmlns="http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema" xmlns:gml="http://www.opengis.net/gml/3.2" gml:id="D1">
 <DEM gml:id="DEM001">
  <type>)") + f.type + R"(</type>
  <mesh>)" + f.mesh + R"(</mesh>
  <coverage gml:id="DEM001-3">
   <gml:boundedBy><gml:Envelope srsName="fguuid:jgd2011.bl">
    <gml:lowerCorner>)" + f.lower_corner + R"(</gml:lowerCorner>
    <gml:upperCorner>)" + f.upper_corner + R"(</gml:upperCorner>
   </gml:Envelope></gml:boundedBy>
   <gml:gridDomain><gml:Grid dimension="2" gml:id="DEM001-4">
    <gml:limits><gml:GridEnvelope><gml:low>0 0</gml:low><gml:high>)" + f.high + R"(</gml:high></gml:GridEnvelope></gml:limits>
    <gml:axisLabels>x y</gml:axisLabels>
   </gml:Grid></gml:gridDomain>
   <gml:rangeSet><gml:DataBlock>
    <gml:rangeParameters><gml:QuantityList uom="DEM構成点"/></gml:rangeParameters>
<gml:tupleList>
地表面,12.34
表層面,-3.50
海水底面,-25.75
</gml:tupleList>
   </gml:DataBlock></gml:rangeSet>
   <gml:coverageFunction><gml:GridFunction>
    <gml:sequenceRule order="+x-y">Linear</gml:sequenceRule>
    <gml:startPoint>)" + f.start_point + R"(</gml:startPoint>
   </gml:GridFunction></gml:coverageFunction>
  </coverage>
 </DEM>
</Dataset>
)";
}

TEST(dem_xml_reader, reads_each_product_with_its_grid_type_and_spacing) {
    for (const product_fixture& f : product_fixtures) {
        SCOPED_TRACE(f.product);
        const dem_tile tile = read_or_fail(fixture_text(f));
        EXPECT_EQ(tile.header.type, f.type);
        EXPECT_EQ(tile.header.mesh_code, f.mesh);
        ASSERT_EQ(tile.header.columns, f.columns);
        ASSERT_EQ(tile.header.rows, f.rows);
        // Spacing comes back in degrees, so times 3600 gives arc seconds. It is compared within
        // 1e-9 because the corners in the text are rounded.
        EXPECT_NEAR(tile.header.column_spacing() * 3600, f.spacing_seconds, 1e-9);
        EXPECT_NEAR(tile.header.row_spacing() * 3600, f.spacing_seconds, 1e-9);
        ASSERT_EQ(tile.metres.size(), static_cast<std::size_t>(f.columns) * f.rows);
        // The start column is columns - 2 on row 0. For DEM5A the values land at 223 and 224, and
        // the third at 225 opens row 1.
        const std::size_t first = static_cast<std::size_t>(f.columns) - 2;
        EXPECT_EQ(tile.first_value, static_cast<int>(first));
        EXPECT_EQ(tile.value_count, 3);
        EXPECT_EQ(tile.metres[first], 12.34f);
        EXPECT_EQ(tile.metres[first + 1], -3.5f);
        EXPECT_EQ(tile.metres[first + 2], -25.75f) << "the first cell of the second row";
        // Every cell except those three must be missing, so no value landed anywhere else.
        EXPECT_EQ(std::count(tile.metres.begin(), tile.metres.end(), nd), static_cast<long>(tile.metres.size()) - 3);
    }
}

// Full-size files of every product written by the generator, in both encodings, with
// CR LF lines, a late start and an early end, read back value for value. The type and
// size each product must have are written here, not taken from the generator's table.
struct variant_case {
    const char* variant;
    const char* type;
    int columns, rows;
    bool shift_jis;
    bool crlf;
    // These go straight into the generator's start_column, start_row and left_out_at_end options.
    int start_column, start_row, left_out;
};

// Parameterised over variant_case, with one instance per product listed below.
class dem_xml_variants : public testing::TestWithParam<variant_case> {};

TEST_P(dem_xml_variants, read_back_what_the_generator_wrote) {
    const variant_case& c = GetParam();
    dem_xml_options options;
    options.variant = find_dem_product(c.variant);
    // A product name the table lacks yields null; the test stops here rather than dereference it.
    ASSERT_NE(options.variant, nullptr);
    // Mesh level 3 products get the eight-digit mesh with the smaller envelope, and the others get
    // the six-digit mesh with the larger one, as in the product fixtures.
    options.mesh_code = options.variant->mesh_level == 3 ? "53394599" : "533945";
    options.bounds = options.variant->mesh_level == 3 ? degree_box{35.741666667, 139.7375, 35.75, 139.75}
                                                     : degree_box{35.666666667, 139.625, 35.75, 139.75};
    options.shift_jis = c.shift_jis;
    options.crlf = c.crlf;
    options.start_column = c.start_column;
    options.start_row = c.start_row;
    options.left_out_at_end = c.left_out;
    const int columns = options.variant->columns, rows = options.variant->rows;
    std::vector<float> metres(static_cast<std::size_t>(columns) * rows);
    // Every seventh cell, at i % 7 == 3, is missing. The rest step by 7919 modulo 400000
    // hundredths minus 50, so values run from -50.00 to 3949.99 and neighbouring cells differ.
    for (std::size_t i = 0; i < metres.size(); ++i) {
        metres[i] = i % 7 == 3 ? nd : static_cast<float>(static_cast<double>((i * 7919) % 400000) / 100 - 50);
    }
    const dem_tile tile = read_or_fail(dem_xml_text(options, metres));
    EXPECT_EQ(tile.header.type, c.type);
    ASSERT_EQ(tile.header.columns, c.columns);
    ASSERT_EQ(tile.header.rows, c.rows);
    // These are the row-major index of the first written cell and one past the last. For DEM5B, 3
    // × 225 + 17 = 692 and 33750 - 100 = 33650, which gives 32958 values.
    const std::size_t first = static_cast<std::size_t>(c.start_row) * columns + c.start_column;
    const std::size_t end = metres.size() - static_cast<std::size_t>(c.left_out);
    EXPECT_EQ(tile.value_count, static_cast<int>(end - first));
    for (std::size_t i = 0; i < metres.size(); ++i) {
        const float expected = i < first || i >= end ? nd : metres[i];
        // ASSERT stops at the first wrong cell, so one bad read cannot report thousands of
        // failures.
        ASSERT_EQ(tile.metres[i], expected) << "cell " << i;
    }
}

// The cases cover both encodings and both line endings. Starts range from cell 0 through mid-row
// and later rows to column 224, the last of a 225-wide row. Omissions at the end run from none up
// to 1124, one short of a full 1125-cell row.
INSTANTIATE_TEST_SUITE_P(
    every_variant, dem_xml_variants,
    testing::Values(variant_case{"DEM5A", "5mメッシュ（標高）", 225, 150, false, false, 0, 0, 0},
                    variant_case{"DEM5B", "5mメッシュ（数値地形）", 225, 150, true, true, 17, 3, 100},
                    variant_case{"DEM5C", "5mメッシュ（数値地形）", 225, 150, false, true, 224, 0, 1},
                    variant_case{"DEM10A", "10mメッシュ（火山標高）", 1125, 750, true, false, 0, 2, 0},
                    variant_case{"DEM10B", "10mメッシュ（標高）", 1125, 750, false, false, 5, 0, 1124},
                    variant_case{"DEM1A", "1mメッシュ（標高）", 1125, 750, false, true, 0, 0, 9}),
    [](const auto& info) {
        // Names come out like DEM5B_shift_jis_crlf; each variant appears once, so the names stay
        // unique.
        return std::string(info.param.variant) + (info.param.shift_jis ? "_shift_jis" : "_utf8") +
               (info.param.crlf ? "_crlf" : "");
    });

// A Shift_JIS file declared under each name of code page 932, in any letter case, reads
// as the file declared Shift_JIS does.
TEST(dem_xml_reader, every_name_of_code_page_932_reads_as_shift_jis) {
    dem_xml_options options;
    options.variant = find_dem_product("DEM5B");
    options.mesh_code = "53394599";
    options.bounds = {35.741666667, 139.7375, 35.75, 139.75};
    options.shift_jis = true;
    std::vector<float> metres(225 * 150);
    // Cells at i % 5 == 1 are missing, and the rest are quarters, which a float holds exactly, so
    // the tile comparison below can use ==.
    for (std::size_t i = 0; i < metres.size(); ++i) metres[i] = i % 5 == 1 ? nd : static_cast<float>(i % 1000) / 4;
    const std::string text = dem_xml_text(options, metres);
    const std::string declared = "encoding=\"Shift_JIS\"";
    // The generator must declare Shift_JIS in exactly this form so the declaration can be swapped
    // for each alias.
    ASSERT_NE(text.find(declared), std::string::npos);
    const dem_tile reference = read_or_fail(text);
    ASSERT_EQ(reference.header.type, "5mメッシュ（数値地形）");
    for (const char* name : {"MS932", "ms932", "Windows-31J", "CP932", "cp932", "SJIS", "Shift_JIS", "shift-jis",
                             "x-ms-cp932", "windows-932"}) {
        SCOPED_TRACE(name);
        std::string renamed = text;
        // Only the declared name changes while the bytes stay Shift_JIS, so every alias must
        // decode to the reference tile.
        renamed.replace(renamed.find(declared), declared.size(), std::string("encoding=\"") + name + "\"");
        const dem_tile tile = read_or_fail(renamed);
        EXPECT_EQ(tile.header.type, reference.header.type);
        EXPECT_TRUE(tile.metres == reference.metres);
    }
}

TEST(dem_xml_reader, header_from_the_start_of_a_file_equals_the_full_read) {
    const std::string text = small_document;
    // This is the byte offset where the value list's start tag begins, which must lie before the
    // end because the list exists.
    const std::size_t head = header_length(text);
    ASSERT_LT(head, text.size());
    // Twenty bytes past that offset covers the 15-byte start tag and a little of the list, so the
    // header is read from a cut head rather than the whole file.
    auto header = read_dem_xml_header(std::string_view(text).substr(0, head + 20));
    ASSERT_TRUE(header.has_value()) << header.error().message;
    const dem_header h = *header;
    EXPECT_EQ(h.columns, 4);
    EXPECT_EQ(h.rows, 3);
    EXPECT_EQ(h.bounds.north, 35.75);
    EXPECT_EQ(h.type, "5mメッシュ（標高）");
}

// The value list is read where it lies when it is plain text; whatever else the file
// holds there (an entity, a CDATA section, a list's tag inside a comment, attributes)
// reads as the XML says.
TEST(dem_xml_reader, reads_the_value_list_as_xml_whatever_its_form) {
    // Each case edits where the first tuple meets the list's start tag, so each form is checked
    // exactly where the list begins.
    const std::string list_start = "<gml:tupleList>\n地表面,12.34";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", small_document},
        {"entity", replaced(small_document, "地表面,12.34", "地表面,1&#50;.34")},
        {"cdata", replaced(replaced(small_document, list_start, "<gml:tupleList><![CDATA[\n地表面,12.34"), "</gml:tupleList>",
                           "]]></gml:tupleList>")},
        {"tag_in_comment", replaced(small_document, list_start,
                                    "<!-- <gml:tupleList>地表面,1</gml:tupleList> -->" + list_start)},
        {"attribute", replaced(small_document, list_start, "<gml:tupleList note=\"x\">\n地表面,12.34")},
        {"end_tag_with_space", replaced(small_document, "</gml:tupleList>", "</gml:tupleList \n>")},
        {"crlf", std::regex_replace(std::string(small_document), std::regex("\n"), "\r\n")},
    };
    // The plain read is the reference every form must match, value for value.
    const dem_tile expected = read_or_fail(small_document);
    ASSERT_EQ(expected.value_count, 9);
    for (const auto& c : cases) {
        const dem_tile tile = read_or_fail(c.text);
        EXPECT_EQ(tile.value_count, expected.value_count) << c.name;
        EXPECT_EQ(tile.metres, expected.metres) << c.name;
    }
}

// The header is read from the head of a file, cut where the value list starts: markup
// that only looks like the list's tag (in a comment, a CDATA section, a processing
// instruction, an attribute value, plain text) does not cut it short.
TEST(dem_xml_reader, header_ends_at_the_value_list_not_at_its_name_elsewhere) {
    const std::string element = "<DEM gml:id=\"DEM001\">";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"comment", replaced(small_document, element, element + "<!-- <gml:tupleList> -->")},
        {"cdata", replaced(small_document, element, element + "<note><![CDATA[<gml:tupleList>]]></note>")},
        {"processing_instruction", replaced(small_document, element, element + "<?note <gml:tupleList>?>")},
        {"attribute", replaced(small_document, element, element + "<note tupleList=\"> <gml:tupleList\"/>")},
        {"text", replaced(small_document, element, element + "<note>tupleList tupleList</note>")},
        {"doctype", replaced(small_document, "<Dataset", "<!DOCTYPE Dataset [ <!-- <gml:tupleList> --> ]>\n<Dataset")},
    };
    for (const auto& c : cases) {
        // Only the real start tag is followed by a newline; each decoy is followed by other text,
        // so this locates the true list offset.
        const std::size_t list = c.text.find("<gml:tupleList>\n");
        EXPECT_EQ(header_length(c.text), list) << c.name;
        // The header must come out whole from a head cut just past the real tag, with every decoy
        // ahead of the cut.
        auto header = read_dem_xml_header(std::string_view(c.text).substr(0, list + 20));
        ASSERT_TRUE(header.has_value()) << c.name << ": " << header.error().message;
        EXPECT_EQ(header->columns, 4) << c.name;
        EXPECT_EQ(header->rows, 3) << c.name;
        EXPECT_EQ(read_or_fail(c.text).value_count, 9) << c.name;
    }
}

// A fault after the value list is placed in the file as it is, list included.
TEST(dem_xml_reader, places_a_fault_after_the_value_list_in_the_whole_file) {
    // The misspelt closing tag breaks the document after the value list, so the reported offset
    // must count the list's bytes too.
    std::string text = replaced(small_document, "</DEM>", "</DEMX>");
    const std::size_t fault = text.find("</DEMX>");
    const auto result = read_dem_xml(text);
    ASSERT_FALSE(result.has_value());
    const std::string& message = result.error().message;
    const std::size_t at = message.find(" at byte ");
    ASSERT_NE(at, std::string::npos) << message;
    // Nine is the length of " at byte ", and stoul reads the number that follows it.
    const std::size_t byte = std::stoul(message.substr(at + 9));
    EXPECT_GE(byte, fault) << message;
    // The reported offset may fall anywhere within the seven bytes of "</DEMX>".
    EXPECT_LE(byte, fault + 7) << message;
}

// The text in UTF-16 (little-endian, with its byte order mark), as an editor might
// save it; the characters used here all lie in the Basic Multilingual Plane.
std::string utf16_of(const std::string& utf8) {
    // The little-endian byte order mark.
    std::string out = "\xFF\xFE";
    // Each one-, two- or three-byte UTF-8 sequence is decoded by its lead byte and written as one
    // 16-bit unit. The input must be well-formed with no four-byte sequences, since one unit
    // cannot hold those code points.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        unsigned code = byte;
        std::size_t length = 1;
        if (byte >= 0xE0) {
            // A lead byte of the form 1110xxxx gives four bits and each continuation byte six,
            // sixteen bits in all.
            code = (byte & 0x0Fu) << 12 | (utf8[i + 1] & 0x3Fu) << 6 | (utf8[i + 2] & 0x3Fu);
            length = 3;
        } else if (byte >= 0xC0) {
            code = (byte & 0x1Fu) << 6 | (utf8[i + 1] & 0x3Fu);
            length = 2;
        }
        // The low byte goes first, which is what makes the output little-endian.
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
        i += length;
    }
    return out;
}

struct bad_case {
    const char* name;
    std::string text;
    // A fragment the refusal message must contain.
    const char* message_part;
};

class dem_xml_refusals : public testing::TestWithParam<bad_case> {};

TEST_P(dem_xml_refusals, say_why_in_one_line) {
    std::string text = GetParam().text;
    auto result = read_dem_xml(text);
    ASSERT_FALSE(result.has_value());
    const std::string& message = result.error().message;
    EXPECT_NE(message.find(GetParam().message_part), std::string::npos) << message;
    // A message must fit on a single line, so it cannot contain a newline.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

// Against small_document's 4 by 3 grid starting at cell 1: high 1125 makes 1126 columns, high -1
// leaves no column, and three extra tuples make twelve for eleven cells. Start column 4 lies past
// column 3, and the 64-bit limits overflow when subtracted. The NUL case passes its length,
// because building a string from a bare pointer would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    cases, dem_xml_refusals,
    testing::Values(
        bad_case{"not_xml", "地表面,12.3\n地表面,1.0\n", "not XML"},
        bad_case{"cut_short", std::string(small_document).substr(0, 900), "not XML"},
        bad_case{"two_roots", std::string(small_document) + "<Dataset/>", "exactly one root element"},
        bad_case{"other_xml", "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>", "not a DEM"},
        bad_case{"dataset_without_dem",
                 "<Dataset xmlns=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\"><x/></Dataset>", "holds no DEM"},
        bad_case{"other_encoding", replaced(small_document, "UTF-8", "ISO-8859-1"), "neither UTF-8 nor Shift_JIS"},
        bad_case{"unknown_datum", replaced(small_document, "jgd2011.bl", "tokyo.bl"), "unknown coordinate system"},
        bad_case{"grid_finer_than_any_product",
                 replaced(small_document, "<gml:high>3 2</gml:high>", "<gml:high>1125 2</gml:high>"),
                 "larger than its envelope allows"},
        bad_case{"grid_of_no_cell", replaced(small_document, "<gml:high>3 2</gml:high>", "<gml:high>-1 2</gml:high>"),
                 "no cell"},
        bad_case{"more_tuples_than_cells", replaced(small_document, "地表面,10.25", "地表面,10.25 地表面,1 地表面,2 地表面,3"),
                 "longer than the grid"},
        bad_case{"tuple_without_comma", replaced(small_document, "地表面,11.80", "地表面 11.80"), "is not \"type,value\""},
        bad_case{"value_not_a_number", replaced(small_document, "地表面,11.80", "地表面,11.8x"), "no decimal number"},
        bad_case{"value_not_finite", replaced(small_document, "地表面,11.80", "地表面,inf"), "no decimal number"},
        bad_case{"start_outside", replaced(small_document, "<gml:startPoint>1 0", "<gml:startPoint>4 0"),
                 "outside the grid"},
        bad_case{"other_order", replaced(small_document, "order=\"+x-y\"", "order=\"+y+x\""), "only +x-y"},
        bad_case{"no_coordinate_system", replaced(small_document, " srsName=\"fguuid:jgd2011.bl\"", ""),
                 "unknown coordinate system"},
        // Limits whose difference is no 64-bit number.
        bad_case{"grid_limits_beyond_any_grid",
                 replaced(replaced(small_document, "<gml:low>0 0", "<gml:low>-9223372036854775808 0"),
                          "<gml:high>3 2", "<gml:high>9223372036854775807 2"),
                 "beyond any grid"},
        bad_case{"start_point_beyond_any_grid",
                 replaced(replaced(replaced(small_document, "<gml:low>0 0", "<gml:low>9223372036854775804 0"),
                                   "<gml:high>3 2", "<gml:high>9223372036854775807 2"),
                          "<gml:startPoint>1 0", "<gml:startPoint>-9223372036854775807 0"),
                 "outside the grid"},
        bad_case{"two_dems",
                 replaced(small_document, " </DEM>",
                          " </DEM><f:DEM xmlns:f=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\"/>"),
                 "more than one DEM"},
        bad_case{"utf16", utf16_of(small_document), "UTF-16"},
        bad_case{"nul_byte", replaced(small_document, "<mesh>", std::string("<mesh>\0", 7)), "a NUL byte at byte"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terrain
