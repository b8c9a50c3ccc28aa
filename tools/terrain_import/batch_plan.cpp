/*
 * Plans an import run that covers several inputs, or a single folder. plan_batch first refuses
 * option sets that make no sense here, then gathers the input paths, converts the DEM XML inputs
 * together, and makes the output folder. For each tile it then chooses a deliverable and output
 * names. A tile is refused when its output would replace an input or another tile's output. An
 * output that clashes with a mosaic target ends the whole plan, and mosaic targets are checked
 * before any tile is read.
 */
#include "tools/terrain_import/batch_plan.h"

#include "tools/terrain_import/file_identity.h"
#include "tools/terrain_import/mosaic_writer.h"
#include "tools/terrain_import/tile_inputs.h"
#include "tools/terrain_import/writable_target.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>
#include <unordered_set>

namespace terrain {
namespace fs = std::filesystem;

namespace {

problem bad_arguments(const std::string& subject, const std::string& message) {
    return {exit_bad_input, subject, message};
}

// Returns the first refusal it finds, so the order of the tests decides which message the user
// sees.
expected<void> check_options(const tool_options& options) {
    std::error_code ignored;
    // A lone folder input given with -o or --preview gets its own message, ahead of the general
    // refusals below.
    if ((!options.output.empty() || !options.preview.empty()) && options.inputs.size() == 1 &&
        options.list.empty() && fs::is_directory(options.inputs.front(), ignored)) {
        return bad_arguments(options.inputs.front(),
                             "is a directory, not an elevation file: -o and --preview write one file's import; for "
                             "the tiles below a folder give --output-dir DIR or --mosaic FILE");
    }
    // Past the folder test, any -o is refused here.
    if (!options.output.empty()) {
        return bad_arguments("-o", "writes the geometry of one file: with several inputs give --output-dir DIR "
                                   "or --mosaic FILE");
    }
    if (!options.preview.empty()) {
        return bad_arguments("--preview", "draws one file: with several inputs give --previews and --output-dir "
                                          "DIR, or --mosaic-preview FILE");
    }
    // --previews and --format only shape the files written per tile, so they mean nothing without
    // --output-dir.
    if (options.output_dir.empty() && (options.previews || options.format != nullptr)) {
        return bad_arguments(options.previews ? "--previews" : "--format",
                             "chooses the files written per tile: give --output-dir DIR too");
    }
    if (options.output_dir.empty() && options.mosaic.empty() && options.mosaic_preview.empty() &&
        options.placements.empty() && !options.info) {
        return bad_arguments("", "several inputs: say what to write with --output-dir DIR, --mosaic FILE, "
                                 "--mosaic-preview FILE, --placements FILE or --info");
    }
    if (!options.mosaic.empty()) {
        // The format is looked up and dereferenced once the extension passes mosaic_format_exists,
        // so the two must accept the same extensions.
        if (!mosaic_format_exists(extension_of(options.mosaic))) {
            return bad_arguments("--mosaic", options.mosaic + ": a mosaic is written as .obj, .ply, .glb, .stl or .csv");
        }
        const geometry_format& format = *find_geometry_format(extension_of(options.mosaic));
        if (expected<void> fits = check_geometry_options(format, options.geometry); !fits) return fits.error();
    }
    if (!options.output_dir.empty()) {
        // With no --format, tiles are written as obj; plan_batch uses the same default.
        const geometry_format& format = options.format != nullptr ? *options.format : *find_geometry_format("obj");
        if (expected<void> fits = check_geometry_options(format, options.geometry); !fits) return fits.error();
    }
    return {};
}

expected<input_list> read_inputs(const tool_options& options) {
    std::vector<std::string> paths = options.inputs;
    if (!options.list.empty()) {
        // "-" reads the list from standard input, which is left open afterwards.
        std::FILE* list = options.list == "-" ? stdin : std::fopen(options.list.c_str(), "rb");
        if (list == nullptr) return bad_arguments(options.list, "cannot read the list: " + std::string(std::strerror(errno)));
        std::string problem_text;
        const auto listed = read_path_list(list, problem_text);
        if (list != stdin) std::fclose(list);
        if (!listed) return bad_arguments(options.list, problem_text);
        // Listed paths come after those on the command line.
        paths.insert(paths.end(), listed->begin(), listed->end());
    }
    input_list inputs = gather_inputs(paths);
    if (inputs.entries.empty()) {
        // The message names the list only when no path came in at all.
        return bad_arguments("", "found no .mem or .lem file in " +
                                     (paths.empty() ? std::string("the list") : "the inputs given"));
    }
    return inputs;
}

// The output folder, made when it does not exist yet, and taken away again (with the
// folders made above it) when the run is refused before anything is written in it.
class output_folder {
public:
    output_folder() = default;
    output_folder(const output_folder&) = delete;
    output_folder& operator=(const output_folder&) = delete;
    // Removes innermost first. fs::remove fails quietly on a folder that is not empty, so a folder
    // holding anything is left in place.
    ~output_folder() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            std::error_code ignored;
            fs::remove(*it, ignored);  // only while empty
        }
    }

    expected<void> make(const std::string& folder) {
        std::error_code error;
        // A folder that already exists is only checked for writing and is never recorded, so it is
        // never removed.
        if (fs::is_directory(folder, error)) return check_writable_folder(folder);
        if (fs::exists(folder, error)) return bad_arguments(folder, "is not a folder (--output-dir)");
        std::vector<fs::path> missing;
        // Walks up from the absolute path, collecting each folder not yet there, outermost first.
        // If /a exists, "/a/b/c" gives [/a/b, /a/b/c].
        for (fs::path p = fs::absolute(folder, error); !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
            missing.insert(missing.begin(), p);
            // The root is its own parent, which ends the walk.
            if (p == p.parent_path()) break;
        }
        // create_directories also returns false when it made nothing without error, so only a set
        // error is a failure.
        if (!fs::create_directories(folder, error) && error) {
            return problem{exit_output_failed, folder, "cannot make the folder: " + error.message()};
        }
        // Recorded only after every folder was made.
        made_ = std::move(missing);
        return {};
    }

    // The run goes ahead: what was made stays.
    void keep() { made_.clear(); }

private:
    std::vector<fs::path> made_;  // outermost first
};

bool contains(const std::unordered_set<std::string>& identities, const std::string& identity) {
    return identities.count(identity) != 0;
}

// The DEM XML inputs, converted together before any output is made, so that a sheet or
// square that several of them cover is one tile with the values of all.
expected<converted_inputs> convert_dem_inputs(const input_list& inputs, const tool_options& options) {
    std::vector<std::string> dem_inputs;
    for (const input_entry& entry : inputs.entries) {
        // Entries with a problem are left out of the conversion and are refused later, one by one.
        if (entry.problem.empty() && is_dem_input(entry.path)) dem_inputs.push_back(entry.path);
    }
    if (dem_inputs.empty()) return converted_inputs{};
    // A zone of 0 means none was given.
    const std::optional<int> zone = options.zone != 0 ? std::optional<int>(options.zone) : std::nullopt;
    return convert_for_import(dem_inputs, conversion_for(options.deliverables), zone);
}

std::string output_name(const std::string& folder, const std::string& file, const deliverable& chosen,
                        std::string_view extension) {
    const std::string stem = fs::path(file).stem().string();
    // "out", "in/tile.mem", deliverable "x" and "obj" give "out/tile-x.obj". The stem drops the
    // folder, so same-named inputs from different folders collide, which add_tile catches.
    return (fs::path(folder) / (stem + "-" + chosen.name + "." + std::string(extension))).string();
}

}  // namespace

expected<batch_plan> plan_batch(const tool_options& options) {
    // Options, inputs and the conversion are checked before the output folder is made, so a
    // refusal up to here leaves nothing on disk.
    if (expected<void> checked = check_options(options); !checked) return checked.error();
    expected<input_list> inputs = read_inputs(options);
    if (!inputs) return inputs.error();
    const expected<converted_inputs> converted = convert_dem_inputs(*inputs, options);
    if (!converted) return converted.error();

    // Declared before every later early return, so its destructor removes the folders it made
    // whenever planning stops before keep.
    output_folder folder;
    batch_plan plan;
    plan.repeated = inputs->repeated;
    plan.info = options.info;
    plan.needs_placing = !options.mosaic.empty() || !options.mosaic_preview.empty() || !options.placements.empty();
    plan.mosaic_format = options.mosaic.empty() ? "" : extension_of(options.mosaic);
    if (!options.output_dir.empty()) {
        plan.tile_format = options.format != nullptr ? options.format : find_geometry_format("obj");
        if (expected<void> made = folder.make(options.output_dir); !made) return made.error();
    }

    // What no output may replace: every input, the companion beside a lem input, and the list.
    std::unordered_set<std::string> protected_files;
    // Compared by file_identity, not by path text, for every file a tile reads.
    for (const input_entry& entry : inputs->entries) {
        for (const input_file& file : files_read_for_tile(entry.path)) protected_files.insert(file_identity(file.path));
    }
    // A list read from standard input has no file to protect.
    if (!options.list.empty() && options.list != "-") protected_files.insert(file_identity(options.list));

    // The mosaic's outputs are written when the last tile is in: whether they can be is
    // found out now, before any tile is read.
    std::vector<std::pair<std::string, std::string>> mosaic_targets;  // option, identity
    for (const auto& [option, target] : {std::pair<std::string, std::string>{"--mosaic", options.mosaic},
                                         {"--mosaic-preview", options.mosaic_preview},
                                         {"--placements", options.placements}}) {
        // A target of "-" is skipped like an empty one.
        if (target.empty() || target == "-") continue;
        const std::string identity = file_identity(target);
        // A clash with an input or an earlier mosaic target ends the whole plan, not just one
        // tile.
        if (contains(protected_files, identity)) return bad_arguments(target, "is an input of this run (" + option + ")");
        for (const auto& [other_option, other] : mosaic_targets) {
            if (other == identity) return bad_arguments(target, "is given to both " + other_option + " and " + option);
        }
        if (expected<void> writable = check_writable_target(target); !writable) return writable.error();
        mosaic_targets.emplace_back(option, identity);
    }

    // The first tile to claim an output keeps it; later tiles naming the same file are refused.
    std::map<std::string, std::string> taken;  // output file identity -> the input that writes it
    const auto add_tile = [&](const std::string& file, std::shared_ptr<const converted_tile> converted) -> expected<void> {
        planned_tile tile;
        tile.file = file;
        tile.converted = std::move(converted);
        const expected<const deliverable*> chosen = deliverable_among(file, options.deliverables);
        // A missing deliverable refuses this tile only; planning goes on with the next.
        if (!chosen) {
            tile.refused = chosen.error();
            plan.tiles.push_back(std::move(tile));
            return {};
        }
        tile.chosen = *chosen;
        // Targets are set only when --output-dir gave a tile format; otherwise both stay empty.
        if (plan.tile_format != nullptr) {
            tile.geometry_target = output_name(options.output_dir, file, **chosen, plan.tile_format->name);
            if (options.previews) tile.picture_target = output_name(options.output_dir, file, **chosen, "png");
        }
        std::vector<std::string> identities;
        for (const std::string* target : {&tile.geometry_target, &tile.picture_target}) {
            // Empty targets are skipped, and once a tile is refused its remaining target is not
            // checked.
            if (target->empty() || tile.refused) continue;
            const std::string identity = file_identity(*target);
            if (contains(protected_files, identity)) {
                tile.refused = problem{exit_bad_input, file, "its output " + *target + " is an input of this run"};
            } else if (const auto it = taken.find(identity); it != taken.end()) {
                tile.refused = problem{exit_bad_input, file,
                                       "its output " + *target + " would replace that of " + it->second +
                                           ": import files of the same name in separate runs"};
            }
            // This check still runs for a target that refused its tile just now, and such a clash
            // aborts the whole plan.
            for (const auto& [option, other] : mosaic_targets) {
                if (other == identity) return bad_arguments(*target, "is both the output of " + file + " and " + option);
            }
            identities.push_back(identity);
        }
        if (!tile.refused) {
            // Only a tile that is kept claims its outputs, so a refused tile never blocks a later
            // one.
            for (const std::string& identity : identities) taken.emplace(identity, file);
        }
        plan.tiles.push_back(std::move(tile));
        return {};
    };
    bool converted_added = false;
    for (const input_entry& entry : inputs->entries) {
        // An entry that gathering already found wrong becomes a refused tile in its place in the
        // order.
        if (!entry.problem.empty()) {
            planned_tile tile;
            tile.file = entry.path;
            tile.refused = problem{exit_bad_input, entry.path, entry.problem};
            plan.tiles.push_back(std::move(tile));
            continue;
        }
        if (!is_dem_input(entry.path)) {
            if (expected<void> added = add_tile(entry.path, nullptr); !added) return added.error();
            continue;
        }
        // All converted tiles go in once, at the position of the first DEM entry; the other DEM
        // entries add nothing, since their values are already merged into those tiles.
        if (converted_added) continue;
        converted_added = true;
        for (const auto& converted_tile : converted->tiles) {
            if (expected<void> added = add_tile(converted_tile->name, converted_tile); !added) return added.error();
        }
    }
    // Reached only after every check has passed; any earlier return lets the destructor take the
    // made folders away again.
    folder.keep();
    return plan;
}

}  // namespace terrain
