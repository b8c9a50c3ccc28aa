#pragma once
// terrain-import convert: DEM XML files (in ZIPs, in folders) to the files the six
// plug-ins import. Either
//   lem: the level-2500 base-map sheets of one plane rectangular zone (JGD2011), a
//        5 m grid of 400 x 300 cell centres per sheet, <sheet code>.lem with its
//        companion <sheet code>.csv; or
//   mem: second-level mesh squares, 200 x 200 cell centres of 2.25" x 1.5" on
//        JGD2011 latitude/longitude, <mesh code>.mem.
// Outputs are made a few at a time on every core from the inputs under them (found by
// an index of where every input lies), so memory stays bounded whatever the number of
// inputs; they are handed over in one order whatever the number of jobs.
#include "tools/dem_convert/source_rank.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/mesh_square.h"
#include "tools/tool_support/expected.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

enum class converted_kind { lem, mem };

struct conversion_request {
    std::vector<std::string> inputs;  // XML files, ZIP files, folders
    converted_kind to = converted_kind::lem;
    std::optional<int> zone;          // lem: the zone to use; default: the zone the inputs lie in
    // Parsed input grids kept for the next outputs, at most this many bytes of values.
    std::size_t kept_grid_bytes = std::size_t{96} << 20;
    int jobs = 1;  // outputs made at once
    // Told after each output is made (written or found empty), with how many there are.
    std::function<void(std::size_t done, std::size_t total)> progress;
};

// One output: a lem sheet with its companion, or a mem square. Its names are made by
// us, never taken from an archive.
struct converted_output {
    std::string name;  // "09LD351.lem", "533945.mem"
    std::string text;  // the file's bytes
    std::optional<base_map_sheet> sheet;  // lem
    std::optional<mesh_square> square;    // mem
    std::string companion_name;           // lem: "09LD351.csv"
    std::string companion_text;
    // Its cells with a value, by the product and survey that gave it.
    std::map<source_kind, std::int64_t> cells_by_kind;
    // Its cells without a value whose centres lie outside every DEM file's area.
    std::int64_t cells_outside_files = 0;
};

struct conversion_summary {
    int dem_files = 0;       // inputs converted
    int outputs = 0;         // sheets or squares written
    int empty_outputs = 0;   // sheets or squares under the inputs without any value, not written
    int values_out_of_range = 0;  // values the 5-character fields cannot hold, written as -9999
    int zone = 0;            // lem: the zone used
    // The written cells with a value, by the product and survey that gave it.
    std::map<source_kind, std::int64_t> cells_by_kind;
};

// Hands each output to `take` in order (north to south, then west to east) as soon as
// it and those before it are made; a problem from `take` ends the conversion with it.
// Inputs without any value that converts are a problem (exit code 2): nothing to write
// is no success.
// The inputs for people: "a.zip", "a.xml, b.xml and c.xml", "a.xml, b.xml and 7 more inputs".
std::string inputs_text(const std::vector<std::string>& inputs);

expected<conversion_summary> convert_dem_files(const conversion_request& request,
                                              const std::function<expected<void>(converted_output&&)>& take);

}  // namespace terrain
