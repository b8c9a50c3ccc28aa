#pragma once
// The tally of a run over many tiles, kept as the tiles come in input order, and what is
// said at the end: each skipped tile by name with its reason, each tile left out of the
// mosaic, each output that failed, the warnings, and one line of totals.
#include "tools/terrain_import/run/run_report.h"

#include <cstdio>
#include <optional>
#include <string>

namespace terrain {

class many_tiles_summary final : public run_report {
public:
    explicit many_tiles_summary(std::size_t tiles) : tiles_(tiles) {}

    void take(const tile_result& tile, const planned_tile& planned, const std::optional<problem>& unplaced) override;
    void points_in_mosaic(std::size_t points) override { mosaic_points_ += points; }
    void mosaic_failed(const problem& failure) override { mosaic_failure_ = failure; }
    bool writes_info() const override { return true; }
    // Writes the reports and the totals; returns the exit code.
    int finish(std::FILE* errors, const run_plan& plan) const override;

    // "3 of 5 tiles imported, 2 skipped; 120000 points written"
    std::string totals_line(const run_plan& plan) const;

private:
    std::size_t tiles_;
    std::size_t imported_ = 0, skipped_ = 0, unplaced_ = 0, failed_outputs_ = 0;
    std::size_t points_written_ = 0, points_imported_ = 0, mosaic_points_ = 0;
    bool any_failure_exit_ = false;  // an importer fault, which counts as an output failure
    // What is said of the tiles, in input order, as it is written: a run of a million
    // missing files keeps the bytes of their lines and no more.
    std::string lines_;
    std::optional<problem> mosaic_failure_;
};

}  // namespace terrain
