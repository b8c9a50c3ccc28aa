/*
 * Decides which outputs a run makes and where they go: the geometry format and its target, the
 * picture target and whether info is wanted. It then refuses any plan that sends more than one
 * output to standard output, any geometry options the format cannot take, and any output files
 * that clash with each other or with the files read for the tile.
 */
#include "tools/terrain_import/output_plan.h"

#include "tools/terrain_import/deliverable_choice.h"
#include "tools/terrain_import/file_identity.h"
#include "tools/terrain_import/tile_inputs.h"

namespace terrain {

namespace {

const geometry_format* chosen_format(const tool_options& options) {
    if (options.format) return options.format;
    if (!options.output.empty() && options.output != "-") {
        // An extension that names no format falls back to trace.
        const geometry_format* by_extension = find_geometry_format(extension_of(options.output));
        return by_extension ? by_extension : find_geometry_format("trace");
    }
    // Without -o, --info or --preview alone asks for no geometry; -o - asks for it.
    if (options.output.empty() && (options.info || !options.preview.empty())) return nullptr;
    return find_geometry_format("trace");
}

}  // namespace

expected<output_plan> plan_outputs(const tool_options& options) {
    output_plan plan;
    plan.geometry = chosen_format(options);
    // Without -o, the geometry goes to standard output.
    plan.geometry_target = options.output.empty() ? "-" : options.output;
    plan.picture_target = options.preview;
    plan.info = options.info;

    if (plan.geometry && plan.geometry_target == "-" && plan.info) {
        return problem{exit_bad_input, options.file,
                       "--info and the geometry cannot both go to standard output: write the geometry with -o FILE"};
    }
    if (plan.geometry) {
        if (expected<void> fits = check_geometry_options(*plan.geometry, options.geometry); !fits) return fits.error();
    }
    // The picture may go to standard output only when neither info nor the geometry goes there.
    if (plan.picture_target == "-" && (plan.info || (plan.geometry && plan.geometry_target == "-"))) {
        return problem{exit_bad_input, options.file,
                       "only one output can go to standard output: write the picture with --preview FILE"};
    }

    std::vector<output_target> files;
    if (plan.geometry && plan.geometry_target != "-") files.push_back({"-o", plan.geometry_target});
    if (!plan.picture_target.empty() && plan.picture_target != "-") files.push_back({"--preview", plan.picture_target});
    // Only named files are checked, since standard output is never listed among the files.
    if (expected<void> apart = check_outputs_apart(files, terrain::files_read_for_tile(options.file)); !apart) return apart.error();
    return plan;
}

}  // namespace terrain
