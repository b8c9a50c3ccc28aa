// The greedy simplifier on a full 5 m lem tile (400 x 300 points) and on a 1125 x 750
// grid of the generator's DEM10B terrain, to 0.1, 0.5, 1 and 5 m: the time, and as
// counters the triangles and the largest error found. "pinned" keeps every point of the
// border, as terrain-import does so that neighbouring tiles meet; "free" simplifies the
// border too, as the peers do.
//
// Then, with Node and the peers installed beside the program (peers/, npm ci at build
// time), the peers users run today on the same grids, side by side with ours, each the
// processor time of the best of two runs: delatin (greedy Delaunay insertion, in
// JavaScript) on the whole grids, martini (right-triangulated irregular network) on the
// largest square of 2^k + 1 points each grid holds, which is all it takes.
#include "tools/sample_generator/synthetic_terrain.h"
#include "tools/terrain_import/formats/greedy_triangulation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace terrain {

namespace {

struct test_grid {
    const char* name;
    int columns, rows;
    std::vector<float> metres;
    std::vector<std::uint8_t> kept;
};

test_grid make_grid(const char* name, int columns, int rows, double relief_m) {
    synthetic_terrain_options options;
    options.columns = columns;
    options.rows = rows;
    options.relief_m = relief_m;
    options.sea_fraction = 0;  // every cell given: the peers know no holes
    test_grid grid{name, columns, rows, {}, {}};
    for (const int tenths : synthetic_elevations(options)) grid.metres.push_back(static_cast<float>(tenths / 10.0));
    grid.kept.assign(static_cast<std::size_t>(columns - 1) * (rows - 1), 1);
    return grid;
}

const std::vector<test_grid>& grids() {
    static const std::vector<test_grid> all = {make_grid("lem_400x300", 400, 300, 300),
                                               make_grid("dem10b_1125x750", 1125, 750, 600)};
    return all;
}

const double errors[] = {0.1, 0.5, 1, 5};

void bm_simplify(benchmark::State& state, const test_grid& grid, double max_error, bool pinned) {
    const elevation_grid_view view{grid.columns, grid.rows, grid.metres, grid.kept};
    const std::vector<std::uint32_t> border =
        pinned ? outer_border_points(grid.columns, grid.rows) : std::vector<std::uint32_t>{};
    greedy_surface surface;
    for (auto _ : state) {
        surface = greedy_triangulation(view, border, {max_error});
        benchmark::DoNotOptimize(surface.triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(surface.triangles.size() / 3);
    state.counters["largest_error"] = surface.largest_error;
}

// The grid's north-west square of side 2^k + 1 points, the largest that fits.
test_grid square_of(const test_grid& grid) {
    int side = 2;
    while (2 * (side - 1) + 1 <= std::min(grid.columns, grid.rows)) side = 2 * (side - 1) + 1;
    test_grid square{grid.name, side, side, {}, {}};
    for (int i = 0; i < side; ++i) {
        const auto row = grid.metres.begin() + static_cast<std::ptrdiff_t>(i) * grid.columns;
        square.metres.insert(square.metres.end(), row, row + side);
    }
    square.kept.assign(static_cast<std::size_t>(side - 1) * (side - 1), 1);
    return square;
}

void write_grid(const test_grid& grid, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const std::int32_t size[2] = {grid.columns, grid.rows};
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    out.write(reinterpret_cast<const char*>(grid.metres.data()), static_cast<std::streamsize>(4 * grid.metres.size()));
}

// Ours, free border as the peers: triangles and the processor time of the best of two
// runs in milliseconds, as the peers are timed.
std::pair<std::size_t, double> ours(const test_grid& grid, double max_error) {
    const elevation_grid_view view{grid.columns, grid.rows, grid.metres, grid.kept};
    double fastest = 1e300;
    std::size_t triangles = 0;
    for (int run = 0; run < 2; ++run) {
        const std::clock_t start = std::clock();
        triangles = greedy_triangulation(view, {}, {max_error}).triangles.size() / 3;
        fastest = std::min(fastest, 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return {triangles, fastest};
}

void side_by_side_with_peers(const std::string& script) {
    const std::string folder = "/tmp/simplify-benchmark-" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    std::vector<std::tuple<std::string, test_grid>> files;
    for (const test_grid& grid : grids()) {
        files.emplace_back(folder + "/" + grid.name + ".grid", grid);
        const test_grid square = square_of(grid);
        files.emplace_back(folder + "/" + grid.name + "-" + std::to_string(square.columns) + ".grid", square);
    }
    std::string command = "node '" + script + "' 0.1,0.5,1,5";
    for (const auto& [path, grid] : files) {
        write_grid(grid, path);
        command += " '" + path + "'";
    }
    // "peer file error" -> (triangles, milliseconds)
    std::map<std::tuple<std::string, std::string, double>, std::pair<double, double>> peers;
    if (std::FILE* out = ::popen(command.c_str(), "r")) {
        char peer[32], file[512];
        double error = 0, triangles = 0, milliseconds = 0;
        while (std::fscanf(out, "%31s %511s %lf %lf %lf", peer, file, &error, &triangles, &milliseconds) == 5) {
            peers[{peer, file, error}] = {triangles, milliseconds};
        }
        ::pclose(out);
    }
    std::filesystem::remove_all(folder);
    if (peers.empty()) {
        std::printf("\nthe peers did not run (%s)\n", command.c_str());
        return;
    }
    std::printf("\n%-24s %6s %-8s %10s %10s %10s %10s %10s %10s\n", "grid", "error", "peer", "ours tri",
                "peer tri", "tri ratio", "ours ms", "peer ms", "speed-up");
    for (const auto& [path, grid] : files) {
        const std::string label = std::filesystem::path(path).stem().string();
        for (const double e : errors) {
            for (const char* peer : {"delatin", "martini"}) {
                const auto found = peers.find({peer, path, e});
                if (found == peers.end()) continue;
                const auto [triangles, milliseconds] = ours(grid, e);
                const auto [peer_triangles, peer_milliseconds] = found->second;
                std::printf("%-24s %6.1f %-8s %10zu %10.0f %10.3f %10.1f %10.1f %10.1f\n", label.c_str(), e, peer,
                            triangles, peer_triangles, static_cast<double>(triangles) / peer_triangles, milliseconds,
                            peer_milliseconds, peer_milliseconds / milliseconds);
            }
        }
    }
    std::printf("tri ratio: ours / the peer's triangles (below 1: fewer); speed-up: the peer's time / ours\n");
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    for (const test_grid& grid : grids()) {
        for (const double e : errors) {
            for (const bool pinned : {true, false}) {
                const std::string name = std::string("simplify/") + grid.name + "/" + std::to_string(e).substr(0, 3) +
                                         "m/" + (pinned ? "pinned" : "free");
                benchmark::RegisterBenchmark(name.c_str(), bm_simplify, grid, e, pinned)->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef TERRAIN_SIMPLIFY_PEERS
    if (std::filesystem::exists(TERRAIN_SIMPLIFY_PEERS)) side_by_side_with_peers(TERRAIN_SIMPLIFY_PEERS);
#endif
    return 0;
}
