#include "tools/terrain_import/import/converted_tiles.h"

#include "tools/terrain_import/import/deliverable_choice.h"
#include "tools/tool_support/file_extension.h"

#include <algorithm>

namespace terrain {
namespace {

// "a.zip", "a.xml, b.xml and c.xml", "a.xml, b.xml and 7 more inputs".
std::string sources_of(const std::vector<std::string>& inputs) {
    constexpr std::size_t named = 3;
    std::string text;
    const std::size_t shown = inputs.size() <= named ? inputs.size() : named - 1;
    for (std::size_t k = 0; k < shown; ++k) {
        if (k > 0) text += k + 1 == inputs.size() ? " and " : ", ";
        text += inputs[k];
    }
    if (shown < inputs.size()) text += " and " + std::to_string(inputs.size() - shown) + " more inputs";
    return text;
}

// Where an output lies, as the files convert writes would place it.
tile_location location_of(const converted_output& output) {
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
    converted.source = sources_of(inputs);
    const auto result = convert_dem_files(request, [&](converted_output&& output) -> expected<void> {
        converted.tiles.push_back(std::make_shared<const converted_tile>(
            converted_tile{std::move(output.name), std::move(output.text), location_of(output), converted.source}));
        return {};
    });
    if (!result) return result.error();
    converted.summary = *result;
    // In the order of their names, as the files convert writes are found in a folder.
    std::sort(converted.tiles.begin(), converted.tiles.end(),
              [](const auto& a, const auto& b) { return a->name < b->name; });
    if (converted.tiles.empty()) {
        return problem{exit_bad_input, converted.source,
                       std::string("holds no elevation value that converts to a ") +
                           (to == converted_kind::lem ? "lem sheet" : "mem square") + ": nothing to import"};
    }
    return converted;
}

}  // namespace terrain
