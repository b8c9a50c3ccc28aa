// The simplified surface checked point by point against its grid, with arithmetic of
// the test's own: the vertical distance of every grid point from the triangle over it
// (barycentric, in doubles), the area the triangles cover against the kept cells, the
// empty circle of every triangle; and the solid closed around the simplified top.
#include "tests/tools/terrain_import/mesh_checks.h"
#include "tools/terrain_import/formats/greedy_triangulation.h"
#include "tools/terrain_import/formats/surface_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <set>

namespace terrain {

namespace {

struct test_grid {
    int columns = 0, rows = 0;
    std::vector<float> z;
    std::vector<std::uint8_t> kept;  // cells

    elevation_grid_view view() const { return {columns, rows, z, kept}; }
    bool kept_cell(int i, int j) const {
        return i >= 0 && j >= 0 && i < rows - 1 && j < columns - 1 && kept[static_cast<std::size_t>(i) * (columns - 1) + j];
    }
};

// Elevations from height(row, column); cells kept unless dropped(row, column) says so.
test_grid make_grid(int rows, int columns, const std::function<double(int, int)>& height,
                    const std::function<bool(int, int)>& dropped = [](int, int) { return false; }) {
    test_grid g;
    g.rows = rows;
    g.columns = columns;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) g.z.push_back(static_cast<float>(height(i, j)));
    }
    for (int i = 0; i + 1 < rows; ++i) {
        for (int j = 0; j + 1 < columns; ++j) g.kept.push_back(dropped(i, j) ? 0 : 1);
    }
    return g;
}

struct point2 {
    double x, y;
};

// What the triangles do to the grid, measured without the simplifier's help.
struct grid_check {
    double worst_error = 0;          // over grid points that a kept cell touches
    std::size_t uncovered = 0;       // such points under no triangle
    double covered_area = 0;         // the triangles' area
    std::size_t dropped_cells_covered = 0;  // centres of cells not kept that a triangle covers
    std::size_t kept_cells_uncovered = 0;   // centres of kept cells no triangle covers
    std::size_t clockwise = 0;
};

// Barycentric coordinates of p in (a, b, c), or none when p lies outside.
bool barycentric(point2 a, point2 b, point2 c, point2 p, double l[3]) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    l[0] = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
    l[1] = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
    l[2] = 1 - l[0] - l[1];
    constexpr double slack = 1e-12;
    return l[0] >= -slack && l[1] >= -slack && l[2] >= -slack;
}

grid_check check(const test_grid& g, const std::vector<std::uint32_t>& triangles) {
    grid_check out;
    auto at = [&](std::uint32_t k) { return point2{double(k % g.columns), double(k / g.columns)}; };
    // Each grid point's best (smallest) error over the triangles covering it; a point on
    // a shared edge lies in two, with the same height on both sides.
    std::vector<double> error(g.z.size(), -1);
    std::vector<std::uint8_t> cell_covered(g.kept.size(), 0);
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
        const point2 a = at(triangles[t]), b = at(triangles[t + 1]), c = at(triangles[t + 2]);
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        out.clockwise += area <= 0;
        out.covered_area += std::fabs(area) / 2;
        const int x0 = int(std::min({a.x, b.x, c.x})), x1 = int(std::max({a.x, b.x, c.x}));
        const int y0 = int(std::min({a.y, b.y, c.y})), y1 = int(std::max({a.y, b.y, c.y}));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                double l[3];
                if (barycentric(a, b, c, {double(x), double(y)}, l)) {
                    const double h = l[0] * g.z[triangles[t]] + l[1] * g.z[triangles[t + 1]] + l[2] * g.z[triangles[t + 2]];
                    const double e = std::fabs(g.z[static_cast<std::size_t>(y) * g.columns + x] - h);
                    double& best = error[static_cast<std::size_t>(y) * g.columns + x];
                    best = best < 0 ? e : std::min(best, e);
                }
                if (y < y1 && x < x1 && barycentric(a, b, c, {x + 0.5, y + 0.5}, l)) {
                    cell_covered[static_cast<std::size_t>(y) * (g.columns - 1) + x] = 1;
                }
            }
        }
    }
    for (int i = 0; i < g.rows; ++i) {
        for (int j = 0; j < g.columns; ++j) {
            const bool touched = g.kept_cell(i, j) || g.kept_cell(i - 1, j) || g.kept_cell(i, j - 1) || g.kept_cell(i - 1, j - 1);
            if (!touched) continue;
            const double e = error[static_cast<std::size_t>(i) * g.columns + j];
            if (e < 0) ++out.uncovered;
            out.worst_error = std::max(out.worst_error, e);
        }
    }
    for (std::size_t k = 0; k < g.kept.size(); ++k) {
        out.dropped_cells_covered += !g.kept[k] && cell_covered[k];
        out.kept_cells_uncovered += g.kept[k] && !cell_covered[k];
    }
    return out;
}

double kept_area(const test_grid& g) { return static_cast<double>(std::count(g.kept.begin(), g.kept.end(), 1)); }

// Deterministic noise in [0, 1) from the engine's raw bits.
std::function<double(int, int)> noise(double amplitude, std::uint32_t seed) {
    auto values = std::make_shared<std::vector<double>>();
    std::mt19937 engine(seed);
    for (int k = 0; k < 200 * 200; ++k) values->push_back(amplitude * double(engine() >> 8) / 16777216.0);
    return [values](int i, int j) { return (*values)[static_cast<std::size_t>(i) * 200 + j]; };
}

struct terrain_case {
    const char* name;
    int rows, columns;
    std::function<double(int, int)> height;
    std::function<bool(int, int)> dropped;
    friend void PrintTo(const terrain_case& c, std::ostream* out) { *out << c.name; }
};

double cone(int i, int j) { return std::max(0.0, 80 - 3 * std::hypot(i - 20.3, j - 31.7)); }

const terrain_case terrain_cases[] = {
    {"plane", 40, 60, [](int i, int j) { return 120.5 + 0.25 * i - 0.75 * j; }, nullptr},
    {"cone", 40, 60, cone, nullptr},
    {"cliffs", 40, 60, [](int i, int j) { return 30.0 * (j / 7) + (i > 25 ? 55 : 0); }, nullptr},
    {"noise", 40, 60, noise(20, 7), nullptr},
    {"round_holes", 50, 70, cone,
     [](int i, int j) { return std::hypot(i - 12, j - 15) < 5 || std::hypot(i - 35, j - 50) < 8; }},
    {"holes_at_the_border", 30, 40, noise(3, 9), [](int i, int j) { return i < 3 || (j > 33 && i > 20); }},
    {"checkerboard_of_single_cells", 20, 24, cone, [](int i, int j) { return (i % 4 == 1) && (j % 3 == 1); }},
    {"cells_meeting_at_corners", 20, 24, noise(5, 3), [](int i, int j) { return (i + j) % 2 == 0 && i > 8; }},
    {"coastline_half_missing", 60, 60, cone, [](int i, int j) { return j > 30 + 10 * std::sin(i * 0.3); }},
    {"everything_missing", 10, 10, cone, [](int, int) { return true; }},
};

class greedy_triangulation_bound : public testing::TestWithParam<terrain_case> {};

// Whatever the terrain and the bound, every grid point of a kept cell lies within the
// bound of the triangle over it, and the triangles cover the kept cells, no more.
TEST_P(greedy_triangulation_bound, every_kept_grid_point_within_the_bound_and_the_kept_cells_covered_exactly) {
    const terrain_case& c = GetParam();
    const test_grid g = c.dropped ? make_grid(c.rows, c.columns, c.height, c.dropped) : make_grid(c.rows, c.columns, c.height);
    for (const bool pin_border : {false, true}) {
        for (const double bound : {0.0, 0.1, 1.0, 5.0}) {
            SCOPED_TRACE(testing::Message() << "bound " << bound << (pin_border ? ", border pinned" : ""));
            const std::vector<std::uint32_t> border = pin_border ? outer_border_points(g.columns, g.rows)
                                                                 : std::vector<std::uint32_t>{};
            const greedy_surface s = greedy_triangulation(g.view(), border, {bound});
            const grid_check found = check(g, s.triangles);
            EXPECT_LE(found.worst_error, bound + 1e-9);
            EXPECT_NEAR(s.largest_error, found.worst_error, 1e-9);
            EXPECT_EQ(found.uncovered, 0u);
            EXPECT_EQ(found.clockwise, 0u);
            EXPECT_DOUBLE_EQ(found.covered_area, kept_area(g));
            EXPECT_EQ(found.dropped_cells_covered, 0u);
            EXPECT_EQ(found.kept_cells_uncovered, 0u);
            if (pin_border) {
                const std::set<std::uint32_t> vertices(s.triangles.begin(), s.triangles.end());
                for (const std::uint32_t k : border) {
                    const int i = int(k) / g.columns, j = int(k) % g.columns;
                    const bool touched = g.kept_cell(i, j) || g.kept_cell(i - 1, j) || g.kept_cell(i, j - 1) ||
                                         g.kept_cell(i - 1, j - 1);
                    EXPECT_EQ(vertices.count(k), touched ? 1u : 0u) << "border point " << i << ", " << j;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(terrains, greedy_triangulation_bound, testing::ValuesIn(terrain_cases),
                         [](const testing::TestParamInfo<terrain_case>& info) { return std::string(info.param.name); });

TEST(greedy_triangulation, a_plane_becomes_two_triangles_and_a_pinned_border_its_fan) {
    const test_grid g = make_grid(40, 60, terrain_cases[0].height);
    EXPECT_EQ(greedy_triangulation(g.view(), {}, {0.01}).triangles.size(), 6u);
    // A convex polygon of n points on its outline, and nothing inside: n - 2 triangles.
    const std::vector<std::uint32_t> border = outer_border_points(g.columns, g.rows);
    EXPECT_EQ(border.size(), 2u * (40 + 60) - 4);
    EXPECT_EQ(std::set<std::uint32_t>(border.begin(), border.end()).size(), border.size());
    EXPECT_EQ(greedy_triangulation(g.view(), border, {0.01}).triangles.size(), 3 * (border.size() - 2));
}

// The triangulation stays Delaunay: no vertex lies inside a triangle's circumcircle
// (integer coordinates, exact in doubles at these sizes).
TEST(greedy_triangulation, no_vertex_lies_inside_a_triangles_circumcircle) {
    const test_grid g = make_grid(30, 45, noise(10, 11), [](int i, int j) { return std::hypot(i - 15, j - 20) < 4; });
    const greedy_surface s = greedy_triangulation(g.view(), outer_border_points(g.columns, g.rows), {0.5});
    const std::set<std::uint32_t> vertices(s.triangles.begin(), s.triangles.end());
    std::size_t inside = 0;
    for (std::size_t t = 0; t < s.triangles.size(); t += 3) {
        const double ax = s.triangles[t] % g.columns, ay = s.triangles[t] / g.columns;
        const double bx = s.triangles[t + 1] % g.columns, by = s.triangles[t + 1] / g.columns;
        const double cx = s.triangles[t + 2] % g.columns, cy = s.triangles[t + 2] / g.columns;
        for (const std::uint32_t v : vertices) {
            const double dx = v % g.columns, dy = v / g.columns;
            const double adx = ax - dx, ady = ay - dy, bdx = bx - dx, bdy = by - dy, cdx = cx - dx, cdy = cy - dy;
            const double det = (adx * adx + ady * ady) * (bdx * cdy - cdx * bdy) -
                               (bdx * bdx + bdy * bdy) * (adx * cdy - cdx * ady) +
                               (cdx * cdx + cdy * cdy) * (adx * bdy - bdx * ady);
            inside += det > 0;
        }
    }
    EXPECT_EQ(inside, 0u);
    EXPECT_GT(s.triangles.size(), 30u);
}

TEST(greedy_triangulation, stops_at_the_triangle_count_with_the_worst_points_in) {
    const test_grid g = make_grid(40, 60, noise(20, 5));
    const greedy_surface bounded = greedy_triangulation(g.view(), {}, {0.0, 200});
    EXPECT_LE(bounded.triangles.size(), 3u * 200);
    EXPECT_GE(bounded.triangles.size(), 3u * 199);
    const grid_check found = check(g, bounded.triangles);
    EXPECT_NEAR(bounded.largest_error, found.worst_error, 1e-9);
    EXPECT_DOUBLE_EQ(found.covered_area, kept_area(g));
    // More triangles, a smaller error.
    EXPECT_LT(greedy_triangulation(g.view(), {}, {0.0, 800}).largest_error, bounded.largest_error);
}

TEST(greedy_triangulation, grids_without_cells_give_no_triangles) {
    for (const auto& [rows, columns] : {std::pair{1, 5}, {5, 1}, {1, 1}, {0, 0}}) {
        const test_grid g = make_grid(rows, columns, cone);
        EXPECT_TRUE(greedy_triangulation(g.view(), outer_border_points(columns, rows), {1.0}).triangles.empty());
    }
}

// The simplified solid: closed, facing out, and holding the volume of its own top over
// the base (the top's triangles times their mean height above the base).
TEST(simplified_surface, closes_into_a_solid_around_its_holes) {
    sampled_grid grid;
    grid.rows = 30;
    grid.columns = 40;
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            grid.points.emplace_back(5.0f * j, static_cast<float>(cone(i, j) + 10), 5.0f * i);
            grid.marks.push_back(std::hypot(i - 10, j - 25) < 4 || (i > 24 && j < 5) ? cell_census::missing : cell_census::given);
        }
    }
    for (const bool pinned : {true, false}) {
        surface_options options;
        options.solid_base = -5.0;
        options.simplification.emplace();
        options.simplification->max_error = 0.5;
        if (!pinned) options.simplification->pinned = std::vector<std::uint32_t>{};
        surface_census census;
        const mesh_part solid = build_surface(grid, host_units, options, &census);
        const mesh_checks::edge_census edges = mesh_checks::count_edges(solid);
        EXPECT_EQ(edges.open_edges, 0u) << pinned;
        EXPECT_EQ(edges.crowded_edges, 0u) << pinned;
        EXPECT_LT(census.triangles, 2 * census.cells - census.dropped_triangles);
        EXPECT_LE(census.largest_error, 0.5);

        options.solid_base.reset();
        const mesh_part top = build_surface(grid, host_units, options);
        ASSERT_EQ(top.triangle_count(), census.triangles);
        double prism = 0;
        for (std::size_t t = 0; t < top.triangle_count(); ++t) {
            const math::vec3 a = top.positions[top.triangles[3 * t]], b = top.positions[top.triangles[3 * t + 1]],
                             c = top.positions[top.triangles[3 * t + 2]];
            EXPECT_GT(mesh_checks::facing(top, t).y, 0) << t;
            const double area = std::fabs(double(b.x - a.x) * (c.z - a.z) - double(b.z - a.z) * (c.x - a.x)) / 2;
            prism += area * ((a.y + b.y + c.y) / 3.0 + 5.0);
        }
        EXPECT_NEAR(mesh_checks::enclosed_volume(solid), prism, prism * 1e-6) << pinned;
    }
}

}  // namespace

}  // namespace terrain
