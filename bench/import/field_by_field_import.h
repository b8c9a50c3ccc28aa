#pragma once
// The import as it was before the readers took four fields at a time: one field after
// the other, each through the single-field parser, the gap edges tested pair by pair,
// every cell tested for a gap, and each point's position worked out on its own.
// Kept as the yardstick of the import benchmark.
#include "host/scene_builder_interface.h"
#include "host/source_stream_interface.h"
#include "importers/lem_reader.h"
#include "importers/mem_reader.h"
#include "importers/terrain_import.h"

#include <optional>

namespace terrain {

std::optional<mem_part_name> read_mem_grid_field_by_field(source_stream_interface& stream, mem_grid& grid);
const char* read_lem_grid_field_by_field(source_stream_interface& stream, lem_grid& grid);

// The whole import, as import_terrain: reading phase and emission, the grid on the
// stack, every failure absorbed.
void import_field_by_field(elevation_file_kind kind, int sample_step, scene_builder_interface& scene,
                           source_stream_interface& stream) noexcept;

}  // namespace terrain
