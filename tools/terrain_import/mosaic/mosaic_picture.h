#pragma once
// The picture of a mosaic: one shaded-relief map of the whole area seen from above,
// north up, each tile's border with its code, cells without an elevation hatched as in
// the single-tile picture, an elevation bar, a distance scale and a north arrow. Tiles
// are drawn as they come; the picture keeps their pixels and borders, not their points.
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/mosaic/mosaic_canvas.h"

#include <cstdio>
#include <string>
#include <vector>

namespace terrain {

class mosaic_picture {
public:
    // `title` and `subtitle` head the picture; `kind` tells the units and what missing
    // cells became.
    mosaic_picture(const map_area& area, elevation_file_kind kind, std::string title, std::string subtitle);

    // A tile as the importer made it, sampled every `sample_step` cells, over the area
    // it covers.
    void add_tile(const captured_terrain& imported, const cell_census& census, int sample_step,
                  const tile_location& where);

    expected<void> write_png(std::FILE* out) const;

private:
    struct border {
        tile_location where;
    };

    mosaic_canvas canvas_;
    elevation_file_kind kind_;
    std::string title_, subtitle_;
    std::vector<border> borders_;
    bool any_missing_ = false;
};

}  // namespace terrain
