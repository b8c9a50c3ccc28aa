#include "tools/terrain_import/formats/delaunay_mesh.h"

namespace terrain {
namespace {

// Whether d lies strictly inside the circle through a, b, c (counter-clockwise). The
// products reach 4 times the coordinates' bits plus a few: 128-bit integers keep them.
bool inside_circle(lattice_point a, lattice_point b, lattice_point c, lattice_point d) {
    using wide = __int128;
    const std::int64_t adx = a.x - d.x, ady = a.y - d.y, bdx = b.x - d.x, bdy = b.y - d.y, cdx = c.x - d.x,
                       cdy = c.y - d.y;
    const wide ad = adx * adx + ady * ady, bd = bdx * bdx + bdy * bdy, cd = cdx * cdx + cdy * cdy;
    const wide det = adx * (bdy * cd - bd * cdy) - ady * (bdx * cd - bd * cdx) + ad * (wide(bdx) * cdy - wide(bdy) * cdx);
    return det > 0;
}

}  // namespace

std::int64_t orientation(lattice_point a, lattice_point b, lattice_point c) {
    return std::int64_t(b.x - a.x) * (c.y - a.y) - std::int64_t(b.y - a.y) * (c.x - a.x);
}

delaunay_mesh::delaunay_mesh(int width, int height) {
    const std::uint32_t a = add_vertex({0, 0}), b = add_vertex({width - 1, 0});
    const std::uint32_t c = add_vertex({width - 1, height - 1}), d = add_vertex({0, height - 1});
    const std::uint32_t t = add_triangle(), u = add_triangle();
    set_triangle(t, a, b, c);
    set_triangle(u, a, c, d);
    link(3 * t + 2, static_cast<std::int32_t>(3 * u));  // c -> a against a -> c
}

std::int32_t delaunay_mesh::locate(lattice_point p, std::uint32_t from) const {
    std::uint32_t t = from;
    // A walk toward p through a Delaunay triangulation never comes back to a triangle;
    // the bound only guards against misuse.
    for (std::size_t steps = 0; steps <= corners_.size(); ++steps) {
        bool moved = false;
        for (std::uint32_t e = 3 * t; e < 3 * t + 3; ++e) {
            if (orientation(points_[corners_[e]], points_[corners_[next(e)]], p) < 0) {
                if (twins_[e] == no_edge) return no_edge;
                t = static_cast<std::uint32_t>(twins_[e]) / 3;
                moved = true;
                break;
            }
        }
        if (!moved) return static_cast<std::int32_t>(t);
    }
    return no_edge;
}

int delaunay_mesh::insert(lattice_point p, std::uint32_t t, std::vector<std::uint32_t>& changed) {
    for (std::uint32_t e = 3 * t; e < 3 * t + 3; ++e) {
        if (points_[corners_[e]] == p) return 0;
    }
    for (std::uint32_t e = 3 * t; e < 3 * t + 3; ++e) {
        if (orientation(points_[corners_[e]], points_[corners_[next(e)]], p) == 0) {
            return split_edge(e, add_vertex(p), changed);
        }
    }
    split_inside(t, add_vertex(p), changed);
    return 2;
}

std::uint32_t delaunay_mesh::add_vertex(lattice_point p) {
    points_.push_back(p);
    return static_cast<std::uint32_t>(points_.size() - 1);
}

std::uint32_t delaunay_mesh::add_triangle() {
    corners_.insert(corners_.end(), 3, 0);
    twins_.insert(twins_.end(), 3, no_edge);
    return triangle_count() - 1;
}

void delaunay_mesh::set_triangle(std::uint32_t t, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    corners_[3 * t] = a;
    corners_[3 * t + 1] = b;
    corners_[3 * t + 2] = c;
}

void delaunay_mesh::link(std::uint32_t e, std::int32_t twin) {
    twins_[e] = twin;
    if (twin != no_edge) twins_[static_cast<std::uint32_t>(twin)] = static_cast<std::int32_t>(e);
}

// (a, b, c) becomes (a, b, p), (b, c, p) and (c, a, p).
void delaunay_mesh::split_inside(std::uint32_t t, std::uint32_t p, std::vector<std::uint32_t>& changed) {
    const std::uint32_t a = corners_[3 * t], b = corners_[3 * t + 1], c = corners_[3 * t + 2];
    const std::int32_t ab = twins_[3 * t], bc = twins_[3 * t + 1], ca = twins_[3 * t + 2];
    const std::uint32_t t1 = add_triangle(), t2 = add_triangle();
    set_triangle(t, a, b, p);
    set_triangle(t1, b, c, p);
    set_triangle(t2, c, a, p);
    link(3 * t, ab);
    link(3 * t1, bc);
    link(3 * t2, ca);
    link(3 * t + 1, static_cast<std::int32_t>(3 * t1 + 2));
    link(3 * t + 2, static_cast<std::int32_t>(3 * t2 + 1));
    link(3 * t1 + 1, static_cast<std::int32_t>(3 * t2 + 2));
    changed.insert(changed.end(), {t, t1, t2});
    legalise(3 * t, changed);
    legalise(3 * t1, changed);
    legalise(3 * t2, changed);
}

// p on the half-edge e = a -> b of (a, b, c): (a, p, c) and (p, b, c); and across it,
// where the twin b -> a lies in (b, a, d): (b, p, d) and (p, a, d).
int delaunay_mesh::split_edge(std::uint32_t e, std::uint32_t p, std::vector<std::uint32_t>& changed) {
    const std::uint32_t t = e / 3;
    const std::uint32_t a = corners_[e], b = corners_[next(e)], c = corners_[previous(e)];
    const std::int32_t bc = twins_[next(e)], ca = twins_[previous(e)], f = twins_[e];
    const std::uint32_t t1 = add_triangle();
    set_triangle(t, a, p, c);
    set_triangle(t1, p, b, c);
    link(3 * t + 2, ca);
    link(3 * t1 + 1, bc);
    link(3 * t + 1, static_cast<std::int32_t>(3 * t1 + 2));
    changed.insert(changed.end(), {t, t1});
    if (f == no_edge) {
        link(3 * t, no_edge);
        link(3 * t1, no_edge);
        legalise(3 * t + 2, changed);
        legalise(3 * t1 + 1, changed);
        return 1;
    }
    const auto g = static_cast<std::uint32_t>(f);
    const std::uint32_t u = g / 3, d = corners_[previous(g)];
    const std::int32_t ad = twins_[next(g)], db = twins_[previous(g)];
    const std::uint32_t u1 = add_triangle();
    set_triangle(u, b, p, d);
    set_triangle(u1, p, a, d);
    link(3 * u + 2, db);
    link(3 * u1 + 1, ad);
    link(3 * u + 1, static_cast<std::int32_t>(3 * u1 + 2));
    link(3 * t, static_cast<std::int32_t>(3 * u1));
    link(3 * t1, static_cast<std::int32_t>(3 * u));
    changed.insert(changed.end(), {u, u1});
    legalise(3 * t + 2, changed);
    legalise(3 * t1 + 1, changed);
    legalise(3 * u + 2, changed);
    legalise(3 * u1 + 1, changed);
    return 2;
}

// The half-edge e = a -> b lies in (a, b, c), c the newest point; its twin b -> a in
// (b, a, d). When d lies inside the circle through a, b, c the diagonal becomes c - d:
// (a, d, c) and (b, c, d), and the edges across from c, a -> d and d -> b, are checked in
// turn.
void delaunay_mesh::legalise(std::uint32_t e, std::vector<std::uint32_t>& changed) {
    pending_.assign(1, e);
    while (!pending_.empty()) {
        e = pending_.back();
        pending_.pop_back();
        const std::int32_t f = twins_[e];
        if (f == no_edge) continue;
        const auto g = static_cast<std::uint32_t>(f);
        const std::uint32_t a = corners_[e], b = corners_[next(e)], c = corners_[previous(e)], d = corners_[previous(g)];
        if (!inside_circle(points_[a], points_[b], points_[c], points_[d])) continue;
        const std::int32_t ad = twins_[next(g)], bc = twins_[next(e)];
        corners_[next(e)] = d;
        corners_[next(g)] = c;
        link(e, ad);
        link(next(e), static_cast<std::int32_t>(next(g)));
        link(g, bc);
        changed.push_back(e / 3);
        changed.push_back(g / 3);
        pending_.push_back(e);
        pending_.push_back(previous(g));
    }
}

}  // namespace terrain
