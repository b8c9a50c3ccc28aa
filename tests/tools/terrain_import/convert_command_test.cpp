// terrain-import convert as users run it: outputs only under their own names, all or
// nothing, never over an input, never where an archive's entry names point.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/dem_convert/zip_archive.h"
#include "tools/sample_generator/zip_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

namespace terrain {
namespace {

using namespace testing_support;

double flat(double, double) { return 42; }

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read_file(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

TEST(convert_command, writes_sheets_and_companions_named_by_their_codes_whatever_the_archive_says) {
    dem_folder folder;
    std::filesystem::create_directories(folder.file("work/out"));
    std::string error;
    // Entry names that would escape the output folder if they were ever used as paths.
    ASSERT_TRUE(write_zip(folder.file("work/download.zip"),
                          {{"../../escape.xml", dem_file_text("DEM5A", "53394544", flat)},
                           {"/tmp/absolute.xml", dem_file_text("DEM5A", "53394545", flat)}},
                          error))
        << error;
    const tool_result result =
        run_tool({"convert", folder.file("work/download.zip"), "--to", "lem", "--output-dir", folder.file("work/out")});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_NE(result.out.find("2 DEM files converted"), std::string::npos) << result.out;
    const std::vector<std::string> names = names_in(folder.file("work/out"));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_TRUE(std::regex_match(name, std::regex("09[A-T][A-H][0-9]{2}[1-4]\\.(lem|csv)"))) << name;
    }
    EXPECT_EQ(names_in(folder.file("work")), (std::vector<std::string>{"download.zip", "out"}));
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"work"}));
}

TEST(convert_command, bad_input_writes_nothing_and_exits_2) {
    dem_folder folder;
    std::filesystem::create_directories(folder.file("out"));
    folder.write("out/keep.txt", "old");
    const std::string good = folder.write("good.xml", dem_file_text("DEM5A", "53394544", flat));
    const std::string bad = folder.write("bad.xml", dem_file_text("DEM5A", "53394545", flat) + "<extra/>");
    const tool_result result = run_tool({"convert", good, bad, "--to", "mem", "--output-dir", folder.file("out")});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_NE(result.errors.find("bad.xml"), std::string::npos) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_EQ(names_in(folder.file("out")), (std::vector<std::string>{"keep.txt"}));
}

TEST(convert_command, never_replaces_an_input) {
    dem_folder folder;
    // A ZIP that happens to be called like the square it converts to.
    std::string error;
    ASSERT_TRUE(write_zip(folder.file("533945.mem"), {{"a.xml", dem_file_text("DEM5A", "53394544", flat)}}, error));
    const std::string before = read_file(folder.file("533945.mem"));
    const tool_result result =
        run_tool({"convert", folder.file("533945.mem"), "--to", "mem", "--output-dir", folder.path()});
    EXPECT_EQ(result.exit_code, 2) << result.errors;
    EXPECT_NE(result.errors.find("is one of the inputs"), std::string::npos) << result.errors;
    EXPECT_EQ(read_file(folder.file("533945.mem")), before);
    EXPECT_EQ(names_in(folder.path()), (std::vector<std::string>{"533945.mem"}));
}

// A DEM whose value list is padded with blanks to one byte more than any DEM file may
// hold: its header still reads, so only the cap stops it being read whole.
std::string oversized_dem() {
    std::string text = dem_file_text("DEM5A", "53394544", flat);
    const std::size_t values = text.find("<gml:tupleList>");
    EXPECT_NE(values, std::string::npos);
    const std::size_t padding = largest_dem_file + 1 - text.size();
    text.insert(values + std::string("<gml:tupleList>").size(), padding, ' ');
    return text;
}

struct oversized_case {
    const char* name;
    std::function<std::string(dem_folder&)> make;  // the input path
};

class convert_oversized : public testing::TestWithParam<oversized_case> {};

// What is read of one input is capped, so that no file or archive entry can exhaust
// memory: one line, exit 2, nothing written.
TEST_P(convert_oversized, is_refused_in_one_line_and_writes_nothing) {
    dem_folder folder;
    std::filesystem::create_directories(folder.file("out"));
    const std::string input = GetParam().make(folder);
    const tool_result result = run_tool({"convert", input, "--to", "mem", "--output-dir", folder.file("out")});
    EXPECT_EQ(result.exit_code, 2) << result.errors;
    EXPECT_NE(result.errors.find("larger than any DEM file"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find(input), std::string::npos) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    EXPECT_TRUE(names_in(folder.file("out")).empty());
}

INSTANTIATE_TEST_SUITE_P(
    cases, convert_oversized,
    testing::Values(oversized_case{"xml_file", [](dem_folder& f) { return f.write("big.xml", oversized_dem()); }},
                    oversized_case{"zip_entry",
                                   [](dem_folder& f) {
                                       std::string error;
                                       EXPECT_TRUE(write_zip(f.file("big.zip"), {{"big.xml", oversized_dem()}}, error))
                                           << error;
                                       return f.file("big.zip");
                                   }},
                    oversized_case{"endless_device", [](dem_folder&) { return std::string("/dev/zero"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Kofu (zone 8) and Tokyo (zone 9): refused unless a zone is given for both.
TEST(convert_command, inputs_in_two_zones_need_a_zone) {
    dem_folder folder;
    std::filesystem::create_directories(folder.file("out"));
    const std::string kofu = folder.write("kofu.xml", dem_file_text("DEM5A", "53383495", flat));
    const std::string tokyo = folder.write("tokyo.xml", dem_file_text("DEM5A", "53394544", flat));
    const tool_result refused = run_tool({"convert", kofu, tokyo, "--to", "lem", "--output-dir", folder.file("out")});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.errors.find("zones 8, 9"), std::string::npos) << refused.errors;
    EXPECT_TRUE(names_in(folder.file("out")).empty());

    const tool_result forced =
        run_tool({"convert", kofu, tokyo, "--to", "lem", "--zone", "9", "--output-dir", folder.file("out")});
    ASSERT_EQ(forced.exit_code, 0) << forced.errors;
    EXPECT_NE(forced.out.find("zone 9"), std::string::npos);
    const std::vector<std::string> names = names_in(folder.file("out"));
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) EXPECT_EQ(name.substr(0, 2), "09") << name;
}

// Outputs are made on every core, and the same whatever the number of jobs: nine DEM5A
// files, 5 m files under many sheets each, to lem and to mem.
TEST(convert_command, writes_the_same_bytes_for_any_number_of_jobs) {
    dem_folder folder;
    const std::string inputs = folder.file("inputs");
    const tool_result made = run_program(TERRAIN_SAMPLE_GENERATOR, {"dem-xml", "--variant", "DEM5A", "--mesh", "53394500",
                                                                    "--tiles-east", "3", "--tiles-north", "3", "-o", inputs});
    ASSERT_EQ(made.exit_code, 0) << made.errors;
    for (const char* to : {"lem", "mem"}) {
        std::map<std::string, std::string> first;
        for (const char* jobs : {"1", "2", "7"}) {
            const std::string out = folder.file(std::string(to) + "-" + jobs);
            std::filesystem::create_directories(out);
            const tool_result result = run_tool({"convert", inputs, "--to", to, "--jobs", jobs, "--output-dir", out});
            ASSERT_EQ(result.exit_code, 0) << result.errors;
            std::map<std::string, std::string> files;
            for (const std::string& name : names_in(out)) files[name] = read_file(out + "/" + name);
            ASSERT_GT(files.size(), std::string(to) == "lem" ? 2u : 0u) << to;
            if (first.empty()) {
                first = files;
            } else {
                EXPECT_TRUE(files == first) << to << " with " << jobs << " jobs";
            }
        }
    }
}

// A PROJ without its database is the machine's fault, not the input's: one line saying
// so, exit code 1, no crash, nothing written, whether the zone is chosen or given and
// whether the input is converted or imported directly.
TEST(convert_command, a_broken_proj_installation_is_said_in_one_line) {
    dem_folder folder;
    std::filesystem::create_directories(folder.file("out"));
    const std::string input = folder.write("a.xml", dem_file_text("DEM10B", "533945", flat));
    const std::string out = folder.file("out");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"convert", input, "--to", "mem", "--output-dir", out},
          {"convert", input, "--to", "lem", "--output-dir", out},
          {"convert", input, "--to", "lem", "--zone", "9", "--output-dir", out},
          {input, "--output-dir", out, "--quiet"}}) {
        std::vector<std::string> command{"PROJ_DATA=/nonexistent", "PROJ_LIB=/nonexistent", tool_program()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const tool_result result = run_program("env", command);
        const std::string said = arguments[0] + " " + arguments.back();
        EXPECT_EQ(result.signal, 0) << said;
        EXPECT_EQ(result.exit_code, 1) << said << "\n" << result.errors;
        EXPECT_EQ(result.errors.rfind("terrain-import: PROJ cannot", 0), 0u) << said << "\n" << result.errors;
        EXPECT_NE(result.errors.find("proj.db"), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_TRUE(names_in(out).empty()) << said;
    }
}

}  // namespace
}  // namespace terrain
