// terrain-import run as users run it, writing every mesh format with and without
// --surface: what assimp, the glTF validator and admesh read in the files, the options
// that a format cannot hold, and --info's count of the triangles missing cells cost.
#include "tests/tools/terrain_import/checker_programs.h"
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <map>
#include <regex>
#include <set>

namespace terrain {

namespace {

// One parameter of the suite: a sample file and the deliverable its import goes through; PrintTo
// makes gtest show the pair in failure messages instead of raw bytes.
struct sample_case {
    const char* file;
    const char* deliverable;
    friend void PrintTo(const sample_case& c, std::ostream* out) { *out << c.file << " " << c.deliverable; }
};

// The first test expects --info to report dropped cells for every entry here, so each sample must
// have cells with a corner that has no elevation.
const sample_case samples[] = {
    {"samples/533946-gaps.mem", "vantor100"},
    {"samples/hillgap.lem", "qelmar5"},
};

// The number --info gives for the surface's triangles.
std::size_t triangles_in_info(const std::string& info) {
    std::smatch match;
    // The leading \n anchors the match to a line that begins with "surface:". For "...\nsurface:
    // 812 triangles over 420 cells" it returns 812. When no such line is found it returns 0, which
    // callers' ASSERT_GT turns into a failure.
    if (!std::regex_search(info, match, std::regex(R"(\nsurface: +([0-9]+) triangles over ([0-9]+) cells)"))) return 0;
    return std::stoul(match[1]);
}

// Each TEST_P of this suite runs once per entry of samples.
class surface_outputs : public testing::TestWithParam<sample_case> {};

// Every format loads in assimp with the importer's points where the importer put them,
// and with as many triangles as --info says the surface has.
TEST_P(surface_outputs, load_in_assimp_with_the_importers_points_and_the_triangles_info_counts) {
    const sample_case& c = GetParam();
    // The in-process reference import gives the points the tool's files must reproduce; the
    // deliverable is dereferenced without a check, so the name must exist.
    const reference_import expected(c.file, *find_deliverable(c.deliverable));
    // --info runs apart from the file-writing runs below but with the same --surface options, so
    // its triangle count is the figure every written format must match.
    const tool_result info = run_tool({c.file, "--deliverable", c.deliverable, "--surface", "--info"});
    ASSERT_EQ(info.exit_code, 0) << info.errors;
    const std::size_t triangles = triangles_in_info(info.out);
    ASSERT_GT(triangles, 0u) << info.out;
    // Both samples have gaps, so the report must mention dropped cells; a surface with no holes
    // would not exercise the missing-corner path.
    EXPECT_NE(info.out.find(" dropped (cells with a corner the file gave no elevation for"), std::string::npos)
        << info.out;

    scratch_folder folder;
    // Each format gets its own file in the same folder; the extension of the -o path alone picks
    // the writer.
    for (const char* extension : {"obj", "ply", "glb", "stl"}) {
        const std::string path = folder / (std::string("surface.") + extension);
        const tool_result run = run_tool({c.file, "--deliverable", c.deliverable, "--surface", "-o", path});
        ASSERT_EQ(run.exit_code, 0) << extension << ": " << run.errors;
        Assimp::Importer importer;
        // With ValidateDataStructure assimp rejects an inconsistent scene outright, which shows up
        // as a null scene with an error string.
        const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
        ASSERT_NE(scene, nullptr) << extension << ": " << importer.GetErrorString();
        // The whole surface must arrive as a single mesh, so mesh 0 holds every face.
        ASSERT_EQ(scene->mNumMeshes, 1u) << extension;
        const aiMesh& mesh = *scene->mMeshes[0];
        EXPECT_EQ(mesh.mNumFaces, triangles) << extension;
        // Only triangles are allowed: no point or line primitives mixed in.
        EXPECT_EQ(mesh.mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE)) << extension;
        // Only PLY and glb are checked vertex by vertex and for normals; OBJ and STL face only the
        // face-count and primitive checks above.
        if (std::string(extension) == "ply" || std::string(extension) == "glb") {
            // Vertex k is the importer's point k.
            ASSERT_EQ(mesh.mNumVertices, expected.points.size()) << extension;
            // Every 37th point is compared (indices 0, 37, 74, ...), with exact float equality, so
            // vertex k must be the very same value as point k.
            for (std::size_t k = 0; k < expected.points.size(); k += 37) {
                EXPECT_EQ(mesh.mVertices[k].x, expected.points[k].x) << extension << " " << k;
                EXPECT_EQ(mesh.mVertices[k].y, expected.points[k].y) << extension << " " << k;
                EXPECT_EQ(mesh.mVertices[k].z, expected.points[k].z) << extension << " " << k;
            }
            EXPECT_TRUE(mesh.HasNormals()) << extension;
        }
    }
}

// Without --surface the line shapes: every point a vertex, in the importer's order.
TEST_P(surface_outputs, line_shapes_load_with_every_imported_point) {
    const sample_case& c = GetParam();
    const reference_import expected(c.file, *find_deliverable(c.deliverable));
    scratch_folder folder;
    for (const std::vector<std::string>& how :
         {std::vector<std::string>{"lines.ply"}, {"lines.ply", "--ascii"}, {"lines.glb"}, {"lines.glb", "--vertex-colors"}}) {
        const std::string path = folder / how[0];
        std::vector<std::string> arguments = {c.file, "--deliverable", c.deliverable, "-o", path};
        arguments.insert(arguments.end(), how.begin() + 1, how.end());
        const tool_result run = run_tool(arguments);
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        Assimp::Importer importer;
        // No post-processing steps are requested, so the vertices come back as the file lists
        // them.
        const aiScene* scene = importer.ReadFile(path, 0);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        std::vector<aiVector3D> loaded;
        // The vertices of all meshes are concatenated in mesh order, so for PLY the sequence must
        // match the importer's points one for one.
        for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
            const aiMesh& mesh = *scene->mMeshes[m];
            // glb: one primitive per line shape, which assimp loads as a mesh each.
            loaded.insert(loaded.end(), mesh.mVertices, mesh.mVertices + mesh.mNumVertices);
        }
        // glb is checked only loosely: at least as many vertices as points, the first point's x
        // and the last point's z.
        if (how[0] == "lines.glb") {
            // assimp gives each line strip's segments their own copies of the end points.
            EXPECT_GE(loaded.size(), expected.points.size());
            EXPECT_EQ(loaded.front().x, expected.points.front().x);
            EXPECT_EQ(loaded.back().z, expected.points.back().z);
            continue;
        }
        // For PLY the count must be exact, before any per-point comparison.
        ASSERT_EQ(loaded.size(), expected.points.size()) << how[0];
        // This is true only for the --ascii run. There only y is compared, and within gtest's
        // float tolerance of four units in the last place rather than exactly.
        const bool text = how.size() > 1 && how[1] == "--ascii";
        for (std::size_t k = 0; k < loaded.size(); ++k) {
            if (text) {
                // assimp's own fast number parser may land a unit in the last place off
                // (7.72 does); the text itself reads back exactly (output_files_test).
                ASSERT_FLOAT_EQ(loaded[k].y, expected.points[k].y) << k;
                continue;
            }
            // Binary PLY must give back all three coordinates exactly; the fatal assert stops at
            // the first mismatch instead of reporting thousands.
            ASSERT_EQ(loaded[k].x, expected.points[k].x) << k;
            ASSERT_EQ(loaded[k].y, expected.points[k].y) << k;
            ASSERT_EQ(loaded[k].z, expected.points[k].z) << k;
        }
    }
}

// Each instantiation is named after its deliverable (for example .../vantor100), so the
// deliverables in samples must be distinct and contain only identifier characters.
INSTANTIATE_TEST_SUITE_P(samples, surface_outputs, testing::ValuesIn(samples),
                         [](const testing::TestParamInfo<sample_case>& info) {
                             return std::string(info.param.deliverable);
                         });

TEST(surface_outputs, every_glb_the_tool_writes_passes_the_gltf_validator_without_warnings) {
    scratch_folder folder;
    // The five runs cover lines, coloured lines, a surface, a filled coloured surface, and an
    // exaggerated solid in metres; in each, the output path is the last argument.
    const std::vector<std::vector<std::string>> runs = {
        {"samples/533945.mem", "-o", folder / "lines.glb"},
        {"samples/coastal.lem", "--vertex-colors", "-o", folder / "coloured-lines.glb"},
        {"samples/533946-gaps.mem", "--surface", "-o", folder / "surface.glb"},
        {"samples/hillgap.lem", "--surface", "--fill-missing", "--vertex-colors", "-o", folder / "filled.glb"},
        {"samples/coastal.lem", "--solid", "-20", "--units", "metres", "--vertical-exaggeration", "3",
         "--vertex-colors", "-o", folder / "solid.glb"},
    };
    std::vector<std::string> files;
    for (const auto& arguments : runs) {
        const tool_result run = run_tool(arguments);
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        // This takes the last argument as the output path, which holds only while every run ends
        // with "-o path".
        files.push_back(arguments.back());
    }
    // A single validator call checks all five files. A zero exit alone is not enough: each file
    // must also get its own "0 errors, 0 warnings" line.
    const program_result report = validate_gltf(files);
    EXPECT_EQ(report.exit_code, 0) << report.output;
    for (const std::string& file : files) {
        EXPECT_NE(report.output.find(file + ": 0 errors, 0 warnings"), std::string::npos) << report.output;
    }
}

TEST(surface_outputs, every_solid_the_tool_writes_is_closed_for_admesh) {
    scratch_folder folder;
    // Three solids are built, with bases at -50, 0 and -1, the last with holes filled. All write
    // the same solid.stl, which is checked before the next run writes it again.
    for (const std::vector<std::string>& run_options :
         {std::vector<std::string>{"samples/533946-gaps.mem", "--solid", "-50"},
          {"samples/hillgap.lem", "--solid", "0"},
          {"samples/coastal.lem", "--solid", "-1", "--fill-missing"}}) {
        const std::string path = folder / "solid.stl";
        std::vector<std::string> arguments = run_options;
        arguments.insert(arguments.end(), {"-o", path});
        const tool_result run = run_tool(arguments);
        ASSERT_EQ(run.exit_code, 0) << run.errors;
        // Any nonzero repair count means admesh had to change the mesh to make it a closed,
        // consistently oriented solid, so every count must be zero.
        const admesh_report report = run_admesh(path);
        EXPECT_GT(report.facets, 0) << report.output;
        EXPECT_EQ(report.disconnected_facets, 0) << report.output;
        EXPECT_EQ(report.edges_fixed, 0) << report.output;
        EXPECT_EQ(report.facets_added, 0) << report.output;
        EXPECT_EQ(report.facets_removed, 0) << report.output;
        EXPECT_EQ(report.facets_reversed, 0) << report.output;
        EXPECT_EQ(report.backwards_edges, 0) << report.output;
        EXPECT_EQ(report.normals_fixed, 0) << report.output;
        EXPECT_EQ(report.degenerate_facets, 0) << report.output;
        // The volume must also be positive, not merely nonzero.
        EXPECT_GT(report.volume, 0) << report.output;
    }
}

// A mem host unit is 10 m: in metres every coordinate is ten times the importer's, and
// the elevations the exaggeration more.
TEST(surface_outputs, metres_are_ten_host_units_for_mem_files_with_the_exaggeration_on_elevations) {
    const reference_import expected("samples/533945.mem", *find_deliverable("vantor200"));
    scratch_folder folder;
    const std::string path = folder / "metres.ply";
    const tool_result run = run_tool({"samples/533945.mem", "--deliverable", "vantor200", "--units", "metres",
                                      "--vertical-exaggeration", "2", "-o", path});
    ASSERT_EQ(run.exit_code, 0) << run.errors;
    // The PLY header comment must record both the units and the exaggeration factor, on a line of
    // its own.
    EXPECT_NE(file_bytes(path).find("comment written by terrain-import; x, y, z in metres (y is the elevation, times 2)\n"),
              std::string::npos);
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    const aiMesh& mesh = *scene->mMeshes[0];
    ASSERT_EQ(mesh.mNumVertices, expected.points.size());
    for (std::size_t k = 0; k < expected.points.size(); k += 13) {
        // Metres are ten host units, and elevation (y) also takes the exaggeration, so it is
        // scaled by 10 × 2 = 20: a host y of 7.5 becomes 150. The double product is cast to float
        // to compare with assimp's float vertices exactly.
        EXPECT_EQ(mesh.mVertices[k].x, static_cast<float>(expected.points[k].x * 10.0));
        EXPECT_EQ(mesh.mVertices[k].y, static_cast<float>(expected.points[k].y * 20.0));
        EXPECT_EQ(mesh.mVertices[k].z, static_cast<float>(expected.points[k].z * 10.0));
    }
}

// Holds the options that follow the input file and the text the refusal must contain somewhere in
// standard error.
struct refusal_case {
    std::vector<std::string> options;
    std::string message;
};

// Options a format cannot hold are refused before anything is written, with what would.
TEST(surface_outputs, options_the_format_cannot_hold_are_refused_and_nothing_is_written) {
    // Each case pairs a combination the tool must refuse with the exact sentence it must print.
    const refusal_case cases[] = {
        {{"-o", "out.stl"}, "stl files hold triangles only: add --surface (or --solid BASE)"},
        {{"--surface", "-o", "out.csv"}, "--surface: the csv format holds no surfaces (obj, ply, glb and stl do)"},
        {{"--surface", "--format", "trace"}, "--surface: the trace format holds no surfaces"},
        {{"--vertex-colors", "-o", "out.obj"}, "--vertex-colors: the obj format holds no vertex colours (ply and glb do)"},
        {{"--ascii", "-o", "out.glb"}, "--ascii: only PLY has a text form besides a binary one"},
        {{"--fill-missing", "-o", "out.ply"}, "--fill-missing: keeps cells of a surface: add --surface"},
        {{"--units", "metres", "--format", "trace"}, "--units: the trace format shows the host's calls, in host units"},
        {{"--units", "feet", "-o", "out.obj"}, "--units: no units are called feet (host or metres)"},
        {{"--solid", "low", "-o", "out.stl"}, "--solid: \"low\" is not an elevation in metres"},
        {{"--solid", "", "-o", "out.stl"}, "--solid: \"\" is not an elevation in metres"},
        {{"--units", "", "-o", "out.obj"}, "--units: no units are called \"\" (host or metres)"},
        {{"--solid", "500", "-o", "out.stl"}, "--solid 500: the base must lie below the lowest elevation of the surface"},
    };
    for (const refusal_case& c : cases) {
        // A fresh folder for each case means entries() sees only what this case might have
        // written.
        scratch_folder folder;
        std::vector<std::string> arguments = {"samples/hillgap.lem"};
        for (const std::string& option : c.options) {
            // Paths beginning "out." are moved into the scratch folder, so a file written despite
            // the refusal would show up in entries(); other options pass unchanged.
            arguments.push_back(option.rfind("out.", 0) == 0 ? folder / option : option);
        }
        const tool_result run = run_tool(arguments);
        // Refused options must end the run with exit code 2.
        EXPECT_EQ(run.exit_code, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        // Exactly one newline means the refusal is a single line, with nothing else on standard
        // error.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_TRUE(folder.entries().empty()) << c.message;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

}  // namespace

namespace {

// A mosaic in the new formats: one node (glb) per tile, each where its mesh code puts
// it, and one for the joins between them; one closed solid (STL) for the whole block.
TEST(surface_outputs, mosaics_of_surfaces_pass_the_validator_and_close_into_one_solid) {
    scratch_folder folder;
    const std::string glb = folder / "block.glb", stl = folder / "block.stl";
    // The mosaic glb of the sample block is written with --quiet, surfaces and vertex colours in
    // one file.
    const tool_result surfaces = run_tool({"samples/mesh-block", "--quiet", "--mosaic", glb, "--surface", "--vertex-colors"});
    ASSERT_EQ(surfaces.exit_code, 0) << surfaces.errors;
    const program_result report = validate_gltf({glb});
    EXPECT_EQ(report.exit_code, 0) << report.output;
    EXPECT_NE(report.output.find(glb + ": 0 errors, 0 warnings"), std::string::npos) << report.output;

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(glb, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    // There must be five meshes: four tiles of the 2 x 2 block and one for the joins.
    EXPECT_EQ(scene->mNumMeshes, 5u);
    // A 2 x 2 block of mesh squares: each tile's node translated to a corner of a square
    // one mesh step (1,000 host units) wide; the joins lie in place untranslated.
    std::set<float> xs, zs;
    // Each child of the root is either the joins node, which must be untranslated, or a tile whose
    // x (a4) and z (c4) translation is collected into sets.
    for (unsigned k = 0; k < scene->mRootNode->mNumChildren; ++k) {
        const aiNode& node = *scene->mRootNode->mChildren[k];
        if (std::string(node.mName.C_Str()) == "joins between tiles") {
            EXPECT_TRUE(node.mTransformation.IsIdentity());
            continue;
        }
        const aiMatrix4x4& m = node.mTransformation;
        xs.insert(m.a4);
        zs.insert(m.c4);
    }
    // Exactly two distinct x values and two distinct z values, each pair 1000 apart, put the four
    // tiles on the corners of a 2 x 2 grid.
    ASSERT_EQ(xs.size(), 2u);
    ASSERT_EQ(zs.size(), 2u);
    EXPECT_EQ(*xs.rbegin() - *xs.begin(), 1000.0f);
    EXPECT_EQ(*zs.rbegin() - *zs.begin(), 1000.0f);

    // The same block is built as an STL solid with its base at -100.
    const tool_result solids = run_tool({"samples/mesh-block", "--quiet", "--mosaic", stl, "--solid", "-100"});
    ASSERT_EQ(solids.exit_code, 0) << solids.errors;
    const admesh_report closed = run_admesh(stl);
    // One part means the tiles and joins fuse into a single closed solid, not four separate ones.
    EXPECT_EQ(closed.parts, 1) << closed.output;
    EXPECT_EQ(closed.disconnected_facets, 0) << closed.output;
    EXPECT_EQ(closed.edges_fixed, 0) << closed.output;
    EXPECT_EQ(closed.facets_added, 0) << closed.output;
    EXPECT_EQ(closed.backwards_edges, 0) << closed.output;
    EXPECT_GT(closed.volume, 0) << closed.output;
}

}  // namespace

namespace {

// The triangles --info gives for each tile of a run over several, by file.
std::map<std::string, std::size_t> triangles_per_file(const std::string& info) {
    std::map<std::string, std::size_t> triangles;
    // The pattern matches a "file:" line, then as few whole lines as needed, then the first
    // "surface: N triangles" line. For "file: samples/hillgap.lem\n...\nsurface: 640 triangles" it
    // yields {"samples/hillgap.lem", 640}. A repeated file name keeps its last count.
    const std::regex block(R"(file: +(\S+)\n(?:[^\n]*\n)*?surface: +([0-9]+) triangles)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), block); it != std::sregex_iterator(); ++it) {
        triangles[(*it)[1]] = std::stoul((*it)[2]);
    }
    return triangles;
}

// Triangles assimp finds in a file, over all its meshes; 0 when it cannot load it.
std::size_t triangles_assimp_loads(const std::string& path) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
    if (scene == nullptr) {
        // ADD_FAILURE is non-fatal: the helper returns 0, so the caller's count comparison fails
        // too while the other formats still run.
        ADD_FAILURE() << path << ": " << importer.GetErrorString();
        return 0;
    }
    std::size_t triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        // Every mesh must hold only triangles before its faces are added to the total.
        EXPECT_EQ(scene->mMeshes[m]->mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE)) << path;
        triangles += scene->mMeshes[m]->mNumFaces;
    }
    return triangles;
}

struct batch_format_case {
    const char* format;
    std::vector<std::string> options;
};

// Every mesh format holds the surface of each tile in per-tile files and of all tiles in
// a mosaic, with the triangles --info counts for the tiles (holes included) and, in the
// mosaic, for the joins between them.
TEST(surface_outputs, every_mesh_format_holds_each_tiles_surface_per_tile_and_in_a_mosaic) {
    // Five cases: PLY is tried both binary and as text, and glb with vertex colours.
    const batch_format_case cases[] = {
        {"obj", {}}, {"ply", {}}, {"ply", {"--ascii"}}, {"glb", {"--vertex-colors"}}, {"stl", {}},
    };
    // Each input and the name of its per-tile file (stem and deliverable).
    const std::vector<std::pair<std::string, std::string>> tiles = {
        {"samples/533946-gaps.mem", "533946-gaps-vantor50"},
        {"samples/hillgap.lem", "hillgap-qelmar5"},
        {"samples/coastal.lem", "coastal-qelmar5"},
    };
    // 533945 and 533946 are neighbours, so their mosaic must contain joins between them.
    const std::vector<std::string> neighbours = {"samples/533945.mem", "samples/533946-gaps.mem"};
    for (const batch_format_case& c : cases) {
        // Failures are labelled with the format and its first option, for example "ply --ascii".
        SCOPED_TRACE(std::string(c.format) + (c.options.empty() ? "" : " " + c.options.front()));
        scratch_folder folder;
        std::vector<std::string> each;
        for (const auto& tile : tiles) each.push_back(tile.first);
        // All three inputs go through one run, each written into folder/each under its
        // stem-deliverable name in the chosen format.
        each.insert(each.end(), {"--quiet", "--surface", "--info", "--output-dir", folder / "each", "--format", c.format});
        each.insert(each.end(), c.options.begin(), c.options.end());
        const tool_result per_tile = run_tool(each);
        ASSERT_EQ(per_tile.exit_code, 0) << per_tile.errors;
        // Keys are the file names --info prints; the lookup below uses each input path through
        // at(), which throws if --info names the files differently.
        const std::map<std::string, std::size_t> tile_triangles = triangles_per_file(per_tile.out);
        ASSERT_EQ(tile_triangles.size(), tiles.size()) << per_tile.out;
        for (const auto& [input, output] : tiles) {
            const std::string path = folder / ("each/" + output + "." + c.format);
            EXPECT_EQ(triangles_assimp_loads(path), tile_triangles.at(input)) << path;
        }

        std::vector<std::string> mosaic = neighbours;
        const std::string mosaic_file = folder / (std::string("mosaic.") + c.format);
        // Here --format is not passed: the extension of the --mosaic path picks the format.
        mosaic.insert(mosaic.end(), {"--quiet", "--surface", "--info", "--mosaic", mosaic_file});
        mosaic.insert(mosaic.end(), c.options.begin(), c.options.end());
        const tool_result together = run_tool(mosaic);
        ASSERT_EQ(together.exit_code, 0) << together.errors;
        const std::map<std::string, std::size_t> mosaic_triangles = triangles_per_file(together.out);
        ASSERT_EQ(mosaic_triangles.size(), neighbours.size()) << together.out;
        std::smatch joins;
        // The joins get their own "joins: N triangles" line in --info, separate from the per-file
        // blocks.
        ASSERT_TRUE(std::regex_search(together.out, joins, std::regex(R"(\njoins: +([0-9]+) triangles)"))) << together.out;
        EXPECT_GT(std::stoul(joins[1]), 0u) << "533945 and 533946 are neighbours";
        // The mosaic must hold exactly the two tiles' triangles plus those of the joins, nothing
        // dropped or duplicated.
        EXPECT_EQ(triangles_assimp_loads(mosaic_file),
                  mosaic_triangles.at(neighbours[0]) + mosaic_triangles.at(neighbours[1]) + std::stoul(joins[1]));
    }
}

}  // namespace

namespace {

// The JSON document of a glb file (its first chunk).
nlohmann::json glb_document(const std::string& path) {
    const std::string bytes = file_bytes(path);
    std::uint32_t json_length = 0;
    // A glb begins with a 12-byte header starting "glTF"; the first chunk's length sits at offset
    // 12, its type at 16 and its data from 20. Anything shorter or differently tagged gives a null
    // document.
    if (bytes.size() < 20 || bytes.compare(0, 4, "glTF") != 0 || bytes.compare(16, 4, "JSON") != 0) return {};
    std::memcpy(&json_length, bytes.data() + 12, 4);
    // substr stops at the end of the file if the stated length runs past it.
    return nlohmann::json::parse(bytes.substr(20, json_length));
}

// Line shapes are a LINE_STRIP primitive each, in a mesh per part whose node bears the
// part's name in UTF-8; a surface is one TRIANGLES primitive with normals (and colours).
TEST(surface_outputs, glb_holds_a_line_strip_per_line_shape_or_the_surface_as_triangles_with_normals) {
    const reference_import expected("samples/533945.mem", *find_deliverable("vantor100"));
    scratch_folder folder;
    const std::string lines = folder / "lines.glb", surface = folder / "surface.glb";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"samples/533945.mem", "--deliverable", "vantor100", "-o", lines},
          {"samples/533945.mem", "--deliverable", "vantor100", "--surface", "--vertex-colors", "-o", surface}}) {
        const tool_result run = run_tool(arguments);
        ASSERT_EQ(run.exit_code, 0) << run.errors;
    }
    // The expected node name, compared as UTF-8 text.
    const std::string part_name = "533945 \u898b\u672c\u5c71\u5730";

    const nlohmann::json shapes = glb_document(lines);
    ASSERT_EQ(shapes["nodes"].size(), 1u) << shapes.dump();
    EXPECT_EQ(shapes["nodes"][0]["name"], part_name);
    ASSERT_EQ(shapes["meshes"].size(), 1u);
    const nlohmann::json& strips = shapes["meshes"][0]["primitives"];
    // One primitive per line shape, in the importer's order, so index k pairs with line_sizes[k].
    ASSERT_EQ(strips.size(), expected.line_sizes.size());
    for (std::size_t k = 0; k < strips.size(); ++k) {
        EXPECT_EQ(strips[k]["mode"], 3) << k;  // LINE_STRIP
        // The POSITION accessor of strip k must hold exactly the points of line k.
        EXPECT_EQ(shapes["accessors"][strips[k]["attributes"]["POSITION"].get<int>()]["count"], expected.line_sizes[k]) << k;
    }

    const nlohmann::json faces = glb_document(surface);
    ASSERT_EQ(faces["nodes"].size(), 1u) << faces.dump();
    EXPECT_EQ(faces["nodes"][0]["name"], part_name);
    ASSERT_EQ(faces["meshes"].size(), 1u);
    const nlohmann::json& triangles = faces["meshes"][0]["primitives"];
    // The surface must be a single primitive holding all of its triangles.
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0]["mode"], 4);  // TRIANGLES
    // Positions, normals and colours each have one entry per imported point, so the triangles
    // share vertices by index rather than repeating them.
    for (const char* attribute : {"POSITION", "NORMAL", "COLOR_0"}) {
        ASSERT_TRUE(triangles[0]["attributes"].contains(attribute)) << attribute;
        EXPECT_EQ(faces["accessors"][triangles[0]["attributes"][attribute].get<int>()]["count"], expected.points.size())
            << attribute;
    }
}

}  // namespace

}  // namespace terrain
