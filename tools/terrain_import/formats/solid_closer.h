#pragma once
// Walls and a bottom that close a surface into a solid, each with vertices of their own
// so that their normals are flat.
#include "tools/terrain_import/formats/mesh_part.h"

#include <cstdint>

namespace terrain {

class solid_closer {
public:
    // Closes `mesh` down to `base` (the mesh's units); the mesh must have normals.
    solid_closer(mesh_part& mesh, float base) : mesh_(mesh), base_(base) {}

    // A vertical wall under the top edge u -> v (the surface on its left seen from
    // above), facing out: to the right of u -> v.
    void add_wall(std::uint32_t top_u, std::uint32_t top_v);
    // The same under an edge given by its ends.
    void add_wall(const math::vec3& u, const math::vec3& v);

    // The top's first `top_indices` triangle indices, over its first `top_vertices`
    // vertices, mirrored at the base and facing down.
    void add_bottom(std::size_t top_vertices, std::size_t top_indices);

private:
    std::uint32_t add_vertex(const math::vec3& position, const math::vec3& normal);

    mesh_part& mesh_;
    float base_;
};

}  // namespace terrain
