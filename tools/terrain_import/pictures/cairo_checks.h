#pragma once
// Cairo does not fail through its return values: a surface or context it cannot make
// (short of memory) comes back as an inert object in an error state, which draws nothing
// and has no pixels, and a context that meets an error while drawing stops drawing. These
// own what cairo makes and check its state where it matters: running out of memory is
// std::bad_alloc, as anywhere else in the program (resource_failure.h).
#include "tools/tool_support/expected.h"

#include <cairo.h>

#include <memory>

namespace terrain {

struct surface_release {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct context_release {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using owned_surface = std::unique_ptr<cairo_surface_t, surface_release>;
using owned_context = std::unique_ptr<cairo_t, context_release>;

// A new RGB24 image surface whose pixels can be written. Throws std::bad_alloc when
// cairo could not make it for want of memory (std::logic_error for a size beyond its
// limits, which the pictures never ask for).
owned_surface new_image(int width, int height);

// A context that draws on `surface`, which is in no error state. Throws std::bad_alloc
// when cairo could not make it.
owned_context new_context(cairo_surface_t* surface);

// Whether the drawing went well, once it is done: std::bad_alloc when cairo ran out of
// memory on the way, a problem (exit code 1, "cannot draw the picture: ...") for any
// other error.
expected<void> check_drawing(cairo_t* cr);

// The same for a cairo status.
expected<void> check_cairo(cairo_status_t status);

}  // namespace terrain
