/*
 * Runs the convert command. CLI11 parses the arguments and the output folder is checked first.
 * Each file the conversion produces is then staged through staged_folder, and commit runs only
 * after every file was staged. The (device, inode) pairs of the inputs are gathered before
 * anything is written, so a target that already is an input is refused. Conversion errors come
 * first, then problems from the per-file callback, then commit errors, each reported in one line
 * by refuse. A successful run prints one summary line to out and may warn about out-of-range
 * values.
 */
#include "tools/terrain_import/convert_command.h"

#include "tools/dem_convert/dem_conversion.h"
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/staged_folder.h"
#include "tools/terrain_import/tool_messages.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace terrain {
namespace {

constexpr const char* description = R"(Converts the survey authority's DEM XML files (5 m, 10 m and 1 m; single files,
ZIP files, ZIPs inside ZIPs, folders of them) into files the plug-ins import:
  --to lem  5 m grids on the level-2500 base-map sheets of one plane rectangular zone
            (JGD2011): <sheet code>.lem and its <sheet code>.csv, for qelmar5/10/20;
  --to mem  50 m grids on second-level mesh squares (JGD2011 latitude/longitude):
            <mesh code>.mem, for vantor50/100/200.
Values are resampled bilinearly; -9999 where no input value is near.

Exit codes: 0 done; 1 an output could not be written; 2 bad input or arguments.)";

// Reports the problem on errors and hands back its exit code, so callers can return the call's
// result directly.
int refuse(std::FILE* errors, const problem& failure) {
    report(errors, failure);
    return failure.exit_code;
}

// The (device, inode) of every input file that exists, so no output replaces one.
std::set<std::pair<dev_t, ino_t>> identities(const std::vector<std::string>& paths) {
    std::set<std::pair<dev_t, ino_t>> found;
    for (const std::string& path : paths) {
        struct stat status {};
        // A path that stat fails on adds nothing to the set.
        if (::stat(path.c_str(), &status) == 0) found.insert({status.st_dev, status.st_ino});
    }
    return found;
}

}  // namespace

int run_convert_command(int argc, char** argv, std::FILE* out, std::FILE* errors) {
    CLI::App app{description, "terrain-import convert"};
    conversion_request request;
    std::string to, output_dir;
    int zone = 0;
    app.add_option("INPUT", request.inputs, "DEM XML files, ZIP files, folders")->required();
    app.add_option("--to", to, "lem or mem")->required()->check(CLI::IsMember({"lem", "mem"}));
    app.add_option("--output-dir", output_dir, "the folder to write into (it must exist)")->required();
    app.add_option("--zone", zone, "lem: the plane rectangular zone, 1-19 (default: the one the inputs lie in)")
        ->check(CLI::Range(1, 19));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // app.exit prints the help text or the parse error. It returns 0 only for --help, and
        // every other parse problem becomes exit_bad_input.
        const int code = app.exit(error);
        return code == 0 ? exit_success : exit_bad_input;
    }
    request.to = to == "mem" ? converted_kind::mem : converted_kind::lem;
    // zone stays 0 only when --zone is absent, because an explicit 0 fails the Range check. In
    // that case request.zone is left empty.
    if (zone != 0) request.zone = zone;

    struct stat folder {};
    // Checked before any conversion work, so a missing or non-folder target fails at once.
    if (::stat(output_dir.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return refuse(errors, {exit_bad_input, output_dir, "no such folder"});
    }
    // Taken before staging begins, so it holds the inputs as they existed at the start of the run.
    const auto inputs = identities(request.inputs);
    staged_folder staged(output_dir);
    std::optional<problem> output_problem;
    const auto result = convert_dem_files(request, [&](converted_file&& file) {
        struct stat existing {};
        const std::string target = output_dir + "/" + file.name;
        // Comparing (device, inode) instead of names also catches the same file reached by another
        // spelling, such as "in/a.lem" and "./in/a.lem".
        if (::stat(target.c_str(), &existing) == 0 && inputs.contains({existing.st_dev, existing.st_ino})) {
            output_problem = problem{exit_bad_input, target, "is one of the inputs; refusing to replace it"};
            // Returning false stops the conversion. The reason is kept in output_problem and
            // reported after the call returns.
            return false;
        }
        const expected<void> staged_file = staged.stage(file.name, file.bytes);
        if (!staged_file) {
            output_problem = staged_file.error();
            return false;
        }
        return true;
    });
    if (!result) return refuse(errors, result.error());
    if (output_problem) return refuse(errors, *output_problem);
    // Reached only when conversion succeeded and every file was staged.
    if (const expected<void> committed = staged.commit(); !committed) return refuse(errors, committed.error());
    const conversion_summary& summary = *result;
    std::fprintf(out, "%d DEM files converted to %d %s files in %s", summary.dem_files, summary.outputs,
                 to.c_str(), output_dir.c_str());
    // Only lem outputs have a zone. summary.zone holds the zone used, whether it was given or
    // found.
    if (request.to == converted_kind::lem) std::fprintf(out, " (plane rectangular zone %d)", summary.zone);
    std::fprintf(out, "\n");
    // This is a warning, not a failure: the files were committed and the exit code stays success.
    if (summary.values_out_of_range > 0) {
        warn(errors, output_dir,
             std::to_string(summary.values_out_of_range) +
                 " values lie beyond what 5-character fields hold (-999.8 m to 9999.9 m) and were written as -9999");
    }
    return exit_success;
}

}  // namespace terrain
