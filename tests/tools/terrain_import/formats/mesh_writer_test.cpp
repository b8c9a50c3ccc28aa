// Each mesh format loads in a third-party reader (assimp) with the vertices, faces,
// normals and colours the writer was given, part after part.
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/terrain_import/formats/output_units.h"
#include "tools/terrain_import/formats/surface_builder.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>

namespace terrain {

namespace {

using terrain::mesh_format;
using terrain::mesh_part;

// A 4 x 5 grid with one missing point, elevations with two decimals.
sampled_grid small_grid() {
    sampled_grid grid;
    grid.rows = 4;
    grid.columns = 5;
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            grid.points.emplace_back(static_cast<float>(5.0 * j - 10), static_cast<float>((37 * i + 11 * j) % 23 * 0.01 + 2),
                                     static_cast<float>(5.0 * i - 7.5));
            // Only the last point, at row 3 and column 4, is missing, so the grid's corner cell is
            // dropped.
            grid.marks.push_back(i == 3 && j == 4 ? cell_census::missing : cell_census::given);
        }
    }
    return grid;
}

// The solid base of 0.5 lies below every elevation, which are all 2 or more.
mesh_part surface(bool solid, bool colours, const char* name = "part one") {
    terrain::surface_options options;
    if (solid) options.solid_base = 0.5;
    options.vertex_colours = colours;
    mesh_part mesh = terrain::build_surface(small_grid(), terrain::host_units, options);
    mesh.name = name;
    return mesh;
}

// Three line shapes of 4, 1 and 0 points.
mesh_part polylines(bool colours) {
    mesh_part mesh;
    mesh.name = "lines";
    for (int k = 0; k < 5; ++k) mesh.positions.emplace_back(2.5f * k, 0.25f * k, -1.0f);
    // Shapes are given as first point and count: points 0 to 3, then point 4, then an empty shape
    // starting at 5, one past the last position.
    mesh.lines = {{0, 4}, {4, 1}, {5, 0}};
    if (colours) mesh.colours.assign(5, math::vec3(0.5f, 0.25f, 1.0f));
    return mesh;
}

// The layout follows what the part holds: normals and colours are flagged only when present.
terrain::mesh_layout layout_of(const mesh_part& part) {
    return {part.surface, !part.normals.empty(), !part.colours.empty(), "x, y, z in host units (y is the elevation)"};
}

// The parts added one by one; a file of one part also written whole, which must give
// the same bytes.
std::string written(mesh_format format, const std::vector<mesh_part>& parts,
                    const std::vector<terrain::part_offset>& offsets = {}) {
    std::string bytes;
    terrain::string_sink sink(bytes);
    const auto writer = terrain::make_mesh_writer(format, layout_of(parts.front()), sink);
    for (std::size_t k = 0; k < parts.size(); ++k) writer->add_part(parts[k], k < offsets.size() ? offsets[k] : terrain::part_offset{});
    EXPECT_TRUE(writer->finish());
    // Only a single part with no offsets can be compared against write_mesh_file, which takes one
    // part and no offset.
    if (parts.size() == 1 && offsets.empty()) {
        std::string whole;
        terrain::string_sink whole_sink(whole);
        EXPECT_TRUE(terrain::write_mesh_file(format, layout_of(parts.front()), parts.front(), whole_sink));
        EXPECT_TRUE(whole == bytes) << "one part written whole differs from one part added";
    }
    return bytes;
}

// The hint tells assimp the format, and flags of 0 ask for no post-processing. The scene belongs
// to the importer, so the caller keeps the importer alive while using it.
const aiScene* load(Assimp::Importer& importer, const std::string& bytes, const char* hint) {
    const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), 0, hint);
    EXPECT_NE(scene, nullptr) << hint << ": " << importer.GetErrorString();
    return scene;
}

// Exact equality: text formats must write numbers that read back as the very same float.
void expect_position(const aiVector3D& loaded, const math::vec3& written) {
    EXPECT_EQ(loaded.x, written.x);
    EXPECT_EQ(loaded.y, written.y);
    EXPECT_EQ(loaded.z, written.z);
}

// The triangles of a loaded mesh, as positions, equal the part's, in order.
void expect_same_triangles(const aiMesh& mesh, const mesh_part& part) {
    // Triangles are compared by position rather than by index, so a reader that renumbers or
    // duplicates vertices still matches.
    ASSERT_EQ(mesh.mNumFaces, part.triangle_count());
    for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
        ASSERT_EQ(mesh.mFaces[f].mNumIndices, 3u);
        for (int c = 0; c < 3; ++c) {
            expect_position(mesh.mVertices[mesh.mFaces[f].mIndices[c]], part.positions[part.triangles[3 * f + c]]);
        }
    }
}

struct format_case {
    mesh_format format;
    const char* hint;
    bool normals_kept;  // as given (not recomputed by the reader)
    bool colours_kept;
};

class surface_file : public testing::TestWithParam<format_case> {};

// Each format is checked as an open surface and as a solid with a base.
TEST_P(surface_file, loads_with_every_triangle_where_the_surface_has_it) {
    const format_case& c = GetParam();
    for (const bool solid : {false, true}) {
        const mesh_part part = surface(solid, true);
        Assimp::Importer importer;
        const aiScene* scene = load(importer, written(c.format, {part}), c.hint);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->mNumMeshes, 1u);
        const aiMesh& mesh = *scene->mMeshes[0];
        expect_same_triangles(mesh, part);
        if (c.normals_kept) {
            ASSERT_TRUE(mesh.HasNormals());
            // Every fifth face is sampled; the normal at its first corner must equal the one given
            // for that vertex.
            for (unsigned f = 0; f < mesh.mNumFaces; f += 5) {
                const unsigned v = mesh.mFaces[f].mIndices[0];
                expect_position(mesh.mNormals[v], part.normals[part.triangles[3 * f]]);
            }
        }
        if (c.colours_kept) {
            ASSERT_TRUE(mesh.HasVertexColors(0));
            const aiColor4D& loaded = mesh.mColors[0][mesh.mFaces[0].mIndices[0]];
            const math::vec3& given = part.colours[part.triangles[0]];
            // A tolerance of one step of 8-bit colour allows for readers that store colours as
            // bytes.
            EXPECT_NEAR(loaded.r, given.x, 1.0 / 255);
            EXPECT_NEAR(loaded.g, given.y, 1.0 / 255);
            EXPECT_NEAR(loaded.b, given.z, 1.0 / 255);
        }
    }
}

// OBJ is expected to lose colours and STL both normals and colours, so those checks are skipped
// for them.
INSTANTIATE_TEST_SUITE_P(formats, surface_file,
                         testing::Values(format_case{mesh_format::obj, "obj", true, false},
                                         format_case{mesh_format::ply_binary, "ply", true, true},
                                         format_case{mesh_format::ply_ascii, "ply", true, true},
                                         format_case{mesh_format::stl, "stl", false, false},
                                         format_case{mesh_format::glb, "glb", true, false}),
                         [](const testing::TestParamInfo<format_case>& info) {
                             // Both PLY cases share the hint "ply", so the suffix keeps their test
                             // names distinct.
                             return std::string(info.param.hint) +
                                    (info.param.format == mesh_format::ply_ascii ? "_ascii" : "");
                         });

// OBJ numbers vertices across the file: the second part's faces point past the first
// part's vertices, and its positions are moved by its offset.
TEST(mesh_writers, obj_streams_parts_with_indices_counted_across_the_file) {
    const mesh_part one = surface(false, false, "one"), two = surface(false, false, "two");
    // The second part is moved by 100 in x and -50 in z; the checks below apply the same shift by
    // hand.
    const std::string text = written(mesh_format::obj, {one, two}, {{}, {100, 0, -50}});
    Assimp::Importer importer;
    const aiScene* scene = load(importer, text, "obj");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->mNumMeshes, 2u);
    expect_same_triangles(*scene->mMeshes[0], one);
    mesh_part moved = two;
    for (math::vec3& p : moved.positions) p = math::vec3(p.x + 100, p.y, p.z - 50);
    expect_same_triangles(*scene->mMeshes[1], moved);
    const std::size_t n = one.positions.size();
    // Each part starts an OBJ object line carrying its name.
    EXPECT_NE(text.find("\no two\n"), std::string::npos);
    // OBJ indices start at 1 and count across the file, so the second part's first face starts at
    // n + 1, written as vertex//normal.
    const std::string first_face_of_two = "\nf " + std::to_string(n + 1) + "//" + std::to_string(n + 1) + " ";
    EXPECT_NE(text.find(first_face_of_two), std::string::npos);
}

// PLY puts every part's vertices before every part's faces; STL has only triangles.
TEST(mesh_writers, ply_and_stl_hold_every_part_with_its_offset) {
    const mesh_part one = surface(true, true, "one"), two = surface(true, true, "two");
    // The expected single mesh: the second part's positions raised by 7, its indices moved past
    // the first part's vertices.
    mesh_part both = one;
    for (const math::vec3& p : two.positions) both.positions.emplace_back(p.x, p.y + 7, p.z);
    for (const std::uint32_t v : two.triangles) both.triangles.push_back(static_cast<std::uint32_t>(one.positions.size()) + v);
    for (const auto& [format, hint] : {std::pair{mesh_format::ply_binary, "ply"}, std::pair{mesh_format::ply_ascii, "ply"},
                                       std::pair{mesh_format::stl, "stl"}}) {
        const std::string bytes = written(format, {one, two}, {{}, {0, 7, 0}});
        Assimp::Importer importer;
        const aiScene* scene = load(importer, bytes, hint);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->mNumMeshes, 1u);
        expect_same_triangles(*scene->mMeshes[0], both);
        if (format != mesh_format::stl) {
            // PLY carries the part names as header comments, in part order.
            EXPECT_NE(bytes.find("comment part one\ncomment part two\n"), std::string::npos);
            // The vertex count is checked only for PLY, since STL stores positions per facet
            // without sharing them.
            EXPECT_EQ(scene->mMeshes[0]->mNumVertices, both.positions.size());
        }
    }
}

// glb: a node per part named after it, moved by its translation, with its own mesh.
TEST(mesh_writers, glb_has_a_named_node_per_part_translated_by_its_offset) {
    // A non-ASCII name checks that node lookup finds the part by its exact name.
    const mesh_part one = surface(true, true, "\u898b\u672c\u5c71\u5730"), two = surface(false, true, "two");
    Assimp::Importer importer;
    const aiScene* scene = load(importer, written(mesh_format::glb, {one, two}, {{}, {1000, 0, -2000}}), "glb");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->mNumMeshes, 2u);
    expect_same_triangles(*scene->mMeshes[0], one);
    expect_same_triangles(*scene->mMeshes[1], two);
    const aiNode* first = scene->mRootNode->FindNode("\u898b\u672c\u5c71\u5730");
    const aiNode* second = scene->mRootNode->FindNode("two");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first part has a default offset, so its node transform is the identity.
    EXPECT_TRUE(first->mTransformation.IsIdentity());
    // In assimp's row-major matrix, a4 and c4 hold the x and z translation.
    EXPECT_EQ(second->mTransformation.a4, 1000.0f);
    EXPECT_EQ(second->mTransformation.c4, -2000.0f);
    ASSERT_TRUE(scene->mMeshes[0]->HasVertexColors(0));
}

// Line shapes: OBJ polylines and point elements, PLY edges, glb line strips and points.
TEST(mesh_writers, polylines_keep_their_points_in_every_format_that_takes_them) {
    const mesh_part lines = polylines(true);
    {
        Assimp::Importer importer;
        const aiScene* scene = load(importer, written(mesh_format::obj, {lines}), "obj");
        ASSERT_NE(scene, nullptr);
        // assimp splits a polyline of 4 points into 3 two-point lines; the point stays one.
        std::size_t faces = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) faces += scene->mMeshes[m]->mNumFaces;
        // Three segments from the 4-point shape plus the 1-point shape give 4; the empty shape
        // adds nothing.
        EXPECT_EQ(faces, 4u);
    }
    for (const mesh_format format : {mesh_format::ply_binary, mesh_format::ply_ascii}) {
        const std::string bytes = written(format, {lines});
        // PLY edges come only from the 4-point shape, which makes 3 edges, while all 5 vertices
        // are listed.
        EXPECT_NE(bytes.find("element vertex 5\n"), std::string::npos);
        EXPECT_NE(bytes.find("element edge 3\n"), std::string::npos);
        Assimp::Importer importer;
        const aiScene* scene = load(importer, bytes, "ply");
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->mMeshes[0]->mNumVertices, 5u);
        for (unsigned k = 0; k < 5; ++k) expect_position(scene->mMeshes[0]->mVertices[k], lines.positions[k]);
    }
    {
        Assimp::Importer importer;
        const aiScene* scene = load(importer, written(mesh_format::glb, {lines}), "glb");
        ASSERT_NE(scene, nullptr);
        // The glb's faces are split into point and line totals by each mesh's primitive type.
        std::size_t line_faces = 0, point_faces = 0;
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh& mesh = *scene->mMeshes[m];
            (mesh.mPrimitiveTypes == aiPrimitiveType_POINT ? point_faces : line_faces) += mesh.mNumFaces;
        }
        // The 4-point strip loads as 3 line faces and the lone point as 1 point face.
        EXPECT_EQ(line_faces, 3u);
        EXPECT_EQ(point_faces, 1u);
    }
}

}  // namespace

}  // namespace terrain
