// generate-elevation-samples: writes a synthetic mem or lem file of any size.
#include "tools/geography/lem_companion.h"
#include "tools/sample_generator/dem_xml_command.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

namespace {

// Opens in binary mode so the generated text's CR LF line ends reach the file unchanged. A path
// that cannot be opened leaves the stream failed, so the flush test below catches both open and
// write failures.
bool write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
        std::cerr << "generate-elevation-samples: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    // dem-xml is recognised before CLI11 parses anything, and the arguments are shifted by one so
    // the subcommand sees "dem-xml" where a program name would be. Its options never reach this
    // app.
    if (argc > 1 && std::string(argv[1]) == "dem-xml") return run_dem_xml_generator(argc - 1, argv + 1);
    CLI::App app{"Writes a synthetic 50 m mesh (mem) or 5 m mesh (lem) elevation file; with dem-xml first, synthetic DEM XML files (dem-xml --help).",
                 "generate-elevation-samples"};
    app.set_version_flag("--version", std::string("generate-elevation-samples ") + TERRAIN_VERSION);
    synthetic_terrain_options options;
    std::string kind = "mem";
    std::string output;
    app.add_option("kind", kind, "mem or lem")->check(CLI::IsMember({"mem", "lem"}))->required();
    app.add_option("-o,--output", output, "file to write")->required();
    // The range allows 0 rows or columns, which gives an empty grid: a mem file is then its header
    // alone and a lem file is empty.
    app.add_option("--rows", options.rows, "grid rows")->check(CLI::Range(0, 9999));
    app.add_option("--columns", options.columns, "grid columns")->check(CLI::Range(0, 9999));
    app.add_option("--seed", options.seed, "relief seed");
    app.add_option("--sea", options.sea_fraction, "share of the extent under the sea (0 to 1)")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--relief", options.relief_m, "highest summit in metres")->check(CLI::Range(0.0, 9999.0));
    // Repeatable: each use appends one record number, counted from 0.
    app.add_option("--missing-record", options.missing_records, "mem: record flagged missing (repeatable)");
    // Left out, the option keeps its default of -1, which the mem writer reads as the row count.
    app.add_option("--announce", options.announced_records, "mem: records the header announces")
        ->check(CLI::Range(0, 999));
    app.add_option("--mesh-code", options.mesh_code, "mem: 6-character mesh code");
    app.add_option("--area-rows", options.area_rows, "rows of the area whose relief the file is a tile of")
        ->check(CLI::Range(0, 99999));
    app.add_option("--area-columns", options.area_columns, "columns of that area")->check(CLI::Range(0, 99999));
    app.add_option("--first-row", options.first_row, "the area's row (from the north) of the file's first row")
        ->check(CLI::Range(0, 99999));
    app.add_option("--first-column", options.first_column,
                   "the area's column (from the west) of the file's first column")
        ->check(CLI::Range(0, 99999));
    std::string sheet_code;
    app.add_option("--sheet", sheet_code,
                   "lem: the base-map sheet (e.g. 09LD351) whose companion .csv to write beside the file");
    std::vector<std::string> voids;
    app.add_option("--void", voids, "ROW,COLUMN,RADIUS: a round hole of missing cells (repeatable)");
    // On --help, --version or a parse error, CLI11_PARSE returns from main with the parser's exit
    // code, before any file is touched.
    CLI11_PARSE(app, argc, argv);
    for (const std::string& text : voids) {
        data_void v;
        char tail = 0;
        // The trailing %c catches extra text. "3,4,5" converts 3 fields and is kept, "3,4,5x"
        // converts 4 and "3,4" converts 2, so both are refused. A negative radius is refused, but
        // a negative row or column is allowed, putting the centre outside the grid.
        if (std::sscanf(text.c_str(), "%d,%d,%d%c", &v.row, &v.column, &v.radius, &tail) != 3 || v.radius < 0) {
            std::cerr << "generate-elevation-samples: --void wants ROW,COLUMN,RADIUS, not " << text << "\n";
            return 2;
        }
        options.voids.push_back(v);
    }

    std::optional<base_map_sheet> sheet;
    if (!sheet_code.empty()) {
        sheet = parse_base_map_sheet_code(sheet_code);
        // The code is parsed even when the kind is mem, so a valid code with mem and an invalid
        // code both end here with exit code 2.
        if (!sheet || kind != "lem") {
            std::cerr << "generate-elevation-samples: --sheet wants a lem file and a 7-character sheet code such as "
                         "09LD351, not "
                      << sheet_code << "\n";
            return 2;
        }
    }

    // Both writers build the grid with synthetic_elevations from the same options, so one seed
    // gives the same relief whichever kind is chosen.
    const std::string text = kind == "mem" ? synthetic_mem_text(options) : synthetic_lem_text(options);
    if (!write_file(output, text)) return 1;
    if (sheet) {
        lem_companion companion = companion_of_sheet(*sheet);
        // The companion's grid size comes from the options, not from the sheet, so it matches the
        // file just written.
        companion.rows = options.rows;
        companion.columns = options.columns;
        const std::size_t dot = output.rfind('.');
        const std::size_t slash = output.rfind('/');
        // A dot counts as the extension only after the last slash. "out/tile.lem" gives
        // "out/tile.csv", while "run.v2/tile" has its dot in a folder name and gives
        // "run.v2/tile.csv".
        const bool has_extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
        // If the companion cannot be written, the grid file already written stays on disk and the
        // run still exits with 1.
        if (!write_file((has_extension ? output.substr(0, dot) : output) + ".csv",
                        format_lem_companion(companion))) {
            return 1;
        }
    }
    // Exit codes: 0 when everything was written, 1 when a file could not be written, 2 for
    // unusable arguments.
    return 0;
}
