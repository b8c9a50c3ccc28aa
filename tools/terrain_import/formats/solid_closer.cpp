/*
 * Each wall is a quad of two triangles over four new vertices: the two top-edge ends and their
 * copies at base height. The bottom copies every top vertex down to the base and reverses each
 * triangle's winding.
 */
#include "tools/terrain_import/formats/solid_closer.h"

#include <cmath>

namespace terrain {

void solid_closer::add_wall(std::uint32_t top_u, std::uint32_t top_v) {
    add_wall(math::vec3(mesh_.positions[top_u]), math::vec3(mesh_.positions[top_v]));  // copies: the vector grows
}

void solid_closer::add_wall(const math::vec3& u, const math::vec3& v) {
    // The normal is the horizontal direction (-dz, 0, dx), scaled to unit length by the edge's
    // length in x and z.
    const float dx = v.x - u.x, dz = v.z - u.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    const math::vec3 out(-dz / length + 0.0f, 0.0f, dx / length + 0.0f);  // + 0: no negative zeros
    const std::uint32_t tu = add_vertex(u, out), tv = add_vertex(v, out);
    const std::uint32_t bu = add_vertex(math::vec3(u.x, base_, u.z), out);
    const std::uint32_t bv = add_vertex(math::vec3(v.x, base_, v.z), out);
    // Two triangles cover the quad. They share the diagonal from top v to bottom u.
    mesh_.triangles.insert(mesh_.triangles.end(), {tv, tu, bu, tv, bu, bv});
}

// Bottom vertex k is first + k. Each top triangle (a, b, c) becomes (first + a, first + c, first +
// b), so it faces the other way. For example, (0, 1, 2) becomes (first, first + 2, first + 1).
void solid_closer::add_bottom(std::size_t top_vertices, std::size_t top_indices) {
    const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
    const math::vec3 down(0.0f, -1.0f, 0.0f);
    for (std::size_t k = 0; k < top_vertices; ++k) {
        const math::vec3 p = mesh_.positions[k];
        add_vertex(math::vec3(p.x, base_, p.z), down);
    }
    const std::size_t at = mesh_.triangles.size();
    mesh_.triangles.resize(at + top_indices);
    // The pointer is taken after the resize so it stays valid. Top indices are read from the front
    // while the copies are written after position at.
    std::uint32_t* t = mesh_.triangles.data();
    for (std::size_t k = 0; k < top_indices; k += 3) {
        t[at + k] = first + t[k];
        t[at + k + 1] = first + t[k + 2];
        t[at + k + 2] = first + t[k + 1];
    }
}

// Positions and normals grow together, so the returned index is valid for both.
std::uint32_t solid_closer::add_vertex(const math::vec3& position, const math::vec3& normal) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

}  // namespace terrain
