/*
 * Rebuilds which grid cells a mem or lem file left without an elevation by reading the text again
 * with the importers' own line and record parsers. Each reader fills a heap-held row_marks table
 * row by row. settle then flattens it into the census at the width of the last row read, marking
 * cells past a shorter row's end as unwritten. take_cell_census picks the reader by file kind and
 * wraps the text in a stream.
 */
#include "tools/terrain_import/import/cell_census.h"

#include "importers/lem_reader.h"
#include "importers/line_source.h"
#include "importers/mem_reader.h"
#include "importers/record_line.h"
#include "importers/record_values.h"
#include "native_host/text_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace terrain {

namespace {

// Every row as read, before the last row's width is known.
template <int Rows, int Columns>
struct row_marks {
    cell_census::cell marks[Rows][Columns];
    int counts[Rows];
};

template <int Rows, int Columns>
void settle(cell_census& census, const row_marks<Rows, Columns>& rows) {
    // Every row takes the last row's width. With rows of 5, 5 and 3 values, columns is 3 and the
    // earlier rows' extra values are dropped. With rows of 3, 3 and 5, each of the first two rows
    // gets 2 unwritten cells. Missing and unwritten totals are added to the census's fields, which
    // start at 0.
    census.cells.assign(static_cast<std::size_t>(census.rows) * census.columns, cell_census::given);
    for (int i = 0; i < census.rows; ++i) {
        for (int j = 0; j < census.columns; ++j) {
            const cell_census::cell mark = j < rows.counts[i] ? rows.marks[i][j] : cell_census::unwritten;
            census.cells[static_cast<std::size_t>(i) * census.columns + j] = mark;
            if (mark == cell_census::missing) ++census.missing_count;
            if (mark == cell_census::unwritten) ++census.unwritten_count;
        }
    }
}

cell_census mem_census(text_stream& stream) {
    cell_census census;
    const char* header_line = read_next_line(stream);
    // Without a header line the census stays empty, with 0 rows and 0 columns.
    if (header_line == nullptr) return census;
    const mem_header header = parse_mem_header(header_line, std::strlen(header_line));

    auto rows = std::make_unique<row_marks<mem_grid::row_capacity, mem_grid::column_capacity>>();
    float values[mem_grid::column_capacity];
    for (int k = 0; k < header.record_count; ++k) {
        const char* line = read_next_line(stream);
        // A stream that ends before header.record_count lines stops the reading, and rows then
        // counts only the lines read.
        if (line == nullptr) break;
        const std::size_t length = bounded_line_length(line, mem_line_capacity);
        // The importer's own record parser, before it turns missing values into 0 m.
        const int count = record_value_count(length, mem_record_prefix);
        parse_record_values(line + mem_record_prefix, count, values);
        for (int j = 0; j < count; ++j) {
            // A record the header flags as holding no elevations counts every one of its values as
            // missing, whatever they parse to.
            const bool missing = !header.record_holds_elevations[k] || values[j] == missing_elevation;
            rows->marks[k][j] = missing ? cell_census::missing : cell_census::given;
        }
        rows->counts[k] = count;
        census.rows = k + 1;
        census.columns = count;
    }
    settle(census, *rows);
    census.missing_became = 0;
    return census;
}

cell_census lem_census(text_stream& stream) {
    cell_census census;
    auto rows = std::make_unique<row_marks<lem_grid::row_capacity, lem_grid::column_capacity>>();
    lem_gap_edges edges;
    float values[lem_grid::column_capacity];
    // lem files have no header, so up to row_capacity lines are read as records, and edges gathers
    // the values beside gaps across all of them.
    for (int k = 0; k < lem_grid::row_capacity; ++k) {
        const char* line = read_next_line(stream);
        if (line == nullptr) break;
        const int count = parse_lem_record(line, bounded_line_length(line, lem_line_capacity), values, edges);
        for (int j = 0; j < count; ++j) {
            rows->marks[k][j] = values[j] == missing_elevation ? cell_census::missing : cell_census::given;
        }
        rows->counts[k] = count;
        census.rows = k + 1;
        census.columns = count;
    }
    settle(census, *rows);
    // The fill value depends on every gap edge in the file, so it is known only after the last
    // line.
    census.missing_became = edges.fill_value();
    census.gap_edge_seen = edges.seen;
    return census;
}

}  // namespace

cell_census take_cell_census(elevation_file_kind kind, const std::string& text) {
    text_stream stream(text, "");
    // Any kind other than mem is read as lem.
    return kind == elevation_file_kind::mem ? mem_census(stream) : lem_census(stream);
}

}  // namespace terrain
