/*
 * Wraps each output of one imported tile as a writer that an output transaction calls later with
 * the stream to fill. The writers capture the tile, the format and the options by reference, so
 * those must outlive the transaction's run. Geometry and picture work run inside while_doing,
 * named with the tile's file name.
 */
#include "tools/terrain_import/run/tile_outputs.h"

#include "tools/terrain_import/pictures/preview_picture.h"
#include "tools/terrain_import/report/terrain_info.h"
#include "tools/terrain_import/formats/byte_sink.h"
#include "tools/tool_support/resource_failure.h"
#include "tools/tool_support/written_text.h"

namespace terrain {

output_writer geometry_output(const geometry_format& format, const imported_tile& tile,
                              const geometry_options& options) {
    return [&format, &tile, &options](std::FILE* out) -> expected<void> {
        return while_doing("writing the geometry of " + tile.file_name, [&]() -> expected<void> {
            terrain::stream_sink sink(out);
            if (expected<void> written = format.write(tile, options, sink); !written) return written;
            // The format's write can return success while the stream underneath failed; the sink's
            // own flag catches that and turns it into a write problem.
            if (sink.failed()) return cannot_write();
            return {};
        });
    };
}

output_writer picture_output(const imported_tile& tile, double vertical_exaggeration) {
    return [&tile, vertical_exaggeration](std::FILE* out) {
        return while_doing("drawing the preview of " + tile.file_name, [&] {
            return draw_preview_png({tile.file_name, *tile.chosen, tile.terrain, tile.census, vertical_exaggeration},
                                    out);
        });
    };
}

output_writer info_output(const imported_tile& tile, const geometry_options& options) {
    return [&tile, &options](std::FILE* out) -> expected<void> {
        const expected<std::string> info = describe_tile(tile, options);
        // A problem from describe_tile is returned as it is, before anything is written.
        if (!info) return info.error();
        return write_text(out, *info);
    };
}

}  // namespace terrain
