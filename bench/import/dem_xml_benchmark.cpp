// The DEM XML import of the gmldem plug-ins, beside peers in the same run:
//   tuples/*        - the tuple list of a DEM10B file (1125 x 750 values) parsed into a
//                     grid: ours, the same bytes split at every line end with memchr
//                     (the scan limit), and each value read with strtof (a plain peer);
//   import/*        - whole imports through the counting host: the DEM10B file with
//                     gmldem1, and a full lem file with qelmar5, ns per grid point.
#include "importers/dem_xml_tuples.h"
#include "importers/lem_reader.h"
#include "importers/terrain_import.h"
#include "testing/recording_host/counting_scene.h"
#include "testing/recording_host/line_array_stream.h"
#include "tools/sample_generator/dem_xml_text.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace terrain {

namespace {

// 1125 × 750 = 843,750 cells: the capacity of the tuple buffers and the point count the DEM10B
// import must reach.
constexpr int columns = 1125, rows = 750;

const std::string& dem10b_text() {
    // Built on first use and shared by the tuple and import benchmarks, so generation is never
    // timed.
    static const std::string text = [] {
        synthetic_terrain_options terrain;
        terrain.rows = rows;
        terrain.columns = columns;
        terrain.sea_fraction = 0.1;
        const std::vector<int> tenths = synthetic_elevations(terrain);
        std::vector<float> metres(tenths.size());
        for (std::size_t k = 0; k < tenths.size(); ++k) {
            // Tenths become metres with 0.03 added, so 1234 becomes 123.43; -9999 becomes
            // missing_metres.
            metres[k] = tenths[k] == -9999 ? missing_metres : static_cast<float>(tenths[k]) * 0.1f + 0.03f;
        }
        dem_xml_options options;
        options.variant = find_dem_product("DEM10B");
        options.mesh_code = "533945";
        // South 35°40′, west 139.625°, north 35.75°, east 139.75°.
        options.bounds = {35.0 + 40.0 / 60, 139.625, 35.75, 139.75};
        return dem_xml_text(options, metres);
    }();
    return text;
}

// The tuple list alone, as one NUL-terminated text.
const std::string& tuple_text() {
    static const std::string text = [] {
        const std::string& file = dem10b_text();
        // 15 is the length of "<gml:tupleList>", so the copy starts just after the opening tag and
        // stops before the closing one. c_str then gives the NUL end that take_dem_xml_tuples
        // reads to.
        const std::size_t open = file.find("<gml:tupleList>") + 15, close = file.find("</gml:tupleList>");
        return file.substr(open, close - open);
    }();
    return text;
}

void bm_tuples_ours(benchmark::State& state) {
    const std::string& text = tuple_text();
    // Allocated once, outside the timed loop.
    const auto cells = std::make_unique<float[]>(columns * rows);
    for (auto _ : state) {
        // A new sink each round, so no state carries over between iterations.
        dem_xml_tuple_sink sink{cells.get(), columns * rows, 0, 0};
        benchmark::DoNotOptimize(take_dem_xml_tuples(text.c_str(), sink));
        // Reading the last cell written keeps the stores observable. This needs count to be at
        // least 1.
        benchmark::DoNotOptimize(cells[sink.count - 1]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void bm_tuples_memchr(benchmark::State& state) {
    const std::string& text = tuple_text();
    for (auto _ : state) {
        std::size_t lines = 0;
        // Each memchr searches only the bytes left after p, and ++p steps past the newline just
        // found. Counting lines without parsing sets the floor for any line scan.
        for (const char* p = text.data(); (p = static_cast<const char*>(std::memchr(p, '\n', text.data() + text.size() - p)));
             ++p) {
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void bm_tuples_strtof(benchmark::State& state) {
    const std::string& text = tuple_text();
    const auto cells = std::make_unique<float[]>(columns * rows);
    for (auto _ : state) {
        int k = 0;
        // Reads the float after each comma and resumes at the point where strtof stopped, so only
        // values that follow a comma are taken. The loop stops when no comma is left or the buffer
        // is full.
        for (const char* p = std::strchr(text.c_str(), ','); p != nullptr && k < columns * rows; p = std::strchr(p, ',')) {
            char* end = nullptr;
            cells[k++] = std::strtof(p + 1, &end);
            p = end;
        }
        benchmark::DoNotOptimize(cells[k - 1]);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void bm_import(benchmark::State& state, elevation_file_kind kind) {
    static const std::string lem = [] {
        synthetic_terrain_options options;
        options.rows = 300;
        options.columns = 400;
        return synthetic_lem_text(options);
    }();
    const std::string& text = kind == elevation_file_kind::dem_xml ? dem10b_text() : lem;
    // 843,750 points for DEM10B and 120,000 for the 300 × 400 lem.
    const long points = kind == elevation_file_kind::dem_xml ? long{columns} * rows : 300L * 400L;
    line_array_stream stream(text, "C:\\bench\\FG-GML-5339-45-DEM10B.xml");
    counting_scene scene;
    for (auto _ : state) {
        stream.rewind();
        // Reset each round, so points counts a single import and the check below catches any
        // import that stopped short.
        scene = counting_scene();
        import_terrain(kind, 1, scene, stream);
        if (scene.points != points) state.SkipWithError("the import did not run to the end");
    }
    // Points per iteration as a rate, then inverted, gives seconds per point.
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    benchmark::RegisterBenchmark("tuples/ours", bm_tuples_ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tuples/memchr", bm_tuples_memchr)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("tuples/strtof", bm_tuples_strtof)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("import/dem10b_gmldem1", bm_import, elevation_file_kind::dem_xml)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("import/lem_qelmar5", bm_import, elevation_file_kind::lem)
        ->Unit(benchmark::kMillisecond);
    // Initialize reads the command-line flags, such as filters, after the hand registration that
    // supplies names like "tuples/ours" and the file kind arguments.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
