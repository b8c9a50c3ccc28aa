/*
 * Builds one part's line shapes as polylines and, when a census is given, one colour per point.
 * line_shapes_mesh copies each captured line's points, scaled, into positions and records a
 * polyline over them. add_line_tints then walks the same lines in the same order, so its marks and
 * colours line up one to one with those positions.
 */
#include "tools/terrain_import/formats/line_shapes_mesh.h"

#include "tools/terrain_import/formats/elevation_tints.h"

namespace terrain {
namespace {

cell_census::cell mark_of(const line_colouring& colouring, std::size_t line, std::size_t point) {
    const cell_census& census = *colouring.census;
    const std::size_t row = line * colouring.sample_step, column = point * colouring.sample_step;
    if (row >= static_cast<std::size_t>(census.rows) || column >= static_cast<std::size_t>(census.columns)) {
        return cell_census::given;
    }
    return census.at(static_cast<int>(row), static_cast<int>(column));
}

// The part's points lie one after another in the capture, line after line.
void add_line_tints(mesh_part& mesh, const captured_terrain& terrain, const captured_part& part,
                    const line_colouring& colouring) {
    // With no lines, no colours are added; the first line's point pointer below would otherwise
    // need a line to exist.
    if (part.line_count == 0) return;
    std::vector<cell_census::cell> marks;
    marks.reserve(mesh.positions.size());
    for (std::size_t l = 0; l < part.line_count; ++l) {
        const captured_line& line = terrain.lines[part.first_line + l];
        for (std::size_t p = 0; p < line.point_count; ++p) marks.push_back(mark_of(colouring, l, p));
    }
    // This relies on the part's points being contiguous in the capture, starting at its first
    // line's first point, so that points[k] matches marks[k] and positions[k]. Tints use the
    // captured y, not the scaled position.
    const math::vec3* points = terrain.points.data() + terrain.lines[part.first_line].first_point;
    const tint_range range = given_elevation_range(points, marks.data(), marks.size());
    for (std::size_t k = 0; k < marks.size(); ++k) {
        mesh.colours.push_back(marks[k] == cell_census::given ? colour_of(line_tint(range.share(points[k].y)))
                                                               : colour_of(missing_line));
    }
}

}  // namespace

mesh_part line_shapes_mesh(const captured_terrain& terrain, const captured_part& part, const output_scale& scale,
                           const line_colouring& colouring) {
    mesh_part mesh;
    for (std::size_t l = part.first_line; l < part.first_line + part.line_count; ++l) {
        const captured_line& line = terrain.lines[l];
        // Each polyline starts at the current number of positions, so lines index consecutive runs
        // in the order they were copied.
        mesh.lines.push_back(
            {static_cast<std::uint32_t>(mesh.positions.size()), static_cast<std::uint32_t>(line.point_count)});
        const math::vec3* points = terrain.line_points(line);
        for (std::size_t p = 0; p < line.point_count; ++p) mesh.positions.push_back(scale.apply(points[p]));
    }
    if (colouring.census) add_line_tints(mesh, terrain, part, colouring);
    return mesh;
}

}  // namespace terrain
