#include "tools/terrain_import/import/tile_import.h"

#include "importers/elevation_grid.h"
#include "native_host/text_stream.h"
#include "tools/terrain_import/import/capturing_scene.h"
#include "tools/terrain_import/import/component_import.h"
#include "tools/terrain_import/import/host_file_path.h"

#include <algorithm>
#include <cstdint>

namespace terrain {

namespace {

// Room for every point an import of this deliverable can create, so that the scene never
// reallocates while the importer runs.
std::size_t most_points(const deliverable& chosen) {
    const std::size_t cells = chosen.kind == elevation_file_kind::mem
                                  ? mem_grid::row_capacity * mem_grid::column_capacity
                                  : lem_grid::row_capacity * lem_grid::column_capacity;
    return cells / static_cast<std::size_t>(chosen.sample_step * chosen.sample_step) + 1024;
}

// What the host will misread in the file, though an editor shows it well.
std::vector<std::string> input_warnings(const elevation_input& text, elevation_file_kind kind) {
    std::vector<std::string> warnings;
    if (text.starts_with_byte_order_mark) {
        warnings.push_back(std::string("starts with a UTF-8 byte order mark: the host will read it as part of the ") +
                           (kind == elevation_file_kind::mem ? "header" : "first line"));
    }
    if (text.line_feeds == 0 && text.lone_carriage_returns > 0) {
        warnings.push_back("uses CR-only line ends: the host will see one line");
    }
    return warnings;
}

std::vector<std::string> import_warnings(const captured_terrain& terrain) {
    if (!terrain.points.empty()) return {};
    return {terrain.parts.empty() ? "the import created nothing (no header line?)"
                                  : "the import created no points (no complete record line)"};
}

}  // namespace

expected<imported_tile> import_tile(const std::string& file_name, const deliverable& chosen,
                                    const elevation_input& text) {
    imported_tile tile;
    tile.file_name = file_name;
    tile.chosen = &chosen;
    tile.file_lines = text.line_count;
    tile.first_line = text.head.substr(0, text.head.find_first_of("\r\n"));

    // The import itself: the host's part, played by the tool.
    text_stream stream(text.head, host_file_path(file_name));
    capturing_scene scene(most_points(chosen));
    import_with_deliverable(chosen, scene, stream);
    tile.lines_read = static_cast<std::uint64_t>(stream.lines_delivered());
    tile.terrain = scene.take_terrain();
    if (!tile.terrain.call_order_fault.empty()) {
        return problem{exit_output_failed, file_name,
                       "the importer broke the host's call order: " + tile.terrain.call_order_fault};
    }

    tile.census = take_cell_census(chosen.kind, text.head);
    tile.warnings = input_warnings(text, chosen.kind);
    for (std::string& warning : import_warnings(tile.terrain)) tile.warnings.push_back(std::move(warning));
    return tile;
}

expected<imported_tile> import_converted_tile(const terrain::converted_tile& converted, const deliverable& chosen) {
    elevation_input_scanner scanner;
    scanner.take(converted.text);
    const expected<elevation_input> text = scanner.finish(converted.name);
    if (!text) return text.error();
    expected<imported_tile> tile = import_tile(converted.name, chosen, *text);
    if (!tile) return tile;
    tile->converted_from = converted.source;
    tile->cells_given = converted.cells_given;
    // A square mostly without values imports mostly flat: say what the rest becomes
    // before anyone wonders, and why it has no value, as far as the conversion knows: 5 m
    // and 1 m files cover a hundredth of a square each; any file may give no value over
    // sea and lakes.
    const cell_census& census = tile->census;
    if (chosen.kind == elevation_file_kind::mem && census.missing_count * 2 > census.cells.size()) {
        const auto missing = static_cast<std::int64_t>(census.missing_count);
        const std::int64_t outside = std::min(converted.cells_outside_files, missing);
        const std::int64_t inside = missing - outside;
        std::string why;
        if (outside > 0) {
            why += std::to_string(outside) + (outside == 1 ? " lies" : " lie") + " outside the DEM files";
            if (converted.fine_products) {
                why += " (1 m and 5 m files cover a hundredth of a mesh square each: the qelmar importers take them "
                       "whole)";
            }
        }
        if (inside > 0) {
            why += std::string(why.empty() ? "" : ", ") + std::to_string(inside) +
                   (inside == 1 ? " lies" : " lie") + " in them where they give no value (sea, lakes or no data)";
        }
        tile->warnings.push_back("the DEM inputs give values for " +
                                 std::to_string(census.cells.size() - census.missing_count) + " of its " +
                                 std::to_string(census.cells.size()) + " cells; the importer puts the rest at 0 m: " +
                                 why);
    }
    return tile;
}

}  // namespace terrain
