#include "tools/terrain_import/run/convert_run.h"

#include "tools/safe_output/file_group.h"
#include "tools/safe_output/file_identity.h"
#include "tools/terrain_import/import/input_list.h"
#include "tools/terrain_import/report/tool_messages.h"
#include "tools/terrain_import/run/output_folder.h"
#include "tools/terrain_import/run/progress_bar.h"
#include "tools/terrain_import/run/tile_pipeline.h"
#include "tools/tool_support/file_extension.h"
#include "tools/tool_support/resource_failure.h"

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

// Whether a regular file begins as a ZIP or as XML does (a byte-order mark and blanks
// before the first '<'), whatever it is called.
bool begins_as_zip_or_xml(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return true;  // the reader says why it cannot be read
    unsigned char start[64] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    if (got >= 2 && start[0] == 'P' && start[1] == 'K') return true;
    std::size_t k = got >= 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF ? 3 : 0;
    while (k < got && (start[k] == ' ' || start[k] == '\t' || start[k] == '\r' || start[k] == '\n')) ++k;
    return k < got && start[k] == '<';
}

// A mesh file is what convert makes, not what it reads: said at once, instead of "not
// XML" from the reader. A ZIP or XML file that is only named like one is read as usual.
expected<void> check_convertible(const std::string& input) {
    struct stat status {};
    if (::stat(input.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !has_elevation_extension(input) ||
        begins_as_zip_or_xml(input)) {
        return {};
    }
    const bool mem = same_extension(extension_of(input), "mem");
    return problem{exit_bad_input, input,
                   std::string("is a ") + (mem ? "50 m mesh (.mem)" : "5 m mesh (.lem)") +
                       " file, which the plug-ins import: convert reads DEM XML files and ZIPs of them"};
}

}  // namespace

int run_convert(const convert_request& request, std::FILE* out, std::FILE* errors) {
    for (const std::string& input : request.inputs) {
        if (expected<void> readable = check_convertible(input); !readable) return refuse(errors, readable.error());
    }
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
    const expected<conversion_summary> result = while_doing("converting the DEM XML files", [&] {
        return convert_dem_files(conversion, [&](converted_output&& output) {
            if (expected<void> staged = stage(output.name, output.text); !staged) return staged;
            if (!output.companion_name.empty()) return stage(output.companion_name, output.companion_text);
            return expected<void>{};
        });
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
