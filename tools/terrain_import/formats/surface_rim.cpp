#include "tools/terrain_import/formats/surface_rim.h"

#include "importers/terrain_line_builder.h"

namespace terrain {
namespace {

class rim_maker {
public:
    rim_maker(const sampled_grid& grid, const mesh_part& surface, bool fill_missing)
        : grid_(grid), surface_(surface), fill_missing_(fill_missing) {}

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
        const std::size_t k = grid_.index(row, column);
        rim_point p;
        p.position = surface_.positions[k];
        p.normal = surface_.normals[k];
        if (!surface_.colours.empty()) p.colour = surface_.colours[k];
        p.kept = kept(row, column);
        return p;
    }

    const sampled_grid& grid_;
    const mesh_part& surface_;
    bool fill_missing_;
};

}  // namespace

surface_rim make_surface_rim(const sampled_grid& grid, const mesh_part& surface, bool fill_missing, double width,
                             double height, int sample_step) {
    surface_rim rim;
    rim.rows = grid.rows;
    rim.columns = grid.columns;
    if (grid.rows < 2 || grid.columns < 2) return rim;
    const rim_maker make(grid, surface, fill_missing);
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
