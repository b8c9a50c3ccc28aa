/*
 * Converts DEM inputs into in-memory tiles for import instead of files. convert_dem_files hands
 * over files one at a time. A .lem sheet is held until a following .csv locates it, and other
 * files are located as mem squares from their first line. Every tile is labelled with one short
 * text naming the inputs, and the list is sorted by name. conversion_for picks the target kind
 * from the deliverables asked for.
 */
#include "tools/terrain_import/converted_tiles.h"

#include "tools/terrain_import/deliverable_choice.h"

#include <algorithm>

namespace terrain {
namespace {

bool has_extension(const std::string& path, std::string_view extension) {
    return same_extension(extension_of(path), extension);
}

// "a.zip", "a.xml, b.xml and c.xml", "a.xml, b.xml and 7 more inputs".
std::string sources_of(const std::vector<std::string>& inputs) {
    constexpr std::size_t named = 3;
    std::string text;
    // Up to three inputs are all named; beyond that two are named and the rest counted. For
    // example, four inputs give shown = 2 and "a, b and 2 more inputs".
    const std::size_t shown = inputs.size() <= named ? inputs.size() : named - 1;
    for (std::size_t k = 0; k < shown; ++k) {
        // " and " goes before a name only when that name is the last input. Three inputs therefore
        // give "a, b and c".
        if (k > 0) text += k + 1 == inputs.size() ? " and " : ", ";
        text += inputs[k];
    }
    if (shown < inputs.size()) text += " and " + std::to_string(inputs.size() - shown) + " more inputs";
    return text;
}

}  // namespace

bool is_dem_input(const std::string& path) {
    return has_extension(path, "xml") || has_extension(path, "zip");
}

converted_kind conversion_for(const std::vector<std::string>& deliverables) {
    bool mem = false, lem = false;
    for (const std::string& name : deliverables) {
        const deliverable* d = find_deliverable(name);
        // Names find_deliverable does not know are skipped.
        if (d == nullptr) continue;
        (d->kind == elevation_file_kind::mem ? mem : lem) = true;
    }
    // mem is chosen only when some known deliverable is mem and none is lem. A mix, or no known
    // deliverable at all, gives lem.
    return mem && !lem ? converted_kind::mem : converted_kind::lem;
}

expected<converted_inputs> convert_for_import(const std::vector<std::string>& inputs, converted_kind to,
                                              std::optional<int> zone) {
    conversion_request request;
    request.inputs = inputs;
    request.to = to;
    request.zone = zone;
    const std::string source = sources_of(inputs);

    converted_inputs converted;
    // Holds the most recent .lem until a .csv arrives. The .csv's text is what locates the sheet.
    std::optional<converted_tile> sheet;  // a lem sheet waiting for its companion
    std::optional<problem> unplaced;
    const auto keep = [&](converted_tile&& tile, const tile_location_result& where) {
        if (const auto* refused = std::get_if<tile_location_problem>(&where)) {
            // Returning false stops the conversion. The refusal is returned after the call, but
            // only if the conversion itself did not fail.
            unplaced = problem{exit_bad_input, tile.name, "cannot be placed: " + refused->message};
            return false;
        }
        tile.location = std::get<tile_location>(where);
        tile.source = source;
        converted.tiles.push_back(std::make_shared<const converted_tile>(std::move(tile)));
        return true;
    };
    const auto result = convert_dem_files(request, [&](converted_file&& file) {
        if (has_extension(file.name, "lem")) {
            sheet = converted_tile{std::move(file.name), std::move(file.bytes), {}, {}};
            return true;
        }
        if (has_extension(file.name, "csv") && sheet) {
            converted_tile tile = std::move(*sheet);
            sheet.reset();
            return keep(std::move(tile), locate_by_companion_text(file.bytes, file.name));
        }
        // Only the first line is needed to locate a mem square. It runs up to the first CR or LF,
        // or is the whole file when neither occurs.
        const std::string header = file.bytes.substr(0, file.bytes.find_first_of("\r\n"));
        return keep({std::move(file.name), std::move(file.bytes), {}, {}}, locate_mem_tile(header));
    });
    if (!result) return result.error();
    if (unplaced) return *unplaced;
    converted.summary = *result;
    // In the order of their names, as the files convert writes are found in a folder.
    std::sort(converted.tiles.begin(), converted.tiles.end(),
              [](const auto& a, const auto& b) { return a->name < b->name; });
    // A conversion that succeeds but yields no tile is still bad input, reported against the text
    // naming the inputs.
    if (converted.tiles.empty()) {
        return problem{exit_bad_input, source,
                       std::string("holds no elevation value that converts to a ") +
                           (to == converted_kind::lem ? "lem sheet" : "mem square") + ": nothing to import"};
    }
    return converted;
}

}  // namespace terrain
