// Differential fuzzing of the record parsers: every line of the input is read as a mem
// and as a lem record line by the readers (sixteen fields at a time where the fields have
// the usual shape) and, field by field, by the general number parser; values, value
// counts, untouched cells and gap edges must agree exactly.
#include "importers/lem_reader.h"
#include "importers/mem_reader.h"
#include "importers/number_field.h"
#include "importers/record_line.h"
#include "tests/fuzz/require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace terrain {

namespace {

// A float no parser writes, to see which cells were written.
constexpr float untouched = -12345.5f;

bool same_floats(const float* a, const float* b, int count) {
    return std::memcmp(a, b, sizeof(float) * static_cast<std::size_t>(count)) == 0;
}

template <int Capacity>
int general_values(std::string_view line, std::size_t capacity, std::size_t prefix, float (&row)[Capacity]) {
    const int count = record_value_count(std::min(line.size(), capacity), prefix);
    for (int j = 0; j < count; ++j) {
        const char* field = line.data() + prefix + value_field_width * static_cast<std::size_t>(j);
        row[j] = static_cast<float>(parse_number_field(field, value_field_width));
    }
    return count;
}

void check_lem_line(std::string_view line, lem_gap_edges& edges, lem_gap_edges& general_edges) {
    float row[lem_grid::column_capacity], general[lem_grid::column_capacity];
    std::fill(std::begin(row), std::end(row), untouched);
    std::fill(std::begin(general), std::end(general), untouched);
    const int count = parse_lem_record(line.data(), line.size(), row, edges);
    const int general_count = general_values(line, lem_line_capacity, lem_record_prefix, general);
    for (int j = 1; j < general_count; ++j) {
        const bool missing = general[j] == missing_elevation, left_missing = general[j - 1] == missing_elevation;
        if (missing && !left_missing) general_edges.add(general[j - 1]);
        if (!missing && left_missing) general_edges.add(general[j]);
    }
    require(count == general_count, "lem: value counts agree");
    require(same_floats(row, general, lem_grid::column_capacity), "lem: values agree, no other cell written");
    require(edges.seen == general_edges.seen && edges.lowest == general_edges.lowest, "lem: gap edges agree");
}

void check_mem_line(std::string_view line) {
    for (const bool holds_elevations : {true, false}) {
        float row[mem_grid::column_capacity], general[mem_grid::column_capacity];
        std::fill(std::begin(row), std::end(row), untouched);
        std::fill(std::begin(general), std::end(general), untouched);
        const int count = parse_mem_record(line.data(), line.size(), holds_elevations, row);
        const int general_count = general_values(line, mem_line_capacity, mem_record_prefix, general);
        for (int j = 0; j < general_count; ++j) {
            if (!holds_elevations || general[j] == missing_elevation) general[j] = 0.0f;
        }
        require(count == general_count, "mem: value counts agree");
        require(same_floats(row, general, mem_grid::column_capacity), "mem: values agree, no other cell written");
    }
}

}  // namespace

}  // namespace terrain

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terrain;
    // Lines end at '\n', as a host would split them; the gap edges run over all lines,
    // as over one file. Each line is copied into a block of its own size, so that the
    // sanitizer sees any read past either end.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    lem_gap_edges edges, general_edges;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::unique_ptr<char[]> copy(new char[end - start]);
        std::memcpy(copy.get(), text.data() + start, end - start);
        const std::string_view line(copy.get(), end - start);
        check_mem_line(line);
        check_lem_line(line, edges, general_edges);
        start = end + 1;
    }
    return 0;
}
