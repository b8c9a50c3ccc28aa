/*
 * Scans an elevation file's bytes in one pass as they arrive. It keeps only the first
 * head_line_limit lines, each cut at head_line_capacity bytes, and counts line feeds and carriage
 * returns over the whole file. take stops at the first binary byte and records where it was.
 * finish turns that into a problem, refuses an empty file and derives the lone carriage return and
 * line counts. Any number of take calls come first, then one finish, which moves the kept text
 * out.
 */
#include "tools/terrain_import/import/elevation_input.h"

#include "importers/elevation_grid.h"
#include "importers/lem_reader.h"
#include "importers/mem_reader.h"

#include <algorithm>
#include <cstdio>

namespace terrain {

static_assert(head_line_limit >= lem_grid::row_capacity && head_line_limit >= 1 + mem_grid::row_capacity,
              "the head holds every line an importer reads: 300 lem records, a mem header and 200 records");
static_assert(head_line_capacity >= lem_line_capacity && head_line_capacity >= mem_line_capacity,
              "and every byte of them that an importer reads");

namespace {

bool is_binary_byte(unsigned char byte) {
    // Every byte from 0x20 up is text except DEL, so Shift_JIS bytes pass. Below 0x20, only tab,
    // the line ends, vertical tab, form feed and 0x1A are text.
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
    if (byte == '\n') {
        text_.head += '\n';
        ++kept_lines_;
        kept_in_line_ = 0;
    } else if (kept_in_line_ < head_line_capacity) {
        text_.head += byte;
        ++kept_in_line_;
    }
}

bool elevation_input_scanner::control(unsigned char byte, unsigned char before, std::uint64_t offset) {
    if (is_binary_byte(byte)) {
        binary_at_ = offset;
        binary_byte_ = byte;
        return false;
    }
    if (byte == '\r') ++carriage_returns_;
    if (byte == '\n') {
        ++text_.line_feeds;
        // before comes from last_byte_ at the start of a piece, so a CR LF split between two take
        // calls still counts as a pair.
        if (before == '\r') ++carriage_returns_before_line_feeds_;
    }
    return true;
}

bool elevation_input_scanner::take(std::string_view bytes) {
    if (binary_at_ != UINT64_MAX) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // Only the file's first three bytes are compared, even across calls, and the flag stays true
    // only while every byte so far matches: EF BB 41 clears it at offset 2.
    for (std::size_t i = 0; i < size && text_.byte_count + i < 3; ++i) {
        static constexpr unsigned char mark[] = {0xEF, 0xBB, 0xBF};
        const std::uint64_t offset = text_.byte_count + i;
        text_.starts_with_byte_order_mark = (offset == 0 || text_.starts_with_byte_order_mark) && data[i] == mark[offset];
    }

    std::size_t i = 0;
    // The lines an importer reads: kept.
    for (; i < size && kept_lines_ < head_line_limit; ++i) {
        const unsigned char byte = data[i];
        if ((byte < 0x20 || byte == 0x7F) && !control(byte, i > 0 ? data[i - 1] : last_byte_, text_.byte_count + i)) {
            // byte_count then holds the binary byte's offset, not the end of the piece.
            text_.byte_count += i;
            return false;
        }
        keep(static_cast<char>(byte));
    }
    // The rest: only checked and counted. Most bytes are digits and blanks.
    for (; i < size; ++i) {
        const unsigned char byte = data[i];
        if (byte >= 0x20 && byte != 0x7F) continue;
        if (!control(byte, i > 0 ? data[i - 1] : last_byte_, text_.byte_count + i)) {
            text_.byte_count += i;
            return false;
        }
    }
    // last_byte_ changes only at the end of a piece that was taken whole and held at least one
    // byte.
    if (size > 0) last_byte_ = data[size - 1];
    text_.byte_count += size;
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
    // A file of one or two bytes cannot hold the whole mark, even if its bytes matched so far.
    if (text_.byte_count < 3) text_.starts_with_byte_order_mark = false;
    // A carriage return at the very end joins nothing.
    text_.lone_carriage_returns =
        carriage_returns_ - carriage_returns_before_line_feeds_ - (last_byte_ == '\r' ? 1 : 0);
    // A last line without a final line feed still counts: "a\nb" has one line feed and two lines,
    // while "a\n" has one line.
    text_.line_count = text_.line_feeds + (last_byte_ != '\n' ? 1 : 0);
    return std::move(text_);
}

}  // namespace terrain
