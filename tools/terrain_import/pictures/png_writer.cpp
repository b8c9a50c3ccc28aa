#include "tools/terrain_import/pictures/png_writer.h"

#include "tools/terrain_import/pictures/cairo_checks.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace terrain {

namespace {

// What libpng met, told through its error and memory functions: it reports an error by
// a longjmp, after which only this is left to say what it was.
struct png_outcome {
    bool out_of_memory = false;
    std::string error;
};

// libpng reports errors by longjmp to here: this function holds nothing that needs
// destroying, and the row buffer belongs to the caller.
bool encode(png_structp png, png_infop info, std::FILE* out, const unsigned char* data, int width, int height,
            int stride, png_bytep row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB | PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Cairo keeps each pixel as one native-endian 32-bit word, 0x00RRGGBB.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
            row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
            row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
        }
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

// libpng's own handlers print to standard error; the caller says what went wrong.
void quiet_error(png_structp png, png_const_charp message) {
    static_cast<png_outcome*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}
void quiet_warning(png_structp, png_const_charp) {}

// Every allocation of libpng, and of zlib through it: a failure is noted before libpng
// turns it into an error of its own words.
png_voidp noted_malloc(png_structp png, png_alloc_size_t size) {
    void* memory = std::malloc(size);
    if (memory == nullptr) static_cast<png_outcome*>(png_get_mem_ptr(png))->out_of_memory = true;
    return memory;
}
void noted_free(png_structp, png_voidp memory) { std::free(memory); }

}  // namespace

expected<void> write_png(cairo_surface_t* image, std::FILE* out) {
    cairo_surface_flush(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);

    png_outcome outcome;
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &outcome, quiet_error, quiet_warning, &outcome,
                                                noted_malloc, noted_free);
    if (png == nullptr) throw std::bad_alloc();  // libpng makes it unless memory is short
    png_infop info = png_create_info_struct(png);
    const bool encoded = info != nullptr && encode(png, info, out, cairo_image_surface_get_data(image), width, height,
                                                   cairo_image_surface_get_stride(image), row.data());
    const int saved = errno;
    png_destroy_write_struct(&png, &info);
    if (outcome.out_of_memory) throw std::bad_alloc();
    if (encoded) {
        if (std::fflush(out) == 0) return {};
        return problem{exit_output_failed, "", std::string("cannot write the picture: ") + std::strerror(errno)};
    }
    const std::string reason = std::ferror(out) || outcome.error.empty() ? std::strerror(saved) : outcome.error;
    return problem{exit_output_failed, "", "cannot write the picture: " + reason};
}

expected<void> write_picture(cairo_t* cr, std::FILE* out) {
    if (expected<void> drawn = check_drawing(cr); !drawn) return drawn;
    return write_png(cairo_get_target(cr), out);
}

}  // namespace terrain
