/*
 * Carries out an import from a finished plan. import_run reports the plan's warnings, places the
 * tiles when the plan needs it, and then imports tiles on several threads through
 * run_tiles_in_order, while take handles each result on one thread in input order, feeding the
 * placer, the mosaic picture, the mosaic writer and the report. The mosaic, its preview and the
 * placements go through one output_transaction, and the --info texts and join census go to
 * standard output after it. run_import tunes malloc for many-tile runs, plans the run under its
 * own conversion progress bar, and releases the picture caches on both success and failure.
 */
#include "tools/terrain_import/run/import_run.h"

#include "tools/safe_output/output_transaction.h"
#include "tools/terrain_import/import/elevation_file.h"
#include "tools/terrain_import/import/tile_import.h"
#include "tools/terrain_import/mosaic/mosaic_picture.h"
#include "tools/terrain_import/mosaic/mosaic_placing.h"
#include "tools/terrain_import/mosaic/mosaic_writer.h"
#include "tools/terrain_import/pictures/picture_parts.h"
#include "tools/terrain_import/report/terrain_info.h"
#include "tools/terrain_import/report/tool_messages.h"
#include "tools/terrain_import/run/many_tiles_summary.h"
#include "tools/terrain_import/run/progress_bar.h"
#include "tools/terrain_import/run/run_plan.h"
#include "tools/terrain_import/run/run_report.h"
#include "tools/terrain_import/run/tile_outputs.h"
#include "tools/terrain_import/run/tile_pipeline.h"
#include "tools/tool_support/resource_failure.h"
#include "tools/tool_support/written_text.h"

#include <memory>

#include <malloc.h>
#include <unistd.h>

namespace terrain {
namespace {

expected<imported_tile> read_and_import(const planned_tile& planned) {
    // A tile converted from DEM XML is imported from memory and never read from disk.
    if (planned.converted) return import_converted_tile(*planned.converted, *planned.chosen);
    const expected<elevation_input> text = read_elevation_file(planned.file);
    if (!text) return text.error();
    // A tile refused after reading is still read, so a read error is reported in place of the
    // refusal.
    if (planned.refused) return *planned.refused;
    return import_tile(planned.file, *planned.chosen, *text);
}

std::optional<tile_location_result> where_it_lies(const planned_tile& planned) {
    if (!planned.location) return std::nullopt;
    return *planned.location;
}

// Where each tile lies, as found once by the plan.
std::vector<tile_to_place> tiles_to_place(const run_plan& plan) {
    // One entry per planned tile, in plan order, because take and import_and_write look placements
    // up by the tile's index.
    std::vector<tile_to_place> tiles;
    for (const planned_tile& planned : plan.tiles) tiles.push_back({planned.file, where_it_lies(planned)});
    return tiles;
}

class import_run {
public:
    import_run(const run_request& request, const run_plan& plan, std::FILE* out, std::FILE* errors)
        : request_(request), plan_(plan), out_(out), errors_(errors) {
        // A single-file run reports to the error stream, while a many-tile run gathers a summary
        // sized to the tile count.
        if (plan.one_file) {
            report_ = std::make_unique<one_file_report>(errors);
        } else {
            report_ = std::make_unique<many_tiles_summary>(plan.tiles.size());
        }
    }

    int run() {
        for (const problem& warning : plan_.warnings) report(errors_, warning);
        // The fonts are loaded only when some picture will be drawn.
        if (request_.previews || !request_.preview.empty() || !request_.mosaic_preview.empty()) {
            while_doing("loading the fonts", load_picture_fonts);
        }
        // Placing happens before any tile is imported, because the worker threads read placing_
        // and it must not change while they run.
        if (plan_.needs_placing) {
            expected<mosaic_placing> placing = place_tiles(tiles_to_place(plan_));
            if (!placing) return fail(placing.error());
            placing_ = std::move(*placing);
            if (!request_.mosaic_preview.empty()) {
                picture_ = while_doing("drawing the mosaic preview " + request_.mosaic_preview, [&] {
                    return std::make_unique<mosaic_picture>(placing_->area, placing_->frame.kind, picture_title(),
                                                            picture_subtitle());
                });
            }
        }
        // The bar counts tiles and is shown only under the conditions in shows_progress.
        progress_ = std::make_unique<progress_bar>(errors_, plan_.tiles.size(), shows_progress(request_, errors_));

        output_transaction outputs(out_);
        // With a mosaic, the tiles run inside its writer callback, so each one streams into the
        // file. Without one they run at once, and a failure ends the run.
        if (!request_.mosaic.empty()) {
            outputs.add(request_.mosaic, [this](std::FILE* file) {
                return while_doing("writing the mosaic " + request_.mosaic, [&]() -> expected<void> {
                    const std::unique_ptr<mosaic_writer> writer =
                        make_mosaic_writer(plan_.mosaic_format, request_.geometry, file);
                    if (expected<void> ran = run_tiles(writer.get()); !ran) return ran;
                    if (expected<void> finished = writer->finish(); !finished) return finished;
                    // The join census is read only after finish, once the whole surface is
                    // written.
                    joins_ = writer->joins();
                    return {};
                });
            });
        } else if (expected<void> ran = run_tiles(nullptr); !ran) {
            progress_->finish();
            return fail(ran.error());
        }
        if (picture_) {
            outputs.add(request_.mosaic_preview, [this](std::FILE* file) {
                return while_doing("drawing the mosaic preview " + request_.mosaic_preview,
                                   [&] { return picture_->write_png(file); });
            });
        }
        if (!request_.placements.empty()) {
            outputs.add(request_.placements, [this](std::FILE* file) {
                return while_doing("writing the placements " + request_.placements,
                                   [&] { return write_text(file, placements_csv(placing_->placements)); });
            });
        }
        const expected<void> written = outputs.run();
        progress_->finish();
        // A failed output is handed to the report rather than ending the run, so the tiles' own
        // results are still reported.
        if (!written) report_->mosaic_failed(written.error());
        // Written as it is: standard output is checked once more as the program ends.
        if (plan_.info && report_->writes_info()) {
            // In input order, each text after the first already carrying its separating blank line
            // from take.
            for (const std::string& info : infos_) std::fputs(info.c_str(), out_);
            if (joins_) std::fputs(("\n" + describe_joins(*joins_)).c_str(), out_);
        }
        return report_->finish(errors_, plan_);
    }

private:
    // Progress is shown only for many-file runs, not under --quiet, and only when standard error
    // is a terminal.
    static bool shows_progress(const run_request& request, std::FILE* errors) {
        return !request.one_file() && !request.quiet && ::isatty(::fileno(errors));
    }

    int fail(const problem& failure) {
        report(errors_, failure);
        return failure.exit_code;
    }

    // One tile, on whichever thread takes it: read, import, its own outputs in one
    // transaction, its --info text.
    tile_result import_one(std::size_t k) const {
        return while_doing("importing " + plan_.tiles[k].file, [&] { return import_and_write(k); });
    }

    // Runs on a worker thread, so it only reads shared state, and placing_ is already fixed by
    // run().
    tile_result import_and_write(std::size_t k) const {
        tile_result result;
        result.index = k;
        const planned_tile& planned = plan_.tiles[k];
        // A tile refused before reading is skipped without opening its file.
        if (planned.refused && !planned.refused_after_reading) {
            result.skipped = planned.refused;
            return result;
        }
        expected<imported_tile> tile = read_and_import(planned);
        if (!tile) {
            result.skipped = tile.error();
            return result;
        }
        // The plan's location is attached so describe_tile and the outputs can show where the tile
        // lies.
        tile->location = where_it_lies(planned);
        result.warnings = tile->warnings;
        result.points = tile->terrain.points.size();
        // Built here unless the --info text goes into the tile's own output transaction.
        if (plan_.info && !plan_.info_with_tile_outputs) {
            const expected<std::string> info = describe_tile(*tile, request_.geometry);
            if (info) {
                result.info = *info;
            } else {
                // A failed description counts as an output failure; the tile's other outputs are
                // still written.
                result.output_failed = info.error();
            }
        }
        if (!planned.geometry_target.empty() || !planned.picture_target.empty() || plan_.info_with_tile_outputs) {
            output_transaction outputs(out_);
            if (!planned.geometry_target.empty()) {
                outputs.add(planned.geometry_target, geometry_output(*plan_.tile_format, *tile, request_.geometry));
            }
            if (!planned.picture_target.empty()) {
                outputs.add(planned.picture_target, picture_output(*tile, request_.geometry.vertical_exaggeration));
            }
            // Added as "-" so the --info text is written in the same transaction as the tile's
            // files.
            if (plan_.info_with_tile_outputs) outputs.add("-", info_output(*tile, request_.geometry));
            if (expected<void> written = outputs.run(); !written) result.output_failed = written.error();
        }
        // Kept only for tiles with a location in the mosaic. Any other tile is freed with its
        // result.
        if (placing_ && placing_->locations[k]) result.tile = std::move(*tile);
        return result;
    }

    expected<void> run_tiles(mosaic_writer* writer) {
        const int jobs = request_.jobs > 0 ? request_.jobs : default_job_count();
        // import_one may run on any thread, while the second function receives each result on one
        // thread in input order.
        return run_tiles_in_order(
            plan_.tiles.size(), jobs, [&](std::size_t k) { return import_one(k); },
            [&](tile_result& tile) {
                return while_doing("adding " + plan_.tiles[tile.index].file + " to the mosaic",
                                   [&] { return take(tile, writer); });
            });
    }

    // On one thread, in input order.
    expected<void> take(tile_result& result, mosaic_writer* writer) {
        const planned_tile& planned = plan_.tiles[result.index];
        // Each text except the first gets a leading newline, which puts a blank line between
        // tiles.
        if (plan_.info && !result.info.empty()) infos_.push_back(infos_.empty() ? result.info : "\n" + result.info);
        if (result.tile) {
            // This location is present, because import_and_write keeps the tile only when it is.
            const tile_location& where = *placing_->locations[result.index];
            captured_terrain& terrain = result.tile->terrain;
            // Given the terrain by reference, it returns the offset the mosaic writer needs for
            // this tile.
            const tile_offset offset = placing_->place(planned.file, where, terrain);
            if (picture_) picture_->add_tile(terrain, result.tile->census, planned.chosen->sample_step, where);
            if (writer != nullptr) {
                if (expected<void> added = writer->add_tile(*result.tile, where, offset); !added) return added;
                // Counted only for tiles actually written into the mosaic.
                report_->points_in_mosaic(terrain.points.size());
            }
            // Freed as soon as the tile is added, so a long run does not hold every tile's points
            // at once.
            result.tile.reset();
        }
        // Each result reaches the report, with the reason the tile was left unplaced when placing
        // found one.
        report_->take(result, planned, placing_ ? placing_->unplaced[result.index] : std::nullopt);
        progress_->one_done();
        return {};
    }

    std::string picture_title() const {
        // For example, one placed tile gives "mosaic of 1 tile".
        const std::size_t placed = placing_->placed_count();
        return "mosaic of " + std::to_string(placed) + (placed == 1 ? " tile" : " tiles");
    }
    std::string picture_subtitle() const {
        const mosaic_frame& frame = placing_->frame;
        const double metres = metres_per_host_unit(frame.kind);
        const map_area& a = placing_->area;
        std::string text = frame.kind == elevation_file_kind::mem ? "50 m mesh, second-level mesh squares"
                                                                  : "5 m mesh, base-map sheets of plane zone " +
                                                                        std::to_string(frame.zone);
        // The area's width and height, converted from host units to metres.
        text += "  \u00b7  " + distance((a.east - a.west) * metres) + " \u00d7 " +
                distance((a.north - a.south) * metres) + " as the importers place the points";
        return text;
    }

    const run_request& request_;
    const run_plan& plan_;
    std::FILE* out_;
    std::FILE* errors_;
    std::unique_ptr<run_report> report_;
    // Holds a value only when the plan needs placing.
    std::optional<mosaic_placing> placing_;
    std::unique_ptr<mosaic_picture> picture_;
    std::unique_ptr<progress_bar> progress_;
    std::vector<std::string> infos_;
    std::optional<join_census> joins_;  // of the mosaic's surface, once written
};

// The unit the conversion bar counts: base-map sheets for lem output and mesh squares otherwise.
std::string_view converted_things(const run_request& request) {
    return conversion_for(request.deliverables) == converted_kind::lem ? "sheets" : "squares";
}

}  // namespace

int run_import(const run_request& request, std::FILE* out, std::FILE* errors) {
    if (!request.one_file()) {
        // Tile after tile needs buffers of the same few megabytes (the file's text, the
        // points, the output's text). Keep freed memory for the next tile instead of
        // giving it back to the system and faulting it in again page by page, which cost
        // a third of the time of a tile to CSV.
        ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
        ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
    }
    // The conversion of DEM inputs is the run's first stage, under a bar of its own.
    const bool shown = !request.one_file() && !request.quiet && ::isatty(::fileno(errors));
    std::unique_ptr<progress_bar> converting;
    // The bar is created on the first report, the first point at which the total is known.
    const auto conversion_progress = [&](std::size_t, std::size_t total) {
        if (!converting) converting = std::make_unique<progress_bar>(errors, total, shown, converted_things(request));
        converting->one_done();
    };
    const expected<run_plan> plan =
        while_doing("looking at the inputs", [&] { return plan_run(request, conversion_progress); });
    // Closed once planning ends, before the import's own bar starts.
    converting.reset();
    int status = 0;
    // A planning failure is reported here, and the caches are still released below.
    if (!plan) {
        report(errors, plan.error());
        status = plan.error().exit_code;
    } else {
        status = import_run(request, *plan, out, errors).run();
    }
    release_picture_caches();
    return status;
}

}  // namespace terrain
