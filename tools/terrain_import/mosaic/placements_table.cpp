/*
 * Writes the placements as CSV, one row per entry in the order given: the file quoted as a CSV
 * field, the code as it stands, and the offsets as shortest round-trip numbers.
 */
#include "tools/terrain_import/mosaic/placements_table.h"

#include "tools/terrain_import/formats/csv_field.h"

#include <charconv>

namespace terrain {
namespace {

void append_number(std::string& out, double value) {
    char text[32];
    // Negative zero is written as 0; to_chars gives the shortest text that reads back to the same
    // double.
    const auto result = std::to_chars(text, text + sizeof text, value == 0 ? 0.0 : value);
    out.append(text, result.ptr);
}

}  // namespace

std::string placements_csv(const std::vector<tile_placement>& placements) {
    std::string out = "file,code,x_offset,z_offset\n";
    for (const tile_placement& p : placements) {
        append_csv_field(out, p.file);
        out += ',';
        out += p.code;
        out += ',';
        append_number(out, p.offset.x);
        out += ',';
        append_number(out, p.offset.z);
        out += '\n';
    }
    return out;
}

}  // namespace terrain
