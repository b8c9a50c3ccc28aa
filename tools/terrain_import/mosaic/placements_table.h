#pragma once
// Where each tile of a mosaic went, for a host user who imports the tiles one by one:
// move each by its offset and the tiles lie together as in the mosaic.
#include "tools/terrain_import/mosaic/mosaic_layout.h"

#include <string>
#include <vector>

namespace terrain {

struct tile_placement {
    std::string file;  // as given
    std::string code;  // mesh or sheet code; empty when a companion's corners placed it off the sheet grid
    tile_offset offset;
};

// CSV: "file,code,x_offset,z_offset", then one row per tile; offsets in host units.
std::string placements_csv(const std::vector<tile_placement>& placements);

}  // namespace terrain
