#pragma once
// One geometry output for many tiles, written as the tiles come: each tile is appended
// and forgotten, so memory holds one tile whatever the number of tiles.
#include "tools/terrain_import/captured_terrain.h"
#include "tools/terrain_import/expected.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace terrain {

class mosaic_writer {
public:
    virtual ~mosaic_writer() = default;
    // Appends a tile, already moved to its place.
    virtual expected<void> add_tile(const captured_terrain& tile) = 0;
    // Writes what follows the last tile.
    virtual expected<void> finish() = 0;
};

// The geometry formats a mosaic can be written in: obj, ply and csv.
bool mosaic_format_exists(std::string_view format);

// A writer to `out` in a format that mosaic_format_exists() accepts.
std::unique_ptr<mosaic_writer> make_mosaic_writer(std::string_view format, std::FILE* out);

}  // namespace terrain
