#include "importers/dem_xml_reader.h"

#include "importers/dem_xml_tuples.h"
#include "importers/dem_xml_variant.h"
#include "importers/elevation_grid.h"
#include "importers/line_source.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

namespace terrain {

namespace {

// The elements read, by local name: any namespace prefix is accepted.
enum class element { other, type, mesh, lower_corner, upper_corner, low, high, start_point, tuple_list, count };

constexpr std::string_view element_names[] = {"",     "type", "mesh",       "lowerCorner", "upperCorner",
                                              "low",  "high", "startPoint", "tupleList"};

element element_named(std::string_view qualified) {
    const std::size_t colon = qualified.rfind(':');
    const std::string_view local = colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
    for (int e = 1; e < static_cast<int>(element::count); ++e) {
        if (element_names[e] == local) return static_cast<element>(e);
    }
    return element::other;
}

constexpr bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A corner envelope may round the square's edges; a file whose corners are further off
// than this from its mesh code's square is refused (a tenth of the finest cell, 0.04").
constexpr double corner_tolerance_degrees = 1e-6;

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Whole numbers and decimals of the header's short texts, with white space between.
class number_list {
public:
    explicit number_list(std::string_view text) : text_(text) {}

    bool next_integer(int& value) {
        skip_blanks();
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        long long v = 0;
        std::size_t digits = 0;
        for (; at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9' && digits < 9; ++at_, ++digits) {
            v = v * 10 + (text_[at_] - '0');
        }
        if (digits == 0 || (at_ < text_.size() && !is_blank(text_[at_]))) return false;
        value = static_cast<int>(text_[start] == '-' ? -v : v);
        return true;
    }

    bool next_decimal(double& value) {
        skip_blanks();
        char buffer[40];
        std::size_t length = 0;
        while (at_ < text_.size() && !is_blank(text_[at_])) {
            if (length + 1 == sizeof buffer) return false;
            buffer[length++] = text_[at_++];
        }
        if (length == 0) return false;
        buffer[length] = '\0';
        char* end = nullptr;
        value = std::strtod(buffer, &end);
        return end == buffer + length && std::isfinite(value);
    }

    bool at_end() {
        skip_blanks();
        return at_ == text_.size();
    }

private:
    void skip_blanks() {
        while (at_ < text_.size() && is_blank(text_[at_])) ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The file scanned byte by byte outside the tuple list (a few hundred bytes of markup),
// with the state carried from one line to the next, so that a tag or an element's text
// may run over lines.
class dem_xml_scan {
public:
    explicit dem_xml_scan(dem_xml_grid& grid) : grid_(grid) {}

    // False as soon as the file is known to be unreadable.
    bool take_line(const char* p);
    bool finish();

private:
    enum class state { text, tag_open, tag_name, tag_rest, end_tag, comment, bang, processing, tuples };

    bool tag_ended();
    bool content_ended();
    bool declaration_ended();
    bool start_tuple_list();

    dem_xml_grid& grid_;
    state state_ = state::text;
    bool first_byte_ = true;
    bool any_element_ = false;
    bool shift_jis_ = false;

    char name_[40] = {};
    std::size_t name_length_ = 0;
    char quote_ = 0;
    bool self_closing_ = false;
    int dashes_ = 0;
    char previous_ = 0;

    element capturing_ = element::other;
    char content_[128] = {};
    std::size_t content_length_ = 0;
    bool content_overflow_ = false;
    bool seen_[static_cast<int>(element::count)] = {};

    const dem_xml_variant* variant_ = nullptr;
    double lower_[2] = {}, upper_[2] = {};
    int low_[2] = {}, high_[2] = {}, start_[2] = {};
    bool tuples_closed_ = false;
    dem_xml_tuple_sink sink_;
};

bool dem_xml_scan::take_line(const char* p) {
    if (first_byte_) {
        first_byte_ = false;
        if (std::strncmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;  // a UTF-8 byte-order mark
    }
    for (;;) {
        if (state_ == state::tuples) {
            p = take_dem_xml_tuples(p, sink_);
            if (p == nullptr) return false;
            if (*p == '\0') return true;
            tuples_closed_ = true;  // the markup after the list begins
            state_ = state::text;
        }
        const char c = *p;
        if (c == '\0') {
            // A host may hand lines over without their ends: the end of a line still
            // parts the words of an element's text and ends a tag's name.
            if (state_ == state::text && capturing_ != element::other && content_length_ < sizeof content_) {
                content_[content_length_++] = ' ';
            } else if (state_ == state::tag_name) {
                state_ = state::tag_rest;
            }
            return true;
        }
        ++p;
        switch (state_) {
        case state::text:
            if (c == '<') {
                if (capturing_ != element::other && !content_ended()) return false;
                state_ = state::tag_open;
            } else if (capturing_ != element::other) {
                if (content_length_ < sizeof content_) {
                    content_[content_length_++] = c;
                } else {
                    content_overflow_ = true;
                }
            }
            break;
        case state::tag_open:
            name_length_ = 0;
            self_closing_ = false;
            quote_ = 0;
            if (c == '?') {
                state_ = state::processing;
                content_length_ = 0;
            } else if (c == '!') {
                state_ = state::bang;
                dashes_ = 0;
            } else if (c == '/') {
                state_ = state::end_tag;
            } else {
                state_ = state::tag_name;
                --p;
            }
            break;
        case state::tag_name:
            if (is_blank(c) || c == '/' || c == '>') {
                state_ = state::tag_rest;
                --p;
            } else if (name_length_ < sizeof name_) {
                name_[name_length_++] = c;
            } else {
                name_length_ = sizeof name_ + 1;  // too long to be one of ours
            }
            break;
        case state::tag_rest:
            if (quote_ != 0) {
                if (c == quote_) quote_ = 0;
            } else if (c == '"' || c == '\'') {
                quote_ = c;
            } else if (c == '>') {
                state_ = state::text;
                if (!tag_ended()) return false;
            } else {
                self_closing_ = c == '/';
            }
            break;
        case state::end_tag:
            if (c == '>') state_ = state::text;
            break;
        case state::bang:
            // "<!--" opens a comment, which may hold '>'; other declarations end at '>'.
            if (c == '-' && dashes_ >= 0 && ++dashes_ == 2) {
                state_ = state::comment;
                dashes_ = 0;
            } else if (c != '-') {
                dashes_ = -1;
                if (c == '>') state_ = state::text;
            }
            break;
        case state::comment:
            if (c == '>' && dashes_ >= 2) state_ = state::text;
            dashes_ = c == '-' ? dashes_ + 1 : 0;
            break;
        case state::processing:
            if (c == '>' && previous_ == '?') {
                state_ = state::text;
                if (!declaration_ended()) return false;
            } else if (content_length_ < sizeof content_) {
                content_[content_length_++] = c;
            }
            break;
        case state::tuples:
            break;
        }
        previous_ = c;
    }
}

bool dem_xml_scan::declaration_ended() {
    // Only the XML declaration at the head of the file counts: it says the encoding.
    std::string_view text(content_, content_length_ > 0 ? content_length_ - 1 : 0);  // without the '?'
    if (any_element_ || !text.starts_with("xml") || text.size() < 4 || !is_blank(text[3])) return true;
    const std::size_t at = text.find("encoding");
    if (at == std::string_view::npos) return true;  // UTF-8, as XML without a word on it
    std::size_t open = text.find_first_of("\"'", at);
    if (open == std::string_view::npos) return false;
    const std::size_t close = text.find(text[open], open + 1);
    if (close == std::string_view::npos) return false;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    for (const std::string_view utf8 : {"UTF-8", "UTF8"}) {
        if (equal_ignoring_case(name, utf8)) return true;
    }
    for (const std::string_view sjis : {"Shift_JIS", "Shift-JIS", "SJIS", "Windows-31J", "CP932", "MS_Kanji"}) {
        if (equal_ignoring_case(name, sjis)) {
            shift_jis_ = true;
            return true;
        }
    }
    return false;  // an encoding whose type words we could not recognise
}

bool dem_xml_scan::tag_ended() {
    any_element_ = true;
    if (name_length_ > sizeof name_) return true;
    const element e = element_named(std::string_view(name_, name_length_));
    if (e == element::other) return true;
    bool& seen = seen_[static_cast<int>(e)];
    if (seen) return false;  // two DEMs in one file, or a broken one
    seen = true;
    if (self_closing_) return e != element::tuple_list;
    if (e == element::tuple_list) return start_tuple_list();
    capturing_ = e;
    content_length_ = 0;
    content_overflow_ = false;
    return true;
}

bool dem_xml_scan::content_ended() {
    const element e = capturing_;
    capturing_ = element::other;
    if (content_overflow_) return false;
    std::string_view text(content_, content_length_);
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    number_list numbers(text);
    switch (e) {
    case element::type:
        variant_ = find_dem_xml_variant(text, shift_jis_);
        return variant_ != nullptr;
    case element::mesh:
        if (!parse_dem_mesh_code(text.data(), static_cast<int>(text.size()), grid_.square)) return false;
        std::memcpy(grid_.part_name, text.data(), text.size());
        grid_.part_name[text.size()] = '\0';
        return true;
    case element::lower_corner:
        return numbers.next_decimal(lower_[0]) && numbers.next_decimal(lower_[1]) && numbers.at_end();
    case element::upper_corner:
        return numbers.next_decimal(upper_[0]) && numbers.next_decimal(upper_[1]) && numbers.at_end();
    case element::low:
        return numbers.next_integer(low_[0]) && numbers.next_integer(low_[1]) && numbers.at_end();
    case element::high:
        return numbers.next_integer(high_[0]) && numbers.next_integer(high_[1]) && numbers.at_end();
    case element::start_point:
        return numbers.next_integer(start_[0]) && numbers.next_integer(start_[1]) && numbers.at_end();
    default:
        return true;
    }
}

bool dem_xml_scan::start_tuple_list() {
    // The product and the grid's size come before the list in every file: they size the
    // one block the values go into.
    if (variant_ == nullptr || !seen_[static_cast<int>(element::high)]) return false;
    const int columns = high_[0] - low_[0] + 1, rows = high_[1] - low_[1] + 1;
    if (columns < 1 || rows < 1 || columns > variant_->columns || rows > variant_->rows) return false;
    const std::int32_t cells = columns * rows;
    grid_.cells.reset(new float[static_cast<std::size_t>(cells)]);
    grid_.columns = columns;
    grid_.rows = rows;
    sink_.cells = grid_.cells.get();
    sink_.capacity = cells;
    state_ = state::tuples;
    return true;
}

bool dem_xml_scan::finish() {
    if (!tuples_closed_ || state_ != state::text || capturing_ != element::other) return false;
    if (!seen_[static_cast<int>(element::mesh)] || !seen_[static_cast<int>(element::lower_corner)] ||
        !seen_[static_cast<int>(element::upper_corner)]) {
        return false;
    }
    const dem_mesh_square& square = grid_.square;
    if (square.digits != variant_->mesh_digits) return false;
    // Corners are "latitude longitude", south-west then north-east.
    const double south = square.south_arcsec / 3600.0, west = square.west_arcsec / 3600.0;
    const double north = (square.south_arcsec + square.height_arcsec) / 3600.0;
    const double east = (square.west_arcsec + square.width_arcsec) / 3600.0;
    const auto near = [](double written, double exact) { return std::fabs(written - exact) <= corner_tolerance_degrees; };
    if (!near(lower_[0], south) || !near(lower_[1], west) || !near(upper_[0], north) || !near(upper_[1], east)) {
        return false;
    }
    if (sink_.present == 0) return false;  // nothing to show

    // The start point is the cell of the first tuple: the values move there, and the
    // cells before it and after the last tuple are missing.
    const std::int64_t columns = grid_.columns, cells = sink_.capacity;
    if (start_[0] < 0 || start_[1] < 0 || start_[0] >= columns) return false;
    const std::int64_t first = start_[1] * columns + start_[0];
    if (first + sink_.count > cells) return false;
    float* values = grid_.cells.get();
    if (first > 0) std::memmove(values + first, values, static_cast<std::size_t>(sink_.count) * sizeof(float));
    std::fill(values, values + first, missing_elevation);
    std::fill(values + first + sink_.count, values + cells, missing_elevation);
    return true;
}

// Every missing cell becomes the lowest elevation beside a gap, as in the 5 m mesh
// files: one value for the whole file, so no spike or pit appears where data lack.
void fill_gaps(dem_xml_grid& grid) {
    bool any_missing = false, any_edge = false;
    float lowest = 0;
    for (int r = 0; r < grid.rows; ++r) {
        const float* row = grid.cells.get() + static_cast<std::int64_t>(r) * grid.columns;
        for (int c = 0; c < grid.columns; ++c) {
            if (row[c] != missing_elevation) continue;
            any_missing = true;
            for (const int n : {c - 1, c + 1}) {
                if (n < 0 || n >= grid.columns || row[n] == missing_elevation) continue;
                if (!any_edge || row[n] < lowest) lowest = row[n];
                any_edge = true;
            }
        }
    }
    if (!any_missing) return;
    const float fill = any_edge ? std::trunc(lowest) : 0.0f;
    float* cells = grid.cells.get();
    std::replace(cells, cells + static_cast<std::int64_t>(grid.rows) * grid.columns, missing_elevation, fill);
}

}  // namespace

bool read_dem_xml_grid(source_stream_interface& stream, dem_xml_grid& grid) {
    dem_xml_scan scan(grid);
    for (;;) {
        const char* line = read_next_line(stream);
        if (line == nullptr) break;  // the end of the file
        if (!scan.take_line(line)) return false;
    }
    if (!scan.finish()) return false;
    fill_gaps(grid);
    return true;
}

}  // namespace terrain
