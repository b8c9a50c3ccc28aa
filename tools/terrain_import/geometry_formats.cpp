/*
 * Keeps the table of the four text formats a captured import can be written in, finds a format by
 * name and sends the terrain to that format's writer. readable_part_name converts a part name from
 * the host's Shift_JIS bytes to UTF-8 and drops the trailing blanks.
 */
#include "tools/terrain_import/geometry_formats.h"

#include "tools/terrain_import/shift_jis.h"

#include <array>

namespace {

const std::array<geometry_format, 4> formats{{
    {"trace", "the host calls, one per line", write_trace},
    {"obj", "Wavefront OBJ: one object per part, one polyline per line shape", write_obj},
    {"ply", "PLY: the points and the edges between them", write_ply},
    {"csv", "one row per point: part, line, point, x, y, z", write_csv},
}};

}  // namespace

std::span<const geometry_format> geometry_formats() { return formats; }

const geometry_format* find_geometry_format(std::string_view name) {
    for (const geometry_format& format : formats) {
        if (format.name == name) return &format;
    }
    return nullptr;
}

expected<void> write_geometry(const captured_terrain& terrain, std::string_view format, std::string& out) {
    const geometry_format* chosen = find_geometry_format(format);
    // An unknown name is an input problem with no file name attached.
    if (chosen == nullptr) return problem{exit_bad_input, "", "no geometry format is called " + std::string(format)};
    return chosen->write(terrain, out);
}

expected<std::string> readable_part_name(const std::string& host_name) {
    expected<std::string> name = shift_jis_to_utf8(host_name);
    if (!name) return name;
    // Only trailing spaces are cut; an all-blank name gives npos and becomes the empty string.
    const std::size_t end = name->find_last_not_of(' ');
    name->erase(end == std::string::npos ? 0 : end + 1);
    return name;
}
