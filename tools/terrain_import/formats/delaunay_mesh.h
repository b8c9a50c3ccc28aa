#pragma once
// A triangulation of points with integer coordinates that stays Delaunay as points are
// added one at a time (Lawson's flips). The predicates are exact integer arithmetic, so
// points on an edge and points on one circle are told apart without tolerance.
#include <cstdint>
#include <vector>

namespace terrain {

struct lattice_point {
    std::int32_t x = 0, y = 0;
    friend bool operator==(const lattice_point&, const lattice_point&) = default;
};

// Twice the signed area of (a, b, c): positive when they turn counter-clockwise.
std::int64_t orientation(lattice_point a, lattice_point b, lattice_point c);

class delaunay_mesh {
public:
    static constexpr std::int32_t no_edge = -1;

    // The rectangle from (0, 0) to (width - 1, height - 1) as two triangles; width and
    // height at least 2 and at most 2^24.
    delaunay_mesh(int width, int height);

    std::uint32_t triangle_count() const { return static_cast<std::uint32_t>(corners_.size() / 3); }
    // Corner k (0, 1, 2) of triangle t, counter-clockwise.
    lattice_point corner(std::uint32_t t, int k) const { return points_[corners_[3 * t + k]]; }

    // The triangle holding p (inside or on its edges), walking from triangle `from`;
    // no_edge when p lies outside the rectangle.
    std::int32_t locate(lattice_point p, std::uint32_t from) const;

    // Adds p, which triangle t holds, and flips edges until the mesh is Delaunay again.
    // Appends every triangle made or changed to `changed` (maybe twice). Returns how many
    // triangles the mesh gained: 2 inside, 1 on the rectangle's border, 0 when p is
    // already a vertex.
    int insert(lattice_point p, std::uint32_t t, std::vector<std::uint32_t>& changed);

private:
    static std::uint32_t next(std::uint32_t e) { return e % 3 == 2 ? e - 2 : e + 1; }
    static std::uint32_t previous(std::uint32_t e) { return e % 3 == 0 ? e + 2 : e - 1; }

    std::uint32_t add_vertex(lattice_point p);
    std::uint32_t add_triangle();
    void set_triangle(std::uint32_t t, std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void link(std::uint32_t e, std::int32_t twin);
    void split_inside(std::uint32_t t, std::uint32_t p, std::vector<std::uint32_t>& changed);
    int split_edge(std::uint32_t e, std::uint32_t p, std::vector<std::uint32_t>& changed);
    void legalise(std::uint32_t e, std::vector<std::uint32_t>& changed);

    std::vector<lattice_point> points_;
    std::vector<std::uint32_t> corners_;  // 3 vertices per triangle; half-edge e runs from corner e to next(e)
    std::vector<std::int32_t> twins_;     // the half-edge running the other way, or no_edge
    std::vector<std::uint32_t> pending_;  // half-edges to legalise
};

}  // namespace terrain
