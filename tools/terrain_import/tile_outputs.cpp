#include "tools/terrain_import/tile_outputs.h"

#include "tools/terrain_import/preview_picture.h"
#include "tools/terrain_import/terrain_info.h"

#include <cerrno>
#include <cstring>

namespace {

expected<void> write_text(const std::string& text, std::FILE* out) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
        return problem{exit_output_failed, "", std::string("cannot write: ") + std::strerror(errno)};
    }
    return {};
}

}  // namespace

output_writer geometry_output(const geometry_format& format, const imported_tile& tile) {
    return [&format, &tile](std::FILE* out) -> expected<void> {
        std::string text;
        if (expected<void> written = format.write(tile.terrain, text); !written) return written;
        return write_text(text, out);
    };
}

output_writer picture_output(const imported_tile& tile, double vertical_exaggeration) {
    return [&tile, vertical_exaggeration](std::FILE* out) {
        return draw_preview_png({tile.file_name, *tile.chosen, tile.terrain, tile.census, vertical_exaggeration}, out);
    };
}

output_writer info_output(const imported_tile& tile) {
    return [&tile](std::FILE* out) -> expected<void> {
        const expected<std::string> info = describe_tile(tile);
        if (!info) return info.error();
        return write_text(*info, out);
    };
}
