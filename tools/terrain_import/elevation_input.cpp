/*
 * Scans a file's bytes chunk by chunk without keeping them all. take counts bytes, line feeds and
 * lone carriage returns, records whether the file begins with the mark, and keeps a bounded head
 * of the text. It stops at the first byte judged binary. finish turns the scan into an
 * elevation_input or a problem. The static_asserts tie the head's limits to what the lem and mem
 * readers read.
 */
#include "tools/terrain_import/elevation_input.h"

#include "importers/elevation_grid.h"
#include "importers/lem_reader.h"
#include "importers/mem_reader.h"

#include <algorithm>
#include <cstdio>

static_assert(head_line_limit >= lem_grid::row_capacity && head_line_limit >= 1 + mem_grid::row_capacity,
              "the head holds every line an importer reads: 300 lem records, a mem header and 200 records");
static_assert(head_line_capacity >= lem_line_capacity && head_line_capacity >= mem_line_capacity,
              "and every byte of them that an importer reads");

namespace {

bool is_binary_byte(unsigned char byte) {
    // DEL is binary. Every other byte from 0x20 up, including those above 0x7F, counts as text.
    if (byte >= 0x20) return byte == 0x7F;
    switch (byte) {
    case '\t': case '\n': case '\v': case '\f': case '\r':
    case 0x1A:  // end-of-file mark that old text files carry
        return false;
    default: return true;
    }
}

}  // namespace

void elevation_input_scanner::keep(char byte) {
    // Once head_line_limit lines are kept, later bytes add nothing to head, while take keeps
    // counting them.
    if (kept_lines_ == head_line_limit) return;
    if (byte == '\n') {
        text_.head += '\n';
        ++kept_lines_;
        kept_in_line_ = 0;
    } else if (kept_in_line_ < head_line_capacity) {
        text_.head += byte;
        ++kept_in_line_;
    }
}

bool elevation_input_scanner::take(std::string_view bytes) {
    // After a binary byte every later call returns false at once, leaving byte_count at that
    // byte's offset.
    if (binary_at_ != UINT64_MAX) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const std::uint64_t offset = text_.byte_count + i;
        if (offset < 3) {
            static constexpr unsigned char mark[] = {0xEF, 0xBB, 0xBF};
            // The flag stays true only while every byte so far matches. At offset 0 the first byte
            // alone sets it; at offsets 1 and 2 the earlier matches must hold too.
            text_.starts_with_byte_order_mark = (offset == 0 || text_.starts_with_byte_order_mark) &&
                                                byte == mark[offset];
        }
        // A CR counts when the byte after it is not LF. A CR that is the file's last byte is never
        // counted, since no byte follows it.
        if (after_carriage_return_ && byte != '\n') ++text_.lone_carriage_returns;
        after_carriage_return_ = byte == '\r';
        if (byte < 0x20 || byte == 0x7F) {
            if (is_binary_byte(byte)) {
                binary_at_ = offset;
                binary_byte_ = byte;
                // The offset equals the number of text bytes read before the binary one.
                text_.byte_count = offset;
                return false;
            }
            if (byte == '\n') ++text_.line_feeds;
        }
        line_open_ = byte != '\n';
        keep(static_cast<char>(byte));
    }
    text_.byte_count += bytes.size();
    return true;
}

expected<elevation_input> elevation_input_scanner::finish(const std::string& file_name) {
    if (binary_at_ != UINT64_MAX) {
        char detail[96];
        std::snprintf(detail, sizeof detail, "binary data, not an elevation text (byte 0x%02x at offset %llu)",
                      binary_byte_, static_cast<unsigned long long>(binary_at_));
        return problem{exit_bad_input, file_name, detail};
    }
    if (text_.byte_count == 0) return problem{exit_bad_input, file_name, "empty file"};
    // Fewer than three bytes cannot hold the whole mark, even if every byte read so far matched
    // it.
    if (text_.byte_count < 3) text_.starts_with_byte_order_mark = false;
    // A last line without a line feed still counts. For example, "a\nb" has one line feed and
    // gives two lines.
    text_.line_count = text_.line_feeds + (line_open_ ? 1 : 0);
    return std::move(text_);
}
