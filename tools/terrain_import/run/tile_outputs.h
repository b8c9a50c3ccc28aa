#pragma once
// The outputs one imported tile can be written as, each ready for an output transaction.
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/import/imported_tile.h"
#include "tools/safe_output/output_transaction.h"

namespace terrain {

// The whole terrain in a geometry format.
output_writer geometry_output(const geometry_format& format, const imported_tile& tile,
                              const geometry_options& options);

// The preview picture (PNG).
output_writer picture_output(const imported_tile& tile, double vertical_exaggeration);

// The --info summary (with the surface the options ask for).
output_writer info_output(const imported_tile& tile, const geometry_options& options);

}  // namespace terrain
