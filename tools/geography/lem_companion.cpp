/*
 * Reads and writes the "key,value" companion text of a mesh tile. parse_lem_companion strips a
 * byte order mark and splits the text on CR or LF. It matches each key against key_spellings in
 * either encoding and collects one optional number per field. It then requires the corners and the
 * zone, turns centimetres into metres and checks the zone and the edge order. format_lem_companion
 * goes the other way, writing one CR LF line per field in enum order under each field's first
 * Shift_JIS spelling, so its output parses back through the same table. companion_of_sheet fills a
 * fixed 400 by 300 grid at 5 m from the sheet's bounds and zone.
 */
#include "tools/geography/lem_companion.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace terrain {
namespace {

// The order of the enumerators is the order format_lem_companion writes its lines in; count is not
// a key but the number of fields, and it sizes the values array in parse_lem_companion.
enum class field { columns, rows, spacing_east, spacing_north, south, west, north, east, zone, count };

constexpr int field_count = static_cast<int>(field::count);

// Each key as the old product wrote it (Shift_JIS bytes) and as people read it (UTF-8,
// the same text once an editor has re-saved the file). The first spelling is the one
// we write.
struct key_spelling {
    field of;
    const char* shift_jis;
    const char* utf8;
};

// A field may appear more than once. Both lookups scan from the top, so the earlier entry is the
// one written, while reading accepts every entry.
constexpr key_spelling key_spellings[] = {
    {field::columns, "\x93\x8C\x90\xBC\x95\xFB\x8C\xFC\x82\xCC\x93_\x90\x94", "東西方向の点数"},
    {field::rows, "\x93\xEC\x96k\x95\xFB\x8C\xFC\x82\xCC\x93_\x90\x94", "南北方向の点数"},
    {field::spacing_east, "\x93\x8C\x90\xBC\x95\xFB\x8C\xFC\x82\xCC\x83" "f\x81[\x83^\x8A\xD4\x8Au",
     "東西方向のデータ間隔"},
    {field::spacing_north, "\x93\xEC\x96k\x95\xFB\x8C\xFC\x82\xCC\x83" "f\x81[\x83^\x8A\xD4\x8Au",
     "南北方向のデータ間隔"},
    {field::south, "\x8B\xE6\x89\xE6\x8D\xB6\x89\xBAX\x8D\xC0\x95W", "区画左下X座標"},
    {field::west, "\x8B\xE6\x89\xE6\x8D\xB6\x89\xBAY\x8D\xC0\x95W", "区画左下Y座標"},
    {field::north, "\x8B\xE6\x89\xE6\x89" "E\x8F\xE3X\x8D\xC0\x95W", "区画右上X座標"},
    {field::east, "\x8B\xE6\x89\xE6\x89" "E\x8F\xE3Y\x8D\xC0\x95W", "区画右上Y座標"},
    {field::zone, "\x95\xBD\x96\xCA\x92\xBC\x8Ap\x8D\xC0\x95W\x8Cn\x94\xD4\x8D\x86", "平面直角座標系番号"},
    // Variants seen in deliveries: full-width X and Y, a shorter key for the zone.
    {field::south, "\x8B\xE6\x89\xE6\x8D\xB6\x89\xBA\x82w\x8D\xC0\x95W", "区画左下Ｘ座標"},
    {field::west, "\x8B\xE6\x89\xE6\x8D\xB6\x89\xBA\x82x\x8D\xC0\x95W", "区画左下Ｙ座標"},
    {field::north, "\x8B\xE6\x89\xE6\x89" "E\x8F\xE3\x82w\x8D\xC0\x95W", "区画右上Ｘ座標"},
    {field::east, "\x8B\xE6\x89\xE6\x89" "E\x8F\xE3\x82x\x8D\xC0\x95W", "区画右上Ｙ座標"},
    {field::zone, "\x8D\xC0\x95W\x8Cn\x94\xD4\x8D\x86", "座標系番号"},
};

// Gives the first entry for f; the fallback to the table's first entry is reached only for
// field::count, which has no entry.
const key_spelling& written_key(field f) {
    for (const key_spelling& k : key_spellings) {
        if (k.of == f) return k;
    }
    return key_spellings[0];
}

// Double quotes count as blanks too, so a quoted cell such as "12" reads as 12.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '"'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A key must match exactly once trimmed; a key in any other encoding counts as unknown, and the
// caller skips it.
std::optional<field> field_of_key(std::string_view key) {
    for (const key_spelling& k : key_spellings) {
        if (key == k.shift_jis || key == k.utf8) return k.of;
    }
    return std::nullopt;
}

std::optional<double> number(std::string_view text) {
    // from_chars takes a leading minus but not a plus, so a plus is dropped first. The whole text
    // must be the number, so "12m" gives none; infinities and NaN are refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The message names the key by its UTF-8 spelling, so calling this with "no" for the zone reads
// "no 平面直角座標系番号 in the companion .csv".
problem problem_with(field f, const char* what) {
    return bad_input(std::string(what) + " " + written_key(f).utf8 + " in the companion .csv");
}

void append_line(std::string& out, field f, const char* value) {
    out += written_key(f).shift_jis;
    out += ',';
    out += value;
    out += "\r\n";
}

}  // namespace

expected<lem_companion> parse_lem_companion(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte order mark
    std::optional<double> values[field_count];
    while (!text.empty()) {
        // Splitting on either character makes a CR LF pair leave an empty line behind, which has
        // no comma and is skipped below; a last line with no line end is still read, because npos
        // consumes the rest.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t comma = line.find(',');
        // Lines without a comma and unknown keys are passed over, but a known key whose value is
        // not a number fails the whole parse. A key given twice keeps its last value.
        if (comma == std::string_view::npos) continue;
        const auto f = field_of_key(trimmed(line.substr(0, comma)));
        if (!f) continue;
        const auto value = number(trimmed(line.substr(comma + 1)));
        if (!value) return problem_with(*f, "no number for");
        values[static_cast<int>(*f)] = value;
    }

    // Only the corners and the zone are required; counts and spacings that are left out read as 0
    // through value_or below.
    for (field f : {field::south, field::west, field::north, field::east, field::zone}) {
        if (!values[static_cast<int>(f)]) return problem_with(f, "no");
    }
    const auto value = [&](field f) { return values[static_cast<int>(f)].value_or(0); };
    lem_companion companion;
    // Corners are in centimetres.
    companion.corners = {value(field::south) / 100, value(field::north) / 100, value(field::west) / 100,
                         value(field::east) / 100};
    const double zone = value(field::zone);
    // A fractional zone such as 9.5 fails the floor test, just as a zone outside the range fails
    // the bounds test.
    if (zone != std::floor(zone) || zone < first_plane_zone || zone > last_plane_zone) {
        return problem_with(field::zone, "a zone other than 1 to 19 for");
    }
    companion.zone = static_cast<int>(zone);
    // Equal edges are refused too, so an accepted rectangle always has positive size.
    if (!(companion.corners.south < companion.corners.north)) {
        return problem_with(field::north, "a north edge not above the south edge for");
    }
    if (!(companion.corners.west < companion.corners.east)) {
        return problem_with(field::east, "an east edge not right of the west edge for");
    }
    // Counts outside 0 to 1e6 become 0 instead of overflowing the int conversion; fractions are
    // cut off, so 400.7 gives 400.
    const auto count = [&](field f) {
        const double v = value(f);
        return v >= 0 && v <= 1e6 ? static_cast<int>(v) : 0;
    };
    companion.columns = count(field::columns);
    companion.rows = count(field::rows);
    companion.spacing_east = value(field::spacing_east);
    companion.spacing_north = value(field::spacing_north);
    return companion;
}

std::string format_lem_companion(const lem_companion& c) {
    std::string out;
    // One buffer serves every field. Each value is formatted into it and copied out by append_line
    // before the next call overwrites it, so the pointer the lambda returns must be used at once.
    char text[64];
    const auto centimetres = [&](double metres) {
        // Converts metres back to whole centimetres, so 12345.67 m is written as 1234567.
        std::snprintf(text, sizeof text, "%.0f", metres * 100);
        return text;
    };
    std::snprintf(text, sizeof text, "%d", c.columns);
    append_line(out, field::columns, text);
    std::snprintf(text, sizeof text, "%d", c.rows);
    append_line(out, field::rows, text);
    // Uses two decimals, so a 5 m spacing is written as 5.00.
    std::snprintf(text, sizeof text, "%.2f", c.spacing_east);
    append_line(out, field::spacing_east, text);
    std::snprintf(text, sizeof text, "%.2f", c.spacing_north);
    append_line(out, field::spacing_north, text);
    append_line(out, field::south, centimetres(c.corners.south));
    append_line(out, field::west, centimetres(c.corners.west));
    append_line(out, field::north, centimetres(c.corners.north));
    append_line(out, field::east, centimetres(c.corners.east));
    std::snprintf(text, sizeof text, "%d", c.zone);
    append_line(out, field::zone, text);
    return out;
}

// The counts and spacings are constants, not derived from the sheet; only the corners and the zone
// come from it.
lem_companion companion_of_sheet(const base_map_sheet& sheet) {
    lem_companion c;
    c.columns = 400;
    c.rows = 300;
    c.spacing_east = 5;
    c.spacing_north = 5;
    c.corners = sheet_bounds(sheet);
    c.zone = sheet.zone;
    return c;
}

}  // namespace terrain
