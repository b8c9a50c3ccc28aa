// A machine short of memory or threads never crashes terrain-import, nor makes it leave
// a hidden temporary file: the run ends in one line that says what it was doing, with
// exit code 1, and the outputs it was writing do not appear. Resources are made short two
// ways: an address space too small for the run (as `ulimit -v` makes it), where the place
// memory runs out differs from run to run, and a shim (LD_PRELOAD) that refuses every
// allocation above a size, or every thread from the Nth on, the same place each time.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace terrain {

namespace {

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#else
    return false;
#endif
}

constexpr const char* sanitizer_note =
    "AddressSanitizer reserves terabytes of address space and replaces malloc: neither a limit nor the shim "
    "leaves it room";

std::size_t line_count(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The hidden temporary files below a folder, by name.
std::vector<std::string> temporaries(const scratch_folder& folder) {
    std::vector<std::string> found;
    for (const auto& [name, bytes] : folder.files()) {
        if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    }
    return found;
}

// A run that could not finish for want of memory or threads.
bool resource_failure_said(const tool_result& result) {
    return result.exit_code == 1 && line_count(result.errors) == 1 && result.errors.rfind("terrain-import: ", 0) == 0 &&
           (result.errors.find("out of memory while ") != std::string::npos ||
            result.errors.find("cannot start a thread") != std::string::npos);
}

TEST(short_memory, ends_a_run_in_one_line_and_leaves_no_temporary_file) {
    if (sanitized()) GTEST_SKIP() << sanitizer_note;
    // From too little for the tiles' threads to enough for the whole run, a few times
    // each: where memory runs out differs from run to run.
    std::size_t resource_failures = 0, runs = 0;
    for (const std::size_t megabytes : {200, 240, 280, 320, 360, 400}) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            scratch_folder outputs;
            const tool_result result = run_tool_in_address_space(
                {"samples/mesh-block", "--output-dir", outputs / "tiles", "--previews", "--jobs", "16", "--quiet",
                 "--mosaic", outputs / "block.glb", "--surface", "--mosaic-preview", outputs / "block.png"},
                megabytes << 20);
            const std::string at = std::to_string(megabytes) + " MB: " + result.errors;
            // Too little even for the system to load the program's libraries: no run.
            if (result.exit_code == 127 && result.errors.find("error while loading shared libraries") != std::string::npos) {
                continue;
            }
            ++runs;
            ASSERT_EQ(result.signal, 0) << at;
            EXPECT_EQ(temporaries(outputs), std::vector<std::string>{}) << at;
            if (result.exit_code == 0) continue;
            EXPECT_TRUE(resource_failure_said(result)) << at;
            ++resource_failures;
            // Nothing of the mosaic appears when the run fails.
            const auto files = outputs.files();
            EXPECT_FALSE(files.contains("block.glb") || files.contains("block.png")) << at;
        }
    }
    EXPECT_GT(runs, 4u) << "the program should have started in most of the address spaces";
    EXPECT_GT(resource_failures, 0u) << "the smallest address spaces should have been too small for the run";
}

// The shim's environment and the program.
std::vector<std::string> with_shim(const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"LD_PRELOAD=" TERRAIN_SHORT_RESOURCES};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(tool_program());
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// A picture needs a few megabytes at once (its pixels), more than anything else of a
// small run: refused, it is what the run was doing when memory ran out.
TEST(refused_allocation, names_the_picture_being_drawn) {
    if (sanitized()) GTEST_SKIP() << sanitizer_note;
    scratch_folder outputs;
    const struct {
        std::vector<std::string> arguments;
        std::string said;
    } rows[] = {
        {{"samples/533945.mem", "-o", outputs / "tile.obj", "--preview", outputs / "tile.png"},
         "terrain-import: out of memory while drawing the preview of samples/533945.mem\n"},
        {{"samples/mesh-block", "--output-dir", outputs / "tiles", "--previews", "--jobs", "1"},
         "terrain-import: out of memory while drawing the preview of samples/mesh-block/533945.mem\n"},
        {{"samples/mesh-block", "--mosaic", outputs / "block.obj", "--mosaic-preview", outputs / "block.png"},
         "terrain-import: out of memory while drawing the mosaic preview " + outputs / "block.png" + "\n"},
    };
    for (const auto& row : rows) {
        const tool_result result = run_program("env", with_shim({"TERRAIN_LARGEST_ALLOCATION=2000000"}, row.arguments));
        EXPECT_EQ(result.signal, 0) << row.said;
        EXPECT_EQ(result.exit_code, 1) << row.said;
        EXPECT_EQ(result.errors, row.said);
        EXPECT_EQ(outputs.files(), (std::map<std::string, std::string>{})) << row.said;
    }
}

// oneTBB starts the tiles' threads one from another: a refused thread is met in the
// main thread for the first ones and in a worker for later ones, beyond any catch.
// Whichever it is, the run ends in one line and leaves nothing; with threads enough it
// succeeds.
TEST(refused_thread, ends_the_run_in_one_line_wherever_it_is_met) {
    if (sanitized()) GTEST_SKIP() << sanitizer_note;
    std::size_t failed = 0, succeeded = 0;
    for (int n = 1; n <= 12; ++n) {
        scratch_folder outputs;
        const tool_result result = run_program(
            "env", with_shim({"TERRAIN_FAIL_THREAD=" + std::to_string(n)},
                             {"samples/mesh-block", "--output-dir", outputs / "tiles", "--previews", "--jobs", "8"}));
        const std::string at = "thread " + std::to_string(n) + ": " + result.errors;
        ASSERT_EQ(result.signal, 0) << at;
        EXPECT_EQ(temporaries(outputs), std::vector<std::string>{}) << at;
        if (result.exit_code == 0) {
            ++succeeded;
            EXPECT_EQ(outputs.files().size(), 8u) << at;
            continue;
        }
        ++failed;
        EXPECT_TRUE(resource_failure_said(result)) << at;
        EXPECT_NE(result.errors.find("cannot start a thread"), std::string::npos) << at;
        // A run that fails writes no tile: the first refused thread is among the first
        // few the run starts, before any tile is done.
        if (n <= 2) {
            EXPECT_EQ(outputs.files().size(), 0u) << at;
        }
    }
    EXPECT_GT(failed, 2u);
    EXPECT_GT(succeeded, 0u) << "eight jobs need no more than twelve threads";
}

}  // namespace

}  // namespace terrain
