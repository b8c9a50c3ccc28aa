#pragma once
#include "tools/terrain_import/formats/mesh_part.h"
#include "tools/terrain_import/formats/output_units.h"
#include "tools/terrain_import/formats/sampled_grid.h"

#include <optional>

namespace terrain {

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
};

struct surface_census {
    std::size_t cells = 0;              // cells of the sampled grid, two triangles each
    std::size_t dropped_triangles = 0;  // of cells with a corner the file gave no elevation for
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
mesh_part build_surface(const sampled_grid& grid, const output_scale& scale, const surface_options& options,
                        surface_census* census = nullptr);

// How many cells the surface would have and how many triangles it would leave out.
surface_census count_surface_cells(const sampled_grid& grid, bool fill_missing);

// The lowest elevation (host units) of any point a kept cell touches; none when no
// cell is kept.
std::optional<double> lowest_kept_elevation(const sampled_grid& grid, bool fill_missing);

}  // namespace terrain
