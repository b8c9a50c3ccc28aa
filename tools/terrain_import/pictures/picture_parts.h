#pragma once
// What the tool's pictures share: fonts that write Japanese names, text placed by an
// anchor, numbers and distances as labels, the elevation colour bar, the distance scale
// and the hatched swatch of cells without an elevation.
#include "tools/terrain_import/formats/relief_palette.h"

#include <cairo.h>

#include <string>

namespace terrain {

void set_colour(cairo_t* cr, rgb c);

// A sans-serif face that can write Japanese part names when such a font is installed
// (the toy font API would pick a face without the glyphs).
class picture_fonts {
public:
    picture_fonts();
    ~picture_fonts();
    picture_fonts(const picture_fonts&) = delete;
    picture_fonts& operator=(const picture_fonts&) = delete;

    void use(cairo_t* cr, double size, bool bold = false) const;

private:
    cairo_font_face_t* regular_ = nullptr;
    cairo_font_face_t* bold_ = nullptr;
};

// Finds the faces every picture writes with, if not found yet: before the threads that
// draw pictures start, while memory is plentiful. Throws std::bad_alloc when fontconfig
// cannot load its configuration.
void load_picture_fonts();

// Releases what cairo and fontconfig keep for drawing text (fonts, caches, their
// configuration) until the process ends, so that a leak checker (LeakSanitizer,
// valgrind) finds nothing left over. Call once no picture is being drawn any more; a
// later picture loads them again.
void release_picture_caches();

enum class anchor { left, centre, right };

double text_width(cairo_t* cr, const std::string& text);
void text(cairo_t* cr, double x, double y, const std::string& s, anchor a = anchor::left);

// "750 m", "2 km", "1.5 km".
std::string distance(double metres);

// The elevation colour bar from `low_m` to `high_m` with about five ticks, its left
// end at (x, y).
void draw_elevation_bar(cairo_t* cr, const picture_fonts& fonts, double x, double y, double low_m, double high_m);

// A distance scale of a round length, about 30 % of `width_px`, ending at `right_x`.
void draw_scale_bar(cairo_t* cr, double right_x, double y, double width_px, double metres_per_pixel);

// A swatch of the hatching that marks cells without an elevation in the file.
void hatched_swatch(cairo_t* cr, double x, double y, double w, double h);

}  // namespace terrain
