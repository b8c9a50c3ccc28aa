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
#include <optional>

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
// when it is the only one there and holds the whole window, else a mosaic in which
// each cell holds the value of the best tile that has one. `owner` says which tile
// (of `members`, best first) gave each cell, -1 for none.
struct lattice_raster {
    lattice grid;
    cell_window window;
    std::vector<ranked_tile> members;  // best first
    std::vector<float> values;
    const float* first = nullptr;  // the window's north-west value
    std::int64_t stride = 0;
    std::vector<int> owner;        // empty: members.front() gave every value
    dataset_pointer dataset;

    std::int64_t width() const { return window.end_column - window.first_column; }
    std::int64_t height() const { return window.end_row - window.first_row; }
    float value(std::int64_t column, std::int64_t row) const { return first[row * stride + column]; }
    int owner_of(std::int64_t column, std::int64_t row) const {
        return owner.empty() ? 0 : owner[static_cast<std::size_t>(row * width() + column)];
    }
};

expected<lattice_raster> lay_out(const lattice& l, const cell_window& window, std::vector<ranked_tile> members) {
    std::sort(members.begin(), members.end(),
              [](const ranked_tile& a, const ranked_tile& b) { return better(*a.rank, *b.rank); });
    std::erase_if(members, [&](const ranked_tile& m) { return intersection(window_of(*m.tile, l), window).empty(); });
    const std::int64_t width = window.end_column - window.first_column;
    const std::int64_t height = window.end_row - window.first_row;
    const double transform[6] = {l.origin_x + window.first_column * l.spacing_x, l.spacing_x, 0,
                                 l.origin_y - window.first_row * l.spacing_y, 0, -l.spacing_y};
    const int epsg = geographic_epsg(l.datum);
    lattice_raster raster{l, window, std::move(members), {}, nullptr, 0, {}, nullptr};
    if (raster.members.size() == 1) {
        const dem_tile& tile = *raster.members.front().tile;
        const cell_window own = window_of(tile, l);
        const cell_window part = intersection(own, window);
        if (part.first_column == window.first_column && part.first_row == window.first_row &&
            part.end_column == window.end_column && part.end_row == window.end_row) {
            // GDAL reads the source through the pointer and never writes to it.
            float* first = const_cast<float*>(tile.metres.data()) + (window.first_row - own.first_row) * tile.header.columns +
                           (window.first_column - own.first_column);
            raster.first = first;
            raster.stride = tile.header.columns;
            expected<dataset_pointer> dataset = raster_over(first, width, height, tile.header.columns, transform, epsg);
            if (!dataset) return dataset.error();
            raster.dataset = std::move(*dataset);
            return raster;
        }
    }
    raster.values.assign(static_cast<std::size_t>(width * height), missing_metres);
    raster.owner.assign(raster.values.size(), -1);
    for (std::size_t k = 0; k < raster.members.size(); ++k) {
        const dem_tile& tile = *raster.members[k].tile;
        const cell_window own = window_of(tile, l);
        const cell_window part = intersection(own, window);
        for (std::int64_t row = part.first_row; row < part.end_row; ++row) {
            const float* from = tile.metres.data() + (row - own.first_row) * tile.header.columns +
                                (part.first_column - own.first_column);
            const std::size_t at = static_cast<std::size_t>((row - window.first_row) * width + (part.first_column - window.first_column));
            float* to = raster.values.data() + at;
            int* by = raster.owner.data() + at;
            for (std::int64_t c = 0; c < part.end_column - part.first_column; ++c) {
                // A better tile's value stays; a missing value never replaces one.
                if (to[c] == missing_metres && from[c] != missing_metres) {
                    to[c] = from[c];
                    by[c] = static_cast<int>(k);
                }
            }
        }
    }
    raster.first = raster.values.data();
    raster.stride = width;
    expected<dataset_pointer> dataset = raster_over(raster.values.data(), width, height, width, transform, epsg);
    if (!dataset) return dataset.error();
    raster.dataset = std::move(*dataset);
    return raster;
}

// Where an output cell's centre falls among a lattice raster's cells: the four cell
// centres around it that bilinear interpolation weighs, with their weights.
struct neighbourhood {
    std::int64_t column[2], row[2];
    double weight_x[2], weight_y[2];
};

neighbourhood neighbourhood_of(const lattice_raster& r, double longitude, double latitude) {
    const double x = (longitude - (r.grid.origin_x + r.window.first_column * r.grid.spacing_x)) / r.grid.spacing_x - 0.5;
    const double y = ((r.grid.origin_y - r.window.first_row * r.grid.spacing_y) - latitude) / r.grid.spacing_y - 0.5;
    const double column = std::floor(x), row = std::floor(y);
    const double tx = x - column, ty = y - row;
    const auto c = static_cast<std::int64_t>(column);
    const auto w = static_cast<std::int64_t>(row);
    return {{c, c + 1}, {w, w + 1}, {1 - tx, tx}, {1 - ty, ty}};
}

// Whether every value the interpolation weighs is there.
bool fully_valid(const lattice_raster& r, const neighbourhood& n) {
    constexpr double no_weight = 1e-9;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            if (n.weight_x[i] * n.weight_y[j] <= no_weight) continue;
            const std::int64_t c = n.column[i], w = n.row[j];
            if (c < 0 || w < 0 || c >= r.width() || w >= r.height() || r.value(c, w) == missing_metres) return false;
        }
    }
    return true;
}

// Whether a point lies in the area of one of the raster's files.
bool lies_in_a_file(const lattice_raster& r, double longitude, double latitude) {
    if (!std::isfinite(longitude) || !std::isfinite(latitude)) return false;
    const double x = std::floor((longitude - r.grid.origin_x) / r.grid.spacing_x);
    const double y = std::floor((r.grid.origin_y - latitude) / r.grid.spacing_y);
    for (const ranked_tile& member : r.members) {
        const cell_window own = window_of(*member.tile, r.grid);
        if (x >= static_cast<double>(own.first_column) && x < static_cast<double>(own.end_column) &&
            y >= static_cast<double>(own.first_row) && y < static_cast<double>(own.end_row)) {
            return true;
        }
    }
    return false;
}

// The tile of the raster that gave the heaviest of the values weighed; the best tile
// when none of them is there (GDAL found a value a little farther out).
const source_rank& giver(const lattice_raster& r, const neighbourhood& n) {
    double heaviest = -1;
    int owner = 0;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            const std::int64_t c = n.column[i], w = n.row[j];
            if (c < 0 || w < 0 || c >= r.width() || w >= r.height() || r.value(c, w) == missing_metres) continue;
            if (n.weight_x[i] * n.weight_y[j] > heaviest) {
                heaviest = n.weight_x[i] * n.weight_y[j];
                owner = std::max(r.owner_of(c, w), 0);
            }
        }
    }
    return *r.members[static_cast<std::size_t>(owner)].rank;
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

namespace {

// One lattice's raster warped onto the output cells it can reach, in `values`: the
// whole output grid.
expected<void> warp_onto(const target_grid& target, const cell_window& cells, const lattice_raster& source,
                         std::vector<float>& values) {
    const double transform[6] = {target.west + cells.first_column * target.cell_width, target.cell_width, 0,
                                 target.north - cells.first_row * target.cell_height, 0, -target.cell_height};
    const expected<dataset_pointer> made =
        raster_over(values.data() + cells.first_row * target.columns + cells.first_column,
                    cells.end_column - cells.first_column, cells.end_row - cells.first_row, target.columns, transform,
                    target.epsg);
    if (!made) return made.error();
    const dataset_pointer& destination = *made;
    std::vector<std::string> arguments = warp_arguments();
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
    GDALDatasetH from = GDALDataset::ToHandle(source.dataset.get());
    int usage_error = 0;
    GDALDatasetH done = GDALWarp(nullptr, GDALDataset::ToHandle(destination.get()), 1, &from, options, &usage_error);
    GDALWarpAppOptionsFree(options);
    if (done == nullptr) return bad_input(std::string("GDAL's warper failed: ") + CPLGetLastErrorMsg());
    destination->FlushCache(false);
    return {};
}

// The centres of the given output cells (in order) in the coordinates `to`: exactly
// every sixteenth cell of each row and its last one, linearly between them. Over the
// 80 m between two exact ones a plane zone's lines bend by well under a millimetre, a
// ten-thousandth of the finest lattice's cell: they decide which lattice and file give
// a cell its value, not the value. NaN where PROJ cannot place a cell.
expected<void> transform_centres(const target_grid& target, const std::vector<std::size_t>& cells, int to,
                                 std::vector<double>& xs, std::vector<double>& ys) {
    constexpr int step = 16;
    const auto columns = static_cast<std::size_t>(target.columns);
    std::vector<std::size_t> sampled;  // the exact columns, the last one last
    for (std::size_t c = 0; c < columns; c += step) sampled.push_back(c);
    if (sampled.back() != columns - 1) sampled.push_back(columns - 1);
    const std::size_t first_row = cells.front() / columns, end_row = cells.back() / columns + 1;
    const std::size_t per_row = sampled.size();
    std::vector<double> sx((end_row - first_row) * per_row), sy(sx.size());
    for (std::size_t r = first_row; r < end_row; ++r) {
        for (std::size_t j = 0; j < per_row; ++j) {
            sx[(r - first_row) * per_row + j] = target.west + (static_cast<double>(sampled[j]) + 0.5) * target.cell_width;
            sy[(r - first_row) * per_row + j] = target.north - (static_cast<double>(r) + 0.5) * target.cell_height;
        }
    }
    std::vector<int> succeeded(sx.size(), 0);
    if (expected<void> moved = transform_points(target.epsg, to, sx, sy, succeeded); !moved) return moved.error();
    for (std::size_t j = 0; j < sx.size(); ++j) {
        if (!succeeded[j] || !std::isfinite(sx[j]) || !std::isfinite(sy[j])) {
            sx[j] = sy[j] = std::numeric_limits<double>::quiet_NaN();
        }
    }
    xs.resize(cells.size());
    ys.resize(cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::size_t row = cells[k] / columns, column = cells[k] % columns;
        const std::size_t j = column / step;
        const std::size_t at = (row - first_row) * per_row + j;
        if (sampled[j] == column) {
            xs[k] = sx[at];
            ys[k] = sy[at];
            continue;
        }
        const double t = static_cast<double>(column - sampled[j]) / static_cast<double>(sampled[j + 1] - sampled[j]);
        xs[k] = sx[at] + t * (sx[at + 1] - sx[at]);
        ys[k] = sy[at] + t * (sy[at + 1] - sy[at]);
    }
    return {};
}

// The centres of the given output cells (in order) in each lattice's degrees; NaN where
// PROJ cannot place one.
expected<std::vector<std::pair<std::vector<double>, std::vector<double>>>> centres_in_lattices(
    const target_grid& target, const std::vector<std::size_t>& cells, const std::vector<lattice_raster>& rasters) {
    std::vector<std::pair<std::vector<double>, std::vector<double>>> centres(rasters.size());
    std::map<int, std::size_t> done;  // by EPSG code, the raster whose centres are those
    for (std::size_t k = 0; k < rasters.size(); ++k) {
        const int epsg = geographic_epsg(rasters[k].grid.datum);
        if (auto found = done.find(epsg); found != done.end()) {
            centres[k] = centres[found->second];
            continue;
        }
        std::vector<double> xs(cells.size()), ys(cells.size());
        if (epsg != target.epsg) {
            if (cells.empty()) continue;
            if (expected<void> moved = transform_centres(target, cells, epsg, xs, ys); !moved) return moved.error();
        } else {
            for (std::size_t j = 0; j < cells.size(); ++j) {
                const std::size_t column = cells[j] % static_cast<std::size_t>(target.columns);
                const std::size_t row = cells[j] / static_cast<std::size_t>(target.columns);
                xs[j] = target.west + (static_cast<double>(column) + 0.5) * target.cell_width;
                ys[j] = target.north - (static_cast<double>(row) + 0.5) * target.cell_height;
            }
        }
        centres[k] = {std::move(xs), std::move(ys)};
        done.emplace(epsg, k);
    }
    return centres;
}

}  // namespace

expected<warped_grid> warp_tiles(const target_grid& target, std::span<const ranked_tile> tiles) {
    if (expected<void> ready = use_gdal(); !ready) return ready.error();
    // std::map orders coarse lattices first.
    std::map<lattice, std::vector<ranked_tile>> by_lattice;
    for (const ranked_tile& tile : tiles) by_lattice[lattice_of(tile.tile->header)].push_back(tile);

    warped_grid grid;
    const std::size_t cell_count = static_cast<std::size_t>(target.columns) * target.rows;
    grid.values.assign(cell_count, missing_metres);
    std::vector<lattice_raster> rasters;
    std::vector<cell_window> reaches;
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
        cell_window covered = window_of(*members.front().tile, l);
        for (const ranked_tile& tile : members) {
            const cell_window own = window_of(*tile.tile, l);
            covered = {std::min(covered.first_column, own.first_column), std::min(covered.first_row, own.first_row),
                       std::max(covered.end_column, own.end_column), std::max(covered.end_row, own.end_row)};
        }
        const cell_window window = intersection(wanted, covered);
        if (window.empty()) continue;
        const expected<cell_window> reachable = reachable_cells(target, l, window);
        if (!reachable) return reachable.error();
        if (reachable->empty()) continue;
        expected<lattice_raster> raster = lay_out(l, window, members);
        if (!raster) return raster.error();
        if (raster->members.empty()) continue;
        rasters.push_back(std::move(*raster));
        reaches.push_back(*reachable);
    }
    // An output beside the inputs, which only their margin reached, stays missing
    // without a warp; otherwise only the cells the inputs can reach are warped.
    if (rasters.empty()) {
        grid.cells_outside_files = static_cast<std::int64_t>(cell_count);
        return grid;
    }

    // Each lattice on its own: one lattice straight into the output.
    std::vector<std::vector<float>> layers(rasters.size() > 1 ? rasters.size() : 0);
    for (std::size_t k = 0; k < rasters.size(); ++k) {
        std::vector<float>& into = layers.empty() ? grid.values : layers[k];
        if (!layers.empty()) into.assign(cell_count, missing_metres);
        if (expected<void> warped = warp_onto(target, reaches[k], rasters[k], into); !warped) return warped.error();
    }
    const auto value_of = [&](std::size_t k, std::size_t cell) {
        return layers.empty() ? grid.values[cell] : layers[k][cell];
    };

    std::vector<std::size_t> reached;
    for (std::size_t cell = 0; cell < cell_count; ++cell) {
        const std::size_t column = cell % static_cast<std::size_t>(target.columns);
        const std::size_t row = cell / static_cast<std::size_t>(target.columns);
        for (const cell_window& reach : reaches) {
            if (static_cast<std::int64_t>(column) >= reach.first_column && static_cast<std::int64_t>(column) < reach.end_column &&
                static_cast<std::int64_t>(row) >= reach.first_row && static_cast<std::int64_t>(row) < reach.end_row) {
                reached.push_back(cell);
                break;
            }
        }
    }
    grid.cells_outside_files = static_cast<std::int64_t>(cell_count - reached.size());
    const auto centres = centres_in_lattices(target, reached, rasters);
    if (!centres) return centres.error();
    for (std::size_t j = 0; j < reached.size(); ++j) {
        const std::size_t cell = reached[j];
        bool valued = false;
        for (std::size_t k = 0; k < rasters.size() && !valued; ++k) valued = value_of(k, cell) != missing_metres;
        if (!valued) {
            bool inside = false;
            for (std::size_t k = 0; k < rasters.size() && !inside; ++k) {
                inside = lies_in_a_file(rasters[k], (*centres)[k].first[j], (*centres)[k].second[j]);
            }
            grid.cells_outside_files += !inside;
            continue;
        }
        // The finest lattice whose neighbourhood is whole; else the finest with a value.
        std::size_t chosen = rasters.size(), finest_with_value = rasters.size();
        std::optional<neighbourhood> chosen_around;
        for (std::size_t k = rasters.size(); k-- > 0;) {
            if (value_of(k, cell) == missing_metres) continue;
            const double longitude = (*centres)[k].first[j], latitude = (*centres)[k].second[j];
            std::optional<neighbourhood> around;
            if (std::isfinite(longitude)) around = neighbourhood_of(rasters[k], longitude, latitude);
            if (finest_with_value == rasters.size()) {
                finest_with_value = k;
                chosen_around = around;
            }
            if (around && fully_valid(rasters[k], *around)) {
                chosen = k;
                chosen_around = around;
                break;
            }
        }
        if (chosen == rasters.size()) chosen = finest_with_value;
        if (!layers.empty()) grid.values[cell] = layers[chosen][cell];
        const lattice_raster& r = rasters[chosen];
        ++grid.cells_by_kind[chosen_around ? giver(r, *chosen_around).kind : r.members.front().rank->kind];
    }
    return grid;
}

}  // namespace terrain
