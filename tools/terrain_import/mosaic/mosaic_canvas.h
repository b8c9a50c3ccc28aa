#pragma once
// The map of a mosaic, seen from above with north up, drawn tile by tile into pixels of
// a fixed size: each tile leaves only its pixels behind, so memory does not grow with
// the number of tiles. Colours are given at the end, once the elevation range of the
// whole area is known.
#include "tools/terrain_import/import/cell_census.h"
#include "tools/terrain_import/import/captured_terrain.h"
#include "tools/terrain_import/import/tile_location.h"
#include "tools/terrain_import/pictures/cairo_checks.h"

#include <cstdint>
#include <vector>

namespace terrain {

// An area on a map of host units, x growing east, `north` above `south`.
struct map_area {
    double west = 0, east = 0, south = 0, north = 0;
};

class mosaic_canvas {
public:
    // The area fitted into at most `most_width` x `most_height` pixels. `metres_per_unit`
    // turns host units into metres for the elevations and the shading.
    mosaic_canvas(const map_area& area, int most_width, int most_height, double metres_per_unit);

    int width() const { return width_; }
    int height() const { return height_; }
    double pixels_per_unit() const { return scale_; }
    // Where a point of the map lands in the picture, in pixels from its top-left corner.
    double pixel_x(double east) const { return (east - area_.west) * scale_; }
    double pixel_y(double north) const { return (area_.north - north) * scale_; }

    // A tile as the importer made it (centred on the origin, sampled every `sample_step`
    // cells) over the area it covers. `census` tells its missing cells.
    void add_tile(const captured_terrain& imported, const cell_census& census, int sample_step,
                  const tile_location& where);

    // The lowest and highest elevation, in metres, of cells the files gave; false when
    // no tile gave any.
    bool elevation_range(double& low, double& high) const;

    // The picture: tinted by elevation between `low` and `high`, shaded by a light from
    // the north-west (slopes steepened more where the relief is low for the area's size,
    // as in the single-tile map), missing cells hatched, background where no tile lies.
    // Throws std::bad_alloc when memory is short.
    owned_surface make_surface(double low, double high) const;

private:
    enum class pixel_kind : std::uint8_t { empty, given, missing };

    map_area area_;
    double metres_per_unit_;
    double scale_ = 1;  // pixels per host unit
    int width_ = 1, height_ = 1;
    std::vector<float> elevation_;  // metres
    // The ground's rise eastward and northward, metres per metre: the light is worked out
    // from them at the end, with one steepening for the whole area.
    std::vector<float> rise_east_, rise_north_;
    std::vector<pixel_kind> kind_;
};

}  // namespace terrain
