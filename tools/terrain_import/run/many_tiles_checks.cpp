/*
 * Refuses a request over many tiles whose options do not go together, before any input is looked
 * at. The mosaic's outputs are checked first, against standard output and against each other. Then
 * come the per-file options, the per-tile options, and the geometry each mosaic or tile format
 * must hold. The first problem found is returned, naming the option or file it concerns.
 */
#include "tools/terrain_import/run/many_tiles_checks.h"

#include "tools/safe_output/atomic_file.h"
#include "tools/terrain_import/mosaic/mosaic_writer.h"
#include "tools/tool_support/file_extension.h"

#include <filesystem>

namespace terrain {
namespace {

problem bad_arguments(const std::string& subject, const std::string& message) {
    return {exit_bad_input, subject, message};
}

// In place means standard output ("-") or a target that atomic_file::writes_in_place reports.
// Either is refused as the mosaic when its picture or placements are asked for too.
bool in_place(const std::string& target) { return target == "-" || atomic_file::writes_in_place(target); }

expected<void> check_mosaic_targets(const run_request& options) {
    // The mosaic's geometry is written while the tiles come; its picture and placements
    // only when the last has come, so the geometry must be the first output the
    // transaction writes: a file, not standard output or a device.
    if (!options.mosaic.empty() && in_place(options.mosaic) &&
        (!options.mosaic_preview.empty() || !options.placements.empty())) {
        return problem{exit_bad_input, options.mosaic,
                       "write the mosaic to a file when its picture or placements are asked for too"};
    }
    // Each comparison adds 1 when true. So --mosaic - with --placements - gives 2 and is refused
    // below.
    const int to_standard_output =
        (options.mosaic == "-") + (options.mosaic_preview == "-") + (options.placements == "-");
    // Even one mosaic output on standard output is refused when --info is asked for.
    if (options.info && to_standard_output > 0) {
        return problem{exit_bad_input, "--info", "--info and a mosaic output cannot both go to standard output"};
    }
    if (to_standard_output > 1) {
        return problem{exit_bad_input, "-", "only one output can go to standard output: write the others to files"};
    }
    return {};
}

// The checks run in order and the first refusal wins. A lone directory with -o or --preview gets
// its own message before the general refusal of those options.
expected<void> check_options(const run_request& options) {
    std::error_code ignored;
    // A single directory input with no list still reaches here. A failing is_directory is read as
    // false, so the input falls through to the checks below.
    if ((!options.output.empty() || !options.preview.empty()) && options.inputs.size() == 1 &&
        options.list.empty() && std::filesystem::is_directory(options.inputs.front(), ignored)) {
        return bad_arguments(options.inputs.front(),
                             "is a directory, not an elevation file: -o and --preview write one file's import; for "
                             "the tiles below a folder give --output-dir DIR or --mosaic FILE");
    }
    // Reaching here with -o means several inputs or a list, which one geometry file cannot hold.
    if (!options.output.empty()) {
        return bad_arguments("-o", "writes the geometry of one file: with several inputs give --output-dir DIR "
                                   "or --mosaic FILE");
    }
    if (!options.preview.empty()) {
        return bad_arguments("--preview", "draws one file: with several inputs give --previews and --output-dir "
                                          "DIR, or --mosaic-preview FILE");
    }
    // --format and --previews only choose per-tile files, so without --output-dir they would do
    // nothing.
    if (options.output_dir.empty() && (options.previews || options.format != nullptr)) {
        return bad_arguments(options.previews ? "--previews" : "--format",
                             "chooses the files written per tile: give --output-dir DIR too");
    }
    // A run that asks for nothing to be written or said is refused rather than importing to no
    // end.
    if (options.output_dir.empty() && options.mosaic.empty() && options.mosaic_preview.empty() &&
        options.placements.empty() && !options.info) {
        return bad_arguments("", "several inputs: say what to write with --output-dir DIR, --mosaic FILE, "
                                 "--mosaic-preview FILE, --placements FILE or --info");
    }
    if (!options.mosaic.empty()) {
        // The mosaic's format follows its extension alone; --format applies only to the per-tile
        // outputs checked below.
        if (!mosaic_format_exists(extension_of(options.mosaic))) {
            return bad_arguments("--mosaic", options.mosaic + ": a mosaic is written as .obj, .ply, .glb, .stl or .csv");
        }
        const geometry_format& format = *find_geometry_format(extension_of(options.mosaic));
        if (expected<void> fits = check_geometry_options(format, options.geometry); !fits) return fits.error();
    }
    if (!options.output_dir.empty()) {
        // Per-tile files default to obj when --format is not given.
        const geometry_format& format = options.format != nullptr ? *options.format : *find_geometry_format("obj");
        if (expected<void> fits = check_geometry_options(format, options.geometry); !fits) return fits.error();
    }
    return {};
}

}  // namespace

// The mosaic targets go first, so a clash on standard output is reported even when other options
// are also wrong.
expected<void> check_many_tiles_request(const run_request& request) {
    if (expected<void> checked = check_mosaic_targets(request); !checked) return checked;
    return check_options(request);
}

}  // namespace terrain
