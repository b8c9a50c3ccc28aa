/*
 * Runs a planned batch: tiles are imported on several threads by run_tiles_in_order, each worker
 * calling import_one, which writes that tile's own outputs and makes its --info text. The results
 * come back on one thread, in input order, to take, which places each kept tile, adds it to the
 * mosaic picture and writer and counts it in the summary. With --mosaic, the whole tile loop runs
 * inside the mosaic output's callback, so the picture and placements are written only after every
 * tile has been taken. A mosaic writer failure during the loop is thrown from take as
 * mosaic_failure and caught in run_tiles, which ends the loop; the --info texts are printed once
 * all outputs are done.
 */
#include "tools/terrain_import/batch_run.h"

#include "tools/terrain_import/atomic_file.h"
#include "tools/terrain_import/batch_plan.h"
#include "tools/terrain_import/batch_summary.h"
#include "tools/terrain_import/elevation_file.h"
#include "tools/terrain_import/mosaic_picture.h"
#include "tools/terrain_import/mosaic_placing.h"
#include "tools/terrain_import/mosaic_writer.h"
#include "tools/terrain_import/output_transaction.h"
#include "tools/terrain_import/picture_parts.h"
#include "tools/terrain_import/placements_table.h"
#include "tools/terrain_import/progress_bar.h"
#include "tools/terrain_import/terrain_info.h"
#include "tools/terrain_import/tile_import.h"
#include "tools/terrain_import/tile_outputs.h"
#include "tools/terrain_import/tile_pipeline.h"
#include "tools/terrain_import/tool_messages.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <malloc.h>
#include <unistd.h>

namespace terrain {
namespace {

// A mosaic output that failed while the tiles were still coming: ends the run.
struct mosaic_failure {
    // The writer's problem, returned by run_tiles as the loop's result.
    problem failure;
};

// A short write gives exit_output_failed with errno's message; an empty text writes nothing and
// succeeds, since fwrite then returns 0, which equals the size.
expected<void> write_text(const std::string& text, std::FILE* out) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
        return problem{exit_output_failed, "", std::string("cannot write: ") + std::strerror(errno)};
    }
    return {};
}

// Needs a tile that was not refused, because chosen is dereferenced; import_one returns before
// this for refused tiles. A converted tile is imported from memory with no file read.
expected<imported_tile> read_and_import(const planned_tile& planned) {
    if (planned.converted) return import_converted_tile(*planned.converted, *planned.chosen);
    const expected<elevation_input> text = read_elevation_file(planned.file);
    if (!text) return text.error();
    return import_tile(planned.file, *planned.chosen, *text);
}

// One tile, on whichever thread takes it: read, import, its own outputs in one
// transaction, its --info text.
batch_tile import_one(const batch_plan& plan, const tool_options& options, std::size_t k, bool keep_for_mosaic) {
    const geometry_options geometry = geometry_of(options);
    batch_tile result;
    result.index = k;
    const planned_tile& planned = plan.tiles[k];
    // Refused in the plan (chosen is nullptr), so nothing is read and the refusal is reported as
    // the skip reason.
    if (planned.refused) {
        result.skipped = planned.refused;
        return result;
    }
    expected<imported_tile> tile = read_and_import(planned);
    // A read or import failure skips the tile: no outputs, no --info text and no place in the
    // mosaic.
    if (!tile) {
        result.skipped = tile.error();
        return result;
    }
    result.warnings = tile->warnings;
    result.points = tile->terrain.points.size();
    // The description is made here on the worker; only the ordered printing waits for take. A
    // failure marks output_failed, not skipped, so the tile is still written and counted.
    if (plan.info) {
        const expected<std::string> info = describe_tile(*tile, geometry);
        if (info) {
            result.info = *info;
        } else {
            result.output_failed = info.error();
        }
    }
    // Skipped when neither target is set. A failed geometry or picture only sets output_failed;
    // the tile keeps its points and warnings and can still go into the mosaic.
    if (!planned.geometry_target.empty() || !planned.picture_target.empty()) {
        output_transaction outputs(nullptr);
        if (!planned.geometry_target.empty()) {
            outputs.add(planned.geometry_target, geometry_output(*plan.tile_format, *tile, geometry));
        }
        if (!planned.picture_target.empty()) {
            outputs.add(planned.picture_target, picture_output(*tile, options.vertical_exaggeration));
        }
        if (expected<void> written = outputs.run(); !written) result.output_failed = written.error();
    }
    // Only tiles that will be placed keep their imported data; the rest drop it here, so their
    // points are freed on the worker.
    if (keep_for_mosaic) result.tile = std::move(*tile);
    return result;
}

// True for standard output ("-") and for any target that atomic_file writes directly rather than
// replacing at the end.
bool in_place(const std::string& target) { return target == "-" || atomic_file::writes_in_place(target); }

expected<void> check_mosaic_targets(const tool_options& options) {
    // The mosaic's geometry is written while the tiles come; its picture and placements
    // only when the last has come, so the geometry must be the first output the
    // transaction writes: a file, not standard output or a device.
    if (!options.mosaic.empty() && in_place(options.mosaic) &&
        (!options.mosaic_preview.empty() || !options.placements.empty())) {
        // For example, --mosaic - together with --placements p.csv is refused: the mosaic's first
        // output would have to go straight to standard output while the other outputs wait.
        return problem{exit_bad_input, options.mosaic,
                       "write the mosaic to a file when its picture or placements are asked for too"};
    }
    // Each bool adds 0 or 1, so --mosaic - --mosaic-preview - counts 2 and is refused below.
    const int to_standard_output =
        (options.mosaic == "-") + (options.mosaic_preview == "-") + (options.placements == "-");
    // --info is printed to standard output after every output, so no mosaic output may share it.
    if (options.info && to_standard_output > 0) {
        return problem{exit_bad_input, "--info", "--info and a mosaic output cannot both go to standard output"};
    }
    if (to_standard_output > 1) {
        return problem{exit_bad_input, "-", "only one output can go to standard output: write the others to files"};
    }
    return {};
}

// Holds references to the options and the plan, so both must outlive it; run is meant to be called
// once.
class batch_run {
public:
    // The summary is sized to the number of planned tiles, including refused ones.
    batch_run(const tool_options& options, const batch_plan& plan, std::FILE* out, std::FILE* errors)
        : options_(options), plan_(plan), out_(out), errors_(errors), summary_(plan.tiles.size()) {}

    int run() {
        // Placing comes before any tile is imported, because the picture needs the area and frame,
        // and import_one needs the locations to decide which tiles to keep.
        if (plan_.needs_placing) {
            expected<mosaic_placing> placing = place_tiles(plan_);
            if (!placing) return fail(placing.error());
            placing_ = std::move(*placing);
            if (!options_.mosaic_preview.empty()) {
                picture_ = std::make_unique<mosaic_picture>(placing_->area, placing_->frame.kind, picture_title(),
                                                            picture_subtitle());
            }
        }
        // The bar is drawn only when not --quiet and the error stream is a terminal.
        progress_ = std::make_unique<progress_bar>(errors_, plan_.tiles.size(),
                                                   !options_.quiet && ::isatty(::fileno(errors_)));

        // Given out_, so a "-" target is written to standard output.
        output_transaction outputs(out_);
        // With a mosaic, the tile loop runs inside this callback during outputs.run(); without
        // one, it runs right away, and a failure there ends the run with its own problem.
        if (!options_.mosaic.empty()) {
            outputs.add(options_.mosaic, [this](std::FILE* file) -> expected<void> {
                const std::unique_ptr<mosaic_writer> writer =
                    make_mosaic_writer(plan_.mosaic_format, geometry_of(options_), file);
                if (expected<void> ran = run_tiles(writer.get()); !ran) return ran;
                // Called only after every tile has been added.
                return writer->finish();
            });
        } else if (expected<void> ran = run_tiles(nullptr); !ran) {
            progress_->finish();
            return fail(ran.error());
        }
        // These callbacks read placing_ and picture_, which the tile loop has finished filling by
        // the time they run, since they are added after the mosaic.
        if (picture_) outputs.add(options_.mosaic_preview, [this](std::FILE* file) { return picture_->write_png(file); });
        if (!options_.placements.empty()) {
            outputs.add(options_.placements, [this](std::FILE* file) {
                return write_text(placements_csv(placing_->placements), file);
            });
        }
        const expected<void> written = outputs.run();
        progress_->finish();
        // A mosaic output failure is recorded in the summary instead of ending the run, so the
        // tally of tiles is still reported.
        if (!written) summary_.mosaic_failed(written.error());
        // Printed in input order, after every output, whatever the number of jobs.
        if (plan_.info) {
            for (const std::string& info : infos_) std::fputs(info.c_str(), out_);
        }
        return summary_.report(errors_, plan_);
    }

private:
    // Reports the problem and returns its exit code.
    int fail(const problem& failure) {
        report(errors_, failure);
        return failure.exit_code;
    }

    expected<void> run_tiles(mosaic_writer* writer) {
        // Tiles are kept only when placing is needed. Because of the && short-circuit, placing_ is
        // read only then, and run sets it whenever needs_placing is true.
        const bool keep = plan_.needs_placing;
        const int jobs = options_.jobs > 0 ? options_.jobs : default_job_count();
        try {
            run_tiles_in_order(
                plan_.tiles.size(), jobs,
                [&](std::size_t k) {
                    return import_one(plan_, options_, k, keep && placing_->locations[k].has_value());
                },
                [&](batch_tile& tile) { take(tile, writer); });
        } catch (const mosaic_failure& failure) {
            return failure.failure;
        }
        return {};
    }

    // On one thread, in input order.
    void take(batch_tile& result, mosaic_writer* writer) {
        const planned_tile& planned = plan_.tiles[result.index];
        // The first text goes in as it is; each later one is prefixed with a newline to keep tiles
        // apart.
        if (plan_.info && !result.info.empty()) infos_.push_back(infos_.empty() ? result.info : "\n" + result.info);
        // Only tiles kept for the mosaic have their data here, and import_one keeps a tile only
        // when its location is set.
        if (result.tile) {
            const tile_location& where = *placing_->locations[result.index];
            captured_terrain& terrain = result.tile->terrain;
            // Takes the terrain by reference and returns the offset the writer moves the tile by.
            const tile_offset offset = placing_->place(planned.file, where, terrain);
            if (picture_) picture_->add_tile(terrain, result.tile->census, planned.chosen->sample_step, where);
            if (writer != nullptr) {
                // Thrown rather than returned, because take cannot return a result through
                // run_tiles_in_order.
                if (expected<void> added = writer->add_tile(*result.tile, offset); !added) {
                    throw mosaic_failure{added.error()};
                }
                summary_.points_in_mosaic(terrain.points.size());
            }
            // Frees the tile's points once the picture and writer have taken them.
            result.tile.reset();
        }
        // The unplaced entry is passed only when there is a placing.
        summary_.take(result, planned, placing_ ? placing_->unplaced[result.index] : std::nullopt);
        progress_->tile_done();
    }

    // For example, 1 placed tile gives "mosaic of 1 tile" and 3 give "mosaic of 3 tiles".
    std::string picture_title() const {
        const std::size_t placed = placing_->placed_count();
        return "mosaic of " + std::to_string(placed) + (placed == 1 ? " tile" : " tiles");
    }
    std::string picture_subtitle() const {
        const mosaic_frame& frame = placing_->frame;
        const double metres = metres_per_host_unit(frame.kind);
        const map_area& a = placing_->area;
        // A mem frame is described as the 50 m mesh; any other kind is described as lem sheets
        // with the frame's zone.
        std::string text = frame.kind == elevation_file_kind::mem ? "50 m mesh, second-level mesh squares"
                                                                  : "5 m mesh, base-map sheets of plane zone " +
                                                                        std::to_string(frame.zone);
        // The area's width and height are in host units and are turned into metres with the
        // frame's factor before formatting.
        text += "  \u00b7  " + distance((a.east - a.west) * metres) + " \u00d7 " +
                distance((a.north - a.south) * metres) + " as the importers place the points";
        return text;
    }

    const tool_options& options_;
    const batch_plan& plan_;
    std::FILE* out_;
    std::FILE* errors_;
    batch_summary summary_;
    // Set only when the plan needs placing.
    std::optional<mosaic_placing> placing_;
    // Made only when --mosaic-preview is given.
    std::unique_ptr<mosaic_picture> picture_;
    std::unique_ptr<progress_bar> progress_;
    // Filled by take, in input order.
    std::vector<std::string> infos_;
};

}  // namespace

// The mosaic targets are checked before plan_batch, which makes a missing output folder, so a
// refused combination of options creates no folder. The mallopt calls use glibc's thresholds for
// mmap-backed allocations and for trimming the heap.
int run_batch(const tool_options& options, std::FILE* out, std::FILE* errors) {
    // Tile after tile needs buffers of the same few megabytes (the file's text, the
    // points, the output's text). Keep freed memory for the next tile instead of giving
    // it back to the system and faulting it in again page by page, which cost a third
    // of the time of a tile to CSV.
    ::mallopt(M_MMAP_THRESHOLD, 64 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 128 << 20);
    if (expected<void> checked = check_mosaic_targets(options); !checked) {
        report(errors, checked.error());
        return checked.error().exit_code;
    }
    const expected<batch_plan> plan = plan_batch(options);
    if (!plan) {
        report(errors, plan.error());
        return plan.error().exit_code;
    }
    return batch_run(options, *plan, out, errors).run();
}

}  // namespace terrain
