/*
 * Draws a mosaic's overview map as a PNG page. Tiles are passed one by one to a mosaic_canvas,
 * which keeps only their pixels; the picture itself remembers each tile's place for its border and
 * code, and whether any tile had missing cells. write_png then lays out the page: a title and
 * subtitle, the tinted map centred with a frame, the tile borders and codes clipped to the map, a
 * north arrow, an elevation bar, a scale bar, a legend for missing cells when needed, and a units
 * note.
 */
#include "tools/terrain_import/mosaic/mosaic_picture.h"

#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/terrain_import/pictures/picture_parts.h"
#include "tools/tool_support/readable_number.h"
#include "tools/terrain_import/pictures/png_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace terrain {
namespace {

constexpr int most_map_width = 1200, most_map_height = 900;
constexpr double margin = 24, map_top = 96, legend_height = 112, least_page_width = 760;

// The code in the tile's top-left corner, on a light halo so that it reads on any tint.
void draw_code(cairo_t* cr, const picture_fonts& fonts, const std::string& code, double x, double y,
               double tile_width) {
    // Scales with the tile, clamped to 9 to 14 px: a tile 70 px wide gets 10 px type.
    const double size = std::clamp(tile_width / 7, 9.0, 14.0);
    fonts.use(cr, size, true);
    cairo_move_to(cr, x + 4, y + size + 3);
    cairo_text_path(cr, code.c_str());
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 3);
    // The path is stroked first and kept, so the text fill drawn after it covers the inner half of
    // the white halo.
    cairo_stroke_preserve(cr);
    set_colour(cr, text_colour);
    cairo_fill(cr);
}

void draw_north_arrow(cairo_t* cr, const picture_fonts& fonts, double x, double y) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    // A pale backing behind the arrow and its letter, so they read on any tint.
    cairo_rectangle(cr, x - 14, y - 4, 28, 50);
    cairo_fill(cr);
    set_colour(cr, text_colour);
    cairo_move_to(cr, x, y + 2);
    cairo_line_to(cr, x - 7, y + 22);
    cairo_line_to(cr, x + 7, y + 22);
    cairo_close_path(cr);
    cairo_fill(cr);
    fonts.use(cr, 13, true);
    text(cr, x, y + 40, "N", anchor::centre);
}

}  // namespace

mosaic_picture::mosaic_picture(const map_area& area, elevation_file_kind kind, std::string title, std::string subtitle)
    : canvas_(area, most_map_width, most_map_height, metres_per_host_unit(kind)),
      kind_(kind),
      title_(std::move(title)),
      subtitle_(std::move(subtitle)) {}

void mosaic_picture::add_tile(const captured_terrain& imported, const cell_census& census, int sample_step,
                              const tile_location& where) {
    canvas_.add_tile(imported, census, sample_step, where);
    borders_.push_back({where});
    // Only the border and the missing flag are kept here; the canvas keeps the tile's pixels.
    any_missing_ = any_missing_ || census.missing_count > 0;
}

expected<void> mosaic_picture::write_png(std::FILE* out) const {
    // The page is never narrower than least_page_width. The map is centred on it, and floor puts
    // the map on a whole pixel.
    const double page_width = std::max(least_page_width, canvas_.width() + 2 * margin);
    const double page_height = map_top + canvas_.height() + legend_height;
    const double map_x = std::floor((page_width - canvas_.width()) / 2);
    const picture_fonts fonts;

    const owned_surface surface = new_image(static_cast<int>(page_width), static_cast<int>(page_height));
    const owned_context context = new_context(surface.get());
    cairo_t* cr = context.get();
    set_colour(cr, page_background);
    cairo_paint(cr);

    fonts.use(cr, 22, true);
    set_colour(cr, text_colour);
    text(cr, margin, 38, title_);
    fonts.use(cr, 14);
    set_colour(cr, quiet_text_colour);
    text(cr, margin, 62, subtitle_);

    double low = 0, high = 1;
    const bool any_given = canvas_.elevation_range(low, high);
    // With no given elevation the range stays 0 to 1; if all cells have one height, the range is
    // widened by 1 m so it is never empty.
    if (high <= low) high = low + 1;
    const owned_surface map = canvas_.make_surface(low, high);
    cairo_set_source_surface(cr, map.get(), map_x, map_top);
    cairo_paint(cr);

    // Tile borders, then their codes where a tile is wide enough to carry one.
    cairo_save(cr);
    // The clip keeps border lines and codes inside the map image.
    cairo_rectangle(cr, map_x, map_top, canvas_.width(), canvas_.height());
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 0.15, 0.15, 0.18, 0.75);
    cairo_set_line_width(cr, 1);
    for (const border& b : borders_) {
        // Rounding and then moving half a pixel inward puts each 1-px line on a pixel centre just
        // inside the tile's edge, so two neighbours' lines lie side by side. All the rectangles
        // are stroked in one call.
        const double x0 = std::round(map_x + canvas_.pixel_x(b.where.west)) + 0.5;
        const double x1 = std::round(map_x + canvas_.pixel_x(b.where.east)) - 0.5;
        const double y0 = std::round(map_top + canvas_.pixel_y(b.where.north)) + 0.5;
        const double y1 = std::round(map_top + canvas_.pixel_y(b.where.south)) - 0.5;
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    }
    cairo_stroke(cr);
    for (const border& b : borders_) {
        const double width = canvas_.pixel_x(b.where.east) - canvas_.pixel_x(b.where.west);
        const double height = canvas_.pixel_y(b.where.south) - canvas_.pixel_y(b.where.north);
        // Codes are drawn only on tiles at least 48 x 22 px.
        if (b.where.code.empty() || width < 48 || height < 22) continue;
        draw_code(cr, fonts, b.where.code, map_x + canvas_.pixel_x(b.where.west),
                  map_top + canvas_.pixel_y(b.where.north), width);
    }
    cairo_restore(cr);
    set_colour(cr, frame_colour);
    // The frame is drawn after restore, outside the clip, half a pixel out from the map on each
    // side.
    cairo_rectangle(cr, map_x - 0.5, map_top - 0.5, canvas_.width() + 1, canvas_.height() + 1);
    cairo_stroke(cr);
    draw_north_arrow(cr, fonts, map_x + canvas_.width() - 22, map_top + 10);

    const double legend_y = map_top + canvas_.height() + 22;
    // With no elevation given, the bar is left out and only the scale bar is drawn.
    if (any_given) draw_elevation_bar(cr, fonts, margin, legend_y, low, high);
    const double metres_per_unit = metres_per_host_unit(kind_);
    // Metres per pixel: metres per host unit divided by pixels per host unit.
    draw_scale_bar(cr, map_x + canvas_.width(), legend_y, canvas_.width(),
                   metres_per_unit / canvas_.pixels_per_unit());
    fonts.use(cr, 12);
    set_colour(cr, text_colour);
    // The missing-cell swatch appears only when some tile reported missing cells; the wording
    // depends on how the file kind fills them.
    if (any_missing_) {
        hatched_swatch(cr, margin, legend_y + 44, 28, 14);
        text(cr, margin + 38, legend_y + 56,
             kind_ == elevation_file_kind::mem ? "no elevation in the file: imported at 0 m"
                                               : "no elevation in the file: filled by each tile's importer");
    }
    fonts.use(cr, 11);
    set_colour(cr, quiet_text_colour);
    text(cr, page_width - margin, page_height - 12,
         "north up: x east and z south in host units (north is -z); 1 host unit = " + fixed_number(metres_per_unit, 0) + " m",
         anchor::right);

    // The result of write_picture on the finished page is returned as it is.
    return write_picture(cr, out);
}

}  // namespace terrain
