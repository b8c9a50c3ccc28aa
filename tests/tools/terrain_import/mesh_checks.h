#pragma once
// Checks of a mesh's shape that do not depend on a file format: whether it closes, what
// it encloses, which way its triangles face.
#include "tools/terrain_import/formats/mesh_part.h"

#include <bit>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace terrain {

namespace mesh_checks {

using position_key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

inline position_key key_of(const math::vec3& p) {
    return {std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(p.z)};
}

// Edges between positions (not vertex indices, as STL has none): a closed, consistently
// oriented surface runs along every edge as often one way as the other. Where two
// pieces of it touch along an edge, that edge has four triangles rather than two.
struct edge_census {
    std::size_t edges = 0;          // undirected
    std::size_t open_edges = 0;     // run along more often one way than the other
    std::size_t crowded_edges = 0;  // run along more than once each way
};

inline edge_census count_edges(const terrain::mesh_part& mesh) {
    std::map<position_key, int> ids;
    auto id = [&](std::uint32_t v) { return ids.emplace(key_of(mesh.positions[v]), static_cast<int>(ids.size())).first->second; };
    std::map<std::pair<int, int>, int> directed;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        for (int c = 0; c < 3; ++c) {
            ++directed[{id(mesh.triangles[t + c]), id(mesh.triangles[t + (c + 1) % 3])}];
        }
    }
    edge_census census;
    for (const auto& [edge, uses] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        const int back = reverse == directed.end() ? 0 : reverse->second;
        if (edge.first > edge.second && back > 0) continue;  // counted from the other end
        ++census.edges;
        if (uses != back) ++census.open_edges;
        if (uses > 1 && back > 1) ++census.crowded_edges;
    }
    return census;
}

// The edges (by position) that only one triangle has: the border of an open surface.
inline std::vector<std::pair<math::vec3, math::vec3>> border_edges(const terrain::mesh_part& mesh) {
    std::map<std::pair<position_key, position_key>, std::pair<int, std::pair<math::vec3, math::vec3>>> uses;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        for (int c = 0; c < 3; ++c) {
            math::vec3 a = mesh.positions[mesh.triangles[t + c]], b = mesh.positions[mesh.triangles[t + (c + 1) % 3]];
            if (key_of(b) < key_of(a)) std::swap(a, b);
            auto& use = uses[{key_of(a), key_of(b)}];
            ++use.first;
            use.second = {a, b};
        }
    }
    std::vector<std::pair<math::vec3, math::vec3>> border;
    for (const auto& [edge, use] : uses) {
        if (use.first == 1) border.push_back(use.second);
    }
    return border;
}

// The volume enclosed, positive when the triangles face outward (divergence theorem).
inline double enclosed_volume(const terrain::mesh_part& mesh) {
    double volume = 0;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const math::vec3& a = mesh.positions[mesh.triangles[t]];
        const math::vec3& b = mesh.positions[mesh.triangles[t + 1]];
        const math::vec3& c = mesh.positions[mesh.triangles[t + 2]];
        volume += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                   double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                   double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
                  6.0;
    }
    return volume;
}

// The (unnormalised) normal of triangle t by the right-hand rule.
inline math::vec3 facing(const terrain::mesh_part& mesh, std::size_t t) {
    const math::vec3& a = mesh.positions[mesh.triangles[3 * t]];
    return cross(mesh.positions[mesh.triangles[3 * t + 1]] - a, mesh.positions[mesh.triangles[3 * t + 2]] - a);
}

}  // namespace mesh_checks

}  // namespace terrain
