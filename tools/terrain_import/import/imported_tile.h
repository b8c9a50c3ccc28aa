#pragma once
#include "tools/terrain_import/import/captured_terrain.h"
#include "tools/terrain_import/import/cell_census.h"
#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/terrain_import/import/tile_location.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

// One file imported through one deliverable: what the host's scene received and what the
// file gave for each cell, with what a user should know before trusting the file to the
// host. Every output of the tool is written from this.
struct imported_tile {
    std::string file_name;  // as given on the command line
    const deliverable* chosen = nullptr;
    captured_terrain terrain;
    cell_census census;
    std::uint64_t file_lines = 0;       // lines in the whole file
    std::uint64_t lines_read = 0;       // of them, the lines the importer read
    std::string first_line;             // the header of a mem file, without its line end
    std::vector<std::string> warnings;  // one line each
    // Where it lies, found once before the import when anything needs it (--info, a
    // mosaic); none when nothing does.
    std::optional<tile_location_result> location;
    // What a tile converted in memory from DEM XML was converted from; empty for a file.
    std::string converted_from;
    std::vector<std::string> cells_given;  // of such a tile: "DEM5A of 2016-10-01: 33750 cells"
};

}  // namespace terrain
