// Fuzzes the DEM XML reader: the input is a file's bytes, with repetitions written
// short (repetition.h), so that files of megabytes, deep nesting and long repeated runs
// are reached. Whatever it holds, the reader gives a grid that matches its header or
// one line saying why not, in time in proportion to its size (libFuzzer's -timeout).
#include "tests/fuzz/repetition.h"
#include "tools/dem_convert/dem_xml_reader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace terrain;
    constexpr std::size_t largest_text = 1u << 20;
    const std::string bytes = expanded(std::string_view(reinterpret_cast<const char*>(data), size), largest_text);
    const auto header = terrain::read_dem_xml_header(bytes);
    if (!header && (header.error().message.empty() || header.error().message.find('\n') != std::string::npos)) {
        std::abort();
    }
    std::string text = bytes;
    const auto tile = terrain::read_dem_xml(text);
    if (!tile) {
        const std::string& message = tile.error().message;
        if (message.empty() || message.find('\n') != std::string::npos || tile.error().exit_code != exit_bad_input) {
            std::abort();
        }
        return 0;
    }
    const terrain::dem_tile& t = *tile;
    const terrain::dem_header& h = t.header;
    if (h.columns < 1 || h.rows < 1 || static_cast<long long>(h.columns) * h.rows > terrain::most_values) std::abort();
    if (t.metres.size() != static_cast<std::size_t>(h.columns) * h.rows) std::abort();
    if (t.first_value < 0 || t.value_count < 0 ||
        static_cast<std::size_t>(t.first_value) + static_cast<std::size_t>(t.value_count) > t.metres.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < t.metres.size(); ++i) {
        const bool listed = i >= static_cast<std::size_t>(t.first_value) &&
                            i < static_cast<std::size_t>(t.first_value + t.value_count);
        if (!std::isfinite(t.metres[i]) || (!listed && t.metres[i] != terrain::missing_metres)) std::abort();
    }
    // Where both readers take the file, they agree on its grid.
    if (header && (header->columns != h.columns || header->rows != h.rows)) std::abort();
    return 0;
}
