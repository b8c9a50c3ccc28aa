#pragma once
// What terrain-import keeps of an elevation file: only what an importer can read of it
// and the counts --info gives, taken in one pass, so that memory does not grow with the
// file (an importer reads at most 300 lines of 2,011 bytes, however large the file).
#include "tools/tool_support/expected.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace terrain {

struct elevation_input {
    // The file's first lines, as many as any importer reads, each cut after the most bytes
    // an importer reads of a line. A kept line keeps its line end; a cut line ends in "\n".
    std::string head;
    std::uint64_t byte_count = 0;
    std::uint64_t line_count = 0;  // the lines the host delivers from the whole file
    bool starts_with_byte_order_mark = false;  // UTF-8's EF BB BF
    // Carriage returns followed by anything but a line feed: the host ends a line only at
    // a line feed, so each joins two lines that the file's writer meant apart.
    std::uint64_t lone_carriage_returns = 0;
    std::uint64_t line_feeds = 0;
};

// The most lines and the most bytes of a line that any importer reads.
inline constexpr std::size_t head_line_limit = 300;
inline constexpr std::size_t head_line_capacity = 2011;

// Takes a file's bytes in pieces of any size, refusing what cannot be an elevation
// file: no bytes at all, or binary data. Elevation files are text: digits, blanks,
// signs, line ends, and Shift_JIS names in mem headers.
class elevation_input_scanner {
public:
    // False once a byte that no elevation text holds has been met; the rest is not read.
    bool take(std::string_view bytes);
    expected<elevation_input> finish(const std::string& file_name);

private:
    // A line feed or carriage return, or a byte that makes the text binary (false).
    bool control(unsigned char byte, unsigned char before, std::uint64_t offset);
    void keep(char byte);

    elevation_input text_;
    std::size_t kept_lines_ = 0;
    std::size_t kept_in_line_ = 0;
    unsigned char last_byte_ = '\n';
    std::uint64_t carriage_returns_ = 0;
    std::uint64_t carriage_returns_before_line_feeds_ = 0;
    std::uint64_t binary_at_ = UINT64_MAX;
    unsigned char binary_byte_ = 0;
};

}  // namespace terrain
