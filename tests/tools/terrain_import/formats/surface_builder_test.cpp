// The surface of a sampled grid: which cells become triangles, which way they face, the
// normals, the holes, the closed solid and the tints, on small grids worked out by hand.
#include "tests/tools/terrain_import/mesh_checks.h"
#include "tools/terrain_import/formats/elevation_tints.h"
#include "tools/terrain_import/formats/surface_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace terrain {

namespace {

using terrain::build_surface;
using terrain::surface_census;
using terrain::surface_options;

constexpr auto given = cell_census::given;
constexpr auto missing = cell_census::missing;

// A grid of points 5 units apart, centred as the importer centres them, with elevations
// from `height(row, column)`; `missing_points` lists (row, column) pairs.
sampled_grid make_grid(int rows, int columns, const std::function<float(int, int)>& height,
                       std::vector<std::pair<int, int>> missing_points = {}) {
    sampled_grid grid;
    grid.rows = rows;
    grid.columns = columns;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            grid.points.emplace_back(static_cast<float>(5.0 * j - 2.5 * (columns - 1)), height(i, j),
                                     static_cast<float>(5.0 * i - 2.5 * (rows - 1)));
            grid.marks.push_back(given);
        }
    }
    for (const auto& [i, j] : missing_points) grid.marks[grid.index(i, j)] = missing;
    return grid;
}

float flat(int, int) { return 12.5f; }

TEST(surface_builder, splits_each_cell_along_its_first_to_last_corner_diagonal_counter_clockwise_from_above) {
    const sampled_grid grid = make_grid(3, 4, [](int i, int j) { return static_cast<float>(i * 3 + j); });
    surface_census census;
    const terrain::mesh_part mesh = build_surface(grid, terrain::host_units, {}, &census);
    EXPECT_TRUE(mesh.surface);
    EXPECT_EQ(census.cells, 6u);
    EXPECT_EQ(census.dropped_triangles, 0u);
    ASSERT_EQ(mesh.triangle_count(), 12u);
    // Cell (0, 0): a = 0, b = (1, 0) = 4, c = (1, 1) = 5, d = (0, 1) = 1.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
              (std::vector<std::uint32_t>{0, 4, 5, 0, 5, 1}));
    // The last cell, (1, 2): a = 6, b = 10, c = 11, d = 7.
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.triangles.end() - 6, mesh.triangles.end()),
              (std::vector<std::uint32_t>{6, 10, 11, 6, 11, 7}));
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) EXPECT_GT(mesh_checks::facing(mesh, t).y, 0) << t;
}

TEST(surface_builder, keeps_the_importers_points_as_vertices_in_order_or_scales_them_to_metres) {
    const sampled_grid grid = make_grid(2, 3, [](int i, int j) { return 0.01f * static_cast<float>(1234 + 7 * i + j); });
    const terrain::mesh_part host = build_surface(grid, terrain::host_units, {});
    ASSERT_EQ(host.positions.size(), grid.points.size());
    for (std::size_t k = 0; k < grid.points.size(); ++k) {
        EXPECT_EQ(host.positions[k].x, grid.points[k].x);
        EXPECT_EQ(host.positions[k].y, grid.points[k].y);
        EXPECT_EQ(host.positions[k].z, grid.points[k].z);
    }
    // A mem host unit is 10 m; the elevations steepened twice.
    const terrain::mesh_part metres = build_surface(grid, terrain::metres(elevation_file_kind::mem, 2.0), {});
    for (std::size_t k = 0; k < grid.points.size(); ++k) {
        EXPECT_EQ(metres.positions[k].x, static_cast<float>(grid.points[k].x * 10.0));
        EXPECT_EQ(metres.positions[k].y, static_cast<float>(grid.points[k].y * 20.0));
        EXPECT_EQ(metres.positions[k].z, static_cast<float>(grid.points[k].z * 10.0));
    }
}

struct hole_case {
    const char* name;
    int rows, columns;
    std::vector<std::pair<int, int>> missing_points;
    std::size_t kept_triangles, dropped_triangles;
};

class surface_holes : public testing::TestWithParam<hole_case> {};

// A cell with any corner the file gave no elevation for is left out; --fill-missing
// keeps every cell.
TEST_P(surface_holes, leave_out_every_cell_touching_a_missing_point_unless_filled) {
    const hole_case& c = GetParam();
    const sampled_grid grid = make_grid(c.rows, c.columns, flat, c.missing_points);
    surface_census census;
    EXPECT_EQ(build_surface(grid, terrain::host_units, {}, &census).triangle_count(), c.kept_triangles);
    EXPECT_EQ(census.dropped_triangles, c.dropped_triangles);
    surface_options fill;
    fill.fill_missing = true;
    EXPECT_EQ(build_surface(grid, terrain::host_units, fill, &census).triangle_count(),
              c.kept_triangles + c.dropped_triangles);
    EXPECT_EQ(census.dropped_triangles, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    cases, surface_holes,
    testing::Values(hole_case{"none", 3, 3, {}, 8, 0}, hole_case{"centre", 3, 3, {{1, 1}}, 0, 8},
                    hole_case{"corner", 3, 3, {{0, 0}}, 6, 2}, hole_case{"edge", 3, 4, {{0, 1}}, 8, 4},
                    hole_case{"all", 2, 2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 0, 2},
                    hole_case{"one row", 1, 5, {}, 0, 0}, hole_case{"one point", 1, 1, {}, 0, 0},
                    hole_case{"empty", 0, 0, {}, 0, 0}),
    [](const testing::TestParamInfo<hole_case>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(surface_builder, normals_are_unit_and_point_up_the_slope_to_four_decimals) {
    // A plane rising 0.2 per unit of x: the normal is (-0.2, 1, 0) / |(-0.2, 1, 0)|.
    const sampled_grid grid = make_grid(4, 5, [](int, int j) { return static_cast<float>(j); });
    const terrain::mesh_part mesh = build_surface(grid, terrain::host_units, {});
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    const double length = std::sqrt(1.04);
    for (const math::vec3& n : mesh.normals) {
        EXPECT_EQ(n.x, static_cast<float>(std::round(-0.2 / length * 1e4) / 1e4));
        EXPECT_EQ(n.y, static_cast<float>(std::round(1 / length * 1e4) / 1e4));
        EXPECT_EQ(n.z, 0.0f);
    }
    // Points no triangle touches still get a unit normal.
    const terrain::mesh_part holed = build_surface(make_grid(3, 3, flat, {{1, 1}}), terrain::host_units, {});
    for (const math::vec3& n : holed.normals) EXPECT_EQ(std::tuple(n.x, n.y, n.z), std::tuple(0.0f, 1.0f, 0.0f));
}

TEST(surface_builder, a_rough_surface_has_normals_of_unit_length) {
    const sampled_grid grid = make_grid(9, 11, [](int i, int j) { return static_cast<float>((i * 7919 + j * 104729) % 37); },
                                        {{4, 4}, {0, 10}});
    const terrain::mesh_part mesh = build_surface(grid, terrain::host_units, {});
    for (const math::vec3& n : mesh.normals) EXPECT_NEAR(std::sqrt(dot(n, n)), 1.0, 2e-4);
}

struct solid_case {
    const char* name;
    int rows, columns;
    std::vector<std::pair<int, int>> missing_points;
    std::size_t top_triangles;
    std::size_t wall_edges;     // cell sides on the border of the kept cells
    std::size_t crowded_edges;  // vertical edges under a corner where only two kept cells touch
};

class closed_solid : public testing::TestWithParam<solid_case> {};

// Every edge of the solid is run along by its triangles as often one way as the other
// (once each way, but under a corner where two kept cells touch only there: twice), and
// a flat top at 12.5 over a base at -3 encloses (cells x 25) x 15.5.
TEST_P(closed_solid, is_watertight_faces_outward_and_encloses_the_prism_under_the_surface) {
    const solid_case& c = GetParam();
    const sampled_grid grid = make_grid(c.rows, c.columns, flat, c.missing_points);
    surface_options options;
    options.solid_base = -3.0;
    const terrain::mesh_part mesh = build_surface(grid, terrain::host_units, options);
    EXPECT_EQ(mesh.triangle_count(), 2 * c.top_triangles + 2 * c.wall_edges);
    EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
    const mesh_checks::edge_census edges = mesh_checks::count_edges(mesh);
    EXPECT_EQ(edges.open_edges, 0u);
    EXPECT_EQ(edges.crowded_edges, c.crowded_edges);
    EXPECT_EQ(edges.edges > 0, c.top_triangles > 0);
    EXPECT_NEAR(mesh_checks::enclosed_volume(mesh), c.top_triangles / 2 * 25.0 * 15.5, 1e-6);
    // Walls face straight out, the bottom straight down.
    for (std::size_t k = grid.points.size(); k < mesh.positions.size(); ++k) {
        const math::vec3& n = mesh.normals[k];
        EXPECT_TRUE((n.x == 0 && n.y == -1 && n.z == 0) || (n.y == 0 && std::abs(n.x) + std::abs(n.z) == 1)) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, closed_solid,
    testing::Values(solid_case{"whole", 3, 4, {}, 12, 10, 0},
                    solid_case{"through_hole", 5, 5, {{2, 2}}, 24, 16 + 8, 0},
                    solid_case{"corner_touch", 3, 3, {{0, 2}, {2, 0}}, 4, 8, 1},
                    solid_case{"nothing_kept", 2, 2, {{0, 0}}, 0, 0, 0}),
    [](const testing::TestParamInfo<solid_case>& info) { return std::string(info.param.name); });

TEST(surface_builder, the_solid_base_lies_below_the_lowest_kept_point) {
    const sampled_grid grid = make_grid(3, 3, [](int i, int j) { return static_cast<float>(i + j); }, {{0, 0}});
    // Point (0, 0) touches only cell (0, 0), which is left out; the lowest kept point is 1.
    EXPECT_EQ(terrain::lowest_kept_elevation(grid, false), 1.0);
    EXPECT_EQ(terrain::lowest_kept_elevation(grid, true), 0.0);
    EXPECT_EQ(terrain::lowest_kept_elevation(make_grid(3, 3, flat, {{1, 1}}), false), std::nullopt);
}

TEST(surface_builder, vertex_colours_are_the_pictures_elevation_tints) {
    const sampled_grid grid = make_grid(3, 3, [](int i, int j) { return static_cast<float>(10 * i + j); }, {{2, 2}});
    surface_options options;
    options.vertex_colours = true;
    options.solid_base = -1.0;
    options.fill_missing = true;
    const terrain::mesh_part mesh = build_surface(grid, terrain::host_units, options);
    ASSERT_EQ(mesh.colours.size(), mesh.positions.size());
    // Given elevations run from 0 to 21 (the missing point at 22 does not count).
    auto same = [](const math::vec3& a, const rgb& b) {
        return a.x == static_cast<float>(b.r) && a.y == static_cast<float>(b.g) && a.z == static_cast<float>(b.b);
    };
    EXPECT_TRUE(same(mesh.colours[0], land_tint(0.0)));
    EXPECT_TRUE(same(mesh.colours[grid.index(2, 1)], land_tint(1.0)));
    EXPECT_TRUE(same(mesh.colours[grid.index(1, 1)], land_tint(11.0 / 21.0)));
    EXPECT_TRUE(same(mesh.colours[grid.index(2, 2)], missing_fill));
    for (std::size_t k = grid.points.size(); k < mesh.colours.size(); ++k) EXPECT_TRUE(same(mesh.colours[k], terrain_body));
}

}  // namespace

}  // namespace terrain
