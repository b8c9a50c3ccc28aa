// Files of each mesh format as the tools users check them with see them: the Khronos
// glTF Validator finds no error and no warning in any glb, and admesh finds every solid
// closed, facing outward, with the volume under the surface.
#include "tests/tools/terrain_import/checker_programs.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/terrain_import/formats/output_units.h"
#include "tools/terrain_import/formats/surface_builder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace terrain {

namespace {

using terrain::mesh_format;
using terrain::mesh_part;

// A rows x columns grid 5 units apart over a wavy surface, with the listed points missing.
sampled_grid wavy_grid(int rows, int columns, std::vector<std::pair<int, int>> missing = {}) {
    sampled_grid grid;
    grid.rows = rows;
    grid.columns = columns;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            // Elevations are stored in tenths of a metre and vary by row and column, e.g. row 1,
            // column 2 gives 2000 + (37 + 106) % 400 + 10 = 2153, which becomes 215.3 below.
            const int field = 2000 + (i * 37 + j * 53) % 400 + 10 * i;  // tenths of a metre
            // x and z centre the grid on the origin, e.g. 17 columns run from -40 to 40 in steps
            // of 5. The elevation is made a float, widened to double, scaled by 0.1 and rounded
            // once more to float.
            grid.points.emplace_back(static_cast<float>(5.0 * j - 2.5 * (columns - 1)),
                                     static_cast<float>(static_cast<double>(static_cast<float>(field)) * 0.1),
                                     static_cast<float>(5.0 * i - 2.5 * (rows - 1)));
            // Every point starts as given; only the listed points are marked missing afterwards.
            grid.marks.push_back(cell_census::given);
        }
    }
    // This runs after the loops, so marks already holds one entry per point for grid.index to
    // address.
    for (const auto& [i, j] : missing) grid.marks[grid.index(i, j)] = cell_census::missing;
    return grid;
}

// Builds in host units and renames the part, since the name is what glb nodes and validator
// reports show.
mesh_part surface_of(const sampled_grid& grid, const terrain::surface_options& options, const char* name) {
    mesh_part part = terrain::build_surface(grid, terrain::host_units, options);
    part.name = name;
    return part;
}

// The grid's own points serve as vertices, with no triangles, so the file holds only line shapes.
mesh_part lines_of(const sampled_grid& grid, bool colours) {
    mesh_part part;
    part.name = "lines";
    part.positions = grid.points;
    for (int i = 0; i < grid.rows; ++i) {
        // Each row is one line shape, given as its first point index and its point count, e.g. row
        // 2 of 17 columns is {34, 17}.
        part.lines.push_back({static_cast<std::uint32_t>(i * grid.columns), static_cast<std::uint32_t>(grid.columns)});
    }
    // One colour per position, all the same, so the writer has a colour for every vertex a line
    // uses.
    if (colours) part.colours.assign(part.positions.size(), math::vec3(0.2f, 0.6f, 0.3f));
    return part;
}

// The layout is read from parts.front() alone, so parts must not be empty and later parts are
// written under the first one's layout.
void write_file(const std::string& path, mesh_format format, const std::vector<mesh_part>& parts,
                const std::vector<terrain::part_offset>& offsets = {}) {
    std::ofstream file(path, std::ios::binary);
    std::string bytes;
    terrain::string_sink sink(bytes);
    const mesh_part& first = parts.front();
    const auto writer = terrain::make_mesh_writer(
        format, {first.surface, !first.normals.empty(), !first.colours.empty(), "x, y, z in host units"}, sink);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // Parts past the end of offsets get a default offset.
        writer->add_part(parts[k], k < offsets.size() ? offsets[k] : terrain::part_offset{});
    }
    // A fatal failure here returns before the file is filled, which is why callers wrap this in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(writer->finish());
    // The file gets the bytes only after finish has succeeded.
    file << bytes;
}

TEST(gltf_validator, finds_no_error_or_warning_in_surfaces_solids_line_shapes_and_many_parts) {
    scratch_folder folder;
    // Two neighbouring inner points and one point on the top edge are missing, so the holes lie
    // both inside and at the border.
    const sampled_grid grid = wavy_grid(12, 17, {{5, 5}, {5, 6}, {0, 16}});
    terrain::surface_options plain, solid, coloured_solid, all_holes;
    solid.solid_base = 150;
    // Copied from solid so it keeps the base of 150, then gains colours and filling.
    coloured_solid = solid;
    coloured_solid.vertex_colours = true;
    coloured_solid.fill_missing = true;
    // Among the files are a non-ASCII part name and a 2 x 2 grid whose single cell has the missing
    // point as a corner.
    const std::vector<std::pair<std::string, std::vector<mesh_part>>> files = {
        {"surface.glb", {surface_of(grid, plain, "surface")}},
        {"solid.glb", {surface_of(grid, solid, "solid")}},
        {"coloured-solid.glb", {surface_of(grid, coloured_solid, "\u898b\u672c\u5c71\u5730")}},
        {"lines.glb", {lines_of(grid, false)}},
        {"coloured-lines.glb", {lines_of(grid, true)}},
        {"nothing-kept.glb", {surface_of(wavy_grid(2, 2, {{0, 0}}), plain, "holes only")}},
    };
    std::vector<std::string> paths;
    for (const auto& [name, parts] : files) {
        paths.push_back(folder / name);
        ASSERT_NO_FATAL_FAILURE(write_file(paths.back(), mesh_format::glb, parts));
    }
    // Three copies of the same solid, the second moved 85 in x and the third -60 in z, test
    // several parts in one file.
    paths.push_back(folder / "mosaic.glb");
    ASSERT_NO_FATAL_FAILURE(write_file(paths.back(), mesh_format::glb,
                                       {surface_of(grid, solid, "a"), surface_of(grid, solid, "b"),
                                        surface_of(grid, solid, "c")},
                                       {{}, {85, 0, 0}, {0, 0, -60}}));
    // All files go to one run; each path needs its own "0 errors, 0 warnings" line in the output
    // as well as a zero exit code.
    const program_result report = validate_gltf(paths);
    EXPECT_EQ(report.exit_code, 0) << report.output;
    for (const std::string& path : paths) {
        EXPECT_NE(report.output.find(path + ": 0 errors, 0 warnings"), std::string::npos) << report.output;
    }
}

struct solid_case {
    const char* name;
    std::vector<std::pair<int, int>> missing;
    bool fill_missing;
};

class admesh_solid : public testing::TestWithParam<solid_case> {};

// Beyond the facet count matching the triangles written, every repair count must be zero, meaning
// admesh found the solid closed and facing outward as written.
TEST_P(admesh_solid, is_closed_with_nothing_to_fix_and_a_positive_volume) {
    const solid_case& c = GetParam();
    scratch_folder folder;
    terrain::surface_options options;
    options.solid_base = 150;
    options.fill_missing = c.fill_missing;
    const mesh_part part = surface_of(wavy_grid(12, 17, c.missing), options, c.name);
    const std::string path = folder / "solid.stl";
    ASSERT_NO_FATAL_FAILURE(write_file(path, mesh_format::stl, {part}));
    const admesh_report report = run_admesh(path);
    EXPECT_EQ(report.facets, static_cast<int>(part.triangle_count())) << report.output;
    EXPECT_EQ(report.disconnected_facets, 0) << report.output;
    EXPECT_EQ(report.parts, 1) << report.output;
    EXPECT_EQ(report.degenerate_facets, 0) << report.output;
    EXPECT_EQ(report.edges_fixed, 0) << report.output;
    EXPECT_EQ(report.facets_removed, 0) << report.output;
    EXPECT_EQ(report.facets_added, 0) << report.output;
    EXPECT_EQ(report.facets_reversed, 0) << report.output;
    EXPECT_EQ(report.backwards_edges, 0) << report.output;
    EXPECT_EQ(report.normals_fixed, 0) << report.output;
    EXPECT_GT(report.volume, 0) << report.output;
}

// The holes case adds a missing point on the last row to the glTF test's three.
INSTANTIATE_TEST_SUITE_P(
    cases, admesh_solid,
    testing::Values(solid_case{"whole", {}, false}, solid_case{"holes", {{5, 5}, {5, 6}, {0, 16}, {11, 3}}, false},
                    solid_case{"filled", {{5, 5}, {5, 6}}, true},
                    // Kept cells that touch only at a corner, around a missing point's cells.
                    solid_case{"corner_touch", {{4, 4}, {6, 6}}, false}),
    [](const testing::TestParamInfo<solid_case>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace terrain
