#include "tools/terrain_import/run/run_plan.h"

#include "tools/safe_output/file_identity.h"
#include "tools/safe_output/writable_target.h"
#include "tools/terrain_import/import/input_list.h"
#include "tools/terrain_import/import/tile_inputs.h"
#include "tools/terrain_import/run/many_tiles_checks.h"
#include "tools/terrain_import/run/one_file_outputs.h"
#include "tools/terrain_import/run/output_folder.h"
#include "tools/terrain_import/run/tile_pipeline.h"
#include "tools/tool_support/file_extension.h"

#include <filesystem>
#include <map>
#include <unordered_set>
#include <utility>

namespace terrain {
namespace {

int conversion_jobs(const run_request& request) { return request.jobs > 0 ? request.jobs : default_job_count(); }

expected<converted_inputs> convert(const std::vector<std::string>& inputs, const run_request& request,
                                   const conversion_progress& progress) {
    return convert_for_import(inputs, conversion_for(request.deliverables), request.zone, conversion_jobs(request),
                              progress);
}

// What the conversion wants said about the inputs as a whole.
std::vector<problem> conversion_warnings(const converted_inputs& converted, const std::string& subject) {
    std::vector<problem> warnings;
    if (converted.summary.values_out_of_range > 0) {
        warnings.push_back({exit_success, subject,
                            "warning: " + std::to_string(converted.summary.values_out_of_range) +
                                (converted.summary.values_out_of_range == 1 ? " value lies" : " values lie") +
                                " beyond what 5-character fields hold (-999.8 m to 9999.9 m) and became -9999"});
    }
    return warnings;
}

std::string tile_names(const converted_inputs& converted) {
    std::string names;
    for (const auto& tile : converted.tiles) names += (names.empty() ? "" : ", ") + tile->name;
    return names;
}

planned_tile converted_tile_plan(const std::shared_ptr<const converted_tile>& converted,
                                 const std::vector<std::string>& asked) {
    planned_tile tile;
    tile.file = converted->name;
    tile.converted = converted;
    const expected<const deliverable*> chosen = deliverable_among(converted->name, asked);
    if (chosen) {
        tile.chosen = *chosen;
    } else {
        tile.refused = chosen.error();
    }
    return tile;
}

// Where each tile lies, found once for all that need it.
void locate_tiles(run_plan& plan) {
    if (!plan.info && !plan.needs_placing) return;
    for (planned_tile& tile : plan.tiles) {
        if (tile.refused) continue;
        if (tile.converted) {
            tile.location = std::make_shared<const tile_location_result>(tile.converted->location);
        } else if (std::optional<tile_location_result> found = locate_tile_file(tile.chosen->kind, tile.file)) {
            tile.location = std::make_shared<const tile_location_result>(std::move(*found));
        }
    }
}

// One input: its tile, or the sheets or squares of one DEM input, with -o and --preview
// as the targets.
expected<run_plan> plan_one_file(const run_request& request, const conversion_progress& progress) {
    const std::string& file = request.inputs.front();
    const expected<one_file_outputs> outputs = plan_one_file_outputs(request);
    if (!outputs) return outputs.error();
    run_plan plan;
    plan.one_file = true;
    plan.info = request.info;
    plan.tile_format = outputs->geometry;

    if (is_dem_input(file)) {
        const expected<converted_inputs> converted = convert({file}, request, progress);
        if (!converted) return converted.error();
        // Several tiles can only be described one after another (--info); the geometry
        // and the picture of one import would show only one of them.
        if (converted->tiles.size() > 1 && (outputs->geometry != nullptr || !outputs->picture_target.empty())) {
            return problem{exit_bad_input, file,
                           "converts to " + std::to_string(converted->tiles.size()) + " tiles (" +
                               tile_names(*converted) +
                               "): one import shows one of them; give --output-dir DIR for each one's files, "
                               "--mosaic FILE or --mosaic-preview FILE for all of them together, or --info"};
        }
        plan.warnings = conversion_warnings(*converted, file);
        for (const auto& tile : converted->tiles) plan.tiles.push_back(converted_tile_plan(tile, request.deliverables));
    } else {
        planned_tile tile;
        tile.file = file;
        const expected<const deliverable*> chosen =
            choose_deliverable(file, deliverable_asked_for_one_file(file, request.deliverables));
        if (chosen) {
            tile.chosen = *chosen;
        } else {
            tile.refused = chosen.error();
            tile.refused_after_reading = true;
        }
        plan.tiles.push_back(std::move(tile));
    }
    if (plan.tiles.size() == 1) {
        planned_tile& tile = plan.tiles.front();
        if (outputs->geometry != nullptr) tile.geometry_target = outputs->geometry_target;
        tile.picture_target = outputs->picture_target;
        plan.info_with_tile_outputs = request.info;
    }
    locate_tiles(plan);
    return plan;
}

std::string output_name(const std::string& folder, const std::string& file, const deliverable& chosen,
                        std::string_view extension) {
    const std::string stem = std::filesystem::path(file).stem().string();
    return (std::filesystem::path(folder) / (stem + "-" + chosen.name + "." + std::string(extension))).string();
}

bool contains(const std::unordered_set<std::string>& identities, const std::string& identity) {
    return identities.count(identity) != 0;
}

// The outputs of a run over many tiles: each tile's in the output folder, named after
// it, and the mosaic's; none of them an input or another's.
class many_tiles_targets {
public:
    many_tiles_targets(const run_request& request, run_plan& plan) : request_(request), plan_(plan) {}

    // What no output may replace: every input, the companion beside a lem input, and the list.
    void protect(const input_list& inputs) {
        for (const input_entry& entry : inputs.entries) {
            if (!entry.problem.empty()) continue;  // nothing there to lose
            for (const input_file& file : files_read_for_tile(entry.path)) protected_.insert(file_identity(file.path));
        }
        if (!request_.list.empty() && request_.list != "-") protected_.insert(file_identity(request_.list));
    }

    // The mosaic's outputs are written when the last tile is in: whether they can be is
    // found out now, before any tile is read.
    expected<void> check_mosaic_targets() {
        for (const auto& [option, target] : {std::pair<std::string, std::string>{"--mosaic", request_.mosaic},
                                             {"--mosaic-preview", request_.mosaic_preview},
                                             {"--placements", request_.placements}}) {
            if (target.empty() || target == "-") continue;
            const std::string identity = file_identity(target);
            if (contains(protected_, identity)) {
                return problem{exit_bad_input, target, "is an input of this run (" + option + ")"};
            }
            for (const auto& [other_option, other] : mosaic_targets_) {
                if (other == identity) {
                    return problem{exit_bad_input, target, "is given to both " + other_option + " and " + option};
                }
            }
            if (expected<void> writable = check_writable_target(target); !writable) return writable.error();
            mosaic_targets_.emplace_back(option, identity);
        }
        return {};
    }

    // The tile's own outputs, or why it is refused; a problem when one of them is a
    // mosaic output.
    expected<void> add(planned_tile& tile) {
        if (tile.refused || plan_.tile_format == nullptr) return {};
        tile.geometry_target = output_name(request_.output_dir, tile.file, *tile.chosen, plan_.tile_format->name);
        if (request_.previews) tile.picture_target = output_name(request_.output_dir, tile.file, *tile.chosen, "png");
        std::vector<std::string> identities;
        for (const std::string* target : {&tile.geometry_target, &tile.picture_target}) {
            if (target->empty() || tile.refused) continue;
            const std::string identity = file_identity(*target);
            if (contains(protected_, identity)) {
                tile.refused = problem{exit_bad_input, tile.file, "its output " + *target + " is an input of this run"};
            } else if (const auto it = taken_.find(identity); it != taken_.end()) {
                tile.refused = problem{exit_bad_input, tile.file,
                                       "its output " + *target + " would replace that of " + it->second +
                                           ": import files of the same name in separate runs"};
            }
            for (const auto& [option, other] : mosaic_targets_) {
                if (other == identity) {
                    return problem{exit_bad_input, *target, "is both the output of " + tile.file + " and " + option};
                }
            }
            identities.push_back(identity);
        }
        if (tile.refused) {
            tile.geometry_target.clear();
            tile.picture_target.clear();
        } else {
            for (const std::string& identity : identities) taken_.emplace(identity, tile.file);
        }
        return {};
    }

private:
    const run_request& request_;
    run_plan& plan_;
    std::unordered_set<std::string> protected_;
    std::vector<std::pair<std::string, std::string>> mosaic_targets_;  // option, identity
    std::map<std::string, std::string> taken_;  // output file identity -> the input that writes it
};

planned_tile file_tile_plan(const std::string& file, const std::vector<std::string>& asked) {
    planned_tile tile;
    tile.file = file;
    const expected<const deliverable*> chosen = deliverable_among(file, asked);
    if (chosen) {
        tile.chosen = *chosen;
    } else {
        tile.refused = chosen.error();
    }
    return tile;
}

// Several inputs, a folder or a list, or outputs of many tiles.
expected<run_plan> plan_many_tiles(const run_request& request, const conversion_progress& progress) {
    if (expected<void> checked = check_many_tiles_request(request); !checked) return checked.error();
    const expected<input_list> inputs = find_inputs(request.inputs, request.list);
    if (!inputs) return inputs.error();

    // The DEM XML inputs, converted together before any output is made, so that a sheet
    // or square that several of them cover is one tile with the values of all.
    std::vector<std::string> dem_inputs;
    for (const input_entry& entry : inputs->entries) {
        if (entry.problem.empty() && is_dem_input(entry.path)) dem_inputs.push_back(entry.path);
    }
    converted_inputs converted;
    if (!dem_inputs.empty()) {
        expected<converted_inputs> made = convert(dem_inputs, request, progress);
        if (!made) return made.error();
        converted = std::move(*made);
    }

    run_plan plan;
    plan.repeated = inputs->repeated;
    plan.repeated_count = inputs->repeated_count;
    plan.info = request.info;
    plan.needs_placing = !request.mosaic.empty() || !request.mosaic_preview.empty() || !request.placements.empty();
    plan.mosaic_format = request.mosaic.empty() ? "" : extension_of(request.mosaic);
    plan.warnings = conversion_warnings(converted, converted.source);
    output_folder folder;
    if (!request.output_dir.empty()) {
        plan.tile_format = request.format != nullptr ? request.format : find_geometry_format("obj");
        if (expected<void> made = folder.make(request.output_dir); !made) return made.error();
    }
    many_tiles_targets targets(request, plan);
    targets.protect(*inputs);
    if (expected<void> checked = targets.check_mosaic_targets(); !checked) return checked.error();

    // The converted sheets or squares stand where the first DEM input does. Room for every
    // tile at once: a list of a million paths would otherwise need twice its plan while
    // the plan grows.
    plan.tiles.reserve(inputs->entries.size() + converted.tiles.size());
    bool converted_added = false;
    for (const input_entry& entry : inputs->entries) {
        if (!entry.problem.empty()) {
            planned_tile tile;
            tile.file = entry.path;
            tile.refused = problem{exit_bad_input, entry.path, entry.problem};
            plan.tiles.push_back(std::move(tile));
        } else if (!is_dem_input(entry.path)) {
            plan.tiles.push_back(file_tile_plan(entry.path, request.deliverables));
            if (expected<void> added = targets.add(plan.tiles.back()); !added) return added.error();
        } else if (!converted_added) {
            converted_added = true;
            for (const auto& tile : converted.tiles) {
                plan.tiles.push_back(converted_tile_plan(tile, request.deliverables));
                if (expected<void> added = targets.add(plan.tiles.back()); !added) return added.error();
            }
        }
    }
    locate_tiles(plan);
    folder.keep();
    return plan;
}

}  // namespace

expected<run_plan> plan_run(const run_request& request, const conversion_progress& progress) {
    return request.one_file() ? plan_one_file(request, progress) : plan_many_tiles(request, progress);
}

}  // namespace terrain
