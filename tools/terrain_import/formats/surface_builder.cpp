/*
 * Turns a sampled grid into a surface mesh_part. A cell_mask decides which cells are kept. Then
 * either every kept cell becomes two triangles, or, when simplification is asked for, a greedy
 * triangulation picks fewer triangles over the kept cells. Top vertices and triangles are laid
 * down first, because normals, the solid base (walls and a bottom built by solid_closer) and the
 * vertex colours all index into them or append after them. The optional census reports how many
 * cells and triangles were kept or dropped.
 */
#include "tools/terrain_import/formats/surface_builder.h"

#include "tools/terrain_import/formats/elevation_tints.h"
#include "tools/terrain_import/formats/greedy_triangulation.h"
#include "tools/terrain_import/formats/solid_closer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace terrain {
namespace {

using index = std::uint32_t;

// Which cells of the grid the surface keeps: those whose four corners it keeps.
class cell_mask {
public:
    // Cells are one fewer than points in each direction. A grid with fewer than 2 rows or 2
    // columns gives an empty mask.
    cell_mask(const sampled_grid& grid, bool fill_missing) : rows_(grid.rows - 1), columns_(grid.columns - 1) {
        if (rows_ <= 0 || columns_ <= 0) {
            rows_ = columns_ = 0;
            return;
        }
        std::vector<std::uint8_t> point(grid.marks.size());
        // A point counts when missing points are to be filled, or when its census mark is given.
        for (std::size_t k = 0; k < point.size(); ++k) point[k] = fill_missing || grid.marks[k] == cell_census::given;
        kept_.resize(static_cast<std::size_t>(rows_) * columns_);
        for (int i = 0; i < rows_; ++i) {
            const std::uint8_t* top = point.data() + grid.index(i, 0);
            const std::uint8_t* bottom = point.data() + grid.index(i + 1, 0);
            std::uint8_t* kept = kept_.data() + static_cast<std::size_t>(i) * columns_;
            // The four corner flags are 0 or 1 bytes, so a bitwise AND keeps a cell only if all
            // four corners are kept.
            for (int j = 0; j < columns_; ++j) kept[j] = top[j] & top[j + 1] & bottom[j] & bottom[j + 1];
        }
        for (const std::uint8_t k : kept_) count_ += k;
    }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::vector<std::uint8_t>& kept_cells() const { return kept_; }
    std::size_t count() const { return count_; }
    std::size_t cells() const { return kept_.size(); }
    // False outside the grid.
    bool kept(int i, int j) const {
        // Returning false outside the grid makes the border behave like unkept neighbours.
        return i >= 0 && j >= 0 && i < rows_ && j < columns_ && kept_[static_cast<std::size_t>(i) * columns_ + j];
    }
    // Sides of kept cells whose neighbour across them is not kept.
    std::size_t border_sides() const {
        std::size_t sides = 0;
        for (int i = 0; i < rows_; ++i) {
            for (int j = 0; j < columns_; ++j) {
                if (!kept(i, j)) continue;
                // Each bool adds 0 or 1. For example, an isolated kept cell adds 4.
                sides += !kept(i, j - 1) + !kept(i + 1, j) + !kept(i, j + 1) + !kept(i - 1, j);
            }
        }
        return sides;
    }

private:
    int rows_, columns_;
    std::vector<std::uint8_t> kept_;
    std::size_t count_ = 0;
};

// Kept to four decimals, exactly the float nearest to that decimal.
float four_decimals(double v) {
    // Adding and then subtracting 1.5 * 2^52 in double forces a round to an integer under
    // round-to-nearest. For example, 0.70712 becomes 7071.2, then 7071, then 0.7071.
    constexpr double round_by = 6755399441055744.0;  // 1.5 * 2^52: rounds to an integer
    return static_cast<float>(((v * 1e4 + round_by) - round_by) / 1e4);
}

// Area-weighted normals of the top surface: each triangle's cross product added to its
// corners, in separate sums per axis (plain floats keep the compiler from routing
// math::vec3 copies through memory).
void add_vertex_normals(mesh_part& mesh, std::size_t count) {
    // Sums are kept only for the first `count` vertices, so every triangle in the mesh must index
    // below count.
    std::vector<float> sx(count, 0.0f), sy(count, 0.0f), sz(count, 0.0f);
    const math::vec3* p = mesh.positions.data();
    const index* t = mesh.triangles.data();
    for (std::size_t k = 0; k < mesh.triangles.size(); k += 3) {
        const index a = t[k], b = t[k + 1], c = t[k + 2];
        const float ux = p[b].x - p[a].x, uy = p[b].y - p[a].y, uz = p[b].z - p[a].z;
        const float vx = p[c].x - p[a].x, vy = p[c].y - p[a].y, vz = p[c].z - p[a].z;
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in the sum.
        const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        for (const index v : {a, b, c}) sx[v] += nx, sy[v] += ny, sz[v] += nz;
    }
    mesh.normals.resize(count);
    for (std::size_t v = 0; v < count; ++v) {
        const double x = sx[v], y = sy[v], z = sz[v];
        const double length = std::sqrt(x * x + y * y + z * z);
        // A vertex with a zero sum, such as one used by no triangle, gets the upward normal.
        mesh.normals[v] = length > 0 ? math::vec3(four_decimals(x / length), four_decimals(y / length), four_decimals(z / length))
                                     : math::vec3(0.0f, 1.0f, 0.0f);
    }
}

void close_into_solid(mesh_part& mesh, const sampled_grid& grid, const cell_mask& cells, float base,
                      bool grid_border_walls) {
    // Captured before any wall is added, so the bottom mirrors only the top's triangles.
    const std::size_t top_indices = mesh.triangles.size();
    solid_closer solid(mesh, base);
    // Walls along every side of a kept cell whose neighbour across it is not kept; along
    // the grid's own border only when asked.
    const int last_row = cells.rows() - 1, last_column = cells.columns() - 1;
    for (int i = 0; i < cells.rows(); ++i) {
        for (int j = 0; j < cells.columns(); ++j) {
            if (!cells.kept(i, j)) continue;
            const auto a = static_cast<index>(grid.index(i, j)), b = static_cast<index>(grid.index(i + 1, j));
            const auto c = static_cast<index>(grid.index(i + 1, j + 1)), d = static_cast<index>(grid.index(i, j + 1));
            // The cell's corners are a (i, j), b (i + 1, j), c (i + 1, j + 1) and d (i, j + 1).
            // The tests j > 0, i < last_row and so on leave out sides that lie on the outer grid
            // border.
            if (!cells.kept(i, j - 1) && (grid_border_walls || j > 0)) solid.add_wall(a, b);
            if (!cells.kept(i + 1, j) && (grid_border_walls || i < last_row)) solid.add_wall(b, c);
            if (!cells.kept(i, j + 1) && (grid_border_walls || j < last_column)) solid.add_wall(c, d);
            if (!cells.kept(i - 1, j) && (grid_border_walls || i > 0)) solid.add_wall(d, a);
        }
    }
    // In this path, top vertex k is grid point k, so the top has exactly as many vertices as the
    // grid has points.
    solid.add_bottom(grid.points.size(), top_indices);
}

// The top's vertex v is grid point top_points[v], or grid point v when there is no list.
void add_colours(mesh_part& mesh, const sampled_grid& grid, const std::vector<index>* top_points) {
    const tint_range range = given_elevation_range(grid);
    mesh.colours.reserve(mesh.positions.size());
    const std::size_t top = top_points ? top_points->size() : grid.points.size();
    for (std::size_t v = 0; v < top; ++v) {
        const std::size_t k = top_points ? (*top_points)[v] : v;
        // Tints are taken from the grid's host-unit elevations, not from the scaled positions, so
        // the output scale and exaggeration do not change colours.
        mesh.colours.push_back(grid.marks[k] == cell_census::given ? colour_of(land_tint(range.share(grid.points[k].y)))
                                                                   : colour_of(missing_fill));
    }
    // Walls and bottom in the shade of the picture's terrain body.
    mesh.colours.resize(mesh.positions.size(), colour_of(terrain_body));
}

// The edges u -> v of the top that no triangle runs along the other way, in the order
// of the triangles.
std::vector<std::pair<index, index>> open_edges(const std::vector<index>& top) {
    // Packs a directed edge into one 64-bit key, with u in the high half.
    auto key = [](index u, index v) { return std::uint64_t(u) << 32 | v; };
    std::vector<std::uint64_t> edges;
    edges.reserve(top.size());
    for (std::size_t k = 0; k < top.size(); k += 3) {
        for (std::size_t c = 0; c < 3; ++c) edges.push_back(key(top[k + c], top[k + (c + 1) % 3]));
    }
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<index, index>> open;
    for (std::size_t k = 0; k < top.size(); k += 3) {
        for (std::size_t c = 0; c < 3; ++c) {
            const index u = top[k + c], v = top[k + (c + 1) % 3];
            // An edge is open when no triangle uses it the other way round. Interior edges of
            // consistently wound triangles occur in both directions, so they drop out.
            if (!std::binary_search(edges.begin(), edges.end(), key(v, u))) open.emplace_back(u, v);
        }
    }
    return open;
}

// Whether the edge between grid points a and b runs along one side of the grid's border.
bool along_grid_border(const sampled_grid& grid, index a, index b) {
    const auto columns = static_cast<index>(grid.columns), last_row = static_cast<index>(grid.rows - 1);
    // Grid indices are row-major. An edge lies on the border when both ends are in row 0 or the
    // last row, or both are in column 0 or the last column.
    const index row_a = a / columns, row_b = b / columns, column_a = a % columns, column_b = b % columns;
    return (row_a == row_b && (row_a == 0 || row_a == last_row)) ||
           (column_a == column_b && (column_a == 0 || column_a == columns - 1));
}

// The simplified top: its vertices the grid points its triangles use, in the grid's
// order. Returns those grid points.
std::vector<index> add_simplified_top(mesh_part& mesh, const sampled_grid& grid, const cell_mask& cells,
                                      const output_scale& scale, const surface_simplification& simplification,
                                      surface_census* census) {
    std::vector<float> elevations(grid.points.size());
    for (std::size_t k = 0; k < elevations.size(); ++k) elevations[k] = grid.points[k].y;
    const elevation_grid_view view{grid.columns, grid.rows, elevations, cells.kept_cells()};
    const std::vector<index> pinned =
        simplification.pinned ? *simplification.pinned : outer_border_points(grid.columns, grid.rows);
    const greedy_surface surface =
        greedy_triangulation(view, pinned, {simplification.max_error, simplification.max_triangles});

    constexpr index unused = std::numeric_limits<index>::max();
    std::vector<index> vertex_of(grid.points.size(), unused);
    // The first pass marks every grid point a triangle uses. The second pass numbers the marked
    // points in grid order, giving vertex_of (grid index to vertex) and top_points (vertex to grid
    // index). For example, used points 3, 7 and 9 become vertices 0, 1 and 2.
    for (const index k : surface.triangles) vertex_of[k] = 0;
    std::vector<index> top_points;
    for (std::size_t k = 0; k < vertex_of.size(); ++k) {
        if (vertex_of[k] == unused) continue;
        vertex_of[k] = static_cast<index>(top_points.size());
        top_points.push_back(static_cast<index>(k));
    }
    mesh.positions.reserve(top_points.size());
    for (const index k : top_points) mesh.positions.push_back(scale.apply(grid.points[k]));
    // Counter-clockwise in (column, row) is clockwise seen from above.
    mesh.triangles.reserve(surface.triangles.size());
    for (std::size_t k = 0; k < surface.triangles.size(); k += 3) {
        // Corners 1 and 2 are swapped.
        mesh.triangles.insert(mesh.triangles.end(), {vertex_of[surface.triangles[k]], vertex_of[surface.triangles[k + 2]],
                                                      vertex_of[surface.triangles[k + 1]]});
    }
    if (census) census->largest_error = surface.largest_error;
    return top_points;
}

mesh_part build_simplified_surface(const sampled_grid& grid, const output_scale& scale, const surface_options& options,
                                   const cell_mask& cells, surface_census* census) {
    mesh_part mesh;
    mesh.surface = true;
    const std::vector<index> top_points = add_simplified_top(mesh, grid, cells, scale, *options.simplification, census);
    const std::size_t top_vertices = mesh.positions.size(), top_indices = mesh.triangles.size();
    add_vertex_normals(mesh, top_vertices);
    if (options.solid_base) {
        // Walls follow open edges here, because simplified triangles do not line up with the
        // grid's cells.
        const std::vector<std::pair<index, index>> walls = open_edges(mesh.triangles);
        // Each wall adds 4 vertices and 6 indices, and the bottom doubles the top.
        mesh.positions.reserve(2 * top_vertices + 4 * walls.size());
        mesh.normals.reserve(mesh.positions.capacity());
        mesh.triangles.reserve(2 * top_indices + 6 * walls.size());
        solid_closer solid(mesh, scale.elevation(*options.solid_base));
        for (const auto& [u, v] : walls) {
            // top_points maps mesh vertices back to grid indices for the border test.
            if (options.grid_border_walls || !along_grid_border(grid, top_points[u], top_points[v])) solid.add_wall(u, v);
        }
        solid.add_bottom(top_vertices, top_indices);
    }
    if (options.vertex_colours) add_colours(mesh, grid, &top_points);
    if (census) {
        census->cells = cells.cells();
        // Counts 2 triangles for each unkept cell, as the unsimplified surface would. The
        // triangles count, by contrast, is the simplified one.
        census->dropped_triangles = 2 * (cells.cells() - cells.count());
        census->triangles = top_indices / 3;
        census->top_points = top_points;
    }
    return mesh;
}

}  // namespace

mesh_part build_surface(const sampled_grid& grid, const output_scale& scale, const surface_options& options,
                        surface_census* census) {
    const cell_mask cells(grid, options.fill_missing);
    if (options.simplification) return build_simplified_surface(grid, scale, options, cells, census);
    mesh_part mesh;
    mesh.surface = true;
    const std::size_t n = grid.points.size();
    // This is an upper bound on the walls, used only for reserving space: sides on the outer grid
    // border may later be skipped.
    const std::size_t walls = options.solid_base ? cells.border_sides() : 0;
    mesh.positions.reserve(options.solid_base ? 2 * n + 4 * walls : n);
    mesh.normals.reserve(mesh.positions.capacity());
    mesh.positions.resize(n);
    for (std::size_t k = 0; k < n; ++k) mesh.positions[k] = scale.apply(grid.points[k]);

    // Each kept cell takes 6 indices, for two triangles.
    const std::size_t top_indices = 6 * cells.count();
    mesh.triangles.reserve(top_indices * (options.solid_base ? 2 : 1) + 6 * walls);
    mesh.triangles.resize(top_indices);
    index* t = mesh.triangles.data();
    for (int i = 0; i < cells.rows(); ++i) {
        for (int j = 0; j < cells.columns(); ++j) {
            if (!cells.kept(i, j)) continue;
            const auto a = static_cast<index>(grid.index(i, j)), b = static_cast<index>(grid.index(i + 1, j));
            // In row-major order, c and d are the right-hand neighbours of b and a. For example,
            // with 5 columns, cell (1, 2) gives a = 7, b = 12, c = 13, d = 8.
            const index c = b + 1, d = a + 1;
            t[0] = a, t[1] = b, t[2] = c, t[3] = a, t[4] = c, t[5] = d;
            t += 6;
        }
    }
    // Must run before close_into_solid. It sums over every triangle in the mesh but only has space
    // for n vertices, and walls and the bottom bring normals of their own.
    add_vertex_normals(mesh, n);
    if (options.solid_base) {
        close_into_solid(mesh, grid, cells, scale.elevation(*options.solid_base), options.grid_border_walls);
    }
    if (options.vertex_colours) add_colours(mesh, grid, nullptr);
    if (census) {
        census->cells = cells.cells();
        census->dropped_triangles = 2 * (cells.cells() - cells.count());
        census->triangles = 2 * cells.count();
        census->largest_error = 0.0;
        census->top_points.clear();
    }
    return mesh;
}

// Gives the census counts without building a mesh, using the same rules as build_surface's
// unsimplified path.
surface_census count_surface_cells(const sampled_grid& grid, bool fill_missing) {
    const cell_mask cells(grid, fill_missing);
    return {cells.cells(), 2 * (cells.cells() - cells.count()), 2 * cells.count(), 0.0, {}};
}

// Finds the lowest host-unit y among the corners of kept cells. Returns no value when no cell is
// kept.
std::optional<double> lowest_kept_elevation(const sampled_grid& grid, bool fill_missing) {
    const cell_mask cells(grid, fill_missing);
    if (cells.count() == 0) return std::nullopt;
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < cells.rows(); ++i) {
        for (int j = 0; j < cells.columns(); ++j) {
            if (!cells.kept(i, j)) continue;
            lowest = std::min({lowest, grid.point(i, j).y, grid.point(i + 1, j).y, grid.point(i + 1, j + 1).y,
                               grid.point(i, j + 1).y});
        }
    }
    return lowest;
}

}  // namespace terrain
