#include "tools/dem_convert/dem_index.h"

#include "tools/dem_convert/dem_xml_reader.h"

namespace terrain {

expected<std::vector<indexed_dem>> index_dem_files(const std::vector<std::string>& inputs, dem_source_reader& reader) {
    std::vector<indexed_dem> index;
    std::vector<int> dems_per_input(inputs.size(), 0);
    // Each file's head is read as soon as it is found, while its archive is at hand.
    auto listed = for_each_dem_source(inputs, reader, [&](dem_source&& source) -> expected<void> {
        // The header is in the first few kilobytes; read on only if it is not.
        constexpr std::uint64_t head_bytes = 1 << 16;
        auto head = reader.read(source, head_bytes);
        if (!head) return about(source.name(), head.error());
        if (header_length(*head) == head->size() && head->size() == head_bytes) {
            head = reader.read(source);
            if (!head) return about(source.name(), head.error());
        }
        const bool named_directly = !source.in_archive() && source.file == inputs[source.input];
        if (!named_directly && !looks_like_dem(*head)) return {};
        auto header = read_dem_xml_header(*head);
        if (!header) return about(source.name(), header.error());
        ++dems_per_input[source.input];
        index.push_back({std::move(source), std::move(*header)});
        return {};
    });
    if (!listed) return listed.error();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (dems_per_input[i] == 0) return problem{exit_bad_input, inputs[i], "no DEM file inside"};
    }
    return index;
}

}  // namespace terrain
