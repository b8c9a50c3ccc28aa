// What the program says and its exit code tell the truth: every problem is one line
// "terrain-import: ...", bad arguments exit with 2, and output that did not arrive (a
// full disk behind standard output) exits with 1.
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace terrain {

namespace {

// A 12-row by 16-column synthetic lem text, valid as input, so each case below fails on its
// arguments alone.
std::string small_lem() {
    synthetic_terrain_options options;
    options.rows = 12;
    options.columns = 16;
    return synthetic_lem_text(options);
}

// True only for text that starts with the prefix, holds exactly one line end and ends with it. The
// rfind at position 0 is a prefix test, and because it is checked first, back() is never reached
// on empty text.
bool one_line_from_the_program(const std::string& errors) {
    return errors.rfind("terrain-import: ", 0) == 0 && std::count(errors.begin(), errors.end(), '\n') == 1 &&
           errors.back() == '\n';
}

TEST(bad_arguments, are_told_in_one_line_with_exit_code_2) {
    scratch_folder folder;
    const std::string file = folder.write("terrain.lem", small_lem());
    // Each row is a command line and a fragment its message must hold; the fragment also names the
    // row when an expectation fails.
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } rows[] = {
        {{file, "--vertical-exaggeration", "nan"}, "not in the range"},
        {{file, "--vertical-exaggeration", "-nan"}, "not in the range"},
        {{file, "--vertical-exaggeration", "inf"}, "not in the range"},
        {{file, "--vertical-exaggeration", "5000"}, "not in the range"},
        {{file, "--vertical-exaggeration", "5abc"}, "not a number"},
        {{file, "--vertical-exaggeration", ""}, "not a number"},
        {{file, "--bogus"}, "--bogus"},
        {{file, "--format"}, "--format"},
        {{}, "no input"},
        {{file, "--deliverable", "qelmar7"}, "qelmar7"},
        {{file, "-o", "-", "--preview", "-"}, "only one output can go to standard output"},
        {{file, "--info", "--preview", "-"}, "only one output can go to standard output"},
        {{file, "--info", "-o", "-"}, "cannot both go to standard output"},
        {{file, "--info", "--jobs", "5abc"}, "not a whole number"},
        {{file, "--info", "--jobs", "0"}, "not in the range 1 to 1024"},
        {{file, "--info", "--jobs", "99999999999"}, "not in the range 1 to 1024"},
        {{file, "--mosaic-preview", "-", "--placements", "-"}, "only one output can go to standard output"},
        {{file, "--mosaic", "-", "--info"}, "cannot both go to standard output"},
    };
    // Every row must exit with 2, print one line holding its fragment and write nothing to
    // standard output.
    for (const auto& row : rows) {
        const tool_result result = run_tool(row.arguments);
        EXPECT_EQ(result.exit_code, 2) << row.said;
        EXPECT_TRUE(one_line_from_the_program(result.errors)) << result.errors;
        EXPECT_NE(result.errors.find(row.said), std::string::npos) << result.errors;
        EXPECT_TRUE(result.out.empty()) << row.said << ": " << result.out.size() << " bytes on standard output";
    }
    // After every run the folder holds only the input, so no rejected command line left a file
    // behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"terrain.lem"});
}

// Standard output is checked at the end: written, flushed and closed, or exit code 1.
TEST(standard_output, that_cannot_be_written_fails_the_run) {
    scratch_folder folder;
    const std::string file = folder.write("terrain.lem", small_lem());
    // Three ways of writing to standard output: the info text, the trace format and the picture.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{file, "--info"}, {file, "--format", "trace"}, {file, "--preview", "-"}}) {
        // /dev/full accepts the open but fails every write for lack of space, so the run must
        // notice the failed output rather than exit with 0.
        const tool_result result = run_tool_writing_to(arguments, "/dev/full");
        // The last argument tells the three cases apart in a failure message.
        EXPECT_EQ(result.exit_code, 1) << arguments.back();
        EXPECT_TRUE(one_line_from_the_program(result.errors)) << result.errors;
        EXPECT_NE(result.errors.find("standard output"), std::string::npos) << result.errors;
    }
}

// "-" means standard output for the picture as for the geometry: no file named "-".
TEST(standard_output, takes_the_picture_for_a_dash) {
    scratch_folder folder;
    const std::string file = folder.write("terrain.lem", small_lem());
    const std::string picture = folder / "picture.png";
    // Standard output goes to picture.png, so the PNG signature checked below must arrive there.
    const tool_result result = run_tool_writing_to({file, "--preview", "-"}, picture);
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    const std::string png = file_bytes(picture);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // Neither the working folder nor the scratch folder may hold a file named "-".
    EXPECT_FALSE(std::filesystem::exists("-"));
    EXPECT_FALSE(std::filesystem::exists(folder / "-"));
}

// A name with a line end in a message is escaped: the message stays one line.
TEST(messages, escape_line_ends_in_paths) {
    scratch_folder folder;
    // The path does not exist and holds a line end inside its name.
    const tool_result result = run_tool({folder / "two\nlines.lem"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_TRUE(one_line_from_the_program(result.errors)) << result.errors;
    // The line end must appear as the two characters backslash and n, with the rest of the message
    // on the same line.
    EXPECT_NE(result.errors.find("two\\nlines.lem: no such file"), std::string::npos) << result.errors;
}

}  // namespace

}  // namespace terrain
