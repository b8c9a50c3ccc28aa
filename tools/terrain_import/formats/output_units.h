#pragma once
#include "importers/terrain_import.h"
#include "math/vec3.h"

namespace terrain {

// The units positions are written in: host units, as the plug-ins place them, or
// metres for other tools, with the elevations steepened when asked.
struct output_scale {
    double horizontal = 1;  // x and z
    double vertical = 1;    // y

    // Each coordinate multiplied in double and rounded once; host units stay exact.
    math::vec3 apply(const math::vec3& p) const {
        return {static_cast<float>(p.x * horizontal), static_cast<float>(p.y * vertical),
                static_cast<float>(p.z * horizontal)};
    }
    float elevation(double host_units) const { return static_cast<float>(host_units * vertical); }
};

inline constexpr output_scale host_units{};

// Metres: a host unit is 10 m in mem grids and 1 m in lem grids.
output_scale metres(elevation_file_kind kind, double vertical_exaggeration);

}  // namespace terrain
