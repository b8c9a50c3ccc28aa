// terrain-import FILE.xml / FILE.zip: DEM XML converted in memory and imported exactly as
// the files terrain-import convert writes would be, with every output of the tool; bad
// DEM input refused in one line with nothing written.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/zip_writer.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <sstream>

namespace terrain {

namespace {

using files = std::map<std::string, std::string>;

// The generated inputs, shared by every test of the suite.
std::unique_ptr<scratch_folder>& generated() {
    static std::unique_ptr<scratch_folder> folder;
    return folder;
}

// The inputs, made once by the sample generator as a user would make trial data: four
// DEM5A squares in nested ZIPs (four base-map sheets of zone 9), and one DEM10B square
// in Shift_JIS with CR LF line ends.
class direct_dem_import : public testing::Test {
protected:
    static void SetUpTestSuite() {
        generated() = std::make_unique<scratch_folder>();
        generate({"--variant", "DEM5A", "--mesh", "53394522", "--tiles-east", "2", "--tiles-north", "2", "--nest",
                  "-o", block()});
        generate({"--variant", "DEM10B", "--mesh", "533945", "--shift-jis", "--crlf", "-o", square()});
    }
    static void TearDownTestSuite() { generated().reset(); }

    static void generate(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "dem-xml");
        const tool_result made = run_program(TERRAIN_SAMPLE_GENERATOR, arguments);
        ASSERT_EQ(made.exit_code, 0) << made.errors;
    }
    static std::string block() { return *generated() / "block.zip"; }
    static std::string square() { return *generated() / "square.xml"; }

    // terrain-import convert INPUT --to KIND into a folder of the scratch folder.
    std::string convert_first(const std::string& input, const std::string& kind) {
        const std::string converted = folder / ("converted-" + kind);
        std::filesystem::create_directories(converted);
        const tool_result result = run_tool({"convert", input, "--to", kind, "--output-dir", converted});
        EXPECT_EQ(result.exit_code, 0) << result.errors;
        return converted;
    }

    scratch_folder folder;
};

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

files files_below(const std::string& folder) {
    files found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        found[entry.path().filename()].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return found;
}

std::string read_file(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

// The lines of an --info text without those naming the file it was read from and the
// DEM files that gave its cells, which differ between a converted file on disk and the
// same file converted in memory (only the conversion knows its sources).
std::string without_file_lines(const std::string& info) {
    std::istringstream lines(info);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("file:") && !line.starts_with("source:") && !line.starts_with("cells given:")) {
            kept += line + "\n";
        }
    }
    return kept;
}

// A PNG's width and height as cairo reads it; (0, 0) when it reads none.
std::pair<int, int> picture_size(const std::string& png) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    std::pair<int, int> size{0, 0};
    if (cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS) {
        size = {cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture)};
    }
    cairo_surface_destroy(picture);
    return size;
}

std::vector<std::string> file_lines(const std::string& info) {
    std::vector<std::string> names;
    const std::regex file_line("(^|\n)file: +([^\n]*)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), file_line); it != std::sregex_iterator(); ++it) {
        names.push_back(std::filesystem::path((*it)[2].str()).filename());
    }
    return names;
}

struct same_as_converted_case {
    const char* name;
    bool block;                         // the ZIP of four squares, else the DEM10B file
    const char* converts_to;            // what convert is asked for
    std::vector<std::string> options;   // deliverable and output options of both imports
};

class direct_equals_converted : public direct_dem_import, public testing::WithParamInterface<same_as_converted_case> {};

// Each tile's files from the DEM input are those from the files convert writes, byte for
// byte, under the same names; pictures, whose subtitle names the file as given, are
// pictures of the same size.
TEST_P(direct_equals_converted, per_tile_outputs_are_those_of_the_converted_files) {
    const same_as_converted_case& c = GetParam();
    const std::string input = c.block ? block() : square();
    const std::string converted = convert_first(input, c.converts_to);
    const std::string from_files = folder / "from-files", direct = folder / "direct";
    const tool_result first = run_tool(with({converted, "--output-dir", from_files, "--quiet"}, c.options));
    ASSERT_EQ(first.exit_code, 0) << first.errors;
    const tool_result result = run_tool(with({input, "--output-dir", direct, "--quiet"}, c.options));
    ASSERT_EQ(result.exit_code, 0) << result.errors;

    const files expected = files_below(from_files), got = files_below(direct);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(got.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_TRUE(got.contains(name)) << name;
        if (name.ends_with(".png")) {
            EXPECT_NE(picture_size(direct + "/" + name), (std::pair<int, int>{0, 0})) << name;
            EXPECT_EQ(picture_size(direct + "/" + name), picture_size(from_files + "/" + name)) << name;
        } else {
            EXPECT_TRUE(got.at(name) == bytes) << name << " differs";
        }
    }
    // Converted files are never left behind: the input's folder holds only the inputs.
    EXPECT_EQ(generated()->entries(), (std::vector<std::string>{"block.zip", "square.xml"}));
}

INSTANTIATE_TEST_SUITE_P(
    cases, direct_equals_converted,
    testing::Values(
        same_as_converted_case{"sheets_trace", true, "lem", {"--format", "trace"}},
        same_as_converted_case{"sheets_qelmar20_glb_surface_previews", true, "lem",
                               {"--deliverable", "qelmar20", "--format", "glb", "--surface", "--previews"}},
        same_as_converted_case{"square_vantor100_ply", false, "mem", {"--deliverable", "vantor100", "--format", "ply"}},
        // 5 m data asked of a mem importer: the square, with the rest of it missing.
        same_as_converted_case{"five_metre_data_vantor50_csv", true, "mem",
                               {"--deliverable", "vantor50", "--format", "csv"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(direct_dem_import, info_shows_every_sheet_as_the_converted_files_give_it) {
    const std::string converted = convert_first(block(), "lem");
    const tool_result from_files = run_tool({converted, "--info", "--quiet"});
    ASSERT_EQ(from_files.exit_code, 0) << from_files.errors;
    const tool_result direct = run_tool({block(), "--info"});
    ASSERT_EQ(direct.exit_code, 0) << direct.errors;

    std::vector<std::string> sheets;
    for (const auto& [name, bytes] : files_below(converted)) {
        if (name.ends_with(".lem")) sheets.push_back(name);
    }
    EXPECT_EQ(sheets.size(), 4u);
    EXPECT_EQ(file_lines(direct.out), sheets);
    EXPECT_EQ(file_lines(from_files.out), sheets);
    EXPECT_EQ(without_file_lines(direct.out), without_file_lines(from_files.out));
    for (const std::string& sheet : sheets) {
        EXPECT_NE(direct.out.find("sheet:         " + sheet.substr(0, 7) + " (base-map sheet"), std::string::npos)
            << sheet;
    }
    EXPECT_NE(direct.out.find("source:        " + block() + ", DEM XML converted in memory"), std::string::npos);
}

// One DEM10B file asked of a vantor importer is one mem square: one file's import, with
// the geometry, the picture and the summary of the converted file.
TEST_F(direct_dem_import, one_square_is_one_import_with_every_output) {
    const std::string converted = convert_first(square(), "mem") + "/533945.mem";
    const std::string obj = folder / "square.obj", png = folder / "square.png";
    const tool_result direct =
        run_tool({square(), "--deliverable", "vantor100", "-o", obj, "--preview", png, "--info"});
    ASSERT_EQ(direct.exit_code, 0) << direct.errors;
    const tool_result from_file = run_tool({converted, "--deliverable", "vantor100", "--format", "obj"});
    ASSERT_EQ(from_file.exit_code, 0) << from_file.errors;
    EXPECT_TRUE(read_file(obj) == from_file.out) << "the OBJ differs from that of the converted file";

    const tool_result info = run_tool({converted, "--deliverable", "vantor100", "--info"});
    EXPECT_EQ(without_file_lines(direct.out), without_file_lines(info.out));
    EXPECT_EQ(file_lines(direct.out), (std::vector<std::string>{"533945.mem"}));
    // The square lies where the code puts it on JGD2011, not on the old product's datum.
    EXPECT_NE(direct.out.find("mesh code:     533945 (second-level square of the standard grid, JGD2011"),
              std::string::npos)
        << direct.out;

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(obj, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(scene->mNumMeshes, 1u);

    const std::string converted_png = folder / "converted.png";
    ASSERT_EQ(run_tool({converted, "--deliverable", "vantor100", "--preview", converted_png}).exit_code, 0);
    EXPECT_GT(picture_size(png).first, 100);
    EXPECT_EQ(picture_size(png), picture_size(converted_png));
}

TEST_F(direct_dem_import, mosaic_of_a_zip_is_the_mosaic_of_its_converted_files) {
    const std::string converted = convert_first(block(), "lem");
    for (const char* run : {"from-files", "direct"}) std::filesystem::create_directories(folder / run);
    const auto mosaic = [&](const std::string& input, const std::string& run) {
        return run_tool({input, "--mosaic", folder / (run + "/block.obj"), "--mosaic-preview",
                         folder / (run + "/block.png"), "--placements", folder / (run + "/block.csv"), "--quiet"});
    };
    const tool_result from_files = mosaic(converted, "from-files");
    ASSERT_EQ(from_files.exit_code, 0) << from_files.errors;
    const tool_result direct = mosaic(block(), "direct");
    ASSERT_EQ(direct.exit_code, 0) << direct.errors;

    EXPECT_TRUE(read_file(folder / "direct/block.obj") == read_file(folder / "from-files/block.obj"));
    EXPECT_TRUE(read_file(folder / "direct/block.png") == read_file(folder / "from-files/block.png"));
    // The placements name the tiles: the converted files by their path, the tiles of the
    // ZIP by the names convert gives them.
    EXPECT_EQ(read_file(folder / "direct/block.csv"),
              std::regex_replace(read_file(folder / "from-files/block.csv"), std::regex("\"[^\"]*/"), "\""));

    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(folder / "direct/block.obj", 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    EXPECT_EQ(scene->mNumMeshes, 4u);
}

// 5 m data asked of a vantor importer: the square they lie in, holding values only where
// the four third-level squares lie (a hundredth of it each, 20 x 20 of its 200 x 200
// cells), with a warning that says so.
TEST_F(direct_dem_import, five_metre_data_asked_of_a_vantor_importer_warn_of_the_empty_square) {
    const tool_result result = run_tool({block(), "--deliverable", "vantor50", "--info"});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(file_lines(result.out), (std::vector<std::string>{"533945.mem"}));
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(result.errors, counts, std::regex("give values for ([0-9]+) of its 40000 cells")))
        << result.errors;
    const int given = std::stoi(counts[1].str());
    EXPECT_GT(given, 0);
    EXPECT_LE(given, 4 * 20 * 20);
    EXPECT_NE(result.out.find("missing cells: " + std::to_string(40000 - given) + " of 40000"), std::string::npos)
        << result.out;
}

// DEM inputs in a list are converted as named ones are, and their tiles join the run's
// other tiles, each imported with the deliverable asked for its kind.
TEST_F(direct_dem_import, dem_inputs_in_a_list_join_other_tiles) {
    const std::string mem = folder / "533946.mem";
    const tool_result made =
        run_program(TERRAIN_SAMPLE_GENERATOR, {"mem", "--rows", "20", "--columns", "20", "--mesh-code", "533946", "-o", mem});
    ASSERT_EQ(made.exit_code, 0) << made.errors;
    const std::string list = folder.write("tiles.txt", mem + "\n" + block() + "\n");
    const std::vector<std::string> deliverables{"--deliverable", "vantor100", "--deliverable", "qelmar10"};
    const tool_result listed =
        run_tool(with({"--list", list, "--output-dir", folder / "listed", "--format", "csv", "--quiet"}, deliverables));
    ASSERT_EQ(listed.exit_code, 0) << listed.errors;
    const tool_result named = run_tool(
        with({mem, block(), "--output-dir", folder / "named", "--format", "csv", "--quiet"}, deliverables));
    ASSERT_EQ(named.exit_code, 0) << named.errors;
    const files written = files_below(folder / "named");
    EXPECT_EQ(files_below(folder / "listed"), written);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : written) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"09LD152-qelmar10.csv", "09LD154-qelmar10.csv", "09LD161-qelmar10.csv",
                                               "09LD163-qelmar10.csv", "533946-vantor100.csv"}));
}

// Inputs in two plane zones are refused unless --zone puts them in one, as convert does.
TEST_F(direct_dem_import, inputs_in_two_zones_need_a_zone) {
    const std::string kofu = folder / "kofu.xml";  // zone 8
    generate({"--variant", "DEM5A", "--mesh", "53383495", "-o", kofu});
    const tool_result refused = run_tool({kofu, block(), "--info", "--quiet"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.errors.find("zones 8, 9"), std::string::npos) << refused.errors;
    EXPECT_TRUE(refused.out.empty());

    const tool_result forced = run_tool({kofu, block(), "--info", "--zone", "9", "--quiet"});
    ASSERT_EQ(forced.exit_code, 0) << forced.errors;
    const std::vector<std::string> sheets = file_lines(forced.out);
    EXPECT_GT(sheets.size(), 4u);
    for (const std::string& sheet : sheets) EXPECT_EQ(sheet.substr(0, 2), "09") << sheet;
}

// A DEM input that gives several tiles cannot be one import: refused with the ways to
// get them all, before anything is written.
TEST_F(direct_dem_import, several_tiles_need_outputs_for_many) {
    for (const std::vector<std::string>& outputs :
         {std::vector<std::string>{"-o", folder / "block.obj"}, {"--preview", folder / "block.png"}, {}}) {
        const tool_result result = run_tool(with({block()}, outputs));
        EXPECT_EQ(result.exit_code, 2) << result.errors;
        EXPECT_NE(result.errors.find("converts to 4 tiles"), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find("--output-dir"), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_TRUE(result.out.empty());
        EXPECT_TRUE(folder.entries().empty());
    }
}

struct bad_dem_case {
    const char* name;
    std::string (*make)(const scratch_folder&);  // the input's path
    const char* message;
};

class bad_dem_input : public direct_dem_import, public testing::WithParamInterface<bad_dem_case> {};

// Bad DEM input: one line naming it, exit 2, and nothing written, whatever was asked.
TEST_P(bad_dem_input, is_refused_in_one_line_and_writes_nothing) {
    const bad_dem_case& c = GetParam();
    const std::string input = c.make(folder);
    const std::vector<std::string> before = folder.entries();
    for (const std::vector<std::string>& outputs :
         {std::vector<std::string>{"-o", folder / "out.obj", "--preview", folder / "out.png"},
          {"--output-dir", folder / "tiles", "--previews"},
          {"--mosaic", folder / "mosaic.obj", "--placements", folder / "mosaic.csv"},
          {"--info"}}) {
        const tool_result result = run_tool(with({input, "--quiet"}, outputs));
        EXPECT_EQ(result.exit_code, 2) << result.errors;
        EXPECT_NE(result.errors.find(input), std::string::npos) << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_TRUE(result.out.empty()) << result.out;
        EXPECT_EQ(folder.entries(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, bad_dem_input,
    testing::Values(
        bad_dem_case{"damaged_zip",
                     [](const scratch_folder& f) {
                         const std::string bytes = read_file(*generated() / "block.zip");
                         return f.write("damaged.zip", bytes.substr(0, bytes.size() / 2));
                     },
                     "a ZIP file cut short"},
        bad_dem_case{"zip_without_dem",
                     [](const scratch_folder& f) {
                         std::string error;
                         EXPECT_TRUE(terrain::write_zip(f / "nodem.zip", {{"readme.txt", "no elevations here"}}, error))
                             << error;
                         return f / "nodem.zip";
                     },
                     "no DEM file inside"},
        bad_dem_case{"xml_that_is_no_dem",
                     [](const scratch_folder& f) { return f.write("metadata.xml", "<?xml version=\"1.0\"?><a/>\n"); },
                     "not a DEM file"},
        bad_dem_case{"not_xml", [](const scratch_folder& f) { return f.write("notes.xml", "elevations\n"); },
                     "not XML"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(direct_dem_import, no_output_replaces_the_dem_input) {
    const std::string input = folder / "square.xml";
    std::filesystem::copy_file(square(), input);
    const std::string before = read_file(input);
    for (const std::vector<std::string>& outputs : {std::vector<std::string>{"-o", input, "--format", "obj"},
                                                    {"--mosaic", input + ".obj", "--placements", input}}) {
        const tool_result result = run_tool(with({input, "--deliverable", "vantor50", "--quiet"}, outputs));
        EXPECT_EQ(result.exit_code, 2) << result.errors;
        EXPECT_TRUE(read_file(input) == before);
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"square.xml"}));
    }
}

}  // namespace

}  // namespace terrain
