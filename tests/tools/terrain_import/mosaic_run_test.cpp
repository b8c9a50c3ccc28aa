// terrain-import --mosaic: every tile a part, moved to where its code puts it, in OBJ,
// PLY and CSV that a third-party parser (assimp) reads back with each point where the
// importer put it plus the tile's offset; the placements table; what cannot be placed.
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/lem_companion.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace terrain {

namespace {

std::string small_mem(const std::string& code, std::uint32_t seed) {
    synthetic_terrain_options options;
    options.rows = 16;
    options.columns = 20;
    options.seed = seed;
    options.mesh_code = code;
    return synthetic_mem_text(options);
}

std::string small_lem(std::uint32_t seed) {
    synthetic_terrain_options options;
    options.rows = 12;
    options.columns = 18;
    options.seed = seed;
    return synthetic_lem_text(options);
}

struct placed_tile {
    std::string file;
    double x, z;  // the offset worked out by hand
};

// A 2 x 2 block across the border of two first-level squares: east of 533947 is 534040,
// north of 533947 is 533957, and north of 534040 is 534050. Each tile is 1,000 units a
// side; the block's centre is the origin, north is -z. A tile of 16 rows and 20 columns
// has its first cell's centre 2.5 units in from its square's north-west corner.
class carry_block : public testing::Test {
protected:
    void SetUp() override {
        const char* codes[] = {"533947", "533957", "534040", "534050"};
        std::uint32_t seed = 5;
        for (const char* code : codes) files.push_back(folder.write(std::string(code) + ".mem", small_mem(code, seed++)));
        // The block spans x from -1,000 to 1,000 and z from -1,000 (north) to 1,000. The
        // importer puts the first cell's centre at (-2.5 x 19, -2.5 x 15) = (-47.5, -37.5);
        // it belongs 2.5 units in from the tile's north-west corner: for 533947 at
        // (-1000 + 2.5, 0 + 2.5), an offset of (-950, 40).
        expected = {{files[0], -950, 40}, {files[1], -950, -960}, {files[2], 50, 40}, {files[3], 50, -960}};
    }

    scratch_folder folder;
    std::vector<std::string> files;
    std::vector<placed_tile> expected;
};

TEST_F(carry_block, placements_are_the_hand_worked_offsets) {
    const std::string placements = folder / "placements.csv";
    const tool_result result = run_tool({folder.path().string(), "--placements", placements});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    std::string table = "file,code,x_offset,z_offset\n";
    for (const placed_tile& t : expected) {
        char row[64];
        std::snprintf(row, sizeof row, ",%g,%g\n", t.x, t.z);
        table += "\"" + t.file + "\"," + std::filesystem::path(t.file).stem().string() + row;
    }
    EXPECT_EQ(file_bytes(placements), table);
}

// Each format read back by assimp holds every point of every tile, in input order, at the
// importer's position plus the tile's offset (worked out once in double, then rounded).
// assimp's own number parser may land a unit in the last place off.
void expect_same_point(const aiVector3D& loaded, const math::vec3& moved, std::size_t k) {
    ASSERT_FLOAT_EQ(loaded.x, moved.x) << "point " << k;
    ASSERT_FLOAT_EQ(loaded.y, moved.y) << "point " << k;
    ASSERT_FLOAT_EQ(loaded.z, moved.z) << "point " << k;
}

struct moved_tiles {
    std::vector<std::vector<math::vec3>> points;  // per tile
    std::vector<std::vector<std::size_t>> line_sizes;
    std::size_t segments = 0;
};

moved_tiles move_by_hand(const std::vector<placed_tile>& tiles) {
    moved_tiles out;
    for (const placed_tile& t : tiles) {
        const reference_import reference(t.file, *find_deliverable("vantor50"));
        auto& points = out.points.emplace_back();
        for (const math::vec3& p : reference.points) {
            points.push_back(math::vec3(static_cast<float>(p.x + t.x), p.y, static_cast<float>(p.z + t.z)));
        }
        out.line_sizes.push_back(reference.line_sizes);
        for (const std::size_t n : reference.line_sizes) out.segments += n > 1 ? n - 1 : 0;
    }
    return out;
}

// OBJ: one object per tile; assimp splits each polyline into two-point line faces.
TEST_F(carry_block, an_obj_mosaic_holds_every_tile_where_it_belongs) {
    const moved_tiles moved = move_by_hand(expected);
    const std::string mosaic = folder / "mosaic.obj";
    const tool_result result = run_tool({folder.path().string(), "--mosaic", mosaic});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(mosaic, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, expected.size());
    for (std::size_t tile = 0; tile < expected.size(); ++tile) {
        const aiMesh& mesh = *scene->mMeshes[tile];
        std::size_t face = 0, first = 0;
        for (const std::size_t n : moved.line_sizes[tile]) {
            for (std::size_t p = 0; p + 1 < n; ++p, ++face) {
                ASSERT_LT(face, mesh.mNumFaces);
                const aiFace& f = mesh.mFaces[face];
                ASSERT_EQ(f.mNumIndices, 2u);
                expect_same_point(mesh.mVertices[f.mIndices[0]], moved.points[tile][first + p], first + p);
                expect_same_point(mesh.mVertices[f.mIndices[1]], moved.points[tile][first + p + 1], first + p + 1);
            }
            first += n;
        }
        EXPECT_EQ(face, mesh.mNumFaces);
    }
}

// PLY: every point a vertex, in input order; the header announces every segment as an edge.
TEST_F(carry_block, a_ply_mosaic_holds_every_tile_where_it_belongs) {
    const moved_tiles moved = move_by_hand(expected);
    const std::string mosaic = folder / "mosaic.ply";
    const tool_result result = run_tool({folder.path().string(), "--mosaic", mosaic});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(mosaic, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh& mesh = *scene->mMeshes[0];
    std::size_t k = 0;
    for (const auto& tile : moved.points) {
        for (const math::vec3& p : tile) {
            ASSERT_LT(k, mesh.mNumVertices);
            expect_same_point(mesh.mVertices[k], p, k);
            ++k;
        }
    }
    EXPECT_EQ(k, mesh.mNumVertices);
    EXPECT_NE(file_bytes(mosaic).find("element edge " + std::to_string(moved.segments) + "\n"), std::string::npos);
}

TEST_F(carry_block, a_csv_mosaic_is_each_tiles_csv_moved) {
    const std::string mosaic = folder / "mosaic.csv";
    ASSERT_EQ(run_tool({folder.path().string(), "--mosaic", mosaic}).exit_code, 0);
    std::istringstream rows(file_bytes(mosaic));
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "part,line,point,x,y,z");
    for (const placed_tile& t : expected) {
        std::istringstream single(run_tool({t.file, "--format", "csv"}).out);
        std::string own;
        std::getline(single, own);
        while (std::getline(single, own)) {
            ASSERT_TRUE(std::getline(rows, row));
            // part, line, point and y are the tile's own; x and z moved.
            const auto fields = [](const std::string& line) {
                std::vector<std::string> out;
                std::size_t from = line.rfind('"') + 2;
                out.push_back(line.substr(0, from - 1));
                for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
                    out.push_back(line.substr(from, comma - from));
                }
                out.push_back(line.substr(from));
                return out;
            };
            const auto a = fields(own), b = fields(row);
            ASSERT_EQ(a.size(), 6u);
            ASSERT_EQ(b.size(), 6u);
            EXPECT_EQ(a[0], b[0]);
            EXPECT_EQ(a[1], b[1]);
            EXPECT_EQ(a[2], b[2]);
            EXPECT_EQ(a[4], b[4]);
            EXPECT_EQ(std::stof(b[3]), static_cast<float>(std::stof(a[3]) + t.x)) << row;
            EXPECT_EQ(std::stof(b[5]), static_cast<float>(std::stof(a[5]) + t.z)) << row;
        }
    }
    EXPECT_FALSE(std::getline(rows, row)) << "nothing after the last tile";
}

TEST(mosaic_run, the_bundled_block_and_sheets_lie_where_their_codes_put_them) {
    const scratch_folder folder;
    const std::string placements = folder / "placements.csv";
    tool_result result = run_tool({"samples/mesh-block", "--placements", placements});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(file_bytes(placements),
              "file,code,x_offset,z_offset\n"
              "\"samples/mesh-block/533945.mem\",533945,-500,500\n"
              "\"samples/mesh-block/533946.mem\",533946,500,500\n"
              "\"samples/mesh-block/533955.mem\",533955,-500,-500\n"
              "\"samples/mesh-block/533956.mem\",533956,500,-500\n");
    // Two sheets side by side and one south of the first: the three span 4 km x 3 km.
    result = run_tool({"samples/sheets", "--placements", placements});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(file_bytes(placements),
              "file,code,x_offset,z_offset\n"
              "\"samples/sheets/09LD351.lem\",09LD351,-1000,-750\n"
              "\"samples/sheets/09LD352.lem\",09LD352,1000,-750\n"
              "\"samples/sheets/09LD353.lem\",09LD353,-1000,750\n");
}

TEST(mosaic_run, refuses_tiles_that_cannot_share_a_mosaic_before_writing_anything) {
    const scratch_folder folder;
    const std::string mem = folder.write("533945.mem", small_mem("533945", 1));
    const std::string zone9 = folder.write("09LD351.lem", small_lem(2));
    const std::string zone10 = folder.write("10LD351.lem", small_lem(3));
    const std::string mosaic = folder / "mosaic.obj";
    tool_result result = run_tool({mem, zone9, "--mosaic", mosaic, "--output-dir", folder / "each"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.errors, "terrain-import: 533945.mem is a 50 m mesh (.mem) tile and 09LD351.lem a 5 m mesh "
                             "(.lem) tile: one mosaic takes tiles of one kind\n");
    result = run_tool({zone9, zone10, "--mosaic", mosaic});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.errors, "terrain-import: 09LD351.lem lies in plane zone 9 and 10LD351.lem in zone 10: one "
                             "mosaic takes tiles of one zone\n");
    EXPECT_FALSE(std::filesystem::exists(mosaic));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "each"));
}

TEST(mosaic_run, a_lem_tile_without_a_place_is_reported_and_left_out) {
    const scratch_folder folder;
    const std::string sheet = folder.write("09LD351.lem", small_lem(2));
    const std::string by_companion = folder.write("valley.lem", small_lem(3));
    folder.write("valley.csv", terrain::format_lem_companion(
                                   terrain::companion_of_sheet(*terrain::parse_base_map_sheet_code("09LD352"))));
    const std::string unplaced = folder.write("coast.lem", small_lem(4));
    const std::string placements = folder / "placements.csv";
    const tool_result result = run_tool({sheet, by_companion, unplaced, "--placements", placements});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_NE(result.errors.find(unplaced + ": left out of the mosaic: no companion coast.csv beside it, and its "
                                            "name is not a base-map sheet code such as 09LD351"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find("3 of 3 tiles imported, 1 left out of the mosaic"), std::string::npos)
        << result.errors;
    // The two sheets side by side span Y -20,000 to -16,000 and X -40,500 to -39,000 m.
    // 12 rows x 18 columns: the first cell's centre, at (-42.5, -27.5) from the importer,
    // lies 2.5 m in from the sheet's north-west corner: 09LD351's at (-2000, -750).
    EXPECT_EQ(file_bytes(placements), "file,code,x_offset,z_offset\n\"" + sheet + "\",09LD351,-1955,-720\n\"" +
                                          by_companion + "\",09LD352,45,-720\n");
}

}  // namespace

}  // namespace terrain
