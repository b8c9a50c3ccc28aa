#pragma once
// A grid of elevations approximated by far fewer triangles, each grid point within a
// bound of the surface: Garland and Heckbert's greedy insertion. Starting from a few
// points, the grid point farthest (vertically) from the surface goes in next, into a
// Delaunay triangulation, until every point lies within the bound.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace terrain {

// Grid point (row i, column j) is point i * columns + j, at (j, i) in the plane.
struct elevation_grid_view {
    int columns = 0;
    int rows = 0;
    std::span<const float> elevations;         // rows x columns
    std::span<const std::uint8_t> kept_cells;  // (rows - 1) x (columns - 1): 1 where the surface has the cell
};

struct greedy_limits {
    double max_error = 0;  // in the elevations' units
    std::size_t max_triangles = std::numeric_limits<std::size_t>::max();
};

struct greedy_surface {
    // Grid points, three per triangle, counter-clockwise in the plane (column, row).
    std::vector<std::uint32_t> triangles;
    // The largest vertical distance of a grid point of a kept cell from the triangles.
    double largest_error = 0;
};

// The kept cells' area, triangulated: the triangles cover exactly the union of the kept
// cells (holes stay holes, with the same outline as two triangles per cell would give)
// and each triangle's corners are grid points. `pinned` grid points are always vertices;
// the corners of the kept area's outline too, and every point where a kept cell meets
// a cell that is not kept. Stops adding points when the largest error is within
// max_error, or before the triangles would exceed max_triangles (the pinned points may
// need more). The same input gives the same triangles, in the same order.
greedy_surface greedy_triangulation(const elevation_grid_view& grid, std::span<const std::uint32_t> pinned,
                                    const greedy_limits& limits);

// The points of the grid's outer border, each once, going round.
std::vector<std::uint32_t> outer_border_points(int columns, int rows);

}  // namespace terrain
