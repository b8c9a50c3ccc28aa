#pragma once
#include "tools/tool_support/expected.h"

#include <cairo.h>

#include <cstdio>

namespace terrain {

// Writes an RGB24 image surface as an 8-bit RGB PNG. Compressed for speed rather than
// the last few per cent of size: zlib level 1 after the Sub and Up row filters gives a
// file some 7 % larger than cairo's own writer in a quarter of the time. Throws
// std::bad_alloc when libpng or zlib run out of memory; "cannot write the picture:
// <reason>" when the stream fails.
expected<void> write_png(cairo_surface_t* image, std::FILE* out);

// The end of every picture: checks that everything was drawn on `cr` (cairo_checks.h),
// then writes what it drew on as above.
expected<void> write_picture(cairo_t* cr, std::FILE* out);

}  // namespace terrain
