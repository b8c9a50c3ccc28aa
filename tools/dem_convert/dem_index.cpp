#include "tools/dem_convert/dem_index.h"

#include "tools/dem_convert/dem_xml_reader.h"

namespace terrain {

expected<std::vector<indexed_dem>> index_dem_files(const std::vector<std::string>& inputs, dem_source_reader& reader) {
    auto found = find_dem_sources(inputs);
    if (!found) return found.error();
    std::vector<indexed_dem> index;
    std::vector<int> dems_per_input(inputs.size(), 0);
    for (dem_source& source : *found) {
        // The header is in the first few kilobytes; read on only if it is not.
        constexpr std::uint64_t head_bytes = 1 << 16;
        auto head = reader.read(source, head_bytes);
        if (!head) return about(source.name(), head.error());
        if (header_length(*head) == head->size() && head->size() == head_bytes) {
            head = reader.read(source);
            if (!head) return about(source.name(), head.error());
        }
        const std::string* text = &*head;
        const bool named_directly = !source.in_archive() && source.file == inputs[source.input];
        if (!named_directly && !looks_like_dem(*text)) continue;
        auto header = read_dem_xml_header(*text);
        if (!header) return about(source.name(), header.error());
        ++dems_per_input[source.input];
        index.push_back({std::move(source), std::move(*header)});
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (dems_per_input[i] == 0) return problem{exit_bad_input, inputs[i], "no DEM file inside"};
    }
    return index;
}

}  // namespace terrain
