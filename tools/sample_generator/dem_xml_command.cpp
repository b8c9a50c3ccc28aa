/*
 * Parses the dem-xml command line and generates one synthetic terrain over the whole requested
 * block of mesh squares. It cuts that terrain into one DEM XML text per square and writes the
 * texts as a single .xml, as a .zip (optionally with one inner ZIP per second-level square), or as
 * files in a folder. Argument errors return 2 and write failures return 1.
 */
#include "tools/sample_generator/dem_xml_command.h"

#include "tools/geography/mesh_square.h"
#include "tools/sample_generator/dem_xml_text.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "tools/sample_generator/zip_writer.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace terrain {
namespace {

// "FG-GML-5339-45-99-DEM5A-20161001.xml" or, for a second-level file,
// "FG-GML-5339-45-DEM10B-20161001.xml", as the authority names them.
std::string file_name(const std::string& code, const dem_product& variant, const std::string& date) {
    // Takes the first four digits, then two, then, for an 8-digit code, the last two: "53394599"
    // gives "5339-45-99" and "533945" gives "5339-45".
    std::string dashed = code.substr(0, 4) + "-" + code.substr(4, 2);
    if (code.size() == 8) dashed += "-" + code.substr(6, 2);
    return "FG-GML-" + dashed + "-" + std::string(variant.name) + "-" + date + ".xml";
}

// "20161001" of "2016-10-01".
std::string name_date(const std::string& registered) {
    // Keeps only the digits, so "2016-10-01" gives "20161001".
    std::string digits;
    for (char c : registered) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

}  // namespace

int run_dem_xml_generator(int argc, char** argv) {
    CLI::App app{"Writes synthetic DEM XML files of the survey authority's products, one per mesh square, "
                 "from one continuous synthetic terrain: an .xml file, a folder of them, or a .zip",
                 "generate-elevation-samples dem-xml"};
    app.set_version_flag("--version", std::string("generate-elevation-samples ") + TERRAIN_VERSION);
    std::string variant_name = "DEM5A", mesh = "53394500", output;
    int tiles_east = 1, tiles_north = 1, left_out = 0;
    std::string start, registered = "2016-10-01";
    synthetic_terrain_options terrain;
    terrain.sea_fraction = 0.1;
    terrain.relief_m = 600;
    bool shift_jis = false, crlf = false, nest = false;
    app.add_option("--variant", variant_name, "DEM1A, DEM5A, DEM5B, DEM5C, DEM10A or DEM10B");
    app.add_option("--mesh", mesh, "the south-west file's mesh code (8 digits; 6 for DEM10)");
    app.add_option("--tiles-east", tiles_east, "files side by side west to east")->check(CLI::Range(1, 40));
    app.add_option("--tiles-north", tiles_north, "files south to north")->check(CLI::Range(1, 40));
    app.add_option("--seed", terrain.seed, "relief seed");
    app.add_option("--relief", terrain.relief_m, "highest summit in metres")->check(CLI::Range(0.0, 3000.0));
    app.add_option("--sea", terrain.sea_fraction, "share of the extent under the sea")->check(CLI::Range(0.0, 1.0));
    app.add_flag("--shift-jis", shift_jis, "write Shift_JIS, as files before late 2016 were");
    app.add_flag("--crlf", crlf, "CR LF line ends");
    app.add_option("--start", start, "X,Y: the startPoint (cells before it are left out)");
    app.add_option("--end-early", left_out, "leave out this many values at the end of each file");
    app.add_option("--registered", registered, "YYYY-MM-DD: the survey's registration date, also in the names")
        ->check([](const std::string& d) {
            // An empty string accepts the value; only the length and the two dashes are checked.
            return d.size() == 10 && d[4] == '-' && d[7] == '-' ? std::string() : std::string("wants YYYY-MM-DD");
        });
    std::vector<std::string> voids;
    app.add_option("--void", voids,
                   "ROW,COLUMN,RADIUS: a round hole of missing cells (a lake), in cells of the whole area from its "
                   "north-west corner (repeatable)");
    app.add_flag("--nest", nest, "with a .zip output: one ZIP per second-level square inside it");
    app.add_option("-o,--output", output, "FILE.xml (one file), FILE.zip, or a folder")->required();
    CLI11_PARSE(app, argc, argv);

    const dem_product* variant = find_dem_product(variant_name);
    const auto first = parse_mesh_code(mesh);
    // A third-level variant needs a third-level code and a second-level variant a second-level
    // one; an unknown variant or code is refused the same way.
    if (variant == nullptr || !first || (variant->mesh_level == 3) != (first->level == mesh_level::third)) {
        std::cerr << "generate-elevation-samples: --variant " << variant_name << " with --mesh " << mesh
                  << ": unknown variant, or a mesh code of the wrong level\n";
        return 2;
    }
    for (const std::string& text : voids) {
        data_void v;
        char tail = 0;
        // The trailing %c makes sscanf return 4 when anything follows the radius, so "3,4,5x" is
        // refused, as is a negative radius.
        if (std::sscanf(text.c_str(), "%d,%d,%d%c", &v.row, &v.column, &v.radius, &tail) != 3 || v.radius < 0) {
            std::cerr << "generate-elevation-samples: --void wants ROW,COLUMN,RADIUS, not " << text << "\n";
            return 2;
        }
        terrain.voids.push_back(v);
    }
    dem_xml_options options;
    options.variant = variant;
    options.shift_jis = shift_jis;
    options.crlf = crlf;
    options.left_out_at_end = left_out;
    options.registered = registered;
    const std::string date = name_date(registered);
    // The first number is the column (X) and the second is the row (Y).
    if (!start.empty() && std::sscanf(start.c_str(), "%d,%d", &options.start_column, &options.start_row) != 2) {
        std::cerr << "generate-elevation-samples: --start wants X,Y\n";
        return 2;
    }

    // One terrain over all files, cut into tiles, so that neighbours meet.
    terrain.columns = variant->columns * tiles_east;
    terrain.rows = variant->rows * tiles_north;
    const std::vector<int> tenths = synthetic_elevations(terrain);
    std::map<std::string, std::vector<zip_member>> by_second_level;
    std::vector<zip_member> files;
    std::optional<mesh_square> row_start = first;
    // Either loop stops early when a neighbouring square does not exist, which leaves fewer files
    // than were asked for.
    for (int north = 0; north < tiles_north && row_start; ++north, row_start = north_neighbour(*row_start)) {
        std::optional<mesh_square> square = row_start;
        for (int east = 0; east < tiles_east && square; ++east, square = east_neighbour(*square)) {
            std::vector<float> metres(static_cast<std::size_t>(variant->columns) * variant->rows);
            for (int r = 0; r < variant->rows; ++r) {
                for (int c = 0; c < variant->columns; ++c) {
                    // Terrain rows run north to south: the northern tiles take the first rows.
                    const int row = (tiles_north - 1 - north) * variant->rows + r;
                    // This tile's columns start at east times the tile width within the full row.
                    const int value = tenths[static_cast<std::size_t>(row) * terrain.columns + east * variant->columns + c];
                    metres[static_cast<std::size_t>(r) * variant->columns + c] =
                        value == -9999 ? missing_metres : static_cast<float>(value / 10.0);
                }
            }
            options.mesh_code = format_mesh_code(*square);
            const lat_lon sw = south_west_corner(*square), ne = north_east_corner(*square);
            options.bounds = {sw.latitude, sw.longitude, ne.latitude, ne.longitude};
            zip_member file{file_name(options.mesh_code, *variant, date), dem_xml_text(options, metres)};
            // Every file is also filed under its second-level square for the nested ZIP, and the
            // map keeps those squares in code order.
            by_second_level[format_mesh_code(second_level_square_of(*square))].push_back(file);
            files.push_back(std::move(file));
        }
    }

    std::string error;
    if (output.ends_with(".zip")) {
        std::vector<zip_member> members = files;
        if (nest) {
            members.clear();
            for (const auto& [code, inner] : by_second_level) {
                // Each inner ZIP is named from the six-digit second-level code, so "533945" with
                // DEM5A gives "FG-GML-5339-45-DEM5A-20161001.zip".
                members.push_back({"FG-GML-" + code.substr(0, 4) + "-" + code.substr(4, 2) + "-" +
                                       std::string(variant->name) + "-" + date + ".zip",
                                   zip_bytes(inner)});
            }
        }
        if (!write_zip(output, members, error)) {
            std::cerr << "generate-elevation-samples: cannot write " << output << ": " << error << "\n";
            return 1;
        }
        return 0;
    }
    // A single file with an .xml name is written as it is; more files, or any other name, go to a
    // folder.
    if (files.size() == 1 && output.ends_with(".xml")) {
        std::ofstream(output, std::ios::binary) << files.front().bytes;
        return 0;
    }
    // The folder and any missing parents are made, and each file is written under its
    // authority-style name.
    std::filesystem::create_directories(output);
    for (const zip_member& file : files) {
        std::ofstream out(std::filesystem::path(output) / file.name, std::ios::binary);
        if (!(out << file.bytes)) {
            std::cerr << "generate-elevation-samples: cannot write " << file.name << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace terrain
