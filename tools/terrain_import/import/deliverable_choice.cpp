/*
 * Looks up deliverables by name in all_deliverables and picks the one that imports a file, from
 * its extension and any names the user asked for. choose_deliverable is where a choice is checked.
 * It first requires some deliverable to read the extension, then, when a name is given, that the
 * name exists and reads that extension. deliverable_among and deliverable_asked_for_one_file scan
 * the asked names in order and take the first whose extension matches the file's.
 */
#include "tools/terrain_import/import/deliverable_choice.h"

#include "tools/tool_support/file_extension.h"

#include <algorithm>
#include <string>

namespace terrain {

const deliverable* find_deliverable(std::string_view name) {
    const auto it = std::find_if(all_deliverables.begin(), all_deliverables.end(),
                                 [&](const deliverable* d) { return d->name == name; });
    return it == all_deliverables.end() ? nullptr : *it;
}

const deliverable* densest_deliverable_for_extension(std::string_view extension) {
    const deliverable* densest = nullptr;
    for (const deliverable* d : all_deliverables) {
        // The DEM XML plug-ins run in the host only: the tool converts .xml files.
        if (d->kind == elevation_file_kind::dem_xml) continue;
        // Strict less-than keeps the first deliverable in all_deliverables order among those with
        // the same smallest sample_step.
        if (same_extension(d->extension, extension) && (!densest || d->sample_step < densest->sample_step)) {
            densest = d;
        }
    }
    return densest;
}

double metres_per_host_unit(elevation_file_kind kind) {
    // Every kind other than mem counts 1 m per host unit.
    return kind == elevation_file_kind::mem ? 10.0 : 1.0;
}

std::string_view kind_description(elevation_file_kind kind) {
    return kind == elevation_file_kind::mem ? "50 m mesh" : "5 m mesh";
}

expected<const deliverable*> choose_deliverable(const std::string& file, const std::string& requested) {
    const std::string extension = extension_of(file);
    const deliverable* known = densest_deliverable_for_extension(extension);
    // The extension is checked before the requested name, so a bad extension is reported even when
    // a deliverable was named.
    if (known == nullptr) {
        return problem{exit_bad_input, file,
                       extension.empty() ? "no file extension: elevation files end in .mem or .lem"
                                         : "unknown extension \"." + extension +
                                               "\": elevation files end in .mem (50 m mesh) or .lem (5 m mesh)"};
    }
    if (requested.empty()) return known;
    const deliverable* chosen = find_deliverable(requested);
    if (chosen == nullptr) return problem{exit_bad_input, file, "no deliverable is called " + requested};
    if (!same_extension(chosen->extension, extension)) {
        return problem{exit_bad_input, file,
                       "a ." + extension + " file cannot be imported by " + std::string(chosen->name) +
                           ", which reads ." + std::string(chosen->extension) + " files"};
    }
    return chosen;
}

std::string deliverable_asked_for_one_file(const std::string& file, const std::vector<std::string>& asked) {
    const std::string extension = extension_of(file);
    for (const std::string& name : asked) {
        const deliverable* d = find_deliverable(name);
        if (d != nullptr && same_extension(d->extension, extension)) return name;
    }
    // When no asked name reads this file's kind, the first asked name is returned so that
    // choose_deliverable later refuses it and gives its reason.
    return asked.empty() ? "" : asked.front();
}

expected<const deliverable*> deliverable_among(const std::string& file, const std::vector<std::string>& asked) {
    const std::string extension = extension_of(file);
    for (const std::string& name : asked) {
        const deliverable* d = find_deliverable(name);
        if (d != nullptr && same_extension(d->extension, extension)) return choose_deliverable(file, name);
    }
    // When none of the asked names reads this extension, the densest deliverable is chosen instead
    // of refusing the file.
    return choose_deliverable(file, "");
}

}  // namespace terrain
