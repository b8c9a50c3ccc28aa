/*
 * Draws the preview picture. terrain_of samples the imported grid and finds the elevation range
 * the colours span, and facts_of gathers the heading texts. draw_page then paints a fixed 1440 ×
 * 750 RGB24 page: headings, the top view on the left, the perspective view on the right, the
 * legend under them and a footnote. write_picture finally checks cairo's state and writes the PNG.
 * A bad part name is returned before any cairo object is made.
 */
#include "tools/terrain_import/pictures/preview_picture.h"

#include "importers/terrain_line_builder.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/pictures/cairo_checks.h"
#include "tools/terrain_import/pictures/picture_parts.h"
#include "tools/tool_support/readable_number.h"
#include "tools/terrain_import/pictures/png_writer.h"
#include "tools/terrain_import/pictures/preview_views.h"
#include "tools/terrain_import/formats/relief_palette.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace terrain {

namespace {

using namespace terrain;

constexpr double picture_width = 1440, picture_height = 750;
constexpr double margin = 24;
constexpr panel_box top_box{margin, 104, 560, 540};
// The perspective panel takes the rest of the width after three margins: x = 24 + 560 + 24 = 608,
// width = 1440 − 72 − 560 = 808.
constexpr panel_box perspective_box{top_box.x + top_box.width + margin, 104,
                                    picture_width - 3 * margin - top_box.width, 540};

struct picture_facts {
    std::string part_name;
    std::string subtitle;
    std::string missing_note;
    bool any_missing = false;
};

expected<picture_facts> facts_of(const preview_request& r, const preview_terrain& t) {
    picture_facts f;
    if (r.terrain.parts.empty()) {
        f.part_name = "(no part)";
    } else {
        // Only the first part's name is shown, and a failure to make it readable is returned
        // unchanged as the whole picture's error.
        expected<std::string> name = readable_part_name(r.terrain.parts.front().name);
        if (!name) return name.error();
        f.part_name = *name;
    }
    // Spacing in metres is the sampled spacing in host units times metres per host unit.
    const double spacing_m = t.spacing * t.metres_per_unit;
    f.subtitle = std::string(r.chosen.name) + "  \u00b7  " + r.file_name + " (" +
                 std::string(kind_description(r.chosen.kind)) + ")  \u00b7  grid " + std::to_string(r.census.rows) +
                 " \u00d7 " + std::to_string(r.census.columns) + "  \u2192  " + std::to_string(r.terrain.lines.size()) +
                 " lines \u00d7 " + std::to_string(t.grid.columns) + " points, " + fixed_number(spacing_m, 0) + " m apart";
    // The hatched swatch and its note appear only when some sampled cell is not marked as given.
    for (const auto mark : t.grid.marks) f.any_missing |= mark != cell_census::given;
    if (r.chosen.kind == elevation_file_kind::mem) {
        f.missing_note = "no elevation in the file: imported at 0 m";
    } else {
        // census.missing_became is shown divided by ten, with no decimals.
        f.missing_note = "no elevation in the file: filled at " + fixed_number(r.census.missing_became / 10.0, 0) + " m";
    }
    return f;
}

void draw_legend(cairo_t* cr, const picture_fonts& fonts, const preview_terrain& t, const picture_facts& f,
                 const panel_box& map) {
    // The legend sits 22 px below the panels, at y = 104 + 540 + 22 = 666.
    const double y = top_box.y + top_box.height + 22;
    draw_elevation_bar(cr, fonts, margin, y, t.low_m, t.high_m);
    if (f.any_missing) {
        hatched_swatch(cr, margin, y + 44, 28, 14);
        text(cr, margin + 38, y + 56, f.missing_note);
    }
    // Metres per pixel is the grid's width in metres over the map's width in pixels; for example,
    // a 1000 m wide grid drawn 500 px wide gives 2 m per pixel. The map box is the one
    // draw_top_view returned, not top_box.
    draw_scale_bar(cr, map.x + map.width, y, map.width,
                   t.grid.columns * t.spacing * t.metres_per_unit / map.width);
}

void draw_axes(cairo_t* cr, const picture_fonts& fonts, const panel_box& map) {
    // Which way x and z run on the map: the host's axes, not compass directions.
    const double x = map.x + 14, y = map.y + map.height - 14;
    // A translucent white backing keeps the axis arrows readable over the relief.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
    cairo_rectangle(cr, x - 8, y - 50, 64, 58);
    cairo_fill(cr);
    set_colour(cr, text_colour);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 34, y);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 34);
    cairo_stroke(cr);
    // Both arrowheads are closed triangles whose tips reach 6 px past the line ends, and one
    // cairo_fill fills them together.
    cairo_move_to(cr, x + 40, y);
    cairo_line_to(cr, x + 32, y - 4);
    cairo_line_to(cr, x + 32, y + 4);
    cairo_close_path(cr);
    cairo_move_to(cr, x, y - 40);
    cairo_line_to(cr, x - 4, y - 32);
    cairo_line_to(cr, x + 4, y - 32);
    cairo_close_path(cr);
    cairo_fill(cr);
    fonts.use(cr, 12, true);
    text(cr, x + 42, y + 4, "x");
    text(cr, x + 6, y - 36, "z");
}

preview_terrain terrain_of(const preview_request& r) {
    preview_terrain t;
    // The spacing is scaled by the same sample_step that thinned the grid, so it stays the
    // distance between sampled points.
    t.grid = make_sampled_grid(r.terrain, r.census, r.chosen.sample_step);
    t.spacing = grid_point_spacing * r.chosen.sample_step;
    t.metres_per_unit = metres_per_host_unit(r.chosen.kind);
    t.vertical_exaggeration = r.vertical_exaggeration;
    // low and high span only cells whose elevation was given. any_low and any_high span every
    // point, for the fallback below.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    double any_low = low, any_high = high;
    for (std::size_t k = 0; k < t.grid.points.size(); ++k) {
        const double m = t.metres(t.grid.points[k]);
        any_low = std::min(any_low, m), any_high = std::max(any_high, m);
        if (t.grid.marks[k] == cell_census::given) low = std::min(low, m), high = std::max(high, m);
    }
    if (low > high) low = any_low, high = any_high;  // nothing given: scale by what was imported
    t.low_m = low;
    // The range is kept positive: if every given cell is at 12 m, the colours span 12 to 13 m.
    t.high_m = high > low ? high : low + 1;
    return t;
}

// The part name, what was imported, and the panels' titles.
void draw_headings(cairo_t* cr, const picture_fonts& fonts, const preview_request& request,
                   const picture_facts& facts) {
    fonts.use(cr, 24, true);
    set_colour(cr, text_colour);
    text(cr, margin, 40, facts.part_name);
    fonts.use(cr, 14);
    set_colour(cr, quiet_text_colour);
    text(cr, margin, 64, facts.subtitle);

    fonts.use(cr, 13, true);
    set_colour(cr, text_colour);
    text(cr, top_box.x, top_box.y - 10, "top view, shaded relief");
    char exaggeration[64];
    // %g drops needless zeros, so 2 prints as "2" and 1.5 as "1.5".
    std::snprintf(exaggeration, sizeof exaggeration, "%g", request.vertical_exaggeration);
    text(cr, perspective_box.x, perspective_box.y - 10,
         std::string("the line shapes in perspective, vertical exaggeration \u00d7") + exaggeration);
}

void draw_page(cairo_t* cr, const picture_fonts& fonts, const preview_request& request,
               const preview_terrain& terrain, const picture_facts& facts) {
    set_colour(cr, page_background);
    // The whole page is painted first, so everything after draws on the page background.
    cairo_paint(cr);
    draw_headings(cr, fonts, request, facts);

    set_colour(cr, panel_background);
    cairo_rectangle(cr, perspective_box.x, perspective_box.y, perspective_box.width, perspective_box.height);
    cairo_fill(cr);

    // With no points, only the message is drawn: no views, axes or legend, though the perspective
    // panel's background is already filled.
    if (terrain.grid.rows == 0 || terrain.grid.columns == 0) {
        fonts.use(cr, 16);
        set_colour(cr, quiet_text_colour);
        text(cr, picture_width / 2, top_box.y + top_box.height / 2, "the import created no points", anchor::centre);
    } else {
        // The axes and legend take the box draw_top_view returns, where the map was really drawn.
        const panel_box map = draw_top_view(cr, terrain, top_box);
        draw_axes(cr, fonts, map);
        draw_perspective_view(cr, terrain, perspective_box);
        draw_legend(cr, fonts, terrain, facts, map);
    }

    fonts.use(cr, 11);
    set_colour(cr, quiet_text_colour);
    // The footnote is right-aligned to the bottom-right margin.
    text(cr, picture_width - margin, picture_height - 14,
         "x and z as the host places the points; 1 host unit = " + fixed_number(terrain.metres_per_unit, 0) + " m",
         anchor::right);
}


}  // namespace

// picture_fonts takes its own references to the faces shared by the process and releases them when
// the picture is done.
expected<void> draw_preview_png(const preview_request& request, std::FILE* png) {
    const preview_terrain terrain = terrain_of(request);
    const expected<picture_facts> facts = facts_of(request, terrain);
    if (!facts) return facts.error();
    const picture_fonts fonts;

    // new_image and new_context throw rather than return a problem, so only drawing and writing
    // can end in a problem here.
    const owned_surface surface = new_image(static_cast<int>(picture_width), static_cast<int>(picture_height));
    const owned_context cr = new_context(surface.get());
    draw_page(cr.get(), fonts, request, terrain, *facts);
    return write_picture(cr.get(), png);
}

}  // namespace terrain
