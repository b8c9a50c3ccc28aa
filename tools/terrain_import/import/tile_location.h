#pragma once
// Where a tile lies: a mem tile by the mesh code of its header, a lem tile by the sheet
// corners of its companion .csv or else by the base-map sheet code it is named after.
#include "importers/terrain_import.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/lat_lon.h"
#include "tools/geography/mesh_square.h"
#include "tools/tool_support/expected.h"

#include <optional>
#include <string>
#include <string_view>

namespace terrain {

// The area a tile's grid covers, in its kind's host units (10 m for mem, 1 m for lem)
// on a map of its kind: x growing east, `north` above `south`. mem tiles lie on the
// lattice of second-level mesh squares, 1,000 units a square (200 cells of 5 units);
// lem tiles in metres of their plane zone.
struct tile_location {
    elevation_file_kind kind = elevation_file_kind::mem;
    std::string code;  // the mesh or sheet code; empty for a companion off the sheet grid
    int zone = 0;      // lem: the plane rectangular zone
    double west = 0, east = 0, south = 0, north = 0;
    std::string found_by;  // "the mesh code in the header", "the companion 09LD351.csv", ...
};

// Where a tile lies, or why that cannot be known (a problem of no subject: the caller
// says which tile, and whether the tile is still imported).
using tile_location_result = expected<tile_location>;

// A base-map sheet, found as `found_by` says.
tile_location location_of_sheet(const base_map_sheet& sheet, std::string found_by);

// A second-level mesh square, as the mesh code of a mem header places it.
tile_location location_of_square(const mesh_square& square);

// From the six-digit second-level mesh code in header bytes 0-5.
tile_location_result locate_mem_tile(std::string_view header_line);

// From `<name>.csv` beside the file when there is one, else from a file name that is a
// 7-character sheet code (09LD351.lem).
tile_location_result locate_lem_tile(const std::string& path);

// From a companion's text, `name` being the companion's file name (for messages and
// `found_by`).
tile_location_result locate_by_companion_text(std::string_view text, const std::string& name);

tile_location_result locate_tile(elevation_file_kind kind, const std::string& path, std::string_view text);

// Where the tile file at `path` lies, before it is imported: a mem tile by the first line
// of its file, a lem tile by its companion or name. None when a mem file cannot be read
// or is no regular file: its import says why.
std::optional<tile_location_result> locate_tile_file(elevation_file_kind kind, const std::string& path);

// The companion's path when it exists: the file's name with .csv (or .CSV) for its
// extension.
std::optional<std::string> lem_companion_path(const std::string& path);

// The corners a mem header gives as DDDMMSS at bytes 29, 36, 43 and 50 (south-west
// latitude and longitude, north-east latitude and longitude), when all four read.
struct header_corners {
    lat_lon south_west, north_east;
};
std::optional<header_corners> mem_header_corners(std::string_view header_line);

}  // namespace terrain
