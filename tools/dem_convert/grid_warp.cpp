#include "tools/dem_convert/grid_warp.h"

#include "tools/dem_convert/gdal_setup.h"

#include <gdal_priv.h>
#include <gdal_utils.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>

namespace terrain {
namespace {

struct dataset_closer {
    void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using dataset_pointer = std::unique_ptr<GDALDataset, dataset_closer>;


// Tiles share a lattice when they have the same datum and spacing and their cell edges
// line up: every product's files do, since their edges are mesh edges. A file whose
// edges lie elsewhere gets a lattice of its own rather than being moved onto another.
struct lattice {
    horizontal_datum datum;
    double spacing_x, spacing_y;  // degrees
    double origin_x, origin_y;    // a cell corner: longitude near 100 east, latitude near 90 north

    // Coarse lattices first, so that finer data is warped last.
    bool operator<(const lattice& other) const {
        if (spacing_x != other.spacing_x) return spacing_x > other.spacing_x;
        if (spacing_y != other.spacing_y) return spacing_y > other.spacing_y;
        if (datum != other.datum) return datum < other.datum;
        if (origin_x != other.origin_x) return origin_x < other.origin_x;
        return origin_y < other.origin_y;
    }
};

// Cell spacing rounded to a ten-thousandth of a second, so that tiles whose corners
// were rounded differently still share it.
double snapped_spacing(double degrees) { return std::round(degrees * 3600 * 1e4) / (3600 * 1e4); }

// Where the cell edges of a lattice through `edge` cross near `reference`, rounded so
// that edges a rounding error apart give the same origin.
double lattice_origin(double edge, double spacing, double reference) {
    double cells = (edge - reference) / spacing;
    const double offset = cells - std::round(cells);
    return reference + (std::fabs(offset) < 1e-6 ? 0.0 : std::round(offset * 1e6) / 1e6 * spacing);
}

lattice lattice_of(const dem_header& h) {
    const double x = snapped_spacing(h.column_spacing()), y = snapped_spacing(h.row_spacing());
    return {h.datum, x, y, lattice_origin(h.bounds.west, x, 100), lattice_origin(h.bounds.north, y, 90)};
}

// Lattice indexes count cells east from the origin's longitude and south from its latitude.
struct cell_window {
    std::int64_t first_column = 0, first_row = 0, end_column = 0, end_row = 0;
    bool empty() const { return end_column <= first_column || end_row <= first_row; }
};

cell_window window_of(const degree_box& box, const lattice& l) {
    // A rectangle PROJ could not transform covers no cell.
    for (double edge : {box.west, box.east, box.south, box.north}) {
        if (!std::isfinite(edge) || std::fabs(edge) > 1000) return {};
    }
    return {static_cast<std::int64_t>(std::floor((box.west - l.origin_x) / l.spacing_x + 1e-6)),
            static_cast<std::int64_t>(std::floor((l.origin_y - box.north) / l.spacing_y + 1e-6)),
            static_cast<std::int64_t>(std::ceil((box.east - l.origin_x) / l.spacing_x - 1e-6)),
            static_cast<std::int64_t>(std::ceil((l.origin_y - box.south) / l.spacing_y - 1e-6))};
}

// A tile's own cells: from its north-west corner, exactly its columns and rows.
cell_window window_of(const dem_tile& tile, const lattice& l) {
    const std::int64_t column = std::llround((tile.header.bounds.west - l.origin_x) / l.spacing_x);
    const std::int64_t row = std::llround((l.origin_y - tile.header.bounds.north) / l.spacing_y);
    return {column, row, column + tile.header.columns, row + tile.header.rows};
}

cell_window intersection(const cell_window& a, const cell_window& b) {
    return {std::max(a.first_column, b.first_column), std::max(a.first_row, b.first_row),
            std::min(a.end_column, b.end_column), std::min(a.end_row, b.end_row)};
}

// A GDAL raster in memory over floats we own: `first` is its north-west value, rows
// `stride` values apart. GDAL only reads or writes through it.
expected<dataset_pointer> raster_over(float* first, std::int64_t width, std::int64_t height, std::int64_t stride,
                                      const double (&transform)[6], int epsg) {
    const expected<OGRSpatialReference> reference = spatial_reference(epsg);
    if (!reference) return reference.error();
    GDALDriver* memory = GetGDALDriverManager()->GetDriverByName("MEM");
    dataset_pointer dataset(memory->Create("", static_cast<int>(width), static_cast<int>(height), 0, GDT_Float32, nullptr));
    char pointer[64], line_offset[64];
    std::snprintf(pointer, sizeof pointer, "DATAPOINTER=%p", static_cast<void*>(first));
    std::snprintf(line_offset, sizeof line_offset, "LINEOFFSET=%lld",
                  static_cast<long long>(stride * static_cast<std::int64_t>(sizeof(float))));
    char* options[] = {pointer, line_offset, nullptr};
    dataset->AddBand(GDT_Float32, options);
    double copy[6];
    std::copy(std::begin(transform), std::end(transform), copy);
    dataset->SetGeoTransform(copy);
    dataset->SetSpatialRef(&*reference);
    dataset->GetRasterBand(1)->SetNoDataValue(missing_metres);
    return dataset;
}

// One lattice's tiles laid into one raster covering `window`: the tile's own values
// when one tile holds the whole window, else a mosaic of copies.
struct lattice_raster {
    std::vector<float> values;
    dataset_pointer dataset;
};

expected<lattice_raster> lay_out(const lattice& l, const cell_window& window, std::span<const dem_tile* const> tiles) {
    const std::int64_t width = window.end_column - window.first_column;
    const std::int64_t height = window.end_row - window.first_row;
    const double transform[6] = {l.origin_x + window.first_column * l.spacing_x, l.spacing_x, 0,
                                 l.origin_y - window.first_row * l.spacing_y, 0, -l.spacing_y};
    const int epsg = geographic_epsg(l.datum);
    lattice_raster raster;
    for (const dem_tile* tile : tiles) {
        const cell_window own = window_of(*tile, l);
        const cell_window part = intersection(own, window);
        if (part.first_column == window.first_column && part.first_row == window.first_row &&
            part.end_column == window.end_column && part.end_row == window.end_row) {
            // GDAL reads the source through the pointer and never writes to it.
            float* first = const_cast<float*>(tile->metres.data()) + (window.first_row - own.first_row) * tile->header.columns +
                           (window.first_column - own.first_column);
            expected<dataset_pointer> dataset = raster_over(first, width, height, tile->header.columns, transform, epsg);
            if (!dataset) return dataset.error();
            raster.dataset = std::move(*dataset);
            return raster;
        }
    }
    raster.values.assign(static_cast<std::size_t>(width * height), missing_metres);
    for (const dem_tile* tile : tiles) {
        const cell_window own = window_of(*tile, l);
        const cell_window part = intersection(own, window);
        for (std::int64_t row = part.first_row; row < part.end_row; ++row) {
            const float* from = tile->metres.data() + (row - own.first_row) * tile->header.columns +
                                (part.first_column - own.first_column);
            float* to = raster.values.data() + (row - window.first_row) * width + (part.first_column - window.first_column);
            std::copy(from, from + (part.end_column - part.first_column), to);
        }
    }
    expected<dataset_pointer> dataset = raster_over(raster.values.data(), width, height, width, transform, epsg);
    if (!dataset) return dataset.error();
    raster.dataset = std::move(*dataset);
    return raster;
}

// The output cells a raster of the lattice can give a value: those whose centres lie
// in its area, found through the rectangle that holds it in the output's coordinates,
// with a cell to spare on each side. All of them when PROJ cannot place it.
expected<cell_window> reachable_cells(const target_grid& target, const lattice& l, const cell_window& window) {
    const expected<xy_box> reached = transformed_box(
        geographic_epsg(l.datum),
        {l.origin_x + window.first_column * l.spacing_x, l.origin_y - window.end_row * l.spacing_y,
         l.origin_x + window.end_column * l.spacing_x, l.origin_y - window.first_row * l.spacing_y},
        target.epsg);
    if (!reached) return reached.error();
    const xy_box& box = *reached;
    const cell_window all{0, 0, target.columns, target.rows};
    for (double edge : {box.min_x, box.min_y, box.max_x, box.max_y}) {
        if (!std::isfinite(edge)) return all;
    }
    const double first_column = std::floor((box.min_x - target.west) / target.cell_width) - 1;
    const double end_column = std::ceil((box.max_x - target.west) / target.cell_width) + 1;
    const double first_row = std::floor((target.north - box.max_y) / target.cell_height) - 1;
    const double end_row = std::ceil((target.north - box.min_y) / target.cell_height) + 1;
    if (end_column <= 0 || end_row <= 0 || first_column >= target.columns || first_row >= target.rows) {
        return cell_window{};
    }
    return intersection(all, {static_cast<std::int64_t>(std::max(first_column, 0.0)),
                              static_cast<std::int64_t>(std::max(first_row, 0.0)),
                              static_cast<std::int64_t>(std::min(end_column, double(target.columns))),
                              static_cast<std::int64_t>(std::min(end_row, double(target.rows)))});
}

}  // namespace

std::vector<std::string> warp_arguments() {
    // Plain bilinear from the four nearest values even where the output is coarser
    // than the input (XSCALE/YSCALE 1: no widened kernel), with exact coordinate
    // transformations (-et 0) rather than GDAL's linear approximation along lines.
    return {"-r", "bilinear", "-et", "0", "-wo", "XSCALE=1", "-wo", "YSCALE=1",
            "-srcnodata", "-9999", "-dstnodata", "-9999", "-q"};
}

int geographic_epsg(horizontal_datum datum) {
    return datum == horizontal_datum::jgd2000 ? jgd2000_geographic : jgd2011_geographic;
}

expected<xy_box> transformed_box(int from, const xy_box& box, int to) {
    if (from == to) return box;
    constexpr int steps = 8;
    std::vector<double> xs, ys;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        for (const auto& [u, v] : {std::pair{t, 0.0}, std::pair{t, 1.0}, std::pair{0.0, t}, std::pair{1.0, t}}) {
            xs.push_back(box.min_x + u * (box.max_x - box.min_x));
            ys.push_back(box.min_y + v * (box.max_y - box.min_y));
        }
    }
    std::vector<int> succeeded(xs.size(), 0);
    if (expected<void> done = transform_points(from, to, xs, ys, succeeded); !done) return done.error();
    std::vector<double> good_x, good_y;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (succeeded[i] && std::isfinite(xs[i]) && std::isfinite(ys[i])) {
            good_x.push_back(xs[i]);
            good_y.push_back(ys[i]);
        }
    }
    if (good_x.empty()) {
        constexpr double nowhere = std::numeric_limits<double>::quiet_NaN();
        return xy_box{nowhere, nowhere, nowhere, nowhere};
    }
    xs = std::move(good_x);
    ys = std::move(good_y);
    return xy_box{*std::min_element(xs.begin(), xs.end()), *std::min_element(ys.begin(), ys.end()),
                  *std::max_element(xs.begin(), xs.end()), *std::max_element(ys.begin(), ys.end())};
}

expected<degree_box> target_footprint(const target_grid& target, horizontal_datum datum) {
    const expected<xy_box> box = transformed_box(
        target.epsg,
        {target.west, target.north - target.rows * target.cell_height, target.west + target.columns * target.cell_width,
         target.north},
        geographic_epsg(datum));
    if (!box) return box.error();
    return degree_box{box->min_y, box->min_x, box->max_y, box->max_x};
}

expected<std::vector<float>> warp_tiles(const target_grid& target, std::span<const dem_tile* const> tiles) {
    if (expected<void> ready = use_gdal(); !ready) return ready.error();
    std::map<lattice, std::vector<const dem_tile*>> by_lattice;
    for (const dem_tile* tile : tiles) {
        const dem_header& h = tile->header;
        by_lattice[lattice_of(h)].push_back(tile);
    }

    std::vector<float> values(static_cast<std::size_t>(target.columns) * target.rows, missing_metres);
    std::vector<lattice_raster> rasters;
    cell_window reached{target.columns, target.rows, 0, 0};
    for (const auto& [l, members] : by_lattice) {
        // Only the part of the lattice under the output, with two cells around it for
        // the interpolation.
        const expected<degree_box> footprint = target_footprint(target, l.datum);
        if (!footprint) return footprint.error();
        cell_window wanted = window_of(*footprint, l);
        wanted.first_column -= 2;
        wanted.first_row -= 2;
        wanted.end_column += 2;
        wanted.end_row += 2;
        cell_window covered = window_of(*members.front(), l);
        for (const dem_tile* tile : members) {
            const cell_window own = window_of(*tile, l);
            covered = {std::min(covered.first_column, own.first_column), std::min(covered.first_row, own.first_row),
                       std::max(covered.end_column, own.end_column), std::max(covered.end_row, own.end_row)};
        }
        const cell_window window = intersection(wanted, covered);
        if (window.empty()) continue;
        const expected<cell_window> reachable = reachable_cells(target, l, window);
        if (!reachable) return reachable.error();
        const cell_window& cells = *reachable;
        if (cells.empty()) continue;
        reached = {std::min(reached.first_column, cells.first_column), std::min(reached.first_row, cells.first_row),
                   std::max(reached.end_column, cells.end_column), std::max(reached.end_row, cells.end_row)};
        expected<lattice_raster> raster = lay_out(l, window, members);
        if (!raster) return raster.error();
        rasters.push_back(std::move(*raster));
    }
    // An output beside the inputs, which only their margin reached, stays missing
    // without a warp; otherwise only the cells the inputs can reach are warped.
    if (rasters.empty()) return values;
    const double transform[6] = {target.west + reached.first_column * target.cell_width, target.cell_width, 0,
                                 target.north - reached.first_row * target.cell_height, 0, -target.cell_height};
    const expected<dataset_pointer> made =
        raster_over(values.data() + reached.first_row * target.columns + reached.first_column,
                    reached.end_column - reached.first_column, reached.end_row - reached.first_row, target.columns,
                    transform, target.epsg);
    if (!made) return made.error();
    const dataset_pointer& destination = *made;
    std::vector<std::string> arguments = warp_arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
    std::vector<GDALDatasetH> sources;
    // std::map orders coarse lattices first: finer data is warped last and wins.
    for (lattice_raster& r : rasters) sources.push_back(GDALDataset::ToHandle(r.dataset.get()));
    int usage_error = 0;
    GDALDatasetH done = GDALWarp(nullptr, GDALDataset::ToHandle(destination.get()), static_cast<int>(sources.size()),
                                 sources.data(), options, &usage_error);
    GDALWarpAppOptionsFree(options);
    if (done == nullptr) return bad_input(std::string("GDAL's warper failed: ") + CPLGetLastErrorMsg());
    destination->FlushCache(false);
    return values;
}

}  // namespace terrain
