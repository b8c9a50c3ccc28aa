// Where terrain-import spends its time on the largest 5 m mesh file (300 x 400 cells,
// every point imported: 120,000 points), phase by phase in one run, so the phases can be
// compared with the import itself:
//   read      - reading and checking the file
//   import    - the importer through the tool's scene (what the host's import costs)
//   census    - the second reading that --info and --preview need for missing cells
//   format/*  - writing each output format into memory: trace, OBJ, PLY (text and binary),
//               glb, STL and CSV, the line shapes and the surface (built as part of it)
//   peer/*    - the OBJ line shapes written the plain way, std::to_chars for every number
//   surface/* - building the triangulated surface (normals; walls and bottom of a solid)
//   mesh/*    - the mesh writers alone, given the line shapes or the surface already built
//   to_chars  - std::to_chars over the same floats as the OBJ's positions: the yardstick
//   write     - writing the OBJ text to a file and renaming it into place
//   preview   - drawing the picture and encoding the PNG
#include "importers/elevation_grid.h"
#include "native_host/text_stream.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "tools/safe_output/atomic_file.h"
#include "tools/terrain_import/import/capturing_scene.h"
#include "tools/terrain_import/import/cell_census.h"
#include "tools/terrain_import/import/component_import.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/import/elevation_file.h"
#include "tools/terrain_import/formats/float_text.h"
#include "tools/terrain_import/formats/line_shapes_mesh.h"
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/terrain_import/pictures/preview_picture.h"
#include "tools/terrain_import/formats/sampled_grid.h"
#include "tools/terrain_import/formats/surface_builder.h"
#include "tools/terrain_import/import/tile_import.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace terrain {

namespace {

const deliverable& qelmar5 = *find_deliverable("qelmar5");

const std::string& largest_lem_path() {
    static const std::string path = [] {
        synthetic_terrain_options options;
        options.rows = 300;
        options.columns = 400;
        options.relief_m = 300;
        options.voids = {{150, 200, 12}};
        const std::string file = "/tmp/terrain-import-benchmark-" + std::to_string(::getpid()) + ".lem";
        std::ofstream(file, std::ios::binary) << synthetic_lem_text(options);
        return file;
    }();
    return path;
}

const std::string& text() {
    static const std::string bytes = read_elevation_file(largest_lem_path()).value().head;
    return bytes;
}

captured_terrain imported() {
    text_stream stream(text(), largest_lem_path());
    capturing_scene scene(lem_grid::row_capacity * lem_grid::column_capacity);
    import_with_deliverable(qelmar5, scene, stream);
    return scene.take_terrain();
}

void bm_read(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(read_elevation_file(largest_lem_path()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void bm_import(benchmark::State& state) {
    std::size_t points = 0;
    for (auto _ : state) points = imported().points.size();
    state.counters["points"] = static_cast<double>(points);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void bm_census(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(take_cell_census(elevation_file_kind::lem, text()));
}

const imported_tile& tile() {
    static const imported_tile t = import_tile(largest_lem_path(), qelmar5, read_elevation_file(largest_lem_path()).value()).value();
    return t;
}

// Every writer writes into the same string, emptied but not freed between iterations:
// what is measured is the writer's work, not the growth of a fresh string.
void bm_format(benchmark::State& state, const char* format, geometry_options options) {
    std::size_t size = 0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        if (!write_geometry(tile(), options, format, out)) state.SkipWithError("not written");
        size = out.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

geometry_options with_surface(bool ascii = false) {
    geometry_options options;
    options.surface = true;
    options.ascii = ascii;
    return options;
}

geometry_options as_text() {
    geometry_options options;
    options.ascii = true;
    return options;
}

// The peer of the OBJ writer: the same polylines with every number written by
// std::to_chars into a growing string, the way the tool wrote OBJ text before.
void bm_obj_by_to_chars(benchmark::State& state) {
    const captured_terrain& terrain = tile().terrain;
    std::size_t size = 0;
    std::string out;
    auto number = [&out](auto value) {
        char text[32];
        out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
    };
    for (auto _ : state) {
        out.clear();
        out += "# terrain-import\no part\n";
        for (const captured_line& line : terrain.lines) {
            const math::vec3* points = terrain.line_points(line);
            for (std::size_t p = 0; p < line.point_count; ++p) {
                out += "v ";
                number(points[p].x);
                out += ' ';
                number(points[p].y);
                out += ' ';
                number(points[p].z);
                out += '\n';
            }
            out += 'l';
            for (std::size_t p = 0; p < line.point_count; ++p) {
                out += ' ';
                number(line.first_point + p + 1);
            }
            out += '\n';
        }
        size = out.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void bm_write(benchmark::State& state) {
    std::string obj;
    if (!write_geometry(tile(), {}, "obj", obj)) state.SkipWithError("not written");
    const std::string target = largest_lem_path() + ".obj";
    for (auto _ : state) {
        atomic_file file(target);
        expected<void> written = file.open();
        if (written) written = file.write(obj);
        if (written) written = file.commit();
        if (!written) state.SkipWithError(written.error().message.c_str());
    }
    ::unlink(target.c_str());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * obj.size()));
}

void bm_preview(benchmark::State& state) {
    const captured_terrain terrain = imported();
    const cell_census census = take_cell_census(elevation_file_kind::lem, text());
    std::FILE* sink = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        const expected<void> drawn = draw_preview_png({largest_lem_path(), qelmar5, terrain, census, 1.0}, sink);
        if (!drawn) state.SkipWithError(drawn.error().message.c_str());
    }
    std::fclose(sink);
}

const sampled_grid& grid() {
    static const sampled_grid g = [] {
        const captured_terrain terrain = imported();
        return make_sampled_grid(terrain, take_cell_census(elevation_file_kind::lem, text()), 1);
    }();
    return g;
}

terrain::mesh_part surface(bool solid) {
    terrain::surface_options options;
    if (solid) options.solid_base = *terrain::lowest_kept_elevation(grid(), false) - 10;
    return terrain::build_surface(grid(), terrain::host_units, options);
}

void bm_surface(benchmark::State& state, bool solid) {
    std::size_t triangles = 0;
    for (auto _ : state) triangles = surface(solid).triangle_count();
    state.counters["triangles"] = static_cast<double>(triangles);
}

// `shape`: 0 line shapes, 1 surface, 2 solid.
void bm_mesh(benchmark::State& state, terrain::mesh_format format, int shape) {
    const captured_terrain terrain = imported();
    const terrain::mesh_part part =
        shape == 0 ? terrain::line_shapes_mesh(terrain, terrain.parts.front(), terrain::host_units) : surface(shape == 2);
    const terrain::mesh_layout layout{part.surface, !part.normals.empty(), false, "x, y, z in host units"};
    std::size_t size = 0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        terrain::string_sink sink(out);
        if (!terrain::write_mesh_file(format, layout, part, sink)) state.SkipWithError("not written");
        size = out.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// The yardstick: std::to_chars (shortest) over every coordinate of every point.
void bm_to_chars(benchmark::State& state) {
    const captured_terrain terrain = imported();
    char text[32];
    for (auto _ : state) {
        std::size_t length = 0;
        for (const math::vec3& p : terrain.points) {
            length += static_cast<std::size_t>(std::to_chars(text, text + sizeof text, p.x).ptr - text);
            length += static_cast<std::size_t>(std::to_chars(text, text + sizeof text, p.y).ptr - text);
            length += static_cast<std::size_t>(std::to_chars(text, text + sizeof text, p.z).ptr - text);
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["numbers"] = static_cast<double>(3 * terrain.points.size());
}

// The same with the tool's exact fast text.
void bm_float_text(benchmark::State& state) {
    const captured_terrain terrain = imported();
    char text[32];
    for (auto _ : state) {
        std::size_t length = 0;
        for (const math::vec3& p : terrain.points) {
            length += static_cast<std::size_t>(terrain::write_float(text, p.x) - text);
            length += static_cast<std::size_t>(terrain::write_float(text, p.y) - text);
            length += static_cast<std::size_t>(terrain::write_float(text, p.z) - text);
        }
        benchmark::DoNotOptimize(length);
    }
    state.counters["numbers"] = static_cast<double>(3 * terrain.points.size());
}

BENCHMARK(bm_read)->Name("read")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_import)->Name("import")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_census)->Name("census")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, trace, "trace", {})->Name("format/trace")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, obj, "obj", {})->Name("format/obj")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, obj_surface, "obj", with_surface())->Name("format/obj/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, ply_ascii, "ply", as_text())->Name("format/ply_ascii")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, ply_ascii_surface, "ply", with_surface(true))->Name("format/ply_ascii/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, ply, "ply", {})->Name("format/ply")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, ply_surface, "ply", with_surface())->Name("format/ply/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, glb, "glb", {})->Name("format/glb")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, glb_surface, "glb", with_surface())->Name("format/glb/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, stl_surface, "stl", with_surface())->Name("format/stl/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_format, csv, "csv", {})->Name("format/csv")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_obj_by_to_chars)->Name("peer/obj_by_to_chars")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_to_chars)->Name("to_chars")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_float_text)->Name("float_text")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_surface, surface, false)->Name("surface/build")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_surface, solid, true)->Name("surface/build_solid")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, obj_lines, terrain::mesh_format::obj, 0)->Name("mesh/obj/lines")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, obj_surface, terrain::mesh_format::obj, 1)->Name("mesh/obj/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, ply_ascii_lines, terrain::mesh_format::ply_ascii, 0)->Name("mesh/ply_ascii/lines")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, ply_ascii_surface, terrain::mesh_format::ply_ascii, 1)->Name("mesh/ply_ascii/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, ply_binary_lines, terrain::mesh_format::ply_binary, 0)->Name("mesh/ply_binary/lines")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, ply_binary_surface, terrain::mesh_format::ply_binary, 1)->Name("mesh/ply_binary/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, glb_lines, terrain::mesh_format::glb, 0)->Name("mesh/glb/lines")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, glb_surface, terrain::mesh_format::glb, 1)->Name("mesh/glb/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, stl_surface, terrain::mesh_format::stl, 1)->Name("mesh/stl/surface")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bm_mesh, stl_solid, terrain::mesh_format::stl, 2)->Name("mesh/stl/solid")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_write)->Name("write/obj")->Unit(benchmark::kMillisecond);
BENCHMARK(bm_preview)->Name("preview")->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::unlink(largest_lem_path().c_str());
    return 0;
}
