// Hostile DEM XML of a few MiB, each shaped against one stage of the reader: read or
// refused in time proportional to its size. CTest gives each case a generous timeout
// (see CMakeLists.txt); work quadratic in these sizes would take hours, and recursion
// over their nesting would overflow the stack.
#include "tools/dem_convert/dem_xml_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace terrain {
namespace {

const std::string declarations =
    "xmlns=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\" xmlns:gml=\"http://www.opengis.net/gml/3.2\"";

// A 4 x 3 DEM whose DEM element starts with `inside` and whose Dataset element carries
// `attributes` too.
std::string dem_document(const std::string& inside, const std::string& attributes = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Dataset " + declarations + attributes + ">\n<DEM>" + inside +
           "<type>5mメッシュ（標高）</type><mesh>53394599</mesh>\n<coverage>"
           "<gml:boundedBy><gml:Envelope srsName=\"fguuid:jgd2011.bl\">"
           "<gml:lowerCorner>35.741666667 139.7375</gml:lowerCorner><gml:upperCorner>35.75 139.75</gml:upperCorner>"
           "</gml:Envelope></gml:boundedBy>"
           "<gml:gridDomain><gml:Grid><gml:limits><gml:GridEnvelope><gml:low>0 0</gml:low><gml:high>3 2</gml:high>"
           "</gml:GridEnvelope></gml:limits></gml:Grid></gml:gridDomain>"
           "<gml:rangeSet><gml:DataBlock><gml:tupleList>\n地表面,1.5\n地表面,2.5\n</gml:tupleList></gml:DataBlock>"
           "</gml:rangeSet></coverage>\n</DEM>\n</Dataset>\n";
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Both passes of the reader over the text: the header from the whole text, then the
// whole file. Each gives a grid of 4 x 3 values or one line saying why not.
struct both_readings {
    bool header_read = false;
    bool file_read = false;
    std::string header_message, file_message;
};

both_readings read_both(const std::string& text) {
    both_readings result;
    const auto header = read_dem_xml_header(text);
    result.header_read = header.has_value();
    if (header) {
        EXPECT_EQ(header->columns, 4);
    } else {
        result.header_message = header.error().message;
    }
    std::string copy = text;
    const auto tile = read_dem_xml(copy);
    result.file_read = tile.has_value();
    if (tile) {
        EXPECT_EQ(tile->value_count, 2);
    } else {
        result.file_message = tile.error().message;
    }
    for (const std::string* message : {&result.header_message, &result.file_message}) {
        EXPECT_EQ(message->find('\n'), std::string::npos) << *message;
    }
    return result;
}

// 200,000 elements nested inside the DEM (1.4 MiB).
TEST(dem_xml_scaling, deep_nesting_is_refused_in_one_line) {
    const std::size_t depth = 200'000;
    const both_readings r = read_both(dem_document(repeated("<a>", depth) + repeated("</a>", depth)));
    EXPECT_FALSE(r.header_read);
    EXPECT_FALSE(r.file_read);
    EXPECT_NE(r.header_message.find("nested more than"), std::string::npos) << r.header_message;
    EXPECT_NE(r.file_message.find("nested more than"), std::string::npos) << r.file_message;
}

// The value list's name repeated through 8 MiB of the file before the list: the
// header's end is found in one pass over the text.
TEST(dem_xml_scaling, the_value_list_name_repeated_before_the_list_is_read_once) {
    const std::size_t times = (8u << 20) / 9;
    const both_readings in_text = read_both(dem_document("<note>" + repeated("tupleList", times) + "</note>"));
    EXPECT_TRUE(in_text.header_read) << in_text.header_message;
    EXPECT_TRUE(in_text.file_read) << in_text.file_message;
    const both_readings in_comments = read_both(dem_document(repeated("<!--<tupleList>-->", times / 2)));
    EXPECT_TRUE(in_comments.header_read) << in_comments.header_message;
    EXPECT_TRUE(in_comments.file_read) << in_comments.file_message;
}

// 400,000 namespace declarations on the Dataset and 200,000 elements named like the
// DEM on either side of it, under a prefix that none declares: every element's
// namespace is found without looking through its ancestors' declarations again.
TEST(dem_xml_scaling, many_declarations_and_many_look_alikes_are_read_once) {
    std::string attributes;
    for (int i = 0; i < 400'000; ++i) attributes += " xmlns:p" + std::to_string(i) + "=\"u\"";
    const std::string look_alikes = repeated("<q:DEM/>", 200'000);
    std::string text = dem_document("", attributes);
    // The first DEM element in the namespace is the real one, and the look-alikes after
    // it are not a second DEM.
    text.insert(text.find("</DEM>") + 6, look_alikes);
    text.insert(text.find("<DEM>"), look_alikes);
    const both_readings r = read_both(text);
    EXPECT_TRUE(r.header_read) << r.header_message;
    EXPECT_TRUE(r.file_read) << r.file_message;
}

// 40,000 nested elements named like the DEM's type under an undeclared prefix.
TEST(dem_xml_scaling, nested_look_alikes_are_refused_in_one_line) {
    const std::size_t depth = 40'000;
    const both_readings r = read_both(dem_document(repeated("<x:type>", depth) + repeated("</x:type>", depth)));
    EXPECT_FALSE(r.file_read);
    EXPECT_NE(r.file_message.find("nested more than"), std::string::npos) << r.file_message;
}

}  // namespace
}  // namespace terrain
