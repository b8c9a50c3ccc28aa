#pragma once
// DEM XML files and ZIPs of them imported directly: converted in memory, by the same
// conversion as terrain-import convert, into the lem sheets or mem squares that convert
// would write, each then imported as a tile of its own.
#include "tools/dem_convert/dem_conversion.h"
#include "tools/terrain_import/import/tile_location.h"
#include "tools/tool_support/expected.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct converted_tile {
    std::string name;        // "09LD351.lem", "533945.mem": the name convert gives the file
    std::string text;        // the file's bytes
    tile_location location;  // the sheet or square it was made for
    std::string source;      // what it was converted from, for people: "FG-GML-5339-45-DEM5A.zip"
    // Its cells with a value by the product and survey that gave them, one line each:
    // "DEM5A of 2016-10-01: 33750 cells".
    std::vector<std::string> cells_given;
    std::int64_t cells_outside_files = 0;  // cells without a value outside every DEM file
    bool fine_products = false;            // 1 m or 5 m files gave some of its cells
};

struct converted_inputs {
    std::vector<std::shared_ptr<const converted_tile>> tiles;  // by name
    conversion_summary summary;
    std::string source;  // the inputs, for people
};

// Whether a path names a DEM input: a name ending in .xml or .zip, in any letter case.
bool is_dem_input(const std::string& path);

// What DEM inputs become: mem squares when the only deliverables asked for are of the
// mem kind (vantor...), else lem sheets.
converted_kind conversion_for(const std::vector<std::string>& deliverables);

// Converts the inputs together, as one run of convert would, on `jobs` threads: a sheet
// or square that several inputs cover is one tile. A problem (exit code 2) for a bad
// input, and when the inputs hold no value at all.
expected<converted_inputs> convert_for_import(const std::vector<std::string>& inputs, converted_kind to,
                                              std::optional<int> zone, int jobs,
                                              const std::function<void(std::size_t, std::size_t)>& progress);

}  // namespace terrain
