/*
 * Runs a three-stage TBB pipeline. A serial stage hands out tile indices in order, a parallel
 * stage imports each tile, and a serial in-order stage passes each result to take, so results
 * arrive in index order whatever finishes first. The first problem from take sets a flag that
 * every stage checks, and that problem is returned once the pipeline has drained.
 */
#include "tools/terrain_import/run/tile_pipeline.h"

#include "tools/tool_support/resource_failure.h"

#include <tbb/global_control.h>
#include <tbb/info.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include <atomic>
#include <memory>
#include <optional>

namespace terrain {

expected<void> run_tiles_in_order(std::size_t count, int jobs, const std::function<tile_result(std::size_t)>& work,
                                  const std::function<expected<void>(tile_result&)>& take) {
    // Tokens are what the pipeline passes between its stages; they must be copyable.
    using token = std::shared_ptr<tile_result>;
    // Two tokens per job bound how many results exist at once: with 4 jobs, at most 8 tiles are
    // between stages.
    const std::size_t tokens_in_flight = 2 * static_cast<std::size_t>(jobs);
    // More jobs than cores is the user's choice: let the scheduler run that many.
    const tbb::global_control parallelism(tbb::global_control::max_allowed_parallelism,
                                          static_cast<std::size_t>(jobs));
    std::optional<problem> stopped_by;
    std::atomic<bool> stopping{false};
    while_threads_do("importing the tiles", [&] {
        tbb::task_arena arena(jobs);
        arena.execute([&] {
            std::size_t next = 0;
            tbb::parallel_pipeline(
                tokens_in_flight,
                tbb::make_filter<void, std::size_t>(tbb::filter_mode::serial_in_order,
                                                    [&](tbb::flow_control& control) -> std::size_t {
                                                        // After stop() the pipeline discards the returned
                                                        // index, so next going past count does no harm.
                                                        if (next == count || stopping) control.stop();
                                                        return next++;
                                                    }) &
                    tbb::make_filter<std::size_t, token>(tbb::filter_mode::parallel,
                                                         [&](std::size_t k) {
                                                             // A tile already handed out when stopping is set is
                                                             // not imported; an empty token goes on instead, and
                                                             // the last stage drops it.
                                                             if (stopping) return token();
                                                             return std::make_shared<tile_result>(work(k));
                                                         }) &
                    tbb::make_filter<token, void>(tbb::filter_mode::serial_in_order, [&](const token& tile) {
                        if (stopping || !tile) return;
                        if (expected<void> taken = take(*tile); !taken) {
                            // Set only from the serial last stage, so it needs no lock; it is read
                            // only after the pipeline has ended.
                            stopped_by = taken.error();
                            stopping = true;
                        }
                    }));
        });
    });
    if (stopped_by) return *stopped_by;
    return {};
}

int default_job_count() { return tbb::info::default_concurrency(); }

}  // namespace terrain
