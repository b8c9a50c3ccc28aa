/*
 * Builds an ASCII PLY document in memory from the captured terrain: readable part names first,
 * then a header whose counts come from the points and line shapes, then one vertex line per point,
 * then the edges. The edge writer takes a count of vertices already written so its indices can be
 * shifted; write_ply passes 0 because its vertices are the first and only ones.
 */
#include "tools/terrain_import/geometry_formats.h"
#include "tools/terrain_import/number_text.h"

// ASCII PLY: every point is a vertex; each line shape joins its consecutive points
// with edges. The part names go into comments, as PLY has no place for them.
expected<void> write_ply(const captured_terrain& terrain, std::string& out) {
    // Every name is converted before anything is appended, so an unreadable name returns its error
    // with `out` left unchanged.
    std::vector<std::string> part_names;
    for (const captured_part& part : terrain.parts) {
        const expected<std::string> name = readable_part_name(part.name);
        if (!name) return name.error();
        part_names.push_back(*name);
    }
    write_ply_header(terrain.points.size(), ply_edge_count(terrain), part_names, out);
    write_ply_vertices(terrain, out);
    write_ply_edges(terrain, 0, out);
    return {};
}

// A line of n points gives n - 1 edges; lines of 0 or 1 point give none, and the guard keeps the
// unsigned subtraction from wrapping. Lines of 3, 1 and 0 points give 2 edges. The header declares
// this count, so it must match what write_ply_edges writes.
std::size_t ply_edge_count(const captured_terrain& terrain) {
    std::size_t edge_count = 0;
    for (const captured_line& line : terrain.lines) {
        if (line.point_count > 1) edge_count += line.point_count - 1;
    }
    return edge_count;
}

void write_ply_header(std::size_t vertex_count, std::size_t edge_count, const std::vector<std::string>& part_names,
                      std::string& out) {
    out += "ply\nformat ascii 1.0\ncomment written by terrain-import; x, y, z in host units (y is the elevation)\n";
    for (const std::string& name : part_names) {
        out += "comment part ";
        out += name;
        out += '\n';
    }
    out += "element vertex ";
    append_count(out, vertex_count);
    out += "\nproperty float x\nproperty float y\nproperty float z\nelement edge ";
    append_count(out, edge_count);
    out += "\nproperty int vertex1\nproperty int vertex2\nend_header\n";
}

void write_ply_vertices(const captured_terrain& terrain, std::string& out) {
    for (const vec3& point : terrain.points) {
        append_shortest(out, point.x);
        out += ' ';
        append_shortest(out, point.y);
        out += ' ';
        append_shortest(out, point.z);
        out += '\n';
    }
}

// Each edge joins point p - 1 to point p of its line, numbered from the line's first_point plus
// the offset. A line with first_point 10 and 3 points writes "10 11" and "11 12".
void write_ply_edges(const captured_terrain& terrain, std::size_t vertices_before, std::string& out) {
    for (const captured_line& line : terrain.lines) {
        for (std::size_t p = 1; p < line.point_count; ++p) {
            append_count(out, vertices_before + line.first_point + p - 1);
            out += ' ';
            append_count(out, vertices_before + line.first_point + p);
            out += '\n';
        }
    }
}
