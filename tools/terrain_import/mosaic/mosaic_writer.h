#pragma once
// One geometry output for many tiles, written as the tiles come: each tile is appended
// and forgotten, so memory holds one tile whatever the number of tiles (and, for a
// surface, the rims that join the tiles at the end: see mosaic_joins.h).
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/formats/geometry_options.h"
#include "tools/terrain_import/import/imported_tile.h"
#include "tools/terrain_import/mosaic/mosaic_joins.h"
#include "tools/terrain_import/mosaic/mosaic_layout.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace terrain {

class mosaic_writer {
public:
    virtual ~mosaic_writer() = default;
    // Appends a tile that lies `where`, moved by `offset` (host units) to where it belongs.
    virtual expected<void> add_tile(const imported_tile& tile, const tile_location& where,
                                    const tile_offset& offset) = 0;
    // Writes what follows the last tile: for surfaces, the joins between the tiles.
    virtual expected<void> finish() = 0;
    // What joins the tiles' surfaces, once finished; none when the mosaic has no surface.
    virtual std::optional<join_census> joins() const { return std::nullopt; }
};

// The geometry formats a mosaic can be written in: obj, ply, glb, stl and csv.
bool mosaic_format_exists(std::string_view format);

// A writer to `out` in a format that mosaic_format_exists() accepts, each tile written as
// the options ask (line shapes or a surface, units, colours).
std::unique_ptr<mosaic_writer> make_mosaic_writer(std::string_view format, const geometry_options& options,
                                                  std::FILE* out);

}  // namespace terrain
