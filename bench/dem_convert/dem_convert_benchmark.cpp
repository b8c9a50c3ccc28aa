// The conversion of one DEM5A file and one DEM10B file, to lem sheets and to a mem
// square, beside its cost floor: GDAL's warper (what gdalwarp runs) taking the same
// grid from a GeoTIFF and resampling it onto the same output grids with the same
// options. The ratio of the two is what the conversion adds (XML parsing, tiling,
// writing the text), less what it saves: it warps only the output cells its inputs can
// reach, where gdalwarp is given each whole output grid (a 5 m file covers a hundredth
// of its mem square). Also the XML parsing alone, in bytes per second.
//
//   build/bench/bench/dem_convert/dem_convert_benchmark
//
// Inputs are synthetic files from the sample generator, written to a temporary folder.
#include "tools/dem_convert/dem_conversion.h"
#include "tools/dem_convert/dem_xml_reader.h"
#include "tools/dem_convert/gdal_setup.h"
#include "tools/dem_convert/grid_warp.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/mesh_square.h"
#include "tools/sample_generator/dem_xml_text.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <gdal_utils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace terrain {
namespace {

struct sample {
    std::string xml_path;
    std::string xml_text;
    std::string tiff_path;
    // The output grids of each conversion, as our conversion wrote them.
    std::map<converted_kind, std::vector<target_grid>> grids;
};

std::string temporary_folder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/dem-convert-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        return std::string(pattern);
    }();
    // Made after the folder's name, so destroyed (at exit) while the name still exists.
    static const struct remover {
        ~remover() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } remove_at_exit;
    return folder;
}

target_grid grid_of_output(const std::string& name) {
    const std::string code = name.substr(0, name.find('.'));
    if (name.ends_with(".lem")) {
        const base_map_sheet sheet = *parse_base_map_sheet_code(code);
        const plane_rectangle b = sheet_bounds(sheet);
        return {plane_zone_epsg(sheet.zone), b.west, b.north, 5, 5, 400, 300};
    }
    const mesh_square square = *parse_mesh_code(code);
    return {jgd2011_geographic, south_west_corner(square).longitude, north_east_corner(square).latitude,
            2.25 / 3600, 1.5 / 3600, 200, 200};
}

conversion_request request_for(const sample& s, converted_kind kind) {
    conversion_request request;
    request.inputs = {s.xml_path};
    request.to = kind;
    return request;
}

int convert_once(const conversion_request& request, std::vector<std::string>* names = nullptr) {
    int bytes = 0;
    const auto result = convert_dem_files(request, [&](converted_output&& output) {
        bytes += static_cast<int>(output.text.size() + output.companion_text.size());
        if (names) names->push_back(output.name);
        return expected<void>{};
    });
    if (!result) throw std::runtime_error(result.error().subject + ": " + result.error().message);
    return bytes;
}

// The same grid as the XML file, as a GeoTIFF: the input gdalwarp would be given.
void write_geotiff(const dem_tile& tile, const std::string& path) {
    GDALDriver* tiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    std::unique_ptr<GDALDataset> dataset(
        tiff->Create(path.c_str(), tile.header.columns, tile.header.rows, 1, GDT_Float32, nullptr));
    const degree_box& b = tile.header.bounds;
    double transform[6] = {b.west, tile.header.column_spacing(), 0, b.north, 0, -tile.header.row_spacing()};
    dataset->SetGeoTransform(transform);
    const OGRSpatialReference reference = *spatial_reference(jgd2011_geographic);
    dataset->SetSpatialRef(&reference);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    band->SetNoDataValue(missing_metres);
    std::vector<float> values = tile.metres;
    if (band->RasterIO(GF_Write, 0, 0, tile.header.columns, tile.header.rows, values.data(), tile.header.columns,
                       tile.header.rows, GDT_Float32, 0, 0) != CE_None) {
        throw std::runtime_error("cannot write " + path);
    }
}

sample& sample_of(const char* variant_name) {
    static std::map<std::string, sample> samples;
    auto found = samples.find(variant_name);
    if (found != samples.end()) return found->second;
    use_gdal();
    const dem_product& variant = *find_dem_product(variant_name);
    const std::string code = variant.mesh_level == 3 ? "53394544" : "533945";
    const mesh_square square = *parse_mesh_code(code);
    dem_xml_options options;
    options.variant = &variant;
    options.mesh_code = code;
    const lat_lon sw = south_west_corner(square), ne = north_east_corner(square);
    options.bounds = {sw.latitude, sw.longitude, ne.latitude, ne.longitude};
    synthetic_terrain_options terrain;
    terrain.rows = variant.rows;
    terrain.columns = variant.columns;
    terrain.seed = 21;
    terrain.sea_fraction = 0.1;
    terrain.relief_m = 800;
    std::vector<float> metres;
    for (int tenths : synthetic_elevations(terrain)) metres.push_back(tenths == -9999 ? missing_metres : tenths / 10.0f);

    sample s;
    s.xml_text = dem_xml_text(options, metres);
    s.xml_path = temporary_folder() + "/" + std::string(variant.name) + ".xml";
    std::ofstream(s.xml_path, std::ios::binary) << s.xml_text;
    std::string text = s.xml_text;
    write_geotiff(*read_dem_xml(text), s.tiff_path = temporary_folder() + "/" + std::string(variant.name) + ".tif");
    for (converted_kind kind : {converted_kind::lem, converted_kind::mem}) {
        std::vector<std::string> names;
        convert_once(request_for(s, kind), &names);
        for (const std::string& name : names) s.grids[kind].push_back(grid_of_output(name));
    }
    return samples.emplace(variant_name, std::move(s)).first->second;
}

void BM_parse_xml(benchmark::State& state, const char* variant) {
    const sample& s = sample_of(variant);
    std::string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = s.xml_text;
        state.ResumeTiming();
        auto tile = read_dem_xml(text);
        benchmark::DoNotOptimize(tile);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.xml_text.size()));
}

void BM_convert(benchmark::State& state, const char* variant, converted_kind kind) {
    const sample& s = sample_of(variant);
    const conversion_request request = request_for(s, kind);
    for (auto _ : state) benchmark::DoNotOptimize(convert_once(request));
    state.counters["outputs"] = static_cast<double>(s.grids.at(kind).size());
}

// gdalwarp's work: open the GeoTIFF, warp it onto each output grid with the same options.
void BM_gdalwarp(benchmark::State& state, const char* variant, converted_kind kind) {
    const sample& s = sample_of(variant);
    std::vector<std::string> arguments = warp_arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    for (auto _ : state) {
        GDALDatasetH source = GDALOpen(s.tiff_path.c_str(), GA_ReadOnly);
        GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
        for (const target_grid& grid : s.grids.at(kind)) {
            std::unique_ptr<GDALDataset> destination(memory->Create("", grid.columns, grid.rows, 1, GDT_Float32, nullptr));
            double transform[6] = {grid.west, grid.cell_width, 0, grid.north, 0, -grid.cell_height};
            destination->SetGeoTransform(transform);
            const OGRSpatialReference reference = *spatial_reference(grid.epsg);
            destination->SetSpatialRef(&reference);
            destination->GetRasterBand(1)->SetNoDataValue(missing_metres);
            destination->GetRasterBand(1)->Fill(missing_metres);
            int usage_error = 0;
            benchmark::DoNotOptimize(GDALWarp(nullptr, GDALDataset::ToHandle(destination.get()), 1, &source, options,
                                              &usage_error));
        }
        GDALWarpAppOptionsFree(options);
        GDALClose(source);
    }
    state.counters["outputs"] = static_cast<double>(s.grids.at(kind).size());
}

BENCHMARK_CAPTURE(BM_parse_xml, dem5a, "DEM5A")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_parse_xml, dem10b, "DEM10B")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_convert, dem5a_to_lem, "DEM5A", converted_kind::lem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gdalwarp, dem5a_to_lem, "DEM5A", converted_kind::lem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_convert, dem5a_to_mem, "DEM5A", converted_kind::mem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gdalwarp, dem5a_to_mem, "DEM5A", converted_kind::mem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_convert, dem10b_to_lem, "DEM10B", converted_kind::lem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gdalwarp, dem10b_to_lem, "DEM10B", converted_kind::lem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_convert, dem10b_to_mem, "DEM10B", converted_kind::mem)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_gdalwarp, dem10b_to_mem, "DEM10B", converted_kind::mem)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace terrain

BENCHMARK_MAIN();
