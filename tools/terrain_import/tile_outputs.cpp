/*
 * Makes the writers an output transaction calls for one imported tile's geometry, picture and
 * --info text. Each writer captures the tile, the format and the options by reference, so they
 * must still exist when the writer runs.
 */
#include "tools/terrain_import/tile_outputs.h"

#include "tools/terrain_import/preview_picture.h"
#include "tools/terrain_import/terrain_info.h"
#include "tools/terrain_import/byte_sink.h"

#include <cerrno>
#include <cstring>

namespace terrain {

namespace {

expected<void> write_text(const std::string& text, std::FILE* out) {
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
        // The failure is fwrite writing fewer bytes than asked. The reason comes from errno as
        // fwrite left it, and the problem's subject is left empty.
        return problem{exit_output_failed, "", std::string("cannot write: ") + std::strerror(errno)};
    }
    return {};
}

}  // namespace

output_writer geometry_output(const geometry_format& format, const imported_tile& tile,
                              const geometry_options& options) {
    return [&format, &tile, &options](std::FILE* out) -> expected<void> {
        terrain::stream_sink sink(out);
        if (expected<void> written = format.write(tile, options, sink); !written) return written;
        // The sink records a failure of the stream itself even when the format's write returned
        // success.
        if (sink.failed()) return problem{exit_output_failed, "", std::string("cannot write: ") + std::strerror(errno)};
        return {};
    };
}

output_writer picture_output(const imported_tile& tile, double vertical_exaggeration) {
    return [&tile, vertical_exaggeration](std::FILE* out) {
        return draw_preview_png({tile.file_name, *tile.chosen, tile.terrain, tile.census, vertical_exaggeration}, out);
    };
}

output_writer info_output(const imported_tile& tile, const geometry_options& options) {
    return [&tile, &options](std::FILE* out) -> expected<void> {
        const expected<std::string> info = describe_tile(tile, options);
        if (!info) return info.error();
        return write_text(*info, out);
    };
}

}  // namespace terrain
