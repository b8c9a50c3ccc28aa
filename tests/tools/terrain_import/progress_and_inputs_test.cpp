/*
 * Checks the progress line text, the reading of input path lists and the elevation-file extension
 * test, then runs the tool to see where the progress bar appears. progress_line takes tiles done,
 * tiles in all and seconds elapsed, and its text is compared whole. The bar test starts the tool
 * on a pseudo-terminal, so standard error is a terminal as a user's would be, and compares that
 * with --quiet and with a run whose standard error is not a terminal.
 */
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/terrain_import/import/input_list.h"
#include "tools/terrain_import/run/progress_bar.h"

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace terrain {

namespace {

TEST(progress_line, shows_tiles_done_rate_and_time_left) {
    // With no time elapsed yet there is no rate and no time left, only the empty bar and the
    // count.
    EXPECT_EQ(terrain::progress_line(0, 10, 0), "[------------------------]  0/10 tiles");
    // Worked: 5 tiles in 2 s is 2.5 tiles/s, and 5 left at that rate is 2 s; half of the 24 marks
    // are filled.
    EXPECT_EQ(terrain::progress_line(5, 10, 2), "[############------------]  5/10 tiles  2.5 tiles/s  2 s left");
    // When all tiles are done the time left is dropped, but the rate stays.
    EXPECT_EQ(terrain::progress_line(10, 10, 4), "[########################]  10/10 tiles  2.5 tiles/s");
    // 9,999 tiles at 0.1 a second: 99,990 s.
    EXPECT_EQ(terrain::progress_line(1, 10'000, 10),
              "[------------------------]  1/10000 tiles  0.1 tiles/s  27 h 46 min left");
    // 100 tiles in 10 s is 10 tiles/s, and 900 left take 90 s, shown as minutes and seconds;
    // 100/1000 of 24 marks rounds down to 2.
    EXPECT_EQ(terrain::progress_line(100, 1'000, 10), "[##----------------------]  100/1000 tiles  10.0 tiles/s  "
                                                      "1 min 30 s left");
}

std::vector<std::string> listed(const std::string& text) {
    // fmemopen lets the reader take the string as a FILE; it wants a non-const buffer, though "rb"
    // only reads it.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    const auto paths = terrain::read_path_list(file);
    std::fclose(file);
    EXPECT_TRUE(paths.has_value()) << paths.error().message;
    // On failure an empty list comes back, so the caller's comparison fails instead of
    // dereferencing an error.
    return paths ? *paths : std::vector<std::string>{};
}

TEST(input_list, reads_one_path_a_line) {
    // Blank lines are skipped, both CRLF and LF end a line, and spaces inside a path are kept.
    EXPECT_EQ(listed("a.mem\r\n\r\nb c.lem\n\nd.mem"), (std::vector<std::string>{"a.mem", "b c.lem", "d.mem"}));
    // A leading space is part of the path; only the trailing carriage return is dropped.
    EXPECT_EQ(listed(" lead.mem\r"), std::vector<std::string>{" lead.mem"});
    EXPECT_EQ(listed(""), std::vector<std::string>{});
}

TEST(input_list, knows_elevation_files_in_any_letter_case) {
    // Only the last extension counts, matched in any case; a name that is only ".lem" still
    // qualifies.
    for (const char* yes : {"a.mem", "a.MEM", "dir/b.Lem", ".lem"}) EXPECT_TRUE(terrain::has_elevation_extension(yes)) << yes;
    for (const char* no : {"a.mem.txt", "mem", "a.me", "a.lemx", "a_mem"}) {
        EXPECT_FALSE(terrain::has_elevation_extension(no)) << no;
    }
}

// The tool run on a pseudo-terminal, as a user sees it: standard error is a terminal.
std::string stderr_on_a_terminal(const std::vector<std::string>& arguments) {
    std::string program = tool_program();
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // forkpty gives the child a new terminal as its standard streams and hands the parent the
    // other side in terminal.
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    // If execv fails, the child leaves with _exit so it does not go on running the test's code.
    if (child == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    std::string seen;
    char buffer[4096];
    // Reads until read returns 0 or an error, which happens once the child has closed its side.
    for (ssize_t got; (got = ::read(terminal, buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(terminal);
    return seen;
}

TEST(progress_bar, shows_on_a_terminal_unless_quiet_and_never_in_a_file) {
    const scratch_folder folder;
    // Each file gives four points, so the two give the 8 points the summary reports.
    const std::string a = folder.write("a.lem", "0000000004  100  200  300  400\r\n");
    const std::string b = folder.write("b.lem", "0000000004  100  200  300  400\r\n");
    const std::string shown = stderr_on_a_terminal({a, b, "--info"});
    EXPECT_NE(shown.find("0/2 tiles"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2/2 tiles"), std::string::npos) << shown;
    // A carriage return followed by the erase-line escape clears the bar before the summary is
    // printed.
    EXPECT_NE(shown.find("\r\x1b[K"), std::string::npos) << "the bar is cleared";
    EXPECT_NE(shown.find("terrain-import: 2 of 2 tiles imported"), std::string::npos) << shown;

    const std::string quiet = stderr_on_a_terminal({a, b, "--info", "--quiet"});
    // The first "tiles " must be the summary's, so no progress line appears; if neither is found,
    // both are npos and the check still passes.
    EXPECT_EQ(quiet.find("tiles ") , quiet.find("tiles imported")) << quiet;
    EXPECT_EQ(quiet.find('\x1b'), std::string::npos) << quiet;

    // Here standard error is captured rather than a terminal, so only the summary line may appear.
    const tool_result in_a_file = run_tool({a, b, "--info"});
    EXPECT_EQ(in_a_file.errors, "terrain-import: 2 of 2 tiles imported; 8 points imported\n");
}

}  // namespace

}  // namespace terrain
