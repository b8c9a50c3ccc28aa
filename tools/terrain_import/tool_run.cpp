/*
 * Runs the tool: a request for many tiles goes to the batch run, and anything else is one file's
 * import, whose problem is reported and becomes the exit code. One file's import plans its
 * outputs, then reads and imports the file, says its warnings, and writes every output in one
 * transaction. A DEM XML input is first converted in memory and may give several tiles, of which
 * only --info can show more than one.
 */
#include "tools/terrain_import/tool_run.h"

#include "tools/terrain_import/batch_run.h"
#include "tools/terrain_import/converted_tiles.h"
#include "tools/terrain_import/elevation_file.h"
#include "tools/terrain_import/output_plan.h"
#include "tools/terrain_import/picture_parts.h"
#include "tools/terrain_import/tile_import.h"
#include "tools/terrain_import/tile_outputs.h"
#include "tools/terrain_import/tool_messages.h"

#include <filesystem>

namespace terrain {

namespace {

// Checks and reads one input, and imports it.
expected<imported_tile> read_and_import(const tool_options& options) {
    const expected<elevation_input> text = read_elevation_file(options.file);
    if (!text) return text.error();
    const expected<const deliverable*> chosen = choose_deliverable(options.file, options.deliverable);
    if (!chosen) return chosen.error();
    return import_tile(options.file, **chosen, *text);
}

// Every output of the plan, in one transaction.
expected<void> write_outputs(const output_plan& plan, const tool_options& options, const imported_tile& tile,
                             std::FILE* out) {
    output_transaction outputs(out);
    const geometry_options geometry = geometry_of(options);
    if (plan.geometry) outputs.add(plan.geometry_target, geometry_output(*plan.geometry, tile, geometry));
    if (!plan.picture_target.empty()) {
        outputs.add(plan.picture_target, picture_output(tile, options.vertical_exaggeration));
    }
    // --info always goes to standard output, in the same transaction as the other outputs.
    if (plan.info) outputs.add("-", info_output(tile, geometry));
    return outputs.run();
}

expected<void> import_and_write(const tool_options& options, std::FILE* out, std::FILE* errors) {
    // Outputs are planned before the file is read, so options that do not go together are reported
    // without reading the input.
    const expected<output_plan> plan = plan_outputs(options);
    if (!plan) return plan.error();
    const expected<imported_tile> tile = read_and_import(options);
    if (!tile) return tile.error();
    // Warnings are said before any output is written, and so are said even if writing then fails.
    for (const std::string& warning : tile->warnings) warn(errors, tile->file_name, warning);
    return write_outputs(*plan, options, *tile, out);
}

// The one file, and the deliverable asked for its kind. When only the other kind's
// deliverable was asked for, that one, so that the import says why it cannot be.
tool_options one_file(tool_options options) {
    // inputs holds exactly one path here, because asks_for_batch sends every other count to the
    // batch run.
    options.file = options.inputs.front();
    const std::string extension = extension_of(options.file);
    // A later matching name overwrites an earlier one, so the last match given is kept.
    for (const std::string& name : options.deliverables) {
        const deliverable* d = find_deliverable(name);
        if (d != nullptr && same_extension(d->extension, extension)) options.deliverable = name;
    }
    // With no match, the first name asked for is used so that the import reports why it does not
    // fit; with none asked, deliverable stays empty.
    if (options.deliverable.empty() && !options.deliverables.empty()) options.deliverable = options.deliverables.front();
    return options;
}

}  // namespace

bool asks_for_batch(const tool_options& options) {
    std::error_code ignored;
    // The folder check comes last and runs only with exactly one input, so front() is never called
    // on an empty list.
    return options.inputs.size() != 1 || !options.list.empty() || !options.output_dir.empty() || options.previews ||
           !options.mosaic.empty() || !options.mosaic_preview.empty() || !options.placements.empty() ||
           std::filesystem::is_directory(options.inputs.front(), ignored);
}

namespace {

std::string tile_names(const terrain::converted_inputs& converted) {
    std::string names;
    // Joins the names with ", ", e.g. three tiles give "a, b, c".
    for (const auto& tile : converted.tiles) names += (names.empty() ? "" : ", ") + tile->name;
    return names;
}

// One DEM XML file or ZIP: converted in memory, and its one tile written as one file's
// import. Several tiles can only be described one after another (--info); the geometry
// and the picture of one import would show only one of them, so they are refused with
// the way to get them all.
expected<void> import_dem_input(const tool_options& options, std::FILE* out, std::FILE* errors) {
    const expected<output_plan> plan = plan_outputs(options);
    if (!plan) return plan.error();
    const std::optional<int> zone = options.zone != 0 ? std::optional<int>(options.zone) : std::nullopt;
    const expected<terrain::converted_inputs> converted =
        terrain::convert_for_import({options.file}, terrain::conversion_for(options.deliverables), zone);
    if (!converted) return converted.error();
    // Refused before any tile is imported: with 3 tiles and -o given, the message lists all 3
    // names and the options that show them all, while --info alone passes.
    if (converted->tiles.size() > 1 && (plan->geometry != nullptr || !plan->picture_target.empty())) {
        return problem{exit_bad_input, options.file,
                       "converts to " + std::to_string(converted->tiles.size()) + " tiles (" + tile_names(*converted) +
                           "): one import shows one of them; give --output-dir DIR for each one's files, "
                           "--mosaic FILE or --mosaic-preview FILE for all of them together, or --info"};
    }
    // Said once for the whole input, before any tile's own warnings.
    if (converted->summary.values_out_of_range > 0) {
        warn(errors, options.file,
             std::to_string(converted->summary.values_out_of_range) +
                 " values lie beyond what 5-character fields hold (-999.8 m to 9999.9 m) and became -9999");
    }
    std::vector<imported_tile> tiles;
    for (const auto& converted_tile : converted->tiles) {
        // Each tile chooses its deliverable by its own name. The first tile that fails to choose
        // or import ends the whole import with nothing written.
        const expected<const deliverable*> chosen = deliverable_among(converted_tile->name, options.deliverables);
        if (!chosen) return chosen.error();
        expected<imported_tile> tile = import_converted_tile(*converted_tile, **chosen);
        if (!tile) return tile.error();
        for (const std::string& warning : tile->warnings) warn(errors, tile->file_name, warning);
        tiles.push_back(std::move(*tile));
    }
    // A single tile goes through the same writer as a plain file, with every planned output.
    if (tiles.size() == 1) return write_outputs(*plan, options, tiles.front(), out);

    const geometry_options geometry = geometry_of(options);
    output_transaction outputs(out);
    // Several tiles reach here only with no geometry and no picture planned, so the one output is
    // every tile's --info in turn with a newline between them; the first write failure stops it.
    outputs.add("-", [&](std::FILE* file) -> expected<void> {
        for (std::size_t k = 0; k < tiles.size(); ++k) {
            if (k > 0 && std::fputs("\n", file) == EOF) return problem{exit_output_failed, "", "cannot write"};
            if (expected<void> written = info_output(tiles[k], geometry)(file); !written) return written;
        }
        return {};
    });
    return outputs.run();
}

int run_one_file(const tool_options& given, std::FILE* out, std::FILE* errors) {
    const tool_options options = one_file(given);
    const expected<void> done = terrain::is_dem_input(options.file) ? import_dem_input(options, out, errors)
                                                                    : import_and_write(options, out, errors);
    if (!done) {
        report(errors, done.error());
        return done.error().exit_code;
    }
    return exit_success;
}

}  // namespace

int run_terrain_import(const tool_options& given, std::FILE* out, std::FILE* errors) {
    // The picture caches are released whatever the outcome, after the status is known.
    const int status = asks_for_batch(given) ? terrain::run_batch(given, out, errors) : run_one_file(given, out, errors);
    terrain::release_picture_caches();
    return status;
}

}  // namespace terrain
