/*
 * Turns DEM XML or ZIP inputs into in-memory tiles for import. conversion_for picks the target
 * kind from the deliverables asked for. convert_for_import runs the shared conversion and wraps
 * each output passed to its callback in a shared converted_tile, with its location, source text
 * and per-product cell counts. It then sorts the tiles by name.
 */
#include "tools/terrain_import/import/converted_tiles.h"

#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/tool_support/file_extension.h"

#include <algorithm>

namespace terrain {
namespace {

// Where an output lies, as the files convert writes would place it.
tile_location location_of(const converted_output& output) {
    // A sheet's location is found with the companion file's name as context; an output without a
    // sheet is taken to carry a square.
    if (output.sheet) return location_of_sheet(*output.sheet, "the companion " + output.companion_name);
    return location_of_square(*output.square);
}

}  // namespace

bool is_dem_input(const std::string& path) {
    return has_extension(path, "xml") || has_extension(path, "zip");
}

converted_kind conversion_for(const std::vector<std::string>& deliverables) {
    bool mem = false, lem = false;
    for (const std::string& name : deliverables) {
        const deliverable* d = find_deliverable(name);
        if (d == nullptr) continue;
        (d->kind == elevation_file_kind::mem ? mem : lem) = true;
    }
    // Unknown names are skipped. With no known deliverable, or with both kinds asked for, lem is
    // chosen: {vantor50} gives mem, {vantor50, qelmar5} gives lem.
    return mem && !lem ? converted_kind::mem : converted_kind::lem;
}

expected<converted_inputs> convert_for_import(const std::vector<std::string>& inputs, converted_kind to,
                                              std::optional<int> zone, int jobs,
                                              const std::function<void(std::size_t, std::size_t)>& progress) {
    conversion_request request;
    request.inputs = inputs;
    request.to = to;
    request.zone = zone;
    request.jobs = jobs;
    request.progress = progress;

    converted_inputs converted;
    converted.source = inputs_text(inputs);
    // Each output's name, text and cell lists are moved into its tile, and returning an empty
    // expected lets the conversion go on.
    const auto result = convert_dem_files(request, [&](converted_output&& output) -> expected<void> {
        std::vector<std::string> cells_given;
        bool fine_products = false;
        for (const auto& [kind, cells] : output.cells_by_kind) {
            cells_given.push_back(cells_text(kind, cells));
            // The tile has fine products as soon as any product name begins with DEM1 or DEM5.
            fine_products = fine_products || kind.product.starts_with("DEM1") || kind.product.starts_with("DEM5");
        }
        converted.tiles.push_back(std::make_shared<const converted_tile>(
            converted_tile{std::move(output.name), std::move(output.text), location_of(output), converted.source,
                           std::move(cells_given), output.cells_outside_files, fine_products}));
        return {};
    });
    // A failed conversion returns its problem, and tiles already gathered are dropped with
    // converted.
    if (!result) return result.error();
    converted.summary = *result;
    // In the order of their names, as the files convert writes are found in a folder.
    std::sort(converted.tiles.begin(), converted.tiles.end(),
              [](const auto& a, const auto& b) { return a->name < b->name; });
    return converted;
}

}  // namespace terrain
