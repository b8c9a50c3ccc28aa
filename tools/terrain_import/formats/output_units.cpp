/*
 * Builds the metre output scale from the metres per host unit of the file kind; only the vertical
 * factor is multiplied by the exaggeration.
 */
#include "tools/terrain_import/formats/output_units.h"

#include "tools/terrain_import/import/deliverable_choice.h"

namespace terrain {

output_scale metres(elevation_file_kind kind, double vertical_exaggeration) {
    const double per_unit = metres_per_host_unit(kind);
    return {per_unit, per_unit * vertical_exaggeration};
}

}  // namespace terrain
