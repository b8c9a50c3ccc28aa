/*
 * Reads mem and lem elevation files one fixed-width field at a time into the shared grid types,
 * then emits the grid into a scene builder as one line of points per sampled row. The mem reader
 * takes a header line first and then one record line per header record, while the lem reader has
 * no header and reads rows until the stream ends or the grid is full. While it reads, the lem
 * reader gathers in lem_gap_edges the values that border gaps, and then replaces every missing
 * cell with one fill value. import_field_by_field chooses the reader by kind and absorbs every
 * exception.
 */
#include "bench/import/field_by_field_import.h"

#include "importers/line_source.h"
#include "importers/terrain_line_builder.h"
#include "importers/record_line.h"
#include "importers/value_field.h"

#include <algorithm>

namespace terrain {

namespace {

int parse_mem_record_field_by_field(const char* line, std::size_t length, bool holds_elevations,
                                    float (&row)[mem_grid::column_capacity]) {
    // count is the number of whole fields after the prefix, with the length first capped at the
    // line capacity.
    const int count = record_value_count(std::min(length, mem_line_capacity), mem_record_prefix);
    const char* field = line + mem_record_prefix;
    for (int j = 0; j < count; ++j, field += value_field_width) {
        const std::int32_t value = holds_elevations ? parse_value_field(field) : -9999;
        // A record flagged as holding no elevations yields zeros, because -9999 maps to 0.0f; 1234
        // stays 1234.0f, raw units scaled only at emission.
        row[j] = value == -9999 ? 0.0f : static_cast<float>(value);
    }
    return count;
}

int parse_lem_record_field_by_field(const char* line, std::size_t length, float (&row)[lem_grid::column_capacity],
                                    lem_gap_edges& edges) {
    const int count = record_value_count(std::min(length, lem_line_capacity), lem_record_prefix);
    const char* field = line + lem_record_prefix;
    for (int j = 0; j < count; ++j, field += value_field_width) {
        row[j] = static_cast<float>(parse_value_field(field));
        // Cell 0 has no left neighbour, so no edge is tested there, and edges are never compared
        // across rows.
        if (j == 0) continue;
        const bool missing = row[j] == missing_elevation;
        const bool left_missing = row[j - 1] == missing_elevation;
        // An edge is the present value at each present/missing boundary: the row 10, gap, gap, 12
        // adds 10 at j=1 and 12 at j=3.
        if (missing && !left_missing) edges.add(row[j - 1]);
        if (!missing && left_missing) edges.add(row[j]);
    }
    return count;
}

void fill_lem_gaps_cell_by_cell(lem_grid& grid, const lem_gap_edges& edges) {
    // Computed once from the edges of all rows; column_count is the last row's count, so every row
    // is scanned to that width.
    const float fill = edges.fill_value();
    for (int i = 0; i < grid.row_count; ++i) {
        for (int j = 0; j < grid.column_count; ++j) {
            if (grid.cells[i][j] == missing_elevation) grid.cells[i][j] = fill;
        }
    }
}

}  // namespace

std::optional<mem_part_name> read_mem_grid_field_by_field(source_stream_interface& stream, mem_grid& grid) {
    const char* header_line = read_next_line(stream);
    if (header_line == nullptr) return std::nullopt;
    // No header byte past the last record flag is read.
    const mem_header header =
        parse_mem_header(header_line, bounded_line_length(header_line, 225 + mem_grid::row_capacity));

    // One line per header record. If the stream ends early the loop stops, and row_count keeps the
    // number of rows actually read.
    for (int k = 0; k < header.record_count; ++k) {
        const char* line = read_next_line(stream);
        if (line == nullptr) break;
        const std::size_t length = bounded_line_length(line, mem_line_capacity);
        grid.column_count =
            parse_mem_record_field_by_field(line, length, header.record_holds_elevations[k], grid.cells[k]);
        grid.row_count = k + 1;
    }
    // The part name is returned even when fewer records arrived than the header announced.
    return header.part_name;
}

const char* read_lem_grid_field_by_field(source_stream_interface& stream, lem_grid& grid) {
    lem_gap_edges edges;
    for (int k = 0; k < lem_grid::row_capacity; ++k) {
        const char* line = read_next_line(stream);
        if (line == nullptr) break;
        const std::size_t length = bounded_line_length(line, lem_line_capacity);
        grid.column_count = parse_lem_record_field_by_field(line, length, grid.cells[k], edges);
        grid.row_count = k + 1;
    }
    // Gaps are filled only after every row is read, because edges in later rows also feed the fill
    // value.
    fill_lem_gaps_cell_by_cell(grid, edges);

    const char* path = stream.get_file_path();
    // A stream without a path yields nullptr, and import_lem then emits nothing.
    return path == nullptr ? nullptr : lem_part_name(path);
}

namespace {

void emit_point_by_point(scene_builder_interface& scene, const elevation_grid_view& grid, const char* part_name,
                         int sample_step, double elevation_scale) {
    const int rows = grid.row_count;
    const int columns = grid.column_count;
    // Half the grid's extent, so the grid is centred on the origin: with 200 columns, x runs from
    // -99.5 to +99.5 spacings.
    const double x_origin = grid_point_spacing / 2 * (columns - 1);
    const double z_origin = grid_point_spacing / 2 * (rows - 1);

    scene.open_creation(0);
    scene.open_part(part_name, 0);
    math::vec3 point;
    // sample_step must be at least 1. With step 2 over 200 columns, j takes 0, 2, …, 198, which is
    // 100 points, so the last column appears only when columns-1 is a multiple of the step.
    for (int i = 0; i <= rows - 1; i += sample_step) {
        scene.open_line(open_line_shape_name, 0, 0);
        point.z = static_cast<float>(grid_point_spacing * i - z_origin);
        for (int j = 0; j <= columns - 1; j += sample_step) {
            point.x = static_cast<float>(grid_point_spacing * j - x_origin);
            // The elevation goes on y and the row position on z.
            point.y = static_cast<float>(static_cast<double>(grid.at(i, j)) * elevation_scale);
            scene.add_line_point(&point, 0, 0, 0, 0, 0);
        }
        scene.close_line(0);
    }
    scene.close_part(0);
    scene.close_creation(0);
}

// noinline keeps each import a separate function, so it is not folded into import_field_by_field.
[[gnu::noinline]] void import_mem(int sample_step, scene_builder_interface& scene, source_stream_interface& stream) {
    mem_grid grid;
    const auto part_name = read_mem_grid_field_by_field(stream, grid);
    if (!part_name) return;
    emit_point_by_point(scene, elevation_grid_view(grid), part_name->text, sample_step, mem_elevation_scale);
}

[[gnu::noinline]] void import_lem(int sample_step, scene_builder_interface& scene, source_stream_interface& stream) {
    lem_grid grid;
    const char* part_name = read_lem_grid_field_by_field(stream, grid);
    if (part_name == nullptr) return;
    emit_point_by_point(scene, elevation_grid_view(grid), part_name, sample_step, lem_elevation_scale);
}

}  // namespace

// Any kind other than mem takes the lem path. An exception thrown mid-emission leaves the scene
// with whatever open calls were already made.
void import_field_by_field(elevation_file_kind kind, int sample_step, scene_builder_interface& scene,
                           source_stream_interface& stream) noexcept {
    try {
        if (kind == elevation_file_kind::mem) {
            import_mem(sample_step, scene, stream);
        } else {
            import_lem(sample_step, scene, stream);
        }
    } catch (...) {
    }
}

}  // namespace terrain
