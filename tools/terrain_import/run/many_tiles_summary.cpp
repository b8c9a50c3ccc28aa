/*
 * Tallies each tile's outcome as it comes and keeps the lines to be said about it. At the end it
 * writes the repeated-path warnings, the kept lines, any mosaic failure and the totals to the
 * error stream. It then turns the counts into the exit code. take is called once per tile, and
 * points_in_mosaic and mosaic_failed add the mosaic's share. finish only reads what was gathered.
 */
#include "tools/terrain_import/run/many_tiles_summary.h"

#include "tools/terrain_import/report/tool_messages.h"

namespace terrain {

void many_tiles_summary::take(const tile_result& tile, const planned_tile& planned, const std::optional<problem>& unplaced) {
    // A skipped tile adds only its reason; none of its points or warnings are counted.
    if (tile.skipped) {
        ++skipped_;
        lines_ += message_line(*tile.skipped);
        // Only a skip carrying exit code 1 makes the run's code 1. Other skips lead to 3, or to 2
        // when nothing was imported.
        any_failure_exit_ = any_failure_exit_ || tile.skipped->exit_code == exit_output_failed;
        return;
    }
    ++imported_;
    points_imported_ += tile.points;
    for (const std::string& warning : tile.warnings) {
        lines_ += message_line({exit_success, planned.file, "warning: " + warning});
    }
    // Points count as written only when the tile had a geometry target and writing it did not
    // fail. For example, a 500-point tile whose file failed adds 500 to imported and nothing to
    // written.
    if (tile.output_failed) {
        ++failed_outputs_;
        lines_ += message_line(*tile.output_failed);
    } else if (!planned.geometry_target.empty()) {
        points_written_ += tile.points;
    }
    // A tile can be imported and still left out of the mosaic; it is then counted in both.
    if (unplaced) {
        ++unplaced_;
        lines_ += message_line(*unplaced);
    }
}

std::string many_tiles_summary::totals_line(const run_plan& plan) const {
    std::string line = std::to_string(imported_) + " of " + std::to_string(tiles_) +
                       (tiles_ == 1 ? " tile" : " tiles") + " imported";
    if (skipped_ > 0) line += ", " + std::to_string(skipped_) + " skipped";
    if (unplaced_ > 0) line += ", " + std::to_string(unplaced_) + " left out of the mosaic";
    if (failed_outputs_ > 0) line += ", " + std::to_string(failed_outputs_) + " with outputs not written";
    // After a mosaic that could not be written, what was imported is all that is sure:
    // its points were counted as they went into it.
    const bool geometry = (plan.tile_format != nullptr || !plan.mosaic_format.empty()) && !mosaic_failure_;
    // For example, two tiles of 100 points written to a folder plus a mosaic holding 200 points
    // gives "400 points written".
    if (geometry) {
        line += "; " + std::to_string(points_written_ + mosaic_points_) + " points written";
    } else {
        line += "; " + std::to_string(points_imported_) + " points imported";
    }
    return line;
}

int many_tiles_summary::finish(std::FILE* errors, const run_plan& plan) const {
    // repeated holds the named paths and repeated_count counts all of them. The paths beyond those
    // named are summed into one line.
    for (const std::string& repeated : plan.repeated) {
        warn(errors, repeated, "named more than once: imported once");
    }
    if (plan.repeated_count > plan.repeated.size()) {
        const std::size_t more = plan.repeated_count - plan.repeated.size();
        terrain::report(errors, {exit_success, "",
                                 "warning: " + std::to_string(more) + " more " + (more == 1 ? "path names" : "paths name") +
                                     " a file named before: each file imported once"});
    }
    std::fwrite(lines_.data(), 1, lines_.size(), errors);
    if (mosaic_failure_) terrain::report(errors, *mosaic_failure_);
    terrain::report(errors, {exit_success, "", totals_line(plan)});

    // The order sets precedence: an output failure beats nothing imported, which beats skips. So 0
    // imported with a failed mosaic still returns 1.
    if (mosaic_failure_ || failed_outputs_ > 0 || any_failure_exit_) return exit_output_failed;
    if (imported_ == 0) return exit_bad_input;
    if (skipped_ > 0 || unplaced_ > 0) return exit_some_skipped;
    return exit_success;
}

}  // namespace terrain
