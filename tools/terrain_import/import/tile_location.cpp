/*
 * Works out where a tile lies on its kind's map. A mem tile is placed by the six-digit
 * second-level mesh code that opens its header, taken either from text already in memory
 * (locate_tile) or from the file's first line through a non-blocking open (locate_tile_file). A
 * lem tile is placed by the corners in its companion .csv, which must give 5 m spacing or none,
 * and otherwise by a base-map sheet code forming its file name's stem. Failures come back as
 * bad_input problems that name no tile, and mem_header_corners separately reads the four DDDMMSS
 * corner fields of a mem header.
 */
#include "tools/terrain_import/import/tile_location.h"

#include "tools/geography/base_map_sheet.h"
#include "tools/geography/degrees_minutes_seconds.h"
#include "tools/geography/lem_companion.h"
#include "tools/geography/mesh_square.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace terrain {
namespace {

// One second-level square is 200 cells of 5 host units each way.
constexpr double mesh_square_units = 1000;
// lem points lie 5 host units, 5 m, apart.
constexpr double lem_spacing_m = 5;

std::string file_name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// stem drops only the last extension, so "09LD351.lem" gives "09LD351".
std::string stem_of(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// A companion is a dozen short lines; a larger file is read no further than this.
constexpr std::size_t longest_companion = 64 << 10;

tile_location_result located_by_companion(const std::string& companion_path) {
    std::ifstream file(companion_path, std::ios::binary);
    // One byte past the bound: if the read fills the buffer, the file is larger than any companion
    // without being read whole.
    std::string text(longest_companion + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only what was read; reaching end of file early sets failbit but not badbit, so a short
    // companion passes the check below.
    text.resize(static_cast<std::size_t>(file.gcount()));
    const std::string name = file_name_of(companion_path);
    if (file.bad() || !file.is_open()) return bad_input("cannot read its companion " + name);
    if (text.size() > longest_companion) {
        // longest_companion >> 10 is 64, the bound given in KiB.
        return bad_input("its companion " + name + " is larger than any companion (more than " +
                         std::to_string(longest_companion >> 10) + " KiB)");
    }
    return locate_by_companion_text(text, name);
}

// The first line of a file, or of its first 2,048 bytes; empty when it cannot be read or
// is no regular file. Opened as the import opens it: a pipe with no writer is not waited
// for.
std::string first_line(const std::string& path) {
    // O_NONBLOCK stops open from waiting on a FIFO that has no writer; O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    struct stat status {};
    std::string line(2048, '\0');
    std::size_t got = 0;
    // Only a regular file is read; a device or pipe leaves got at 0 and so gives an empty line,
    // which locate_tile_file treats as unreadable.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        while (got < line.size()) {
            const ssize_t n = ::read(fd, line.data() + got, line.size() - got);
            // An interrupted read is retried; end of file or any other error stops with what has
            // been read so far.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    line.resize(got);
    // Cut at the first CR or LF; with neither in the 2,048 bytes, the whole buffer is the line.
    return line.substr(0, line.find_first_of("\r\n"));
}

}  // namespace

tile_location location_of_sheet(const base_map_sheet& sheet, std::string found_by) {
    const plane_rectangle b = sheet_bounds(sheet);
    return {elevation_file_kind::lem, format_base_map_sheet_code(sheet), sheet.zone, b.west, b.east, b.south,
            b.north, std::move(found_by)};
}

// Second-level indices scale by 1,000 units: east_index 3 and north_index 7 give west 3000, east
// 4000, south 7000, north 8000. The zone is 0, since a mem tile has no plane zone.
tile_location location_of_square(const mesh_square& square) {
    const double west = square.east_index * mesh_square_units;
    const double south = square.north_index * mesh_square_units;
    return {elevation_file_kind::mem,  format_mesh_code(square),  0,  west, west + mesh_square_units,
            south,                     south + mesh_square_units, "the mesh code in the header"};
}

tile_location_result locate_by_companion_text(std::string_view text, const std::string& name) {
    const expected<lem_companion> parsed = parse_lem_companion(text);
    if (!parsed) return bad_input(parsed.error().message + " (" + name + ")");
    const lem_companion& c = *parsed;
    // A spacing of 0 is let through; any other value but 5 m, in either direction, refuses the
    // companion.
    for (const double spacing : {c.spacing_east, c.spacing_north}) {
        if (spacing != 0 && spacing != lem_spacing_m) {
            char metres[32];
            // %g prints without trailing zeros, so 2.5 reads "2.5" and 10 reads "10".
            std::snprintf(metres, sizeof metres, "%g", spacing);
            return bad_input(name + " gives points " + metres + " m apart; the importers place them 5 m apart");
        }
    }
    tile_location location{elevation_file_kind::lem, "", c.zone, c.corners.west, c.corners.east, c.corners.south,
                           c.corners.north, "the companion " + name};
    // Name the sheet when the corners are exactly one.
    if (const auto sheet = sheet_containing(c.zone, {c.corners.north, c.corners.west})) {
        const plane_rectangle b = sheet_bounds(*sheet);
        if (b.south == c.corners.south && b.north == c.corners.north && b.west == c.corners.west &&
            b.east == c.corners.east) {
            location.code = format_base_map_sheet_code(*sheet);
        }
    }
    return location;
}

tile_location_result locate_mem_tile(std::string_view header_line) {
    // substr clamps to the line's length, so a header shorter than six bytes yields a shorter
    // code, which is refused and quoted as it is.
    const std::string_view code = header_line.substr(0, 6);
    const auto square = parse_mesh_code(code);
    // A code that parses but is of another mesh_level is refused too.
    if (!square || square->level != mesh_level::second) {
        return bad_input("its header does not start with a six-digit mesh code (\"" + std::string(code) + "\")");
    }
    return location_of_square(*square);
}

std::optional<std::string> lem_companion_path(const std::string& path) {
    const std::filesystem::path file(path);
    // .csv is tried before .CSV, so the lowercase name wins when both exist; comparing with file
    // skips a tile whose own extension is already the one tried, and the error_code overload turns
    // a failed check into "absent" instead of an exception.
    for (const char* extension : {".csv", ".CSV"}) {
        std::filesystem::path companion = file;
        companion.replace_extension(extension);
        std::error_code error;
        if (companion != file && std::filesystem::is_regular_file(companion, error)) return companion.string();
    }
    return std::nullopt;
}

tile_location_result locate_lem_tile(const std::string& path) {
    // A companion that exists decides alone: one that cannot be read or parsed is reported, and
    // the file name is not tried.
    if (const auto companion = lem_companion_path(path)) return located_by_companion(*companion);
    if (const auto sheet = parse_base_map_sheet_code(stem_of(path))) {
        return location_of_sheet(*sheet, "the sheet code in its name");
    }
    return bad_input("no companion " + stem_of(path) +
                     ".csv beside it, and its name is not a base-map sheet code such as 09LD351");
}

tile_location_result locate_tile(elevation_file_kind kind, const std::string& path, std::string_view text) {
    if (kind == elevation_file_kind::lem) return locate_lem_tile(path);
    // The header is the text up to the first CR or LF; for lem the text is not used and the file
    // system is consulted instead.
    return locate_mem_tile(text.substr(0, text.find_first_of("\r\n")));
}

std::optional<tile_location_result> locate_tile_file(elevation_file_kind kind, const std::string& path) {
    if (kind == elevation_file_kind::lem) return locate_lem_tile(path);
    const std::string header = first_line(path);
    // An empty first line, whether the file was unreadable, not regular or truly empty, gives
    // nullopt and leaves the import to say why.
    if (header.empty()) return std::nullopt;
    return locate_mem_tile(header);
}

std::optional<header_corners> mem_header_corners(std::string_view header_line) {
    // 57 bytes is where the last field ends: it starts at 50 and is 7 long.
    if (header_line.size() < 57) return std::nullopt;
    const auto sw_lat = parse_dddmmss(header_line.substr(29, 7));
    const auto sw_lon = parse_dddmmss(header_line.substr(36, 7));
    const auto ne_lat = parse_dddmmss(header_line.substr(43, 7));
    const auto ne_lon = parse_dddmmss(header_line.substr(50, 7));
    if (!sw_lat || !sw_lon || !ne_lat || !ne_lon) return std::nullopt;
    return header_corners{{*sw_lat, *sw_lon}, {*ne_lat, *ne_lon}};
}

}  // namespace terrain
