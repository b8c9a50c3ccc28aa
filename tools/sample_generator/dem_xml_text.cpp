/*
 * Assembles a DEM XML document line by line in UTF-8. The header, envelope and grid limits come
 * from the variant and the options, and the tuple list comes from the value span. The whole text
 * is converted to Shift_JIS at the end when that is asked for.
 */
#include "tools/sample_generator/dem_xml_text.h"

#include "tools/sample_generator/shift_jis_words.h"

#include <cstdio>

namespace terrain {
namespace {

// Picks a word by the cell's index in the full grid, so a cell keeps its word even when earlier
// tuples are left out. Of every 97 indices, six take the other words and the rest take 地表面.
std::string_view type_word(std::size_t index, float value) {
    if (value == missing_metres) {
        constexpr std::string_view for_missing[] = {"データなし", "海水面", "データなし", "内水面"};
        // Missing cells cycle through the four words: index 0 gives データなし, 1 gives 海水面 and 3 gives
        // 内水面.
        return for_missing[index % 4];
    }
    // Mostly ground; now and then each of the other words, with a real value.
    switch (index % 97) {
    case 11: return "表層面";
    case 23: return "その他";
    case 37: return "内水面";
    case 51: return "海水面";
    case 67: return "海水底面";
    case 83: return "内水底面";
    default: return "地表面";
    }
}

}  // namespace

std::string dem_xml_text(const dem_xml_options& o, std::span<const float> metres) {
    const std::string eol = o.crlf ? "\r\n" : "\n";
    const dem_product& v = *o.variant;
    char line[512];
    std::string text;
    auto add = [&](const std::string& s) { text += s + eol; };
    add(std::string("<?xml version=\"1.0\" encoding=\"") + (o.shift_jis ? "Shift_JIS" : "UTF-8") + "\"?>");
    add("<Dataset xsi:schemaLocation=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema FGD_GMLSchema.xsd\" "
        "xmlns:gml=\"http://www.opengis.net/gml/3.2\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\" "
        "gml:id=\"Dataset1\">");
    add("<gml:description>合成した試験用データ (synthetic test data)</gml:description>");
    add("<DEM gml:id=\"DEM001\">");
    add("<fid>fgoid:synthetic-" + o.mesh_code + "</fid>");
    if (!o.registered.empty()) {
        add("<lfSpanFr gml:id=\"DEM001-1\"><gml:timePosition>" + o.registered + "</gml:timePosition></lfSpanFr>");
        add("<devDate gml:id=\"DEM001-2\"><gml:timePosition>" + o.registered + "</gml:timePosition></devDate>");
    }
    add("<orgGILvl>0</orgGILvl>");
    add("<orgMDId>SYNTH</orgMDId>");
    add("<type>" + std::string(v.type_text) + "</type>");
    if (!o.mesh_code.empty()) add("<mesh>" + o.mesh_code + "</mesh>");
    add("<coverage gml:id=\"DEM001-3\">");
    add("<gml:boundedBy>");
    add("<gml:Envelope srsName=\"" + o.srs_name + "\">");
    std::snprintf(line, sizeof line, "<gml:lowerCorner>%.9f %.9f</gml:lowerCorner>", o.bounds.south, o.bounds.west);
    add(line);
    std::snprintf(line, sizeof line, "<gml:upperCorner>%.9f %.9f</gml:upperCorner>", o.bounds.north, o.bounds.east);
    add(line);
    add("</gml:Envelope>");
    add("</gml:boundedBy>");
    add("<gml:gridDomain>");
    add("<gml:Grid dimension=\"2\" gml:id=\"DEM001-4\">");
    std::snprintf(line, sizeof line,
                  "<gml:limits><gml:GridEnvelope><gml:low>0 0</gml:low><gml:high>%d %d</gml:high>"
                  "</gml:GridEnvelope></gml:limits>",
                  v.columns - 1, v.rows - 1);
    add(line);
    add("<gml:axisLabels>x y</gml:axisLabels>");
    add("</gml:Grid>");
    add("</gml:gridDomain>");
    add("<gml:rangeSet>");
    add("<gml:DataBlock>");
    add("<gml:rangeParameters><gml:QuantityList uom=\"DEM構成点\"/></gml:rangeParameters>");
    add("<gml:tupleList>");
    // The first tuple written is the startPoint cell, so DEM5A with --start 10,2 skips 2 * 225 +
    // 10 = 460 values.
    const std::size_t first = static_cast<std::size_t>(o.start_row) * v.columns + o.start_column;
    // left_out_at_end drops that many values from the end of the span.
    const std::size_t last = metres.size() - static_cast<std::size_t>(o.left_out_at_end);
    // Reserves about 22 bytes per tuple so that the text grows only once.
    text.reserve(text.size() + (last - first) * 22);
    for (std::size_t i = first; i < last; ++i) {
        const float value = metres[i];
        text += type_word(i, value);
        if (value == missing_metres) {
            // Missing values are written as -9999. whatever their type word.
            text += ",-9999.";
        } else {
            // Present values get two decimals, so 123.4 is written as 123.40.
            std::snprintf(line, sizeof line, ",%.2f", static_cast<double>(value));
            text += line;
        }
        text += eol;
    }
    add("</gml:tupleList>");
    add("</gml:DataBlock>");
    add("</gml:rangeSet>");
    add("<gml:coverageFunction>");
    add("<gml:GridFunction>");
    add("<gml:sequenceRule order=\"+x-y\">Linear</gml:sequenceRule>");
    // The startPoint matches the values skipped above, column first.
    std::snprintf(line, sizeof line, "<gml:startPoint>%d %d</gml:startPoint>", o.start_column, o.start_row);
    add(line);
    add("</gml:GridFunction>");
    add("</gml:coverageFunction>");
    add("</coverage>");
    add("</DEM>");
    add("</Dataset>");
    // The encoding declaration was already written as Shift_JIS, so the converted bytes match it.
    return o.shift_jis ? generator_shift_jis(text) : text;
}

}  // namespace terrain
