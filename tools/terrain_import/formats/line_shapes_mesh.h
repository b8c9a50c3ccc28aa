#pragma once
#include "tools/terrain_import/import/captured_terrain.h"
#include "tools/terrain_import/import/cell_census.h"
#include "tools/terrain_import/formats/mesh_part.h"
#include "tools/terrain_import/formats/output_units.h"

namespace terrain {

// One part's line shapes as polylines over its points, in the order the importer
// created them (without the part's name, which the caller converts). With a census, each point gets the tint the picture draws its line in
// (its elevation, or the colour of missing cells): point p of the part's line l lies on
// grid row l * sample_step, column p * sample_step.
struct line_colouring {
    const cell_census* census = nullptr;
    int sample_step = 1;
};

mesh_part line_shapes_mesh(const captured_terrain& terrain, const captured_part& part, const output_scale& scale,
                           const line_colouring& colouring = {});

}  // namespace terrain
