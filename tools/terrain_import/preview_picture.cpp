/*
 * Lays out and paints the preview on a fixed 1440 × 750 RGB canvas with cairo, then writes it as a
 * PNG. draw_preview_png first derives the sampled grid and elevation range, then the texts, then
 * the fonts; draw_page paints background, headings, both panels and the legend in that order, so
 * later drawing covers earlier. The map rectangle returned by the top view places the axis arrows
 * and the scale bar. The panel boxes are constants shared by the headings, legend and views.
 */
#include "tools/terrain_import/preview_picture.h"

#include "importers/terrain_line_builder.h"
#include "tools/terrain_import/geometry_formats.h"
#include "tools/terrain_import/png_writer.h"
#include "tools/terrain_import/preview_views.h"
#include "tools/terrain_import/relief_palette.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr double picture_width = 1440, picture_height = 750;
constexpr double margin = 24;
constexpr panel_box top_box{margin, 104, 560, 540};
// The perspective box starts at 24 + 560 + 24 = 608 and is 1440 - 72 - 560 = 808 wide, so it ends
// one margin short of the right edge.
constexpr panel_box perspective_box{top_box.x + top_box.width + margin, 104,
                                    picture_width - 3 * margin - top_box.width, 540};

void set_colour(cairo_t* cr, rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// A sans-serif face that can write Japanese part names when such a font is installed
// (the toy font API would pick a face without the glyphs).
class preview_fonts {
public:
    // Each face may stay null when fontconfig finds nothing usable; use() then falls back to the
    // toy font API.
    preview_fonts() {
        regular_ = load("IPAPGothic,sans-serif:lang=ja");
        bold_ = load("IPAPGothic,sans-serif:lang=ja:weight=bold");
    }
    ~preview_fonts() {
        if (regular_) cairo_font_face_destroy(regular_);
        if (bold_) cairo_font_face_destroy(bold_);
    }
    preview_fonts(const preview_fonts&) = delete;
    preview_fonts& operator=(const preview_fonts&) = delete;

    // Must run before text_width so that measuring uses the same face and size as drawing.
    void use(cairo_t* cr, double size, bool bold = false) const {
        cairo_font_face_t* face = bold ? bold_ : regular_;
        if (face) {
            cairo_set_font_face(cr, face);
        } else {
            cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        }
        cairo_set_font_size(cr, size);
    }

private:
    // Substitution fills in defaults before matching; every failing step returns null rather than
    // an unusable face.
    static cairo_font_face_t* load(const char* description) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(description));
        if (pattern == nullptr) return nullptr;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) return nullptr;
        cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            return nullptr;
        }
        return face;
    }

    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
};

enum class anchor { left, centre, right };

// Uses the advance, the pen's movement, so the current font must already be set.
double text_width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// `y` is the baseline; centre puts the middle of the text at `x`, right puts its end there.
void text(cairo_t* cr, double x, double y, const std::string& s, anchor a = anchor::left) {
    const double w = a == anchor::left ? 0 : text_width(cr, s);
    cairo_move_to(cr, a == anchor::left ? x : a == anchor::centre ? x - w / 2 : x - w, y);
    cairo_show_text(cr, s.c_str());
}

// A value that rounds to zero from below prints as "0" rather than "-0".
std::string number(double value, int decimals = 0) {
    char out[48];
    std::snprintf(out, sizeof out, "%.*f", decimals, value);
    std::string s = out;
    if (s == "-0") s = "0";
    return s;
}

// 2000 gives "2 km", 1500 gives "1.5 km", 500 gives "500 m".
std::string distance(double metres) {
    return metres >= 1000 ? number(metres / 1000, std::fmod(metres, 1000) == 0 ? 0 : 1) + " km"
                          : number(metres) + " m";
}

// 1, 2 or 5 times a power of ten, the largest not above `limit`.
double round_length(double limit) {
    // For a limit of 730, power is 100 and 500 is the first that fits.
    const double power = std::pow(10.0, std::floor(std::log10(limit)));
    for (const double f : {5.0, 2.0, 1.0}) {
        if (f * power <= limit) return f * power;
    }
    return power;
}

// Tick step for an axis of `range` metres: about five ticks.
double tick_step(double range) {
    // For a 37 m range, raw is 7.4 and the step is 10; for 12 m, raw is 2.4 and the step is 2.5.
    const double raw = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (f * power >= raw) return f * power;
    }
    return 10 * power;
}

// The clip cuts the diagonal strokes at the swatch's edges, and save/restore drops it again. The
// 7-pixel period matches the top view's hatching.
void hatched_swatch(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip_preserve(cr);
    set_colour(cr, missing_fill);
    cairo_fill(cr);
    set_colour(cr, missing_hatch);
    cairo_set_line_width(cr, 2);
    for (double d = -h; d < w + h; d += 7) {
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

struct picture_facts {
    std::string part_name;
    std::string subtitle;
    std::string missing_note;
    bool any_missing = false;
};

// Only the first part's name is shown. For the lem branch the census value is divided by 10 before
// being shown in metres, so 1230 shows as "123 m".
expected<picture_facts> facts_of(const preview_request& r, const preview_terrain& t) {
    picture_facts f;
    if (r.terrain.parts.empty()) {
        f.part_name = "(no part)";
    } else {
        expected<std::string> name = readable_part_name(r.terrain.parts.front().name);
        if (!name) return name.error();
        f.part_name = *name;
    }
    const double spacing_m = t.spacing * t.metres_per_unit;
    f.subtitle = std::string(r.chosen.name) + "  \u00b7  " + r.file_name + " (" +
                 std::string(kind_description(r.chosen.kind)) + ")  \u00b7  grid " + std::to_string(r.census.rows) +
                 " \u00d7 " + std::to_string(r.census.columns) + "  \u2192  " + std::to_string(r.terrain.lines.size()) +
                 " lines \u00d7 " + std::to_string(t.grid.columns) + " points, " + number(spacing_m) + " m apart";
    // True as soon as any sampled cell is not given, which also decides whether the legend shows
    // the hatched swatch.
    for (const auto mark : t.grid.marks) f.any_missing |= mark != cell_census::given;
    if (r.chosen.kind == elevation_file_kind::mem) {
        f.missing_note = "no elevation in the file: imported at 0 m";
    } else {
        f.missing_note = "no elevation in the file: filled at " + number(r.census.missing_became / 10.0) + " m";
    }
    return f;
}

// The elevation colour bar with its ticks, under the top view.
void draw_elevation_bar(cairo_t* cr, const preview_fonts& fonts, const preview_terrain& t, double y) {
    const double bar_x = margin, bar_w = 300, bar_h = 12;
    // 21 stops sample land_tint over share 0 to 1, so the bar runs from low_m on the left to
    // high_m on the right, as the top view tints them.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(bar_x, 0, bar_x + bar_w, 0);
    for (int k = 0; k <= 20; ++k) {
        const rgb c = land_tint(k / 20.0);
        cairo_pattern_add_color_stop_rgb(gradient, k / 20.0, c.r, c.g, c.b);
    }
    cairo_rectangle(cr, bar_x, y, bar_w, bar_h);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    set_colour(cr, frame_colour);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, bar_x - 0.5, y - 0.5, bar_w + 1, bar_h + 1);
    cairo_stroke(cr);

    fonts.use(cr, 12);
    set_colour(cr, text_colour);
    const double range = t.high_m - t.low_m;
    if (range > 0) {
        const double step = tick_step(range);
        // Ticks start at the first multiple of the step at or above low_m; the 1e-9 keeps a tick
        // that lands exactly on high_m. With low 12 and high 49 the step is 10, ticks are 20, 30
        // and 40, and 20 sits at 24 + 300 × 8 / 37 ≈ 88.9.
        for (double v = std::ceil(t.low_m / step) * step; v <= t.high_m + 1e-9; v += step) {
            const double x = bar_x + bar_w * (v - t.low_m) / range;
            // Rounding and adding 0.5 centres the 1-pixel tick on a pixel column so it stays
            // sharp.
            cairo_move_to(cr, std::round(x) + 0.5, y + bar_h);
            cairo_line_to(cr, std::round(x) + 0.5, y + bar_h + 5);
            cairo_stroke(cr);
            text(cr, x, y + bar_h + 18, number(v, step < 1 ? 1 : 0), anchor::centre);
        }
    } else {
        text(cr, bar_x, y + bar_h + 18, number(t.low_m, 1) + " (flat)");
    }
    text(cr, bar_x + bar_w + 10, y + 11, "elevation (m)");
}

// A distance scale of a round length under the map's right end.
void draw_scale_bar(cairo_t* cr, const preview_terrain& t, const panel_box& map, double y) {
    // Ground width of the grid over the map's pixel width. With 200 columns, spacing 5 and 10 m
    // per unit over 540 pixels, that is about 18.5 m per pixel; 30 % of the width is about 3000 m,
    // rounded down to 2000 m, which is 108 pixels.
    const double metres_per_pixel = t.grid.columns * t.spacing * t.metres_per_unit / map.width;
    const double length_m = round_length(map.width * 0.3 * metres_per_pixel);
    const double length_px = length_m / metres_per_pixel;
    // The bar's right end lines up with the map's right edge; its left half is filled and the
    // whole is outlined.
    const double sx = map.x + map.width - length_px, sy = y + 4;
    set_colour(cr, text_colour);
    cairo_rectangle(cr, sx, sy, length_px / 2, 5);
    cairo_fill(cr);
    cairo_rectangle(cr, sx + 0.5, sy + 0.5, length_px - 1, 5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    text(cr, sx, sy + 22, "0", anchor::centre);
    text(cr, sx + length_px, sy + 22, distance(length_m), anchor::centre);
}

void draw_legend(cairo_t* cr, const preview_fonts& fonts, const preview_terrain& t, const picture_facts& f,
                 const panel_box& map) {
    // The elevation bar and the scale bar share one row under the top box; the missing-cell note
    // goes 44 pixels lower.
    const double y = top_box.y + top_box.height + 22;
    draw_elevation_bar(cr, fonts, t, y);
    if (f.any_missing) {
        hatched_swatch(cr, margin, y + 44, 28, 14);
        text(cr, margin + 38, y + 56, f.missing_note);
    }
    draw_scale_bar(cr, t, map, y);
}

void draw_axes(cairo_t* cr, const preview_fonts& fonts, const panel_box& map) {
    // Which way x and z run on the map: the host's axes, not compass directions.
    const double x = map.x + 14, y = map.y + map.height - 14;
    // A 75 % white backing keeps the arrows readable over any tint in the map's lower-left corner.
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

// The range comes from given cells only, so filled or zeroed cells do not stretch the colours.
// When no cell is given, all points are used instead, and a flat range gets a 1 m span so that
// share never divides by zero: all given cells at 30 m give 30 to 31.
preview_terrain terrain_of(const preview_request& r) {
    preview_terrain t;
    t.grid = make_sampled_grid(r.terrain, r.census, r.chosen.sample_step);
    t.spacing = grid_point_spacing * r.chosen.sample_step;
    t.metres_per_unit = metres_per_host_unit(r.chosen.kind);
    t.vertical_exaggeration = r.vertical_exaggeration;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    double any_low = low, any_high = high;
    for (std::size_t k = 0; k < t.grid.points.size(); ++k) {
        const double m = t.metres(t.grid.points[k]);
        any_low = std::min(any_low, m), any_high = std::max(any_high, m);
        if (t.grid.marks[k] == cell_census::given) low = std::min(low, m), high = std::max(high, m);
    }
    if (low > high) low = any_low, high = any_high;  // nothing given: scale by what was imported
    t.low_m = low;
    t.high_m = high > low ? high : low + 1;
    return t;
}

// The part name, what was imported, and the panels' titles.
void draw_headings(cairo_t* cr, const preview_fonts& fonts, const preview_request& request,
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
    // %g drops trailing zeros: 2 prints as "2", 1.5 as "1.5".
    std::snprintf(exaggeration, sizeof exaggeration, "%g", request.vertical_exaggeration);
    text(cr, perspective_box.x, perspective_box.y - 10,
         std::string("the line shapes in perspective, vertical exaggeration \u00d7") + exaggeration);
}

void draw_page(cairo_t* cr, const preview_fonts& fonts, const preview_request& request,
               const preview_terrain& terrain, const picture_facts& facts) {
    set_colour(cr, page_background);
    cairo_paint(cr);
    draw_headings(cr, fonts, request, facts);

    // The perspective panel is filled before the empty check, so the empty case still shows it.
    set_colour(cr, panel_background);
    cairo_rectangle(cr, perspective_box.x, perspective_box.y, perspective_box.width, perspective_box.height);
    cairo_fill(cr);

    // Both views divide by the grid's rows and columns, so an empty grid gets only a message
    // centred across the picture.
    if (terrain.grid.rows == 0 || terrain.grid.columns == 0) {
        fonts.use(cr, 16);
        set_colour(cr, quiet_text_colour);
        text(cr, picture_width / 2, top_box.y + top_box.height / 2, "the import created no points", anchor::centre);
    } else {
        const panel_box map = draw_top_view(cr, terrain, top_box);
        draw_axes(cr, fonts, map);
        draw_perspective_view(cr, terrain, perspective_box);
        draw_legend(cr, fonts, terrain, facts, map);
    }

    fonts.use(cr, 11);
    set_colour(cr, quiet_text_colour);
    text(cr, picture_width - margin, picture_height - 14,
         "x and z as the host places the points; 1 host unit = " + number(terrain.metres_per_unit) + " m",
         anchor::right);
}


}  // namespace

// Facts may fail before any cairo object exists, so the early return has nothing to release. The
// context is destroyed before writing so that all drawing is finished.
expected<void> draw_preview_png(const preview_request& request, std::FILE* png) {
    const preview_terrain terrain = terrain_of(request);
    const expected<picture_facts> facts = facts_of(request, terrain);
    if (!facts) return facts.error();
    const preview_fonts fonts;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(picture_width),
                                                          static_cast<int>(picture_height));
    cairo_t* cr = cairo_create(surface);
    draw_page(cr, fonts, request, terrain, *facts);
    cairo_destroy(cr);
    const bool written = write_png(surface, png);
    // errno is read straight after write_png, before destroying the surface can overwrite it, so
    // the message names the write's own error.
    const int saved = errno;
    cairo_surface_destroy(surface);
    if (!written) {
        return problem{exit_output_failed, "", std::string("cannot write the picture: ") + std::strerror(saved)};
    }
    return {};
}
