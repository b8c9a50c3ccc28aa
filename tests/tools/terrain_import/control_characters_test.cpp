// Part names come from the file (mem header bytes) or its path (lem): they can hold any
// byte. Written into OBJ, PLY and --info, a control character is escaped so that it can
// never end a line: the files still load with every point where it belongs.
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace terrain {

namespace {

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

struct named_input {
    const char* label;
    const char* file_name;
    std::string (*text)();
    const char* deliverable;
    const char* escaped_name;  // as OBJ, PLY and --info write it
    friend void PrintTo(const named_input& c, std::ostream* out) { *out << c.label; }
};

std::string lem_text() {
    synthetic_terrain_options options;
    options.rows = 10;
    options.columns = 12;
    return synthetic_lem_text(options);
}

std::string mem_text_with_a_carriage_return_in_its_name() {
    synthetic_terrain_options options;
    options.rows = 10;
    options.columns = 12;
    options.name = "Sample\rX";
    return synthetic_mem_text(options);
}

const named_input inputs[] = {
    // The lem part name is the path's last 11 bytes: a line end, an OBJ vertex statement, a line end.
    {"lem path with an OBJ statement", "x\nv 1 2\n.lem", lem_text, "qelmar5", "\\nv 1 2\\n.lem"},
    {"mem header name with a carriage return", "533945.mem", mem_text_with_a_carriage_return_in_its_name, "vantor50",
     "533945 Sample\\rX"},
};

class control_characters : public testing::TestWithParam<named_input> {};

TEST_P(control_characters, in_a_part_name_are_escaped_and_the_outputs_load_whole) {
    const named_input& c = GetParam();
    scratch_folder folder;
    const std::string input = folder.write(c.file_name, c.text());
    const reference_import expected(input, *find_deliverable(c.deliverable));
    ASSERT_GT(expected.points.size(), 0u);

    for (const char* extension : {"obj", "ply"}) {
        SCOPED_TRACE(extension);
        const std::string output = folder / (std::string("terrain.") + extension);
        const tool_result result = run_tool({input, "--deliverable", c.deliverable, "-o", output});
        ASSERT_EQ(result.exit_code, 0) << result.errors;
        const std::string written = file_bytes(output);
        EXPECT_NE(written.find(c.escaped_name), std::string::npos);

        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(output, 0);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        ASSERT_EQ(scene->mNumMeshes, 1u);
        const aiMesh& mesh = *scene->mMeshes[0];
        if (std::string(extension) == "obj") {
            EXPECT_EQ(count_of(written, "\nv "), expected.points.size());
            ASSERT_GT(mesh.mNumFaces, 0u);
            const aiVector3D& first = mesh.mVertices[mesh.mFaces[0].mIndices[0]];
            EXPECT_FLOAT_EQ(first.x, expected.points[0].x);
            EXPECT_FLOAT_EQ(first.y, expected.points[0].y);
            EXPECT_FLOAT_EQ(first.z, expected.points[0].z);
        } else {
            EXPECT_EQ(mesh.mNumVertices, expected.points.size());
        }
    }

    const tool_result info = run_tool({input, "--deliverable", c.deliverable, "--info"});
    ASSERT_EQ(info.exit_code, 0) << info.errors;
    EXPECT_NE(info.out.find("part name:     " + std::string(c.escaped_name) + "\n"), std::string::npos) << info.out;
    EXPECT_EQ(std::count(info.out.begin(), info.out.end(), '\r'), 0);
}

INSTANTIATE_TEST_SUITE_P(rows, control_characters, testing::ValuesIn(inputs),
                         [](const testing::TestParamInfo<named_input>& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

}  // namespace

}  // namespace terrain
