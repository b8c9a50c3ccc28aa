/*
 * Lays the first captured part out as a row-major grid, one row per line shape. Every row is cut
 * to the length of the shortest line so all rows have the same number of columns. Each point is
 * marked with the census state of the cell it was sampled from.
 */
#include "tools/terrain_import/formats/sampled_grid.h"

#include <algorithm>

namespace terrain {

sampled_grid make_sampled_grid(const captured_terrain& terrain, const cell_census& census, int sample_step) {
    sampled_grid grid;
    // With no parts, or a first part with no lines, the result is an empty 0 x 0 grid.
    if (terrain.parts.empty() || terrain.parts.front().line_count == 0) return grid;
    const captured_part& part = terrain.parts.front();

    std::size_t shortest = terrain.lines[part.first_line].point_count;
    for (std::size_t l = part.first_line; l < part.first_line + part.line_count; ++l) {
        shortest = std::min(shortest, terrain.lines[l].point_count);
    }
    grid.rows = static_cast<int>(part.line_count);
    grid.columns = static_cast<int>(shortest);
    grid.points.reserve(static_cast<std::size_t>(grid.rows) * grid.columns);
    grid.marks.reserve(grid.points.capacity());
    for (int i = 0; i < grid.rows; ++i) {
        const math::vec3* points = terrain.line_points(terrain.lines[part.first_line + i]);
        for (int j = 0; j < grid.columns; ++j) {
            grid.points.push_back(points[j]);
            // Maps back to the sampled cell. For example, with step 4, point (2, 3) reads census
            // cell (8, 12).
            const int row = i * sample_step, column = j * sample_step;
            // Points that map beyond the census are counted as given.
            grid.marks.push_back(row < census.rows && column < census.columns ? census.at(row, column)
                                                                              : cell_census::given);
        }
    }
    return grid;
}

}  // namespace terrain
