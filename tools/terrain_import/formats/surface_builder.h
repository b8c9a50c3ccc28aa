#pragma once
#include "tools/terrain_import/formats/mesh_part.h"
#include "tools/terrain_import/formats/output_units.h"
#include "tools/terrain_import/formats/sampled_grid.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace terrain {

// Fewer triangles, each grid point within a vertical distance of the surface.
struct surface_simplification {
    double max_error = 0;  // host units
    std::size_t max_triangles = std::numeric_limits<std::size_t>::max();  // of the top, where points allow
    // Grid points the surface keeps whatever their error; none: every point of the grid's
    // outer border, so that a tile meets its neighbours' points and its walls stay
    // those of the full surface.
    std::optional<std::vector<std::uint32_t>> pinned;
};

struct surface_options {
    // Keep the cells of missing values at the elevation the importer filled in, rather
    // than leaving them out as holes.
    bool fill_missing = false;
    // Close the surface into a solid down to this elevation (host units), which must
    // lie below every elevation the surface keeps (see lowest_kept_elevation).
    std::optional<double> solid_base;
    bool vertex_colours = false;
    // A solid's walls along the grid's own border. A mosaic leaves them out and puts them
    // only where no neighbour's surface joins on (see surface_rim.h).
    bool grid_border_walls = true;
    std::optional<surface_simplification> simplification;
};

struct surface_census {
    std::size_t cells = 0;              // cells of the sampled grid, two triangles each
    std::size_t dropped_triangles = 0;  // of cells with a corner the file gave no elevation for
    std::size_t triangles = 0;          // of the top as built
    double largest_error = 0;           // host units: the farthest a grid point of a kept cell lies from the top
    // A simplified top's vertex v is grid point top_points[v] (ascending); empty when
    // vertex k is grid point k.
    std::vector<std::uint32_t> top_points;
};

// The sampled grid as a triangulated surface. Vertex k is grid point k (row-major), so
// the vertices are the importer's points in the importer's order. Each cell, corners
// a = (row i, column j), b = (i + 1, j), c = (i + 1, j + 1), d = (i, j + 1), is split
// along its diagonal a-c into the triangles (a, b, c) and (a, c, d): counter-clockwise
// seen from above (+y). Normals are the area-weighted normals of the triangles around
// each vertex, kept to four decimals ((0, 1, 0) where no triangle touches a vertex).
//
// A solid adds, after the surface's vertices: a vertical wall along every edge of the
// surface that only one cell has (the border, and around holes), and a bottom at the
// base mirroring the surface's cells, each with vertices of its own so that their
// normals are flat. Every edge of a solid belongs to exactly two triangles, in opposite
// directions.
//
// Simplified, the top's vertices are the grid points it keeps, in the grid's order, and
// its triangles cover exactly the kept cells (see greedy_triangulation); walls stand
// under every edge that only one triangle has.
mesh_part build_surface(const sampled_grid& grid, const output_scale& scale, const surface_options& options,
                        surface_census* census = nullptr);

// How many cells the surface would have and how many triangles it would leave out.
surface_census count_surface_cells(const sampled_grid& grid, bool fill_missing);

// The lowest elevation (host units) of any point a kept cell touches; none when no
// cell is kept.
std::optional<double> lowest_kept_elevation(const sampled_grid& grid, bool fill_missing);

}  // namespace terrain
