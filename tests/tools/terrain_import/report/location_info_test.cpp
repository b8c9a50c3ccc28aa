/*
 * Checks the facts describe_location gives for a tile, as key and value pairs, after locate_tile
 * has placed it from the file kind, the path and the header's first line. Mem tiles are placed by
 * the mesh code that starts the header, and their header corners are compared with that code. Lem
 * tiles are placed by the sheet code in the file name, or by a companion .csv next to the file,
 * which takes precedence, and a name that disagrees with the companion is reported.
 */
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/lem_companion.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "tools/terrain_import/import/tile_location.h"
#include "tools/terrain_import/report/location_info.h"

#include <gtest/gtest.h>

#include <string>

namespace terrain {

namespace {

using facts = std::vector<std::pair<std::string, std::string>>;

// Returns a visible "(no key)" marker for a missing key, so a failed comparison shows which fact
// was absent.
std::string fact(const facts& all, const std::string& key) {
    for (const auto& [k, v] : all) {
        if (k == key) return v;
    }
    return "(no " + key + ")";
}

facts described(elevation_file_kind kind, const std::string& path, const std::string& first_line) {
    return describe_location(kind, path, first_line, locate_tile(kind, path, first_line));
}

// Builds a one-row synthetic mem file and keeps only its header line, which ends at the first
// carriage return.
std::string mem_header(const std::string& code) {
    synthetic_terrain_options options;
    options.mesh_code = code;
    options.rows = 1;
    const std::string text = synthetic_mem_text(options);
    return text.substr(0, text.find('\r'));
}

TEST(location_info, gives_a_mem_tiles_square_corners_and_true_cell_size) {
    const facts mem = described(elevation_file_kind::mem, "533945.mem", mem_header("533945"));
    EXPECT_EQ(fact(mem, "mesh code"), "533945 (second-level square of the standard grid, Tokyo datum)");
    EXPECT_EQ(fact(mem, "south-west"), "35.666667 N, 139.625000 E (35\u00b040'00\" N, 139\u00b037'30\" E)");
    EXPECT_EQ(fact(mem, "north-east"), "35.750000 N, 139.750000 E (35\u00b045'00\" N, 139\u00b045'00\" E)");
    // 2.25" x 1.5" near 35.7 N on the Bessel ellipsoid: 56.58 m x 46.23 m (see the
    // ellipsoid's test against GDAL).
    EXPECT_EQ(fact(mem, "cell size").substr(0, 53), "2.25\" x 1.50\" = 56.6 m east-west x 46.2 m north-south");
    EXPECT_EQ(fact(mem, "header"), "corners agree with the mesh code");
}

TEST(location_info, says_when_the_header_corners_disagree_with_the_code_or_are_missing) {
    std::string header = mem_header("533945");
    // Overwrites the seven bytes from offset 29, so the header's corner no longer matches the mesh
    // code.
    header.replace(29, 7, "0354010");  // the south-west latitude 10" off
    EXPECT_EQ(fact(described(elevation_file_kind::mem, "x.mem", header), "header"),
              "corners DISAGREE with the mesh code: south-west 35\u00b040'10\" N, 139\u00b037'30\" E, north-east "
              "35\u00b045'00\" N, 139\u00b045'00\" E");
    // Blanking bytes 29 to 56 removes every corner, which the message reports as missing rather
    // than as disagreeing.
    header.replace(29, 28, std::string(28, ' '));
    EXPECT_EQ(fact(described(elevation_file_kind::mem, "x.mem", header), "header"),
              "no corners (bytes 29 to 56 hold no DDDMMSS corners)");
    // A header without a leading six-digit code cannot be placed at all.
    EXPECT_EQ(fact(described(elevation_file_kind::mem, "x.mem", "ABCDEF"), "location"),
              "unknown: its header does not start with a six-digit mesh code (\"ABCDEF\")");
}

TEST(location_info, gives_a_lem_tiles_zone_and_sheet_and_what_placed_it) {
    const scratch_folder folder;
    // No file exists at this path, so only the name places the tile.
    const facts named = described(elevation_file_kind::lem, folder / "09LD351.lem", "");
    EXPECT_EQ(fact(named, "sheet"), "09LD351 (base-map sheet at level 2500)");
    EXPECT_EQ(fact(named, "plane zone"), "9 (plane rectangular coordinates, X northing, Y easting)");
    EXPECT_EQ(fact(named, "sheet corners"), "X -40500.00 to -39000.00 m, Y -20000.00 to -18000.00 m");
    EXPECT_EQ(fact(named, "placed by"), "the sheet code in its name");

    // The companion describes 09LD352 but sits beside 09LD351.lem, so the tile is placed by the
    // companion and the name is flagged.
    folder.write("09LD351.csv", terrain::format_lem_companion(terrain::companion_of_sheet(
                                    *terrain::parse_base_map_sheet_code("09LD352"))));
    const facts both = described(elevation_file_kind::lem, folder / "09LD351.lem", "");
    EXPECT_EQ(fact(both, "sheet"), "09LD352 (base-map sheet at level 2500)");
    EXPECT_EQ(fact(both, "placed by"), "the companion 09LD351.csv");
    EXPECT_EQ(fact(both, "name"), "09LD351 names another sheet than the companion's corners");
}

}  // namespace

}  // namespace terrain
