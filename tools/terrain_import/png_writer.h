#pragma once
#include <cairo.h>

#include <cstdio>

namespace terrain {

// Writes an RGB24 image surface as an 8-bit RGB PNG. Compressed for speed rather than
// the last few per cent of size: zlib level 1 after the Sub and Up row filters gives a
// file some 7 % larger than cairo's own writer in a quarter of the time.
bool write_png(cairo_surface_t* image, std::FILE* out);

}  // namespace terrain
