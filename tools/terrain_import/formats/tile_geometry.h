#pragma once
// A tile's geometry as the mesh formats take it.
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/formats/geometry_options.h"
#include "tools/terrain_import/import/imported_tile.h"
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/terrain_import/formats/output_units.h"
#include "tools/terrain_import/formats/surface_builder.h"
#include "tools/terrain_import/formats/surface_rim.h"

#include <vector>

namespace terrain {

// Host units, or metres with the elevations steepened.
output_scale scale_of(const imported_tile& tile, const geometry_options& options);

// What every part of a file written with these options has, and how its positions read.
mesh_layout layout_of(const geometry_options& options);

// The tile's parts as meshes: each part's line shapes, or the surface of its grid (a
// problem when the solid's base does not lie below the surface). The surface's census
// says how many triangles the missing cells cost.
expected<std::vector<mesh_part>> tile_meshes(const imported_tile& tile, const geometry_options& options,
                                             surface_census* census = nullptr);

// The tile's surface as a mosaic joins it to its neighbours at `where`: a solid's walls
// only around holes inside the grid, since the mosaic walls in its own border; and the
// rim it joins along. A problem as tile_meshes() says.
expected<mesh_part> mosaic_tile_surface(const imported_tile& tile, const tile_location& where,
                                        const geometry_options& options, surface_rim& rim);

// The surface census alone, as --info reports it.
surface_census count_surface(const imported_tile& tile, bool fill_missing);

}  // namespace terrain
