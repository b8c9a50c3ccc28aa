/*
 * Turns cairo's error states into the program's outcomes. Running out of memory becomes
 * std::bad_alloc. A failure to make a surface or context becomes std::logic_error, since the sizes
 * asked for are the program's own. Any other error found after drawing becomes a problem with
 * exit_output_failed. new_image and new_context check at once after creating, and check_drawing
 * checks the context before its target surface.
 */
#include "tools/terrain_import/pictures/cairo_checks.h"

#include <new>
#include <stdexcept>
#include <string>

namespace terrain {

expected<void> check_cairo(cairo_status_t status) {
    if (status == CAIRO_STATUS_SUCCESS) return {};
    // Memory is tested before the general case, so a shortage is never reported as a drawing
    // problem with an exit code.
    if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
    return problem{exit_output_failed, "", std::string("cannot draw the picture: ") + cairo_status_to_string(status)};
}

owned_surface new_image(int width, int height) {
    owned_surface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    if (expected<void> made = check_cairo(cairo_surface_status(image.get())); !made) {
        // The sizes are the program's own, within cairo's limits.
        throw std::logic_error(made.error().message);
    }
    return image;
}

owned_context new_context(cairo_surface_t* surface) {
    owned_context cr(cairo_create(surface));
    if (expected<void> made = check_cairo(cairo_status(cr.get())); !made) throw std::logic_error(made.error().message);
    return cr;
}

expected<void> check_drawing(cairo_t* cr) {
    if (expected<void> drawn = check_cairo(cairo_status(cr)); !drawn) return drawn;
    return check_cairo(cairo_surface_status(cairo_get_target(cr)));
}

}  // namespace terrain
