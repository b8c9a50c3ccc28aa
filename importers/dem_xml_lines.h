#pragma once
#include "host/scene_builder_interface.h"
#include "importers/dem_xml_reader.h"

namespace terrain {

// Emits a DEM XML grid as the other importers emit theirs: one part named after the
// mesh code, one open line shape per sampled row (rows 0, S, 2S, ... north to south),
// one control point per sampled column (west to east). Each point lies at its cell's
// centre in metres in the plane rectangular zone `zone`, from the zone's origin:
// x east, y the elevation, z south (so north is -z). Every file of a zone shares that
// frame, so neighbouring files meet without being moved. Each coordinate is worked out
// in double precision and rounded once to float. A failing scene operation propagates.
void emit_dem_xml_lines(scene_builder_interface& scene, const dem_xml_grid& grid, int zone, int sample_step);

// The zone for the grid: the one the centre of its square lies in (0 when none does).
int dem_xml_zone(const dem_xml_grid& grid);

// Latitude and longitude in degrees of the centre of cell (row, column).
double dem_xml_cell_latitude(const dem_xml_grid& grid, int row);
double dem_xml_cell_longitude(const dem_xml_grid& grid, int column);

}  // namespace terrain
