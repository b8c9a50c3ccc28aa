#pragma once
// What a run says on standard error about its tiles, taken one at a time in input
// order, and the exit code it ends with: at once and alone for one file's import, as a
// tally at the end for many tiles.
#include "tools/terrain_import/run/run_plan.h"
#include "tools/terrain_import/run/tile_result.h"

#include <cstddef>
#include <cstdio>
#include <optional>

namespace terrain {

inline constexpr int exit_some_skipped = 3;

class run_report {
public:
    virtual ~run_report() = default;
    // A tile as it comes; `unplaced` says why it was left out of the mosaic.
    virtual void take(const tile_result& tile, const planned_tile& planned, const std::optional<problem>& unplaced) = 0;
    virtual void points_in_mosaic(std::size_t points) = 0;
    virtual void mosaic_failed(const problem& failure) = 0;
    // Whether the tiles' --info texts are to be written at the end.
    virtual bool writes_info() const = 0;
    // Says what is left to say; returns the exit code.
    virtual int finish(std::FILE* errors, const run_plan& plan) const = 0;
};

// One file's import: a problem or warning is said as soon as its tile comes, the first
// problem ends the import (later tiles say nothing), and the exit code is its own.
class one_file_report final : public run_report {
public:
    explicit one_file_report(std::FILE* errors) : errors_(errors) {}
    void take(const tile_result& tile, const planned_tile& planned, const std::optional<problem>& unplaced) override;
    void points_in_mosaic(std::size_t) override {}
    void mosaic_failed(const problem& failure) override;
    bool writes_info() const override { return !failure_; }
    int finish(std::FILE* errors, const run_plan& plan) const override;

private:
    void fail(const problem& failure);

    std::FILE* errors_;
    std::optional<problem> failure_;
};

}  // namespace terrain
