// Fuzzes what terrain-import does with bytes it does not control, outside the importer:
// the checks and the keeping of an input file's text (read in pieces of any size), and
// the names it writes: part names in OBJ, PLY and messages, and the hidden temporary
// names of its outputs, from paths and names holding every byte value.
#include "tools/terrain_import/import/elevation_input.h"
#include "tools/tool_support/expected.h"
#include "tools/safe_output/file_identity.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/tool_support/printable_text.h"
#include "tools/safe_output/temporary_name.h"
#include "tools/terrain_import/report/tool_messages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace terrain {
namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "tool_input_fuzzer: %s\n", what);
        std::abort();
    }
}

bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// What the scanner must keep, worked out the plain way: the whole text split at line feeds.
std::string expected_head(std::string_view bytes) {
    std::string head;
    std::size_t lines = 0, start = 0;
    while (start < bytes.size() && lines < head_line_limit) {
        const std::size_t feed = bytes.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        head += bytes.substr(start, std::min(end - start, head_line_capacity));
        if (feed != std::string_view::npos) head += '\n';
        start = end + 1;
        ++lines;
    }
    return head;
}

void check_input_scan(std::string_view bytes) {
    // Pieces of sizes taken from the bytes themselves, against the whole in one piece.
    elevation_input_scanner whole, pieces;
    whole.take(bytes);
    std::size_t at = 0, k = 0;
    while (at < bytes.size()) {
        const std::size_t size = 1 + static_cast<unsigned char>(bytes[k++ % bytes.size()]) % 61;
        if (!pieces.take(bytes.substr(at, size))) break;
        at += size;
    }
    const expected<elevation_input> a = whole.finish("fuzz.lem"), b = pieces.finish("fuzz.lem");
    require(a.has_value() == b.has_value(), "pieces and whole disagree on refusing");
    if (!a) {
        require(a.error().message == b.error().message, "pieces and whole refuse differently");
        return;
    }
    require(a->head == b->head && a->line_count == b->line_count && a->lone_carriage_returns == b->lone_carriage_returns &&
                a->starts_with_byte_order_mark == b->starts_with_byte_order_mark,
            "pieces and whole keep different things");
    require(a->head == expected_head(bytes), "the head is not the file's first lines");
    require(a->byte_count == bytes.size(), "byte count");
    require(a->line_count == static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                                 (bytes.back() != '\n' ? 1 : 0),
            "line count");
    require(a->starts_with_byte_order_mark == (bytes.substr(0, 3) == "\xEF\xBB\xBF"), "byte order mark");
}

void check_printable(std::string_view bytes) {
    // No control character is left, and every other byte is kept, in its order.
    const std::string text = printable(bytes);
    require(std::none_of(text.begin(), text.end(), is_control), "printable text holds a control character");
    std::size_t at = 0;
    for (const char c : bytes) {
        if (is_control(c)) continue;
        at = text.find(c, at);
        require(at != std::string::npos, "printable text lost a byte");
        ++at;
    }

    char* line = nullptr;
    std::size_t length = 0;
    std::FILE* errors = open_memstream(&line, &length);
    report(errors, {exit_bad_input, std::string(bytes), std::string(bytes)});
    std::fclose(errors);
    const std::string message(line, length);
    std::free(line);
    require(std::count(message.begin(), message.end(), '\n') == 1 && message.back() == '\n',
            "a message is not one line");
}

void check_temporary_name(const std::string& path) {
    for (const std::size_t longest : {std::size_t{255}, std::size_t{14}}) {
        const std::string pattern = hidden_temporary_pattern(path, longest);
        const std::size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        require(pattern.compare(0, folder.size(), folder) == 0, "the temporary file is not beside its target");
        const std::string name = pattern.substr(folder.size());
        require(name.size() <= longest, "the temporary name is too long");
        require(name[0] == '.' && name.size() >= 12 && name.compare(name.size() - 11, 11, ".tmp-XXXXXX") == 0,
                "the temporary name is not hidden or has no XXXXXX");
        require(name.find('/') == std::string::npos, "the temporary name has a slash");
    }
}

void check_part_name(std::string name) {
    name = name.substr(0, name.find('\0'));  // the host hands names over NUL-terminated
    imported_tile tile;
    captured_terrain& terrain = tile.terrain;
    terrain.creation_opened = terrain.creation_closed = true;
    terrain.parts.push_back({name, 0, 1, true});
    terrain.lines.push_back({"line", 0, 2, true});
    terrain.points = {{0, 1, 2}, {3, 4, 5}};

    geometry_options text;
    text.ascii = true;
    std::string obj, ply;
    require(write_geometry(tile, text, "obj", obj).has_value() && write_geometry(tile, text, "ply", ply).has_value(),
            "a writer failed");
    std::size_t vertices = 0, objects = 0;
    for (std::size_t at = 0; at < obj.size();) {
        const std::size_t end = obj.find('\n', at);
        const std::string_view line(obj.data() + at, end - at);
        vertices += line.substr(0, 2) == "v ";
        objects += line.substr(0, 2) == "o ";
        at = end + 1;
    }
    require(vertices == 2 && objects == 1, "a part name broke the OBJ lines");
    const std::size_t header_end = ply.find("end_header\n");
    require(header_end != std::string::npos, "no PLY header end");
    for (std::size_t at = 0; at < header_end;) {
        const std::size_t end = ply.find('\n', at);
        const std::string_view line(ply.data() + at, end - at);
        require(line == "ply" || line.substr(0, 7) == "format " || line.substr(0, 8) == "comment " ||
                    line.substr(0, 8) == "element " || line.substr(0, 9) == "property ",
                "a part name broke the PLY header");
        at = end + 1;
    }
}

}  // namespace
}  // namespace terrain

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terrain;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty()) check_input_scan(bytes);
    check_printable(bytes);
    check_temporary_name(std::string(bytes));
    check_part_name(std::string(bytes.substr(0, 64)));
    // A path as a command line can hold it: up to its first NUL byte. Two spellings of
    // one path name one file; two names that differ in their last letter name two.
    const std::string path(bytes.substr(0, std::min(bytes.find('\0'), std::size_t{200})));
    if (!path.empty() && path.front() != '/') {
        require(file_identity(path) == file_identity("./" + path), "\"./P\" and \"P\" differ");
    }
    require(file_identity(path + "a") != file_identity(path + "b"), "two names agree");
    return 0;
}
