#pragma once
#include "math/vec3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace terrain {

// A run of consecutive vertices joined in order: one line shape.
struct polyline {
    std::uint32_t first_vertex = 0;
    std::uint32_t vertex_count = 0;
};

// The geometry of one part as the writers take it: vertices in the output's units,
// and either triangles or polylines over them.
struct mesh_part {
    std::string name;             // UTF-8, as people read it
    std::vector<math::vec3> positions;
    std::vector<math::vec3> normals;    // one per position, unit length; or none
    std::vector<math::vec3> colours;    // one per position, sRGB in [0, 1]; or none
    std::vector<std::uint32_t> triangles;  // three indices each, counter-clockwise seen from outside
    std::vector<polyline> lines;
    bool surface = false;         // triangles (maybe none, where every cell is a hole), else polylines

    std::size_t triangle_count() const { return triangles.size() / 3; }
};

}  // namespace terrain
