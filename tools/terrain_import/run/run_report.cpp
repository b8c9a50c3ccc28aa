/*
 * Says one file's first problem on standard error as soon as it comes and keeps it. After that,
 * later tiles and a mosaic failure are ignored, and finish returns that problem's exit code, or
 * success when there was none.
 */
#include "tools/terrain_import/run/run_report.h"

#include "tools/terrain_import/report/tool_messages.h"

namespace terrain {

void one_file_report::fail(const problem& failure) {
    report(errors_, failure);
    failure_ = failure;
}

void one_file_report::take(const tile_result& tile, const planned_tile& planned, const std::optional<problem>&) {
    if (failure_) return;
    // Returns before the warnings loop, so a skipped tile's warnings are never said.
    if (tile.skipped) return fail(*tile.skipped);
    for (const std::string& warning : tile.warnings) warn(errors_, planned.file, warning);
    if (tile.output_failed) fail(*tile.output_failed);
}

void one_file_report::mosaic_failed(const problem& failure) {
    if (!failure_) fail(failure);
}

int one_file_report::finish(std::FILE*, const run_plan&) const { return failure_ ? failure_->exit_code : exit_success; }

}  // namespace terrain
