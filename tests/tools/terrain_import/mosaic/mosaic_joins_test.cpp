// The joins between the tiles of a mosaic, on small tiles laid out by hand: tiles side
// by side, four round a corner, neighbours sampled at different steps, a file cut
// short, missing points along a border, tiles apart. The tiles and their joins must be
// one surface (an independent edge census by position: every edge inside shared by two
// triangles running it both ways, none by more; the triangles cover the area between
// the outermost points once) and, as a solid, closed.
#include "tests/tools/terrain_import/mesh_checks.h"
#include "tools/terrain_import/formats/surface_builder.h"
#include "tools/terrain_import/formats/surface_rim.h"
#include "tools/terrain_import/mosaic/mosaic_joins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace terrain {

namespace {

constexpr double side = 50;  // host units: 10 cells of 5 units

// A tile whose north-west corner lies at (x0, z0) on the mosaic (z growing south),
// sampled every `step` cells, and maybe cut short by `short_rows` rows at its south.
struct hand_tile {
    hand_tile(double x, double z, int s = 1, int short_by = 0, std::vector<std::pair<int, int>> m = {})
        : x0(x), z0(z), step(s), short_rows(short_by), missing(std::move(m)) {}
    double x0, z0;
    int step;
    int short_rows;
    std::vector<std::pair<int, int>> missing;  // (row, column) of the sampled grid
};

float height(double x, double z) { return static_cast<float>(20 + 0.3 * x - 0.2 * z + 3 * std::sin(x / 7 + z / 11)); }

sampled_grid grid_of(const hand_tile& tile) {
    sampled_grid grid;
    const int cells = static_cast<int>(side / 5);
    grid.rows = (cells - 1 - tile.short_rows) / tile.step + 1;
    grid.columns = (cells - 1) / tile.step + 1;
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            const double x = tile.x0 + 2.5 + 5.0 * tile.step * j, z = tile.z0 + 2.5 + 5.0 * tile.step * i;
            grid.points.emplace_back(static_cast<float>(x), height(x, z), static_cast<float>(z));
            grid.marks.push_back(cell_census::given);
        }
    }
    for (const auto& [i, j] : tile.missing) grid.marks[grid.index(i, j)] = cell_census::missing;
    return grid;
}

tile_location location_of(const hand_tile& tile) {
    tile_location where;
    where.west = tile.x0;
    where.east = tile.x0 + side;
    where.north = -tile.z0;
    where.south = -tile.z0 - side;
    return where;
}

// Every tile's surface as a mosaic writes it, and then the joins, in one mesh.
struct joined_mosaic {
    mesh_part mesh;
    join_census census;
};

joined_mosaic join(const std::vector<hand_tile>& tiles, std::optional<float> base) {
    joined_mosaic out;
    mosaic_joins joins;
    const auto append = [&](const mesh_part& part) {
        const auto first = static_cast<std::uint32_t>(out.mesh.positions.size());
        out.mesh.positions.insert(out.mesh.positions.end(), part.positions.begin(), part.positions.end());
        for (const std::uint32_t v : part.triangles) out.mesh.triangles.push_back(first + v);
    };
    for (const hand_tile& tile : tiles) {
        const sampled_grid grid = grid_of(tile);
        surface_options options;
        options.solid_base = base;
        options.grid_border_walls = false;
        const mesh_part surface = build_surface(grid, host_units, options);
        append(surface);
        surface_rim rim = make_surface_rim(grid, surface, {}, false, side, side, tile.step);
        rim.solid_base = base;
        joins.add_tile(location_of(tile), std::move(rim), {});
    }
    const mesh_part between = joins.make_part(true, out.census);
    EXPECT_EQ(between.normals.size(), between.positions.size());
    EXPECT_EQ(between.colours.size(), between.positions.size());
    append(between);
    return out;
}

struct join_case {
    const char* name;
    std::vector<hand_tile> tiles;
    // For tiles without holes whose outermost points make a rectangle: that the surface
    // covers it once, its border being the rectangle's.
    bool fills_rectangle = false;
    std::size_t borders = 0, corners = 0;
};

std::vector<join_case> join_cases() {
    return {
        {"two_side_by_side", {{0, 0}, {side, 0}}, true, 1, 0},
        {"two_one_above_the_other", {{0, 0}, {0, side}}, true, 1, 0},
        {"four_round_a_corner", {{0, 0}, {side, 0}, {0, side}, {side, side}}, true, 4, 1},
        // Steps 1, 2, 3 and 4: the outermost points of each lie 2.5 to 12.5 units from the
        // tile's edges, so the strips are zips of rows of different densities.
        {"four_sampled_at_different_steps",
         {{0, 0, 1}, {side, 0, 2}, {0, side, 3}, {side, side, 4}}, false, 4, 1},
        {"three_in_an_l", {{0, 0}, {side, 0}, {0, side}}, false, 2, 0},
        {"a_row_of_three_given_out_of_order", {{2 * side, 0}, {0, 0}, {side, 0}}, true, 2, 0},
        // The east tile stops two rows short: its south side does not reach its edge, so
        // nothing joins there; the strip to its west neighbour still closes.
        {"a_file_cut_short", {{0, 0}, {side, 0, 1, 2}, {0, side}, {side, side}}, false, 3, 0},
        {"missing_points_along_the_borders",
         {{0, 0, 1, 0, {{9, 4}, {3, 9}}}, {side, 0, 1, 0, {{0, 0}}}, {0, side, 1, 0, {{0, 9}}}, {side, side, 1, 0, {{0, 0}}}},
         false, 4, 1},
        {"tiles_apart_stay_apart", {{0, 0}, {2 * side, 0}, {0, 2 * side}}, false, 0, 0},
        {"one_tile", {{0, 0}}, true, 0, 0},
    };
}

class mosaic_joins_cases : public testing::TestWithParam<join_case> {};

TEST_P(mosaic_joins_cases, make_one_surface_with_every_inner_edge_shared_by_two_triangles) {
    const join_case& c = GetParam();
    const joined_mosaic joined = join(c.tiles, std::nullopt);
    EXPECT_EQ(joined.census.borders, c.borders);
    EXPECT_EQ(joined.census.corners, c.corners);
    const mesh_part& mesh = joined.mesh;
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) ASSERT_GT(mesh_checks::facing(mesh, t).y, 0) << t;
    const mesh_checks::edge_census edges = mesh_checks::count_edges(mesh);
    EXPECT_EQ(edges.crowded_edges, 0u);
    // An edge run twice the same way, or by three triangles, is open in the census too;
    // the border edges alone are.
    const auto border = mesh_checks::border_edges(mesh);
    EXPECT_EQ(edges.open_edges, border.size());
    if (!c.fills_rectangle) return;
    float west = INFINITY, east = -INFINITY, north = INFINITY, south = -INFINITY;
    for (const math::vec3& p : mesh.positions) {
        west = std::min(west, p.x), east = std::max(east, p.x), north = std::min(north, p.z), south = std::max(south, p.z);
    }
    for (const auto& [a, b] : border) {
        const bool on_rectangle = (a.x == b.x && (a.x == west || a.x == east)) || (a.z == b.z && (a.z == north || a.z == south));
        EXPECT_TRUE(on_rectangle) << "(" << a.x << ", " << a.z << ") - (" << b.x << ", " << b.z << ")";
    }
    double area = 0;
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) area += mesh_checks::facing(mesh, t).y / 2.0;
    EXPECT_NEAR(area, (double(east) - west) * (double(south) - north), 1e-6 * area);
}

TEST_P(mosaic_joins_cases, close_into_one_solid_with_the_tiles) {
    const join_case& c = GetParam();
    const joined_mosaic joined = join(c.tiles, -50.0f);
    const mesh_checks::edge_census edges = mesh_checks::count_edges(joined.mesh);
    EXPECT_EQ(edges.open_edges, 0u);
    EXPECT_EQ(edges.crowded_edges, 0u);
    EXPECT_GT(mesh_checks::enclosed_volume(joined.mesh), 0);
}

INSTANTIATE_TEST_SUITE_P(layouts, mosaic_joins_cases, testing::ValuesIn(join_cases()),
                         [](const testing::TestParamInfo<join_case>& info) { return std::string(info.param.name); });

// Two tiles of ten columns side by side: the strip between them is ten squares, split
// as the cells are, north-west to south-east; the census says what --info prints.
TEST(mosaic_joins, split_squares_between_equal_rows_as_the_cells_are_split) {
    const joined_mosaic joined = join({{0, 0}, {side, 0}}, std::nullopt);
    EXPECT_EQ(joined.census.triangles, 18u);
    EXPECT_EQ(joined.census.dropped_triangles, 0u);
    // The last 18 triangles are the strip's: each square's diagonal runs from its north-
    // west corner (x = 47.5) to its south-east one (x = 52.5, 5 units further south).
    const mesh_part& mesh = joined.mesh;
    int diagonals = 0;
    for (std::size_t t = mesh.triangle_count() - 18; t < mesh.triangle_count(); ++t) {
        for (int c = 0; c < 3; ++c) {
            const math::vec3 a = mesh.positions[mesh.triangles[3 * t + c]];
            const math::vec3 b = mesh.positions[mesh.triangles[3 * t + (c + 1) % 3]];
            if (a.x != b.x && a.z != b.z) {
                EXPECT_EQ(std::abs(b.z - a.z), 5.0f);
                EXPECT_EQ((b.x - a.x) * (b.z - a.z), 25.0f) << "north-west to south-east";
                ++diagonals;
            }
        }
    }
    EXPECT_EQ(diagonals, 18);  // one a triangle: the square's two share it
    EXPECT_EQ(describe_joins(joined.census), "joins:         18 triangles between the tiles, along 1 border and 0 corners\n");
}

// A missing point on a border drops the strip's triangles that touch it, as a tile drops
// the cells that touch one, and --info says so.
TEST(mosaic_joins, leave_out_the_triangles_at_a_missing_point) {
    const joined_mosaic whole = join({{0, 0}, {side, 0}}, std::nullopt);
    const joined_mosaic holed = join({{0, 0, 1, 0, {{4, 9}}}, {side, 0}}, std::nullopt);
    // The west tile's point in row 4 of its east column is a corner of three of the
    // strip's triangles (the square above and the square below split across it).
    EXPECT_EQ(holed.census.dropped_triangles, 3u);
    EXPECT_EQ(holed.census.triangles, whole.census.triangles - 3);
    EXPECT_NE(describe_joins(holed.census).find(", 3 dropped (a corner the files gave no elevation for"),
              std::string::npos);
}

}  // namespace

}  // namespace terrain
