// Full-size imports through a counting host, side by side with peers over the same
// bytes in the same run:
//   field_by_field - the import as it was before the readers took sixteen fields at a
//                    time: the yardstick;
//   memchr         - finding the end of every line and nothing else: the scan limit;
//   istringstream  - a straightforward reader of the same fixed-width fields.
// Runs per file kind: import (reading and emission into the counting host), read (the
// reading phase alone), emit (the emission alone, from a grid read once), each of the
// first two also field by field, and emit_to_empty_host (the emission into a host that
// does nothing: what the host calls alone cost). At the end it prints, per kind, the reading phase's
// speed and the import's time per point beside their peers, from CPU time (the medians
// when repeated).
#include "bench/import/field_by_field_import.h"
#include "importers/lem_reader.h"
#include "importers/mem_reader.h"
#include "importers/terrain_import.h"
#include "importers/terrain_line_builder.h"
#include "testing/recording_host/counting_scene.h"
#include "testing/recording_host/line_array_stream.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace terrain {

namespace {

struct import_input {
    elevation_file_kind kind;
    std::string text;
    std::size_t prefix;
    std::size_t line_capacity;
    int max_lines;
    long points;
};

const import_input& input_of(elevation_file_kind kind) {
    static const import_input mem = [] {
        synthetic_terrain_options options;  // 200 x 200
        options.missing_records = {17, 120};
        return import_input{elevation_file_kind::mem, synthetic_mem_text(options), mem_record_prefix,
                            mem_line_capacity, 1 + mem_grid::row_capacity, 200 * 200};
    }();
    static const import_input lem = [] {
        synthetic_terrain_options options;
        options.rows = 300;
        options.columns = 400;
        return import_input{elevation_file_kind::lem, synthetic_lem_text(options), lem_record_prefix,
                            lem_line_capacity, lem_grid::row_capacity, 300 * 400};
    }();
    return kind == elevation_file_kind::mem ? mem : lem;
}

const char* const bench_path = "C:\\bench\\sample.lem";

void count_bytes_and_points(benchmark::State& state, const import_input& input) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.text.size()));
    state.counters["points"] = static_cast<double>(input.points);
}

// Hands out every line of the input, as the host would, to `visit`.
template <class Visit>
void for_each_line(line_array_stream& stream, int max_lines, Visit visit) {
    stream.rewind();
    for (int k = 0; k < max_lines; ++k) {
        const char* line = nullptr;
        stream.read_line(&line, 0);
        visit(line);
    }
}

using import_function = void (*)(elevation_file_kind, int, scene_builder_interface&, source_stream_interface&) noexcept;

void bm_import(benchmark::State& state, elevation_file_kind kind, import_function import) {
    const import_input& input = input_of(kind);
    line_array_stream stream(input.text, bench_path);
    counting_scene scene;
    for (auto _ : state) {
        stream.rewind();
        import(kind, 1, scene, stream);
    }
    benchmark::DoNotOptimize(scene.checksum);
    if (scene.points != state.iterations() * input.points) state.SkipWithError("not every point was emitted");
    count_bytes_and_points(state, input);
}

// The reading phase alone (parsing into the grid, filling gaps), without emission.
// The grid is allocated once; each round starts it empty, as an import does.
template <class Grid, class Read>
void read_rounds(benchmark::State& state, line_array_stream& stream, Read read) {
    auto grid = std::make_unique<Grid>();
    for (auto _ : state) {
        stream.rewind();
        *grid = Grid{};
        benchmark::DoNotOptimize(read(stream, *grid));
        benchmark::ClobberMemory();
    }
}

using read_mem_function = std::optional<mem_part_name> (*)(source_stream_interface&, mem_grid&);
using read_lem_function = const char* (*)(source_stream_interface&, lem_grid&);

void bm_read(benchmark::State& state, elevation_file_kind kind, read_mem_function read_mem,
             read_lem_function read_lem) {
    const import_input& input = input_of(kind);
    line_array_stream stream(input.text, bench_path);
    if (kind == elevation_file_kind::mem) {
        read_rounds<mem_grid>(state, stream, read_mem);
    } else {
        read_rounds<lem_grid>(state, stream, read_lem);
    }
    count_bytes_and_points(state, input);
}

// A host whose operations do nothing: what the calls themselves cost.
class empty_scene final : public scene_builder_interface {
public:
    void TERRAIN_THISCALL open_creation(std::int32_t) override {}
    void TERRAIN_THISCALL open_part(const char*, std::int32_t) override {}
    void TERRAIN_THISCALL open_line(const char*, std::int32_t, std::int32_t) override {}
    void TERRAIN_THISCALL add_line_point(const math::vec3*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                         std::int32_t) override {}
    void TERRAIN_THISCALL close_line(std::int32_t) override {}
    void TERRAIN_THISCALL close_part(std::int32_t) override {}
    void TERRAIN_THISCALL close_creation(std::int32_t) override {}
};

// The emission alone, from a grid read once.
template <class Scene, class Grid, class Read>
void emit_rounds(benchmark::State& state, line_array_stream& stream, Read read, double elevation_scale) {
    auto grid = std::make_unique<Grid>();
    const std::string part_name = read(stream, *grid) ? "sample" : "";
    Scene scene;
    for (auto _ : state) {
        emit_terrain_lines(scene, elevation_grid_view(*grid), part_name.c_str(), 1, elevation_scale);
        benchmark::ClobberMemory();
    }
}

template <class Scene>
void bm_emit(benchmark::State& state, elevation_file_kind kind) {
    const import_input& input = input_of(kind);
    line_array_stream stream(input.text, bench_path);
    if (kind == elevation_file_kind::mem) {
        emit_rounds<Scene, mem_grid>(state, stream, read_mem_grid, mem_elevation_scale);
    } else {
        emit_rounds<Scene, lem_grid>(state, stream, read_lem_grid, lem_elevation_scale);
    }
    count_bytes_and_points(state, input);
}

void bm_memchr(benchmark::State& state, elevation_file_kind kind) {
    const import_input& input = input_of(kind);
    line_array_stream stream(input.text, bench_path);
    std::size_t total = 0;
    for (auto _ : state) {
        for_each_line(stream, input.max_lines, [&](const char* line) {
            const void* end = std::memchr(line, '\0', input.line_capacity + 1);
            total += static_cast<std::size_t>(static_cast<const char*>(end) - line);
        });
    }
    benchmark::DoNotOptimize(total);
    count_bytes_and_points(state, input);
}

void bm_istringstream(benchmark::State& state, elevation_file_kind kind) {
    const import_input& input = input_of(kind);
    line_array_stream stream(input.text, bench_path);
    auto cells = std::make_unique<float[]>(400);
    double sum = 0;
    for (auto _ : state) {
        for_each_line(stream, input.max_lines, [&](const char* line) {
            const std::string text(line);
            for (std::size_t j = 0; input.prefix + 5 * (j + 1) <= text.size() && j < 400; ++j) {
                std::istringstream field(text.substr(input.prefix + 5 * j, 5));
                int value = 0;
                field >> value;
                cells[j] = static_cast<float>(value);
                sum += cells[j];
            }
        });
    }
    benchmark::DoNotOptimize(sum);
    count_bytes_and_points(state, input);
}

const char* kind_name(elevation_file_kind kind) { return kind == elevation_file_kind::mem ? "mem" : "lem"; }

// Collects the CPU time of each run to print the comparison after the usual table.
class comparison_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark; without, its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                // Per iteration, in seconds, whatever the display unit.
                seconds_[run.run_name.str()] = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nCPU time per import; MB/s over the whole file; ns per grid point\n");
        std::printf("%-5s %-24s %12s %10s %10s\n", "kind", "run", "time us", "MB/s", "ns/point");
        for (const auto kind : {elevation_file_kind::mem, elevation_file_kind::lem}) {
            const import_input& input = input_of(kind);
            for (const char* run : {"read", "read_field_by_field", "memchr", "istringstream", "emit",
                                    "emit_to_empty_host", "import", "import_field_by_field"}) {
                const double seconds = time_of(run, kind);
                if (seconds <= 0) continue;
                std::printf("%-5s %-24s %12.1f %10.0f %10.2f\n", kind_name(kind), run, seconds * 1e6,
                            static_cast<double>(input.text.size()) / seconds / 1e6,
                            seconds * 1e9 / static_cast<double>(input.points));
            }
            print_ratio(kind, "read_field_by_field", "read");
            print_ratio(kind, "read", "memchr");
            print_ratio(kind, "import_field_by_field", "import");
            print_ratio(kind, "istringstream", "import");
        }
    }

private:
    double time_of(const char* run, elevation_file_kind kind) {
        const auto found = seconds_.find(std::string(run) + "/" + kind_name(kind));
        return found == seconds_.end() ? 0.0 : found->second;
    }

    void print_ratio(elevation_file_kind kind, const char* slower, const char* faster) {
        const double a = time_of(slower, kind), b = time_of(faster, kind);
        if (a > 0 && b > 0) std::printf("%-5s %s / %s: %.2fx\n", kind_name(kind), slower, faster, a / b);
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    for (const auto kind : {elevation_file_kind::mem, elevation_file_kind::lem}) {
        const std::string name = kind_name(kind);
        benchmark::RegisterBenchmark(("import/" + name).c_str(), bm_import, kind, import_terrain);
        benchmark::RegisterBenchmark(("import_field_by_field/" + name).c_str(), bm_import, kind,
                                     import_field_by_field);
        benchmark::RegisterBenchmark(("read/" + name).c_str(), bm_read, kind, read_mem_grid, read_lem_grid);
        benchmark::RegisterBenchmark(("read_field_by_field/" + name).c_str(), bm_read, kind,
                                     read_mem_grid_field_by_field, read_lem_grid_field_by_field);
        benchmark::RegisterBenchmark(("emit/" + name).c_str(), bm_emit<counting_scene>, kind);
        benchmark::RegisterBenchmark(("emit_to_empty_host/" + name).c_str(), bm_emit<empty_scene>, kind);
        benchmark::RegisterBenchmark(("memchr/" + name).c_str(), bm_memchr, kind);
        benchmark::RegisterBenchmark(("istringstream/" + name).c_str(), bm_istringstream, kind);
    }
    benchmark::Initialize(&argc, argv);
    comparison_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
