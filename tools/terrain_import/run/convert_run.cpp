#include "tools/terrain_import/run/convert_run.h"

#include "tools/safe_output/file_group.h"
#include "tools/safe_output/file_identity.h"
#include "tools/terrain_import/report/tool_messages.h"
#include "tools/terrain_import/run/output_folder.h"
#include "tools/terrain_import/run/progress_bar.h"
#include "tools/terrain_import/run/tile_pipeline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <unordered_set>

namespace terrain {
namespace {

int refuse(std::FILE* errors, const problem& failure) {
    report(errors, failure);
    return failure.exit_code;
}

// The identity of every input that exists, so that no output replaces one.
std::unordered_set<std::string> identities(const std::vector<std::string>& paths) {
    std::unordered_set<std::string> found;
    for (const std::string& path : paths) {
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0) found.insert(file_identity(path));
    }
    return found;
}

}  // namespace

int run_convert(const convert_request& request, std::FILE* out, std::FILE* errors) {
    // Made with its parents when missing, and taken away again when nothing is written.
    output_folder folder;
    if (expected<void> made = folder.make(request.output_dir); !made) return refuse(errors, made.error());
    const std::unordered_set<std::string> inputs = identities(request.inputs);

    conversion_request conversion;
    conversion.inputs = request.inputs;
    conversion.to = request.to;
    conversion.zone = request.zone;
    conversion.jobs = request.jobs > 0 ? request.jobs : default_job_count();
    std::unique_ptr<progress_bar> progress;
    conversion.progress = [&](std::size_t, std::size_t total) {
        if (!progress) {
            progress = std::make_unique<progress_bar>(errors, total, ::isatty(::fileno(errors)) != 0,
                                                      request.to == converted_kind::lem ? "sheets" : "squares");
        }
        progress->one_done();
    };

    file_group files;
    const auto stage = [&](const std::string& name, const std::string& bytes) -> expected<void> {
        const std::string target = request.output_dir + "/" + name;
        if (inputs.contains(file_identity(target))) {
            return problem{exit_bad_input, target, "is one of the inputs; refusing to replace it"};
        }
        return files.add(target, bytes);
    };
    const expected<conversion_summary> result = convert_dem_files(conversion, [&](converted_output&& output) {
        if (expected<void> staged = stage(output.name, output.text); !staged) return staged;
        if (!output.companion_name.empty()) return stage(output.companion_name, output.companion_text);
        return expected<void>{};
    });
    progress.reset();
    if (!result) return refuse(errors, result.error());
    if (const expected<void> committed = files.commit(); !committed) return refuse(errors, committed.error());
    folder.keep();

    const conversion_summary& summary = *result;
    std::fprintf(out, "%d DEM %s converted to %d %s %s in %s", summary.dem_files, summary.dem_files == 1 ? "file" : "files",
                 summary.outputs, request.to == converted_kind::lem ? "lem" : "mem",
                 summary.outputs == 1 ? "file" : "files", request.output_dir.c_str());
    if (request.to == converted_kind::lem) std::fprintf(out, " (plane rectangular zone %d)", summary.zone);
    std::fprintf(out, "\n");
    // Which product and survey gave the written cells, best first.
    for (const auto& [kind, cells] : summary.cells_by_kind) std::fprintf(out, "  %s\n", cells_text(kind, cells).c_str());
    if (summary.values_out_of_range > 0) {
        warn(errors, request.output_dir,
             std::to_string(summary.values_out_of_range) +
                 (summary.values_out_of_range == 1 ? " value lies" : " values lie") +
                 " beyond what 5-character fields hold (-999.8 m to 9999.9 m) and " +
                 (summary.values_out_of_range == 1 ? "was" : "were") + " written as -9999");
    }
    return exit_success;
}

}  // namespace terrain
