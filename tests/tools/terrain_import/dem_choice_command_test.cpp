// terrain-import convert and the direct import of DEM XML as users run them over
// overlapping files: the same files whatever the order of the inputs, summaries that
// say which product and survey gave the cells, and messages true for the files at hand.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

namespace terrain {
namespace {

using files = std::map<std::string, std::string>;

files files_below(const std::string& folder) {
    files found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        found[entry.path().filename()].assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return found;
}

void generate(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "dem-xml");
    const tool_result made = run_program(TERRAIN_SAMPLE_GENERATOR, arguments);
    ASSERT_EQ(made.exit_code, 0) << made.errors;
}

int lines_in(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// "DEM5A of 2021-04-01" -> its count in lines "  DEM5A of 2021-04-01: 123 cells" or
// "cells given: DEM5A of 2021-04-01: 123 cells".
std::map<std::string, long> cell_counts(const std::string& text) {
    std::map<std::string, long> counts;
    const std::regex line("(DEM[0-9]+[A-C] of [0-9-]+): ([0-9]+) cells?");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        counts[(*it)[1].str()] += std::stol((*it)[2].str());
    }
    return counts;
}

// An old and a new DEM5A survey of one mesh, each with holes of its own (a lake in the
// old one; the sea and another lake in the new one), and a DEM10B under them, made by
// the generator as a user would make trial data.
class dem_choice_command : public testing::Test {
protected:
    static void SetUpTestSuite() {
        made() = std::make_unique<scratch_folder>();
        generate({"--variant", "DEM5A", "--mesh", "53394544", "--seed", "4", "--sea", "0", "--void", "100,40,25",
                  "--registered", "2014-04-01", "-o", *made() / "old.xml"});
        generate({"--variant", "DEM5A", "--mesh", "53394544", "--seed", "9", "--sea", "0.3", "--void", "70,150,30",
                  "--registered", "2021-04-01", "-o", *made() / "new.xml"});
        generate({"--variant", "DEM10B", "--mesh", "533945", "--seed", "2", "--sea", "0.2", "-o", *made() / "ten.xml"});
        generate({"--variant", "DEM10B", "--mesh", "533946", "--seed", "3", "--sea", "0.85", "-o", *made() / "sea.xml"});
    }
    static void TearDownTestSuite() { made().reset(); }
    static std::unique_ptr<scratch_folder>& made() {
        static std::unique_ptr<scratch_folder> folder;
        return folder;
    }
    static std::vector<std::string> inputs() { return {*made() / "old.xml", *made() / "new.xml", *made() / "ten.xml"}; }

    scratch_folder folder;
};

// Every order of the three inputs: the same mem square from convert, the same tile from
// the direct import, and the same summary.
TEST_F(dem_choice_command, every_order_gives_the_same_bytes_in_convert_and_the_direct_import) {
    std::vector<std::string> order = inputs();
    std::sort(order.begin(), order.end());
    files first_converted, first_imported;
    std::string first_summary;
    int k = 0;
    do {
        SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2]);
        const std::string converted = folder / ("converted-" + std::to_string(k));
        const tool_result convert =
            run_tool({"convert", order[0], order[1], order[2], "--to", "mem", "--output-dir", converted});
        ASSERT_EQ(convert.exit_code, 0) << convert.errors;
        const std::string imported = folder / ("imported-" + std::to_string(k));
        const tool_result import = run_tool({order[0], order[1], order[2], "--deliverable", "vantor50", "--output-dir",
                                             imported, "--format", "csv", "--quiet"});
        ASSERT_EQ(import.exit_code, 0) << import.errors;
        const std::string summary = convert.out.substr(convert.out.find('\n'));
        if (k == 0) {
            first_converted = files_below(converted);
            first_imported = files_below(imported);
            first_summary = summary;
            ASSERT_EQ(first_converted.size(), 1u);
            ASSERT_FALSE(first_imported.empty());
        } else {
            EXPECT_TRUE(files_below(converted) == first_converted);
            EXPECT_TRUE(files_below(imported) == first_imported);
            EXPECT_EQ(summary, first_summary);
        }
        ++k;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(k, 6);
}

// convert's summary has one line per product and survey; their cells add up to the
// values of the written square, and the direct import's --info says the same.
TEST_F(dem_choice_command, summaries_count_the_cells_of_each_product_and_survey) {
    const tool_result convert = run_tool({"convert", *made() / "old.xml", *made() / "new.xml", *made() / "ten.xml",
                                          "--to", "mem", "--output-dir", folder / "out"});
    ASSERT_EQ(convert.exit_code, 0) << convert.errors;
    EXPECT_TRUE(convert.out.starts_with("3 DEM files converted to 1 mem file in ")) << convert.out;
    const std::map<std::string, long> counts = cell_counts(convert.out);
    EXPECT_EQ(lines_in(convert.out), 4) << convert.out;
    ASSERT_EQ(counts.size(), 3u) << convert.out;
    EXPECT_GT(counts.at("DEM5A of 2021-04-01"), 0);
    EXPECT_GT(counts.at("DEM5A of 2014-04-01"), 0) << "the old survey fills the new one's sea";
    EXPECT_GT(counts.at("DEM10B of 2016-10-01"), 0);
    long valued = 0;
    for (const auto& row : testing_support::fields_of(files_below(folder / "out").at("533945.mem"), 9, true)) {
        valued += std::count_if(row.begin(), row.end(), [](int v) { return v != -9999; });
    }
    long total = 0;
    for (const auto& [kind, cells] : counts) total += cells;
    EXPECT_EQ(total, valued);

    const tool_result info = run_tool({*made() / "old.xml", *made() / "new.xml", *made() / "ten.xml", "--deliverable",
                                       "vantor50", "--info"});
    ASSERT_EQ(info.exit_code, 0) << info.errors;
    EXPECT_EQ(cell_counts(info.out), counts) << info.out;
}

// A mostly-sea 10 m square is said to be so; 5 m data alone are said to cover little.
TEST_F(dem_choice_command, the_warning_of_a_mostly_empty_square_says_why_for_the_files_at_hand) {
    const tool_result sea = run_tool({*made() / "sea.xml", "--deliverable", "vantor50", "--info"});
    ASSERT_EQ(sea.exit_code, 0) << sea.errors;
    EXPECT_NE(sea.errors.find("where they give no value (sea, lakes or no data)"), std::string::npos) << sea.errors;
    EXPECT_EQ(sea.errors.find("outside"), std::string::npos) << sea.errors;
    EXPECT_EQ(sea.errors.find("5 m"), std::string::npos) << sea.errors;

    const tool_result five = run_tool({*made() / "new.xml", "--deliverable", "vantor50", "--info"});
    ASSERT_EQ(five.exit_code, 0) << five.errors;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(five.errors, found,
                                  std::regex("give values for ([0-9]+) of its 40000 cells; .*: ([0-9]+) lie outside the "
                                             "DEM files \\(1 m and 5 m files cover")))
        << five.errors;
    // The square's 20 x 20 cells under the file, the rest outside it.
    EXPECT_EQ(std::stoi(found[2].str()), 40000 - 400);
}

// Inputs without a single value: convert and the direct import refuse them alike, in one
// line, and leave no folder behind.
TEST_F(dem_choice_command, inputs_without_a_value_are_refused_alike_by_convert_and_the_import) {
    const std::string empty = folder.write(
        "FG-GML-5339-45-44-DEM5A-20161001.xml",
        testing_support::dem_file_text("DEM5A", "53394544", [](double, double) { return double(missing_metres); }));
    const tool_result convert = run_tool({"convert", empty, "--to", "mem", "--output-dir", folder / "new/out"});
    const tool_result import = run_tool({empty, "--deliverable", "vantor50", "--info"});
    EXPECT_EQ(convert.exit_code, 2);
    EXPECT_EQ(import.exit_code, 2);
    EXPECT_EQ(lines_in(convert.errors), 1) << convert.errors;
    EXPECT_NE(convert.errors.find("holds no elevation value that converts to a mem square"), std::string::npos)
        << convert.errors;
    EXPECT_EQ(convert.errors, import.errors);
    EXPECT_TRUE(convert.out.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "new"));
}

// --output-dir is made with its parents for convert and for a batch; a file there is refused.
TEST_F(dem_choice_command, a_missing_output_folder_is_made_and_a_file_in_its_place_refused) {
    const tool_result convert =
        run_tool({"convert", *made() / "sea.xml", "--to", "mem", "--output-dir", folder / "a/b/converted"});
    ASSERT_EQ(convert.exit_code, 0) << convert.errors;
    EXPECT_TRUE(convert.out.starts_with("1 DEM file converted to 1 mem file in ")) << convert.out;
    EXPECT_EQ(files_below(folder / "a/b/converted").size(), 1u);

    const tool_result batch = run_tool({*made() / "sea.xml", *made() / "ten.xml", "--deliverable", "vantor50",
                                        "--output-dir", folder / "c/d/tiles", "--quiet"});
    ASSERT_EQ(batch.exit_code, 0) << batch.errors;
    EXPECT_FALSE(files_below(folder / "c/d/tiles").empty());

    const std::string file = folder.write("not-a-folder", "mine");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"convert", *made() / "sea.xml", "--to", "mem", "--output-dir", file},
          std::vector<std::string>{*made() / "sea.xml", *made() / "ten.xml", "--deliverable", "vantor50",
                                   "--output-dir", file}}) {
        const tool_result refused = run_tool(arguments);
        EXPECT_EQ(refused.exit_code, 2);
        EXPECT_EQ(lines_in(refused.errors), 1) << refused.errors;
        EXPECT_NE(refused.errors.find("is not a folder"), std::string::npos) << refused.errors;
    }
    std::ifstream kept(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "mine");
}

}  // namespace
}  // namespace terrain
