// A user's file is never lost, whatever fails: terrain-import runs with each call through
// which its outputs are written and take their names made to fail in turn (a shim loaded
// with LD_PRELOAD), and after every run each output is its old file or its new one,
// whole; a run that fails leaves the folder as it was and says so in one line. Both ways
// of replacing a file are tried: names swapped in one step, and, where a file system
// cannot swap, the old file moved aside first.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace terrain {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

using folder_bytes = std::map<std::string, std::string>;  // name -> bytes

folder_bytes read_folder(const std::string& folder) {
    folder_bytes files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ostringstream bytes;
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        files[entry.path().filename()] = bytes.str();
    }
    return files;
}

void write_folder(const std::string& folder, const folder_bytes& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// A hidden temporary file of the tool, named after the output it was for.
bool temporary_of_a_target(const std::string& name, const folder_bytes& targets) {
    for (const auto& [target, bytes] : targets) {
        if (name.rfind("." + target + ".tmp-", 0) == 0) return true;
    }
    return false;
}

struct fault_case {
    std::string name;
    bool exchange_refused;  // a file system without renameat2's flags
};

void PrintTo(const fault_case& c, std::ostream* out) { *out << c.name; }

class commit_faults : public testing::TestWithParam<fault_case> {
protected:
    // Runs `arguments` in `folder` once with every call failing in turn. `before` is
    // what the folder holds at the start of each run, `after` what a run that succeeds
    // leaves there.
    void every_call_failing(const std::vector<std::string>& arguments, const std::string& folder,
                            const folder_bytes& before, const folder_bytes& after) {
        const std::string log = scratch_.file("calls.log");
        std::size_t failed_runs = 0;
        for (long n = 1;; ++n) {
            write_folder(folder, before);
            fs::remove(log);
            std::vector<std::string> command{"LD_PRELOAD=" TERRAIN_FAILING_CALLS, "TERRAIN_FAIL_CALL=" + std::to_string(n),
                                             "TERRAIN_CALL_LOG=" + log, "ASAN_OPTIONS=verify_asan_link_order=0"};
            if (GetParam().exchange_refused) command.push_back("TERRAIN_NO_EXCHANGE=1");
            command.push_back(tool_program());
            command.insert(command.end(), arguments.begin(), arguments.end());
            const tool_result result = run_program("env", command);
            const std::vector<std::string> calls = lines_of(log);
            const std::string failed_call = calls.size() >= static_cast<std::size_t>(n) ? calls[n - 1] : "";
            const std::string at = "call " + std::to_string(n) + (failed_call.empty() ? " (none failed)" : ": " + failed_call);
            ASSERT_EQ(result.signal, 0) << at;
            const folder_bytes now = read_folder(folder);
            for (const auto& [name, bytes] : now) {
                if (after.contains(name) || before.contains(name)) continue;
                // Only a removal that failed can leave a hidden file behind, and it is
                // named after its output.
                EXPECT_TRUE(failed_call == "unlink failed" && temporary_of_a_target(name, after))
                    << at << ": left " << name;
            }
            if (result.exit_code == 0) {
                for (const auto& [name, bytes] : after) {
                    EXPECT_TRUE(now.contains(name) && now.at(name) == bytes) << at << ": " << name << " is not new";
                }
            } else {
                ++failed_runs;
                EXPECT_EQ(result.exit_code, 1) << at << "\n" << result.errors;
                EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << at << "\n" << result.errors;
                for (const auto& [name, bytes] : after) {
                    if (before.contains(name)) {
                        EXPECT_TRUE(now.contains(name) && now.at(name) == before.at(name))
                            << at << ": " << name << " is not as it was";
                    } else {
                        EXPECT_FALSE(now.contains(name)) << at << ": " << name << " appeared";
                    }
                }
            }
            if (failed_call.empty()) {
                EXPECT_EQ(result.exit_code, 0) << at << "\n" << result.errors;
                break;
            }
        }
        EXPECT_GT(failed_runs, 3u) << "the shim should have made some runs fail";
    }

    dem_folder scratch_;
};

double low(double, double) { return 42; }
double high(double, double) { return 420; }

TEST_P(commit_faults, convert_leaves_every_file_old_or_new_and_whole) {
    const std::string old_input = scratch_.write("old.xml", dem_file_text("DEM5A", "53394533", low));
    const std::string new_input = scratch_.write("new.xml", dem_file_text("DEM5A", "53394533", high));
    const std::string out = scratch_.file("out");
    fs::create_directories(out);
    ASSERT_EQ(run_tool({"convert", old_input, "--to", "lem", "--output-dir", out}).exit_code, 0);
    // One sheet and its companion. Older outputs of the same names (a companion's text is the same for any values).
    folder_bytes before;
    for (const auto& [name, bytes] : read_folder(out)) before[name] = "older " + bytes;
    before["unrelated.txt"] = "a file of the user's, beside the outputs";
    ASSERT_EQ(run_tool({"convert", new_input, "--to", "lem", "--output-dir", out}).exit_code, 0);
    const folder_bytes after = read_folder(out);
    ASSERT_GE(after.size(), 2u);
    for (const auto& [name, bytes] : after) ASSERT_NE(bytes, before.at(name)) << name;
    every_call_failing({"convert", new_input, "--to", "lem", "--output-dir", out}, out, before, after);
}

TEST_P(commit_faults, an_import_leaves_every_output_old_or_new_and_whole) {
    const std::string out = scratch_.file("out");
    fs::create_directories(out);
    ASSERT_EQ(run_tool({"samples/hillgap.lem", "-o", out + "/hill.obj", "--preview", out + "/hill.png"}).exit_code, 0);
    const folder_bytes after = read_folder(out);
    const folder_bytes before{{"hill.obj", "an older geometry"}, {"hill.png", "an older picture"}};
    every_call_failing({"samples/hillgap.lem", "-o", out + "/hill.obj", "--preview", out + "/hill.png"}, out, before,
                       after);
}

INSTANTIATE_TEST_SUITE_P(ways, commit_faults,
                         testing::Values(fault_case{"names_swapped", false}, fault_case{"old_moved_aside", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace terrain
