/*
 * Paints imported tiles onto one shaded-relief image of a map area. The constructor fixes a single
 * scale that fits the area into the largest allowed pixel size and sizes per-pixel arrays for
 * elevation, eastward and northward rise, and a kind (empty, missing or given). add_tile resamples
 * a tile's sampled grid into the pixels its grid covers, bilinearly, leaving out points the file
 * gave no value for. elevation_range finds the span of given elevations, which make_surface then
 * uses to tint and hill-shade each given pixel into a cairo image.
 */
#include "tools/terrain_import/mosaic/mosaic_canvas.h"

#include "importers/terrain_line_builder.h"
#include "tools/terrain_import/mosaic/mosaic_layout.h"
#include "tools/terrain_import/formats/relief_palette.h"
#include "tools/terrain_import/formats/sampled_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace terrain {
namespace {

// Light from the north-west, 45 degrees above the horizon, as in the single-tile map.
constexpr double light_east = -0.5, light_north = 0.5, light_up = 0.70710678;

// Packs 0..1 channels into opaque 0xAARRGGBB, each clamped then rounded to 0..255: r 0.5 gives
// lround(127.5) = 128.
std::uint32_t pixel(rgb c) {
    auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return 0xFF000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

struct rises {
    std::vector<float> east, north;
};

bool given(const sampled_grid& g, int i, int j) { return g.mark(i, j) == cell_census::given; }

// Each sampled point's rise eastward and northward, metres per metre: central
// differences, one-sided at the tile's edges and beside cells the file gave no elevation
// for (what the importer put there is no ground). Rows of the grid run north to south.
rises rises_of(const sampled_grid& g, double metres_per_unit, double step_m) {
    rises out;
    out.east.resize(g.points.size());
    out.north.resize(g.points.size());
    const auto e = [&](int i, int j) { return g.point(i, j).y * metres_per_unit; };
    for (int i = 0; i < g.rows; ++i) {
        for (int j = 0; j < g.columns; ++j) {
            // Neighbours are clamped to the grid, then fall back to the point itself when they
            // have no given elevation, which makes the difference one-sided.
            int j0 = std::max(j - 1, 0), j1 = std::min(j + 1, g.columns - 1);
            int i0 = std::max(i - 1, 0), i1 = std::min(i + 1, g.rows - 1);
            if (!given(g, i, j0)) j0 = j;
            if (!given(g, i, j1)) j1 = j;
            if (!given(g, i0, j)) i0 = i;
            if (!given(g, i1, j)) i1 = i;
            // Divides by the true distance: with both neighbours given j1 - j0 is 2, so the run is
            // 2 * step_m; with neither, j1 equals j0 and the rise is 0.
            out.east[g.index(i, j)] = static_cast<float>(j1 > j0 ? (e(i, j1) - e(i, j0)) / ((j1 - j0) * step_m) : 0);
            // Rows run north to south, so the northward rise is the row above (i0) minus the row
            // below (i1).
            out.north[g.index(i, j)] = static_cast<float>(i1 > i0 ? (e(i0, j) - e(i1, j)) / ((i1 - i0) * step_m) : 0);
        }
    }
    return out;
}

}  // namespace

mosaic_canvas::mosaic_canvas(const map_area& area, int most_width, int most_height, double metres_per_unit)
    : area_(area), metres_per_unit_(metres_per_unit) {
    // Spans are floored at 1e-9 so a degenerate area does not divide by zero.
    const double across = std::max(area.east - area.west, 1e-9);
    const double down = std::max(area.north - area.south, 1e-9);
    // Pixels per host unit, the smaller of the two fits, so the area keeps its aspect: 2,000 by
    // 1,000 units into 800 by 800 pixels gives 0.4 and an 800 by 400 image.
    scale_ = std::min(most_width / across, most_height / down);
    width_ = std::clamp(static_cast<int>(std::floor(across * scale_)), 1, most_width);
    height_ = std::clamp(static_cast<int>(std::floor(down * scale_)), 1, most_height);
    const std::size_t pixels = static_cast<std::size_t>(width_) * height_;
    elevation_.assign(pixels, 0);
    rise_east_.assign(pixels, 0);
    rise_north_.assign(pixels, 0);
    kind_.assign(pixels, pixel_kind::empty);
}

void mosaic_canvas::add_tile(const captured_terrain& imported, const cell_census& census, int sample_step,
                             const tile_location& where) {
    // A tile with an empty sampled grid or an unknown imported size adds nothing.
    const sampled_grid g = make_sampled_grid(imported, census, sample_step);
    const auto size = imported_grid_size(imported);
    if (g.rows == 0 || g.columns == 0 || !size) return;
    const double cell = grid_point_spacing;  // host units between neighbouring cells
    // The sampled spacing in metres: grid_point_spacing units times sample_step times metres per
    // unit.
    const rises slopes = rises_of(g, metres_per_unit_, cell * sample_step * metres_per_unit_);

    // The pixels whose centres lie on the grid the file held.
    const double east_end = where.west + cell * size->columns;
    const double south_end = where.north - cell * size->rows;
    // ceil(c - 0.5) is the first index whose pixel centre (index + 0.5) lies at or past c, so
    // x0..x1 and y0..y1 cover the centres on the grid, clipped to the canvas.
    const int x0 = std::max(0, static_cast<int>(std::ceil(pixel_x(where.west) - 0.5)));
    const int x1 = std::min(width_, static_cast<int>(std::ceil(pixel_x(east_end) - 0.5)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(pixel_y(where.north) - 0.5)));
    const int y1 = std::min(height_, static_cast<int>(std::ceil(pixel_y(south_end) - 0.5)));

    for (int py = y0; py < y1; ++py) {
        const double north = area_.north - (py + 0.5) / scale_;
        // Continuous sampled-row coordinate: sampled row l has its cell centre at l.
        const double v = std::clamp(((where.north - north) / cell - 0.5) / sample_step, 0.0, g.rows - 1.0);
        const int i0 = static_cast<int>(v), i1 = std::min(i0 + 1, g.rows - 1);
        const double fv = v - i0;
        const int nearest_i = static_cast<int>(std::lround(v));
        for (int px = x0; px < x1; ++px) {
            const double east = area_.west + (px + 0.5) / scale_;
            const double u = std::clamp(((east - where.west) / cell - 0.5) / sample_step, 0.0, g.columns - 1.0);
            const int j0 = static_cast<int>(u), j1 = std::min(j0 + 1, g.columns - 1);
            const double fu = u - j0;
            const std::size_t at = static_cast<std::size_t>(py) * width_ + px;
            const int nearest_j = static_cast<int>(std::lround(u));
            // The nearest sampled point decides: without a given value there, the pixel is marked
            // missing and keeps no elevation or rise.
            if (!given(g, nearest_i, nearest_j)) {
                kind_[at] = pixel_kind::missing;
                continue;
            }
            // Bilinear between the four points around, those without an elevation in the
            // file left out.
            const auto blend = [&](auto value) {
                double sum = 0, weights = 0;
                const auto add = [&](int i, int j, double weight) {
                    // Points with no weight or no given value add nothing, so the blend
                    // renormalises over the rest.
                    if (weight <= 0 || !given(g, i, j)) return;
                    sum += value(i, j) * weight;
                    weights += weight;
                };
                add(i0, j0, (1 - fu) * (1 - fv));
                add(i0, j1, fu * (1 - fv));
                add(i1, j0, (1 - fu) * fv);
                add(i1, j1, fu * fv);
                // With every weighted point missing, the nearest point is used, and it is given
                // because of the check above.
                return weights > 0 ? sum / weights : value(nearest_i, nearest_j);
            };
            kind_[at] = pixel_kind::given;
            elevation_[at] = static_cast<float>(blend([&](int i, int j) { return g.point(i, j).y * metres_per_unit_; }));
            rise_east_[at] = static_cast<float>(blend([&](int i, int j) { return slopes.east[g.index(i, j)]; }));
            rise_north_[at] = static_cast<float>(blend([&](int i, int j) { return slopes.north[g.index(i, j)]; }));
        }
    }
}

// Only given pixels count; with none, low stays infinite and high negative infinite, so the result
// is false.
bool mosaic_canvas::elevation_range(double& low, double& high) const {
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (std::size_t k = 0; k < kind_.size(); ++k) {
        if (kind_[k] != pixel_kind::given) continue;
        low = std::min(low, static_cast<double>(elevation_[k]));
        high = std::max(high, static_cast<double>(elevation_[k]));
    }
    return low <= high;
}

owned_surface mosaic_canvas::make_surface(double low, double high) const {
    owned_surface image = new_image(width_, height_);
    // cairo requires a flush before its pixel data is written directly, and mark_dirty afterwards.
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    // A flat canvas uses a range of 1, so every tint argument is 0 and nothing divides by zero.
    const double range = high > low ? high - low : 1;
    const double across_m = std::max(area_.east - area_.west, area_.north - area_.south) * metres_per_unit_;
    // Exaggerates slopes where relief is small beside the area's width: 10,000 m across with 400 m
    // of relief gives 0.25 * 10000 / 400 = 6.25, clamped to 5; relief above a quarter of the width
    // gets none.
    const double steepening = std::clamp(0.25 * across_m / std::max(range, 1.0), 1.0, 5.0);
    for (int py = 0; py < height_; ++py) {
        // Rows are stride bytes apart, which may exceed width * 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(py) * stride);
        for (int px = 0; px < width_; ++px) {
            const std::size_t at = static_cast<std::size_t>(py) * width_ + px;
            switch (kind_[at]) {
            case pixel_kind::empty: row[px] = pixel(panel_background); break;
            // Missing pixels get diagonal bands: lines of equal px + py, two in every seven, take
            // missing_hatch.
            case pixel_kind::missing: row[px] = pixel((px + py) % 7 < 2 ? missing_hatch : missing_fill); break;
            case pixel_kind::given: {
                const double de = rise_east_[at] * steepening, dn = rise_north_[at] * steepening;
                // Lambert shading: the surface normal (-de, -dn, 1), normalised, dotted with the
                // light direction.
                const double lambert = (-de * light_east - dn * light_north + light_up) / std::sqrt(de * de + dn * dn + 1);
                // Dividing by light_up makes flat ground 1; slopes facing the light go above 1,
                // those facing away fall toward 0, which the 0.42 floor below keeps from black.
                const double light = std::max(lambert, 0.0) / light_up;
                row[px] = pixel(lit(land_tint((elevation_[at] - low) / range), 0.42 + 0.58 * light));
                break;
            }
            }
        }
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

}  // namespace terrain
