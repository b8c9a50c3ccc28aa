// A mosaic of surfaces is one surface: terrain-import run as people run it over a 2 x 2
// block of mesh squares and over three lem sheets, read back by assimp in every mesh
// format, checked by an edge census by position that knows nothing of how the tool
// joins the tiles; its solid by admesh, its glb by the Khronos validator.
#include "tests/tools/terrain_import/checker_programs.h"
#include "tests/tools/terrain_import/mesh_checks.h"
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace terrain {

namespace {

// Every triangle of every mesh of a file, placed where its node puts it.
mesh_part loaded_triangles(const std::string& path) {
    mesh_part all;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_PreTransformVertices | aiProcess_ValidateDataStructure);
    if (scene == nullptr) {
        ADD_FAILURE() << path << ": " << importer.GetErrorString();
        return all;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& mesh = *scene->mMeshes[m];
        const auto first = static_cast<std::uint32_t>(all.positions.size());
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            all.positions.emplace_back(mesh.mVertices[v].x, mesh.mVertices[v].y, mesh.mVertices[v].z);
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            EXPECT_EQ(mesh.mFaces[f].mNumIndices, 3u) << path;
            for (unsigned c = 0; c < mesh.mFaces[f].mNumIndices; ++c) all.triangles.push_back(first + mesh.mFaces[f].mIndices[c]);
        }
    }
    return all;
}

// The triangles --info gives: each tile's surface, and the joins between them.
std::size_t triangles_in_info(const std::string& info) {
    std::size_t triangles = 0;
    const std::regex counted(R"((?:^|\n)(?:surface|joins): +([0-9]+) triangles)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), counted); it != std::sregex_iterator(); ++it) {
        triangles += std::stoul((*it)[1]);
    }
    return triangles;
}

// One surface: every triangle faces up; every edge is shared by two triangles running
// it both ways, or lies on the border and has one. Over a rectangle with no holes, the
// border edges lie along the rectangle's sides and the triangles cover it once (their
// areas seen from above add up to its area: a crack would leave less, an overlap more).
void expect_one_surface(const mesh_part& mesh, const std::string& what, bool over_a_rectangle) {
    SCOPED_TRACE(what);
    ASSERT_GT(mesh.triangle_count(), 0u);
    std::size_t facing_down = 0;
    double area = 0;
    for (std::size_t t = 0; t < mesh.triangle_count(); ++t) {
        const float up = mesh_checks::facing(mesh, t).y;
        facing_down += up <= 0;
        area += up / 2.0;
    }
    EXPECT_EQ(facing_down, 0u);
    const mesh_checks::edge_census edges = mesh_checks::count_edges(mesh);
    EXPECT_EQ(edges.crowded_edges, 0u);
    const auto border = mesh_checks::border_edges(mesh);
    EXPECT_EQ(edges.open_edges, border.size()) << "edges run twice the same way";
    if (!over_a_rectangle) return;
    float west = INFINITY, east = -INFINITY, north = INFINITY, south = -INFINITY;
    for (const math::vec3& p : mesh.positions) {
        west = std::min(west, p.x), east = std::max(east, p.x), north = std::min(north, p.z), south = std::max(south, p.z);
    }
    std::size_t inside = 0;
    for (const auto& [a, b] : border) {
        inside += !((a.x == b.x && (a.x == west || a.x == east)) || (a.z == b.z && (a.z == north || a.z == south)));
    }
    EXPECT_EQ(inside, 0u) << "border edges inside the rectangle: cracks, holes or T-junctions";
    const double rectangle = (double(east) - west) * (double(south) - north);
    EXPECT_NEAR(area, rectangle, 1e-6 * rectangle);
}

// admesh finds the solid in one part, closed as written: nothing to mend, outside out.
admesh_report expect_one_closed_part(const std::string& stl) {
    admesh_report closed = run_admesh(stl);
    EXPECT_EQ(closed.parts, 1) << closed.output;
    EXPECT_EQ(closed.edges_fixed, 0) << closed.output;
    EXPECT_EQ(closed.facets_added, 0) << closed.output;
    EXPECT_EQ(closed.backwards_edges, 0) << closed.output;
    EXPECT_GT(closed.volume, 0) << closed.output;
    return closed;
}

struct format_case {
    const char* extension;
    std::vector<std::string> options;
};

const format_case formats[] = {{"obj", {}}, {"glb", {"--vertex-colors"}}, {"ply", {}}, {"stl", {}}};

struct block_case {
    const char* deliverable;
    bool filled;
    std::vector<format_case> formats;
};

// samples/mesh-block: 533945, 533946 and, south of them, 533955, 533956, which has a
// hole of missing cells: with --fill-missing none. Sampled every 4th point in every
// format (a tile's last sampled column lies 17.5 units in from its east edge, its first
// 2.5 in from its west: the strips are 20 units wide), and every point in two.
TEST(seamless_mosaic, a_block_of_four_squares_is_one_surface_with_the_triangles_info_counts) {
    const scratch_folder folder;
    const std::vector<format_case> all(std::begin(formats), std::end(formats));
    const block_case cases[] = {
        {"vantor200", true, all},
        {"vantor200", false, all},
        {"vantor50", true, {{"obj", {}}}},
        {"vantor50", false, {{"glb", {"--vertex-colors"}}}},
    };
    for (const auto& [deliverable, filled, block_formats] : cases) {
        for (const format_case& f : block_formats) {
            const std::string mosaic =
                folder / (std::string("block-") + deliverable + (filled ? "-filled." : ".") + f.extension);
            std::vector<std::string> arguments = {"samples/mesh-block", "--quiet", "--deliverable", deliverable,
                                                  "--surface", "--info", "--mosaic", mosaic};
            arguments.insert(arguments.end(), f.options.begin(), f.options.end());
            if (filled) arguments.push_back("--fill-missing");
            const tool_result run = run_tool(arguments);
            ASSERT_EQ(run.exit_code, 0) << run.errors;
            EXPECT_NE(run.out.find("\njoins:         "), std::string::npos) << run.out;
            const mesh_part loaded = loaded_triangles(mosaic);
            EXPECT_EQ(loaded.triangle_count(), triangles_in_info(run.out)) << mosaic << "\n" << run.out;
            expect_one_surface(loaded, mosaic, filled);
        }
    }
}

// (surface_outputs_test has admesh check the block's solid of every point too.)
TEST(seamless_mosaic, a_solid_block_is_one_closed_part_for_admesh_and_a_valid_gltf) {
    const scratch_folder folder;
    const std::string stl = folder / "block.stl", glb = folder / "block.glb", obj = folder / "block.obj";
    for (const std::string& mosaic : {stl, glb, obj}) {
        const tool_result run = run_tool(
            {"samples/mesh-block", "--quiet", "--deliverable", "vantor100", "--mosaic", mosaic, "--solid", "-100"});
        ASSERT_EQ(run.exit_code, 0) << run.errors;
    }
    const admesh_report closed = expect_one_closed_part(stl);
    EXPECT_EQ(closed.disconnected_facets, 0) << closed.output;
    EXPECT_EQ(closed.facets_removed, 0) << closed.output;
    EXPECT_EQ(closed.degenerate_facets, 0) << closed.output;

    const program_result report = validate_gltf({glb});
    EXPECT_EQ(report.exit_code, 0) << report.output;
    EXPECT_NE(report.output.find(glb + ": 0 errors, 0 warnings"), std::string::npos) << report.output;
    for (const std::string& path : {glb, obj}) {
        const mesh_part loaded = loaded_triangles(path);
        const mesh_checks::edge_census edges = mesh_checks::count_edges(loaded);
        EXPECT_EQ(edges.open_edges, 0u) << path;
        EXPECT_EQ(edges.crowded_edges, 0u) << path;
        EXPECT_GT(mesh_checks::enclosed_volume(loaded), 0) << path;
    }
}

// Simplified tiles keep every point of their border, so the strips join them as they
// join full ones: still one surface, and one closed solid.
TEST(seamless_mosaic, simplified_tiles_still_join_into_one_surface_and_one_solid) {
    const scratch_folder folder;
    const std::string obj = folder / "block.obj", stl = folder / "block.stl";
    // Filled, the block is a rectangle with no hole, which the census checks is covered once.
    tool_result run = run_tool(
        {"samples/mesh-block", "--quiet", "--mosaic", obj, "--surface", "--fill-missing", "--max-error", "2"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    expect_one_surface(loaded_triangles(obj), obj, true);

    run = run_tool({"samples/mesh-block", "--quiet", "--mosaic", stl, "--solid", "-100", "--max-error", "2"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    expect_one_closed_part(stl);
}

// Three sheets in an L (09LD351, 09LD352 east of it, 09LD353 south of it): two strips
// and no corner, one solid; the surface's glb passes the validator.
TEST(seamless_mosaic, lem_sheets_in_an_l_join_into_one_solid) {
    const scratch_folder folder;
    const std::string stl = folder / "sheets.stl", glb = folder / "sheets.glb";
    tool_result run = run_tool({"samples/sheets", "--quiet", "--deliverable", "qelmar20", "--mosaic", stl, "--solid",
                                "-100", "--info"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_NE(run.out.find("triangles between the tiles, along 2 borders and 0 corners"), std::string::npos) << run.out;
    expect_one_closed_part(stl);

    run = run_tool({"samples/sheets", "--quiet", "--deliverable", "qelmar20", "--mosaic", glb, "--surface",
                    "--units", "metres", "--info"});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    const program_result report = validate_gltf({glb});
    EXPECT_NE(report.output.find(glb + ": 0 errors, 0 warnings"), std::string::npos) << report.output;
    const mesh_part loaded = loaded_triangles(glb);
    EXPECT_EQ(loaded.triangle_count(), triangles_in_info(run.out)) << run.out;
    EXPECT_EQ(mesh_checks::count_edges(loaded).crowded_edges, 0u);
}

// The tiles are imported on several threads but written in input order, joins last.
TEST(seamless_mosaic, is_the_same_bytes_whatever_the_number_of_jobs) {
    const scratch_folder folder;
    for (const char* extension : {"ply", "glb"}) {
        std::string first_bytes, first_info;
        for (const char* jobs : {"1", "2", "3"}) {
            const std::string mosaic = folder / (std::string("block-") + jobs + "." + extension);
            const tool_result run = run_tool({"samples/mesh-block", "--quiet", "--deliverable", "vantor100", "--jobs",
                                              jobs, "--solid", "-100", "--vertex-colors", "--info", "--mosaic", mosaic});
            ASSERT_EQ(run.exit_code, 0) << run.errors;
            if (first_bytes.empty()) {
                first_bytes = file_bytes(mosaic);
                first_info = run.out;
                continue;
            }
            EXPECT_TRUE(file_bytes(mosaic) == first_bytes) << extension << " with " << jobs << " jobs";
            EXPECT_EQ(run.out, first_info);
        }
    }
}

}  // namespace

}  // namespace terrain
