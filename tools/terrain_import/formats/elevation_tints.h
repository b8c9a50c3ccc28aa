#pragma once
#include "math/vec3.h"
#include "tools/terrain_import/formats/relief_palette.h"
#include "tools/terrain_import/formats/sampled_grid.h"

namespace terrain {

// The elevations the picture's tints span, in host units: from the lowest to the
// highest elevation the file gave (every imported one when it gave none).
struct tint_range {
    double low = 0, high = 1;

    // Where an elevation lies in the range: 0 at the lowest, 1 at the highest.
    double share(double elevation) const { return (elevation - low) / (high - low); }
};

tint_range given_elevation_range(const math::vec3* points, const cell_census::cell* marks, std::size_t count);
inline tint_range given_elevation_range(const sampled_grid& grid) {
    return given_elevation_range(grid.points.data(), grid.marks.data(), grid.points.size());
}

inline math::vec3 colour_of(const rgb& c) {
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}

}  // namespace terrain
