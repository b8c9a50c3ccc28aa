#include "tools/dem_convert/dem_xml_reader.h"

#include "tools/dem_convert/element_index.h"
#include "tools/dem_convert/text_encoding.h"
#include "tools/dem_convert/tuple_list.h"
#include "tools/dem_convert/xml_start_tag.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace terrain {
namespace {

constexpr std::string_view fgd_namespace = "http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema";
constexpr std::string_view gml_namespace = "http://www.opengis.net/gml/3.2";

// The elements of a DEM file that the reader looks at, all in these two namespaces.
struct dem_elements {
    element_index index;
    indexed_element dem;

    indexed_element find(const indexed_element& from, std::string_view local) const {
        return index.find(from, fgd_namespace, local);
    }
    indexed_element find_gml(const indexed_element& from, std::string_view local) const {
        return index.find(from, gml_namespace, local);
    }
};

// The element's text, trimmed of white space.
std::string_view text_of(const indexed_element& element) {
    std::string_view text = element.node.child_value();
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Two numbers separated by white space ("35.75 139.75", "224 149").
template <typename Number>
bool read_pair(std::string_view text, Number& first, Number& second) {
    const char* at = text.data();
    const char* const end = at + text.size();
    auto skip = [&] {
        while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) ++at;
    };
    skip();
    auto r1 = std::from_chars(at, end, first);
    if (r1.ec != std::errc() || r1.ptr == end) return false;
    at = r1.ptr;
    if (*at != ' ' && *at != '\t' && *at != '\r' && *at != '\n') return false;
    skip();
    auto r2 = std::from_chars(at, end, second);
    if (r2.ec != std::errc()) return false;
    at = r2.ptr;
    skip();
    return at == end;
}

// Edges of the standard grid lie on multiples of 30" of latitude and 45" of
// longitude; the files round them to nine decimals, so a corner that close to one is
// put back on it.
double on_mesh_lattice(double degrees, double step) {
    const double nearest = std::round(degrees / step) * step;
    return std::fabs(nearest - degrees) < 1e-6 ? nearest : degrees;
}

// The cells from `low` to `high`, both included; false when that is no 64-bit number
// (limits near the ends of the range, which no grid has).
bool cells_between(long long low, long long high, long long& cells) {
    return !__builtin_sub_overflow(high, low, &cells) && !__builtin_add_overflow(cells, 1, &cells);
}

// A DEM file's elements lie 8 deep at most; anything far deeper is refused before the
// reader walks it.
constexpr int deepest_element = 100;

// pugixml is given the bytes as UTF-8 (Shift_JIS passes through unchanged): UTF-16
// would read as nonsense, and a NUL byte would end the text early, silently.
expected<void> readable_as_text(std::string_view text, std::size_t skip) {
    if (text.starts_with("\xFE\xFF") || text.starts_with("\xFF\xFE") || text.starts_with(std::string_view("<\0", 2)) ||
        text.starts_with(std::string_view("\0<", 2))) {
        return bad_input("UTF-16 text; DEM files are in UTF-8 or Shift_JIS");
    }
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        const auto at = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) + skip;
        return bad_input("a NUL byte at byte " + std::to_string(at) + ": not a text file");
    }
    return {};
}

// A value taken from the file, quoted in a one-line message: control bytes (a line end
// inside an attribute, say) are shown as \xNN so that the message stays one line.
std::string quoted(std::string_view value) {
    std::string shown = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            constexpr char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

expected<text_encoding> declared_encoding(const pugi::xml_document& document) {
    const pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration) return text_encoding::utf8;
    const pugi::xml_attribute encoding = declaration.attribute("encoding");
    if (!encoding) return text_encoding::utf8;
    if (const auto known = encoding_named(encoding.value())) return *known;
    return bad_input("the XML declaration's encoding " + quoted(encoding.value()) + " is neither UTF-8 nor Shift_JIS");
}

expected<dem_header> read_header(const dem_elements& e, text_encoding encoding) {
    dem_header header;
    const expected<std::string> type = decode_text(text_of(e.find(e.dem, "type")), encoding);
    if (!type) return type.error();
    header.type = *type;
    header.mesh_code = std::string(text_of(e.find(e.dem, "mesh")));
    header.registered = std::string(text_of(e.find_gml(e.find(e.dem, "lfSpanFr"), "timePosition")));

    const indexed_element coverage = e.find(e.dem, "coverage");
    const indexed_element envelope = e.find_gml(coverage, "Envelope");
    if (!envelope) return bad_input("the DEM has no envelope (gml:Envelope)");
    const std::string_view srs = envelope.node.attribute("srsName").value();
    if (srs == "fguuid:jgd2011.bl" || srs == "fguuid:jgd2024.bl") {
        header.datum = horizontal_datum::jgd2011;
    } else if (srs == "fguuid:jgd2000.bl") {
        header.datum = horizontal_datum::jgd2000;
    } else {
        return bad_input("unknown coordinate system " + quoted(srs) +
                         " (known: fguuid:jgd2000.bl, fguuid:jgd2011.bl, fguuid:jgd2024.bl)");
    }
    degree_box& b = header.bounds;
    if (!read_pair(text_of(e.find_gml(envelope, "lowerCorner")), b.south, b.west) ||
        !read_pair(text_of(e.find_gml(envelope, "upperCorner")), b.north, b.east)) {
        return bad_input("the envelope's corners are not two numbers each (latitude longitude)");
    }
    if (!(b.south < b.north && b.west < b.east && b.south >= -90 && b.north <= 90 && b.west >= -180 &&
          b.east <= 360)) {
        return bad_input("the envelope is not a rectangle of latitudes and longitudes");
    }
    constexpr double lattice_latitude = 30.0 / 3600, lattice_longitude = 45.0 / 3600;
    b.south = on_mesh_lattice(b.south, lattice_latitude);
    b.north = on_mesh_lattice(b.north, lattice_latitude);
    b.west = on_mesh_lattice(b.west, lattice_longitude);
    b.east = on_mesh_lattice(b.east, lattice_longitude);

    const indexed_element limits = e.find_gml(coverage, "GridEnvelope");
    long long low_x = 0, low_y = 0, high_x = 0, high_y = 0;
    if (!limits || !read_pair(text_of(e.find_gml(limits, "low")), low_x, low_y) ||
        !read_pair(text_of(e.find_gml(limits, "high")), high_x, high_y)) {
        return bad_input("the DEM has no grid limits (gml:GridEnvelope low and high)");
    }
    long long columns = 0, rows = 0;
    if (!cells_between(low_x, high_x, columns) || !cells_between(low_y, high_y, rows)) {
        return bad_input("the grid limits (gml:GridEnvelope) lie beyond any grid");
    }
    if (columns < 1 || rows < 1) return bad_input("the grid limits hold no cell");
    // A grid finer than the finest product, or larger than the largest, is not one of
    // these files (and must not make us allocate without bound).
    const double slack = 1 + 1e-6;
    if (columns > most_values || rows > most_values || columns * rows > most_values ||
        columns * finest_spacing_degrees > (b.east - b.west) * slack ||
        rows * finest_spacing_degrees > (b.north - b.south) * slack) {
        return bad_input("a grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                       " values is larger than its envelope allows");
    }
    header.columns = static_cast<int>(columns);
    header.rows = static_cast<int>(rows);
    return header;
}

// The DEM element of a parsed document, or why the document is not a DEM file.
expected<dem_elements> dem_elements_of(const pugi::xml_document& document) {
    if (nested_deeper_than(document, deepest_element)) {
        return bad_input("XML nested more than " + std::to_string(deepest_element) +
                         " elements deep, far deeper than any DEM file");
    }
    dem_elements e{element_index(document, {fgd_namespace, gml_namespace}), {}};
    const indexed_element root = e.find(e.index.document(), "Dataset");
    if (!root || root.node != document.document_element()) {
        return bad_input("XML, but not a DEM file of the survey authority (no FGD Dataset element)");
    }
    e.dem = e.find(root, "DEM");
    if (!e.dem) return bad_input("XML, but not a DEM file: the Dataset holds no DEM");
    if (e.index.has_later_sibling(e.dem, fgd_namespace, "DEM")) return bad_input("more than one DEM in one file");
    return e;
}

}  // namespace

bool looks_like_dem(std::string_view start) {
    return start.find(fgd_namespace) != std::string_view::npos && start.find("DEM") != std::string_view::npos;
}

namespace {

std::string_view without_byte_order_mark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

}  // namespace

std::size_t header_length(std::string_view text) {
    // The value list is the content of gml:tupleList; its start tag is the first tag
    // whose local name is tupleList (not one inside a comment, say).
    return first_start_tag(text, "tupleList");
}

expected<dem_header> read_dem_xml_header(std::string_view text) {
    const std::size_t skip = text.size() - without_byte_order_mark(text).size();
    text = text.substr(skip);
    if (auto readable = readable_as_text(text, skip); !readable) return readable.error();
    std::string head(text.substr(0, header_length(text)));
    pugi::xml_document document;
    // The head of a file ends inside open elements: what was parsed before that stays.
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        head.data(), head.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed && !document.document_element()) return bad_input(std::string("not XML: ") + parsed.description());
    const auto encoding = declared_encoding(document);
    if (!encoding) return encoding.error();
    const auto elements = dem_elements_of(document);
    if (!elements) return elements.error();
    return read_header(*elements, *encoding);
}

namespace {

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value list is nearly all of a file. When its content is plain text (no markup,
// entity or NUL byte before its end tag), pugixml parses the file without it and the
// list is read where it lies; a file that is not so plain is parsed whole, to the same
// result.
struct value_list_cut {
    std::string outside;      // the text without the list's content
    std::size_t element = 0;  // where the list's start tag begins, in both texts
    std::string_view values;  // the content, in the original text
};

std::optional<value_list_cut> cut_out_value_list(std::string_view text) {
    const std::size_t element = header_length(text);
    const std::size_t close = text.find('>', element);
    if (element >= text.size() || close == std::string_view::npos) return std::nullopt;
    const std::string_view start_tag = text.substr(element, close + 1 - element);
    // Attributes (quoted) or an empty element: parsed whole.
    if (start_tag.find_first_of("\"'/<", 1) != std::string_view::npos) return std::nullopt;
    const std::string_view name = start_tag.substr(1, start_tag.find_first_of(" \t\r\n>", 1) - 1);
    const char* const begin = text.data() + close + 1;
    const char* const end = text.data() + text.size();
    const char* const stop = static_cast<const char*>(std::memchr(begin, '<', static_cast<std::size_t>(end - begin)));
    if (stop == nullptr) return std::nullopt;
    const auto length = static_cast<std::size_t>(stop - begin);
    if (std::memchr(begin, '&', length) != nullptr || std::memchr(begin, '\0', length) != nullptr) return std::nullopt;
    // What follows must be the element's end tag: "</" name, white space, ">".
    const std::string_view rest(stop, static_cast<std::size_t>(end - stop));
    if (!rest.starts_with("</") || rest.substr(2, name.size()) != name) return std::nullopt;
    std::size_t after = 2 + name.size();
    while (after < rest.size() && is_xml_space(rest[after])) ++after;
    if (after >= rest.size() || rest[after] != '>') return std::nullopt;
    value_list_cut cut;
    cut.outside.reserve(text.size() - length);
    cut.outside.append(text.substr(0, close + 1)).append(rest);
    cut.element = element;
    cut.values = std::string_view(begin, length);
    return cut;
}

// The tile of a file parsed in `buffer` (`skip` bytes after the start of the file);
// with a cut, `buffer` holds cut->outside.
expected<dem_tile> read_tile(char* buffer, std::size_t size, std::size_t skip, const value_list_cut* cut) {
    pugi::xml_document document;
    // Shift_JIS needs no conversion to be parsed: its second bytes are never markup
    // characters. Only the few texts kept are decoded.
    const pugi::xml_parse_result parsed = document.load_buffer_inplace(
        buffer, size, pugi::parse_cdata | pugi::parse_escapes | pugi::parse_declaration, pugi::encoding_utf8);
    if (!parsed) {
        return bad_input(std::string("not XML: ") + parsed.description() + " at byte " +
                         std::to_string(parsed.offset + static_cast<std::ptrdiff_t>(skip)));
    }
    int roots = 0;
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        roots += node.type() == pugi::node_element;
    }
    if (roots != 1) return bad_input("not XML: a document has exactly one root element, this one has " + std::to_string(roots));
    const auto encoding = declared_encoding(document);
    if (!encoding) return encoding.error();
    const auto found = dem_elements_of(document);
    if (!found) return found.error();
    const dem_elements& e = *found;
    auto header = read_header(e, *encoding);
    if (!header) return header.error();

    dem_tile tile;
    tile.header = std::move(*header);
    const int columns = tile.header.columns, rows = tile.header.rows;
    const indexed_element coverage = e.find(e.dem, "coverage");

    if (const indexed_element rule = e.find_gml(coverage, "sequenceRule")) {
        const std::string_view order = rule.node.attribute("order").value();
        if (!order.empty() && order != "+x-y") {
            return bad_input("values in the order " + quoted(order) + " (only +x-y is known)");
        }
    }
    long long start_x = 0, start_y = 0;
    if (const indexed_element start = e.find_gml(coverage, "startPoint")) {
        long long low_x = 0, low_y = 0;
        read_pair(text_of(e.find_gml(e.find_gml(coverage, "GridEnvelope"), "low")), low_x, low_y);
        if (!read_pair(text_of(start), start_x, start_y)) return bad_input("the startPoint is not two integers");
        if (__builtin_sub_overflow(start_x, low_x, &start_x) || __builtin_sub_overflow(start_y, low_y, &start_y) ||
            start_x < 0 || start_y < 0 || start_x >= columns || start_y >= rows) {
            return bad_input("the startPoint lies outside the grid");
        }
    }
    tile.first_value = static_cast<int>(start_y * columns + start_x);

    const pugi::xml_node values = e.find_gml(coverage, "tupleList").node;
    std::string_view list = values ? std::string_view(values.child_value()) : std::string_view();
    if (cut) {
        // In place, the element's name lies in the buffer right after its '<'.
        if (!values || values.name() != buffer + cut->element + 1) return bad_input("the value list lies elsewhere");
        list = cut->values;
    }
    tile.metres.assign(static_cast<std::size_t>(columns) * rows, missing_metres);
    const auto count = read_tuple_list(list, tile.metres, tile.first_value);
    if (!count) return count.error();
    tile.value_count = *count;
    return tile;
}

}  // namespace

expected<dem_tile> read_dem_xml(std::string& text) {
    const std::size_t skip = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (auto readable = readable_as_text(std::string_view(text).substr(skip), skip); !readable) {
        return readable.error();
    }
    if (std::optional<value_list_cut> cut = cut_out_value_list(std::string_view(text).substr(skip))) {
        // Read without the list, the file stands for itself only when the list's tag was
        // the element found (not one in a comment, say). Anything refused is read again
        // whole, so that the reason, and where, are the whole file's.
        auto tile = read_tile(cut->outside.data(), cut->outside.size(), skip, &*cut);
        if (tile) return tile;
    }
    return read_tile(text.data() + skip, text.size() - skip, skip, nullptr);
}

}  // namespace terrain
