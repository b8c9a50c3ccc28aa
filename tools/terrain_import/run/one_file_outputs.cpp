/*
 * Decides, before the one input is read, which geometry format and which targets its import
 * writes. It refuses outputs that would share standard output, a format that cannot hold what the
 * options ask, and targets that would land on the input or on each other.
 */
#include "tools/terrain_import/run/one_file_outputs.h"

#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/safe_output/file_identity.h"
#include "tools/terrain_import/import/tile_inputs.h"
#include "tools/tool_support/file_extension.h"

namespace terrain {

namespace {

const geometry_format* chosen_format(const run_request& options) {
    // The order is --format, then -o's extension, then the trace. An -o with an unknown extension
    // falls back to the trace rather than being refused.
    if (options.format) return options.format;
    if (!options.output.empty() && options.output != "-") {
        const geometry_format* by_extension = find_geometry_format(extension_of(options.output));
        return by_extension ? by_extension : find_geometry_format("trace");
    }
    // Without -o, --info or --preview alone asks for no geometry; -o - asks for it.
    if (options.output.empty() && (options.info || !options.preview.empty())) return nullptr;
    return find_geometry_format("trace");
}

}  // namespace

expected<one_file_outputs> plan_one_file_outputs(const run_request& options) {
    const std::string& file = options.inputs.front();
    one_file_outputs plan;
    plan.geometry = chosen_format(options);
    // Without -o the geometry goes to standard output. The target is set even when no geometry is
    // chosen, and is then unused.
    plan.geometry_target = options.output.empty() ? "-" : options.output;
    plan.picture_target = options.preview;

    if (plan.geometry && plan.geometry_target == "-" && options.info) {
        return problem{exit_bad_input, file,
                       "--info and the geometry cannot both go to standard output: write the geometry with -o FILE"};
    }
    if (plan.geometry) {
        if (expected<void> fits = check_geometry_options(*plan.geometry, options.geometry); !fits) return fits.error();
    }
    // A picture on standard output is refused beside --info or geometry on standard output. With
    // the geometry in a file, --preview - is allowed.
    if (plan.picture_target == "-" && (options.info || (plan.geometry && plan.geometry_target == "-"))) {
        return problem{exit_bad_input, file,
                       "only one output can go to standard output: write the picture with --preview FILE"};
    }

    // Only named files are compared, with each other and with the files read for the input.
    std::vector<output_target> files;
    if (plan.geometry && plan.geometry_target != "-") files.push_back({"-o", plan.geometry_target});
    if (!plan.picture_target.empty() && plan.picture_target != "-") files.push_back({"--preview", plan.picture_target});
    if (expected<void> apart = check_outputs_apart(files, files_read_for_tile(file)); !apart) return apart.error();
    return plan;
}

}  // namespace terrain
