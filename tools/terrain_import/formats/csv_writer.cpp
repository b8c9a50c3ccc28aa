/*
 * Turns captured terrain into CSV text, one row per point. write_csv puts csv_header first and
 * then calls write_csv_rows, which an output growing tile by tile can call on its own. Each row
 * holds the part's quoted readable name, 1-based line and point numbers, and x, y and z.
 */
#include "tools/terrain_import/formats/csv_field.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/formats/number_text.h"

namespace terrain {

// One row per point; line and point count from 1 within their part and line.
expected<void> write_csv(const captured_terrain& terrain, std::string& out) {
    out += csv_header;
    return write_csv_rows(terrain, out);
}

expected<void> write_csv_rows(const captured_terrain& terrain, std::string& out) {
    for (const captured_part& part : terrain.parts) {
        // A name that fails to convert stops the write with its error, but rows of earlier parts
        // stay appended to out.
        const expected<std::string> readable = readable_part_name(part.name);
        if (!readable) return readable.error();
        // The name is quoted once per part and then reused for every row of that part.
        std::string name;
        append_csv_field(name, *readable);
        for (std::size_t l = 0; l < part.line_count; ++l) {
            // A part's lines are a contiguous run of terrain.lines, starting at first_line.
            const captured_line& line = terrain.lines[part.first_line + l];
            const math::vec3* points = terrain.line_points(line);
            for (std::size_t p = 0; p < line.point_count; ++p) {
                out += name;
                out += ',';
                // The counters start at 1, so the third point of a part's first line is written as
                // "name,1,3,…".
                append_count(out, l + 1);
                out += ',';
                append_count(out, p + 1);
                out += ',';
                append_shortest(out, points[p].x);
                out += ',';
                append_shortest(out, points[p].y);
                out += ',';
                append_shortest(out, points[p].z);
                out += '\n';
            }
        }
    }
    return {};
}

}  // namespace terrain
