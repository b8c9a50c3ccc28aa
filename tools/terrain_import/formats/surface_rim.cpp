#include "tools/terrain_import/formats/surface_rim.h"

#include "importers/terrain_line_builder.h"

#include <algorithm>
#include <optional>

namespace terrain {
namespace {

class rim_maker {
public:
    rim_maker(const sampled_grid& grid, const mesh_part& surface, const std::vector<std::uint32_t>& top_points,
              bool fill_missing)
        : grid_(grid), surface_(surface), top_points_(top_points), fill_missing_(fill_missing) {}

    // The points (row, column) + k (down, right) for k = 0, 1, ...: `count` of them, and
    // the cells beside each stretch, whose top-left corner is `cell_row`, `cell_column`
    // moved on likewise.
    rim_side side(int row, int column, int down, int right, int count, int cell_row, int cell_column) const {
        rim_side out;
        for (int k = 0; k < count; ++k) out.points.push_back(point(row + k * down, column + k * right));
        for (int k = 0; k + 1 < count; ++k) {
            const int i = cell_row + k * down, j = cell_column + k * right;
            out.cell_kept.push_back(kept(i, j) && kept(i + 1, j) && kept(i, j + 1) && kept(i + 1, j + 1));
        }
        return out;
    }

private:
    bool kept(int row, int column) const { return fill_missing_ || grid_.mark(row, column) == cell_census::given; }

    rim_point point(int row, int column) const {
        rim_point p;
        const std::optional<std::size_t> v = vertex_of(grid_.index(row, column));
        if (!v) return p;
        p.position = surface_.positions[*v];
        p.normal = surface_.normals[*v];
        if (!surface_.colours.empty()) p.colour = surface_.colours[*v];
        p.kept = kept(row, column);
        return p;
    }

    std::optional<std::size_t> vertex_of(std::size_t k) const {
        if (top_points_.empty()) return k;
        const auto found = std::lower_bound(top_points_.begin(), top_points_.end(), k);
        if (found == top_points_.end() || *found != k) return std::nullopt;
        return static_cast<std::size_t>(found - top_points_.begin());
    }

    const sampled_grid& grid_;
    const mesh_part& surface_;
    const std::vector<std::uint32_t>& top_points_;
    bool fill_missing_;
};

}  // namespace

surface_rim make_surface_rim(const sampled_grid& grid, const mesh_part& surface,
                             const std::vector<std::uint32_t>& top_points, bool fill_missing, double width,
                             double height, int sample_step) {
    surface_rim rim;
    rim.rows = grid.rows;
    rim.columns = grid.columns;
    if (grid.rows < 2 || grid.columns < 2) return rim;
    const rim_maker make(grid, surface, top_points, fill_missing);
    const int last_row = grid.rows - 1, last_column = grid.columns - 1;
    rim.north = make.side(0, 0, 0, 1, grid.columns, 0, 0);
    rim.south = make.side(last_row, 0, 0, 1, grid.columns, last_row - 1, 0);
    rim.west = make.side(0, 0, 1, 0, grid.rows, 0, 0);
    rim.east = make.side(0, last_column, 1, 0, grid.rows, 0, last_column - 1);

    // The grid's first point lies half a cell in from the tile's north-west corner, so
    // the north and west sides reach their edges; the south and east sides reach theirs
    // unless the file stops short.
    const double half_cell = grid_point_spacing / 2, step = grid_point_spacing * sample_step;
    const math::vec3& first = grid.point(0, 0);
    const double east_edge = first.x - half_cell + width, south_edge = first.z - half_cell + height;
    rim.north.reaches_edge = rim.west.reaches_edge = true;
    rim.east.reaches_edge = east_edge - grid.point(0, last_column).x < step;
    rim.south.reaches_edge = south_edge - grid.point(last_row, 0).z < step;
    return rim;
}

}  // namespace terrain
