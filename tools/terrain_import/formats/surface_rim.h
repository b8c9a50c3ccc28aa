#pragma once
// The rim of a tile's surface: the grid points along its four sides as the surface has
// them. A mosaic keeps the rims, a few hundred points a tile, to join each tile to its
// neighbours once both have come (see mosaic_joins.h).
#include "tools/terrain_import/formats/mesh_part.h"
#include "tools/terrain_import/formats/sampled_grid.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace terrain {

struct rim_point {
    math::vec3 position{};  // as in the surface: its units, before any offset
    math::vec3 normal{};
    math::vec3 colour{};    // black when the surface has no colours
    bool kept = false;    // given by the file, or filled with --fill-missing
};

struct rim_side {
    // The north and south sides run west to east, the west and east sides north to south.
    std::vector<rim_point> points;
    // Between points k and k + 1: whether the surface keeps its cell along that stretch.
    std::vector<std::uint8_t> cell_kept;
    // Whether the side lies less than one sampled step in from the tile's edge, so that a
    // neighbour can join on there. A file cut short ends further in: its side stays open.
    bool reaches_edge = false;
};

struct surface_rim {
    int rows = 0, columns = 0;  // the sampled grid's; the sides are empty when either is below 2
    rim_side north, east, south, west;
    std::optional<float> solid_base;  // a solid's base, in the surface's units
};

// `surface` is build_surface()'s mesh of `grid`, with colours or without; `top_points`
// its census's map from vertices to grid points (empty: vertex k is grid point k). A
// point that no vertex stands on is not kept. `width` and `height` are the tile's area in host units, whose
// north-west corner lies half a cell out from the grid's first point, as the importers
// place it; `sample_step` the grid's step in cells.
surface_rim make_surface_rim(const sampled_grid& grid, const mesh_part& surface,
                             const std::vector<std::uint32_t>& top_points, bool fill_missing, double width,
                             double height, int sample_step);

}  // namespace terrain
