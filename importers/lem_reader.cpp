#include "importers/lem_reader.h"

#include "importers/line_source.h"
#include "importers/record_line.h"
#include "importers/record_values.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace terrain {

static_assert(record_value_count(lem_line_capacity, lem_record_prefix) == lem_grid::column_capacity,
              "a record line of full capacity must hold exactly one grid row");

void lem_gap_edges::add(float edge_value) {
    // Cells hold integers read from 5-character fields, so integer division rounds the
    // tenth toward zero exactly (-15 gives -1).
    const std::int32_t tenth = static_cast<std::int32_t>(edge_value) / 10;
    if (!seen || tenth < lowest) lowest = tenth;
    seen = true;
}

void lem_gap_edges::add_row(const float* row, int count) {
    missing_seen = true;
    ++rows_holding_missing;
    // In a pair of neighbours of which exactly one is missing, the other is a gap edge,
    // and it is the greater of the two: no field can hold less than -9999. Rounding a
    // tenth toward zero keeps the order, so the least edge gives the lowest tenth.
    const __m128 missing = _mm_set1_ps(missing_elevation);
    const __m128 none = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 least = none;
    int j = 1;
    for (; j + 4 <= count; j += 4) {
        const __m128 left = _mm_loadu_ps(row + j - 1), cell = _mm_loadu_ps(row + j);
        const __m128 one_missing = _mm_xor_ps(_mm_cmpeq_ps(left, missing), _mm_cmpeq_ps(cell, missing));
        const __m128 edge = _mm_max_ps(left, cell);
        least = _mm_min_ps(least, _mm_or_ps(_mm_and_ps(one_missing, edge), _mm_andnot_ps(one_missing, none)));
    }
    least = _mm_min_ps(least, _mm_movehl_ps(least, least));
    least = _mm_min_ss(least, _mm_shuffle_ps(least, least, _MM_SHUFFLE(1, 1, 1, 1)));
    float least_edge = _mm_cvtss_f32(least);
    for (; j < count; ++j) {
        if ((row[j - 1] == missing_elevation) != (row[j] == missing_elevation)) {
            least_edge = std::min(least_edge, std::max(row[j - 1], row[j]));
        }
    }
    if (least_edge != std::numeric_limits<float>::infinity()) add(least_edge);
}

int parse_lem_record(const char* line, std::size_t length, float (&row)[lem_grid::column_capacity],
                     lem_gap_edges& edges) {
    const int count = record_value_count(std::min(length, lem_line_capacity), lem_record_prefix);
    if (parse_record_values(line + lem_record_prefix, count, row)) edges.add_row(row, count);
    return count;
}

void fill_lem_gaps(lem_grid& grid, const lem_gap_edges& edges, const bool* row_holds_missing) {
    if (!edges.missing_seen) return;  // no row read held a missing value
    const float fill = edges.fill_value();
    const __m128 missing = _mm_set1_ps(missing_elevation), fills = _mm_set1_ps(fill);
    const int columns = grid.column_count;
    for (int i = 0; i < grid.row_count; ++i) {
        if (!row_holds_missing[i]) continue;
        float* row = grid.cells[i];
        int j = 0;
        for (; j + 4 <= columns; j += 4) {
            const __m128 cells = _mm_loadu_ps(row + j);
            const __m128 is_missing = _mm_cmpeq_ps(cells, missing);
            _mm_storeu_ps(row + j, _mm_or_ps(_mm_and_ps(is_missing, fills), _mm_andnot_ps(is_missing, cells)));
        }
        for (; j < columns; ++j) {
            if (row[j] == missing_elevation) row[j] = fill;
        }
    }
}

const char* lem_part_name(const char* file_path) {
    const std::size_t length = std::strlen(file_path);
    return length < lem_part_name_length ? file_path : file_path + (length - lem_part_name_length);
}

const char* read_lem_grid(source_stream_interface& stream, lem_grid& grid) {
    lem_gap_edges edges;
    bool row_holds_missing[lem_grid::row_capacity];
    for (int k = 0; k < lem_grid::row_capacity; ++k) {
        const char* line = read_next_line(stream);
        if (line == nullptr) break;  // the failing line is dropped; complete rows stay
        const std::size_t length = bounded_line_length(line, lem_line_capacity);
        const std::int32_t rows_holding_missing = edges.rows_holding_missing;
        grid.column_count = parse_lem_record(line, length, grid.cells[k], edges);
        row_holds_missing[k] = edges.rows_holding_missing != rows_holding_missing;
        grid.row_count = k + 1;
    }
    fill_lem_gaps(grid, edges, row_holds_missing);

    const char* path = stream.get_file_path();
    return path == nullptr ? nullptr : lem_part_name(path);
}

}  // namespace terrain
