#include "tools/terrain_import/pictures/picture_parts.h"

#include "tools/tool_support/readable_number.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <new>

namespace terrain {
namespace {

cairo_font_face_t* load_font(const char* description) {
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

// 1, 2 or 5 times a power of ten, the largest not above `limit`.
double round_length(double limit) {
    const double power = std::pow(10.0, std::floor(std::log10(limit)));
    for (const double f : {5.0, 2.0, 1.0}) {
        if (f * power <= limit) return f * power;
    }
    return power;
}

// Tick step for an axis of `range` metres: about five ticks.
double tick_step(double range) {
    const double raw = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (f * power >= raw) return f * power;
    }
    return 10 * power;
}

// The faces every picture writes with, found once for the process and shared (cairo's
// font faces may be used by several threads at once). Fontconfig, which finds them, is
// not made to survive short memory (some of its calls dereference what an allocation
// failed to give), nor to load its configuration from several threads at once: it is
// asked once, under a lock, before the pictures need it (load_picture_fonts), and
// never while they are drawn: a face made from the file fontconfig matched is read by
// FreeType alone.
struct font_faces {
    bool loaded = false;
    cairo_font_face_t* regular = nullptr;  // none: no font matched
    cairo_font_face_t* bold = nullptr;
};

std::mutex faces_lock;
font_faces faces;

const font_faces& loaded_faces() {
    const std::lock_guard<std::mutex> guard(faces_lock);
    if (!faces.loaded) {
        // Even a missing configuration file loads, as an empty configuration: only memory
        // can be short.
        if (!FcInit()) throw std::bad_alloc();
        faces.regular = load_font("IPAPGothic,sans-serif:lang=ja");
        faces.bold = load_font("IPAPGothic,sans-serif:lang=ja:weight=bold");
        faces.loaded = true;
    }
    return faces;
}

cairo_font_face_t* shared(cairo_font_face_t* face) { return face ? cairo_font_face_reference(face) : nullptr; }

}  // namespace

void set_colour(cairo_t* cr, rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void load_picture_fonts() { loaded_faces(); }

void release_picture_caches() {
    const std::lock_guard<std::mutex> guard(faces_lock);
    if (faces.regular) cairo_font_face_destroy(faces.regular);
    if (faces.bold) cairo_font_face_destroy(faces.bold);
    faces = font_faces();
    cairo_debug_reset_static_data();
    FcFini();
}

picture_fonts::picture_fonts() {
    const font_faces& found = loaded_faces();
    regular_ = shared(found.regular);
    bold_ = shared(found.bold);
}

picture_fonts::~picture_fonts() {
    if (regular_) cairo_font_face_destroy(regular_);
    if (bold_) cairo_font_face_destroy(bold_);
}

void picture_fonts::use(cairo_t* cr, double size, bool bold) const {
    cairo_font_face_t* face = bold ? bold_ : regular_;
    if (face) {
        cairo_set_font_face(cr, face);
    } else {
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    }
    cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void text(cairo_t* cr, double x, double y, const std::string& s, anchor a) {
    const double w = a == anchor::left ? 0 : text_width(cr, s);
    cairo_move_to(cr, a == anchor::left ? x : a == anchor::centre ? x - w / 2 : x - w, y);
    cairo_show_text(cr, s.c_str());
}

std::string distance(double metres) {
    return metres >= 1000 ? fixed_number(metres / 1000, std::fmod(metres, 1000) == 0 ? 0 : 1) + " km"
                          : fixed_number(metres, 0) + " m";
}

void draw_elevation_bar(cairo_t* cr, const picture_fonts& fonts, double bar_x, double y, double low_m,
                        double high_m) {
    const double bar_w = 300, bar_h = 12;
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
    const double range = high_m - low_m;
    if (range > 0) {
        const double step = tick_step(range);
        for (double v = std::ceil(low_m / step) * step; v <= high_m + 1e-9; v += step) {
            const double x = bar_x + bar_w * (v - low_m) / range;
            cairo_move_to(cr, std::round(x) + 0.5, y + bar_h);
            cairo_line_to(cr, std::round(x) + 0.5, y + bar_h + 5);
            cairo_stroke(cr);
            text(cr, x, y + bar_h + 18, fixed_number(v, step < 1 ? 1 : 0), anchor::centre);
        }
    } else {
        text(cr, bar_x, y + bar_h + 18, fixed_number(low_m, 1) + " (flat)");
    }
    text(cr, bar_x + bar_w + 10, y + 11, "elevation (m)");
}

void draw_scale_bar(cairo_t* cr, double right_x, double y, double width_px, double metres_per_pixel) {
    const double length_m = round_length(width_px * 0.3 * metres_per_pixel);
    const double length_px = length_m / metres_per_pixel;
    const double sx = right_x - length_px, sy = y + 4;
    set_colour(cr, text_colour);
    cairo_rectangle(cr, sx, sy, length_px / 2, 5);
    cairo_fill(cr);
    cairo_rectangle(cr, sx + 0.5, sy + 0.5, length_px - 1, 5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    text(cr, sx, sy + 22, "0", anchor::centre);
    text(cr, sx + length_px, sy + 22, distance(length_m), anchor::centre);
}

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

}  // namespace terrain
