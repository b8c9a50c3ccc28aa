#include "tools/dem_convert/dem_index.h"

#include "tools/dem_convert/dem_xml_reader.h"

namespace terrain {

outcome<std::vector<indexed_dem>> index_dem_files(const std::vector<std::string>& inputs, dem_source_reader& reader) {
    auto found = find_dem_sources(inputs);
    if (auto* p = std::get_if<problem>(&found)) return *p;
    std::vector<indexed_dem> index;
    std::vector<int> dems_per_input(inputs.size(), 0);
    for (dem_source& source : std::get<std::vector<dem_source>>(found)) {
        // The header is in the first few kilobytes; read on only if it is not.
        constexpr std::uint64_t head_bytes = 1 << 16;
        auto head = reader.read(source, head_bytes);
        if (auto* p = std::get_if<problem>(&head)) return problem{source.name() + ": " + p->message};
        std::string* text = &std::get<std::string>(head);
        outcome<std::string> whole;
        if (header_length(*text) == text->size() && text->size() == head_bytes) {
            whole = reader.read(source);
            if (auto* p = std::get_if<problem>(&whole)) return problem{source.name() + ": " + p->message};
            text = &std::get<std::string>(whole);
        }
        const bool named_directly = !source.in_archive() && source.file == inputs[source.input];
        if (!named_directly && !looks_like_dem(*text)) continue;
        auto header = read_dem_xml_header(*text);
        if (auto* p = std::get_if<problem>(&header)) return problem{source.name() + ": " + p->message};
        ++dems_per_input[source.input];
        index.push_back({std::move(source), std::move(std::get<dem_header>(header))});
    }
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (dems_per_input[i] == 0) return problem{inputs[i] + ": no DEM file inside"};
    }
    return index;
}

}  // namespace terrain
