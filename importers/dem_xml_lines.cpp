#include "importers/dem_xml_lines.h"

#include "importers/plane_rectangular.h"
#include "importers/terrain_line_builder.h"

namespace terrain {

// The cells divide the square evenly. Worked out from whole arcseconds, the numerator
// is exact (integers and halves), so two neighbouring files put the cells on either
// side of their shared edge on one lattice, to the last bit.
double dem_xml_cell_latitude(const dem_xml_grid& grid, int row) {
    const double rows = grid.rows;
    const double north = static_cast<double>(grid.square.south_arcsec) + grid.square.height_arcsec;
    return (north * rows - (row + 0.5) * grid.square.height_arcsec) / rows / 3600.0;
}

double dem_xml_cell_longitude(const dem_xml_grid& grid, int column) {
    const double columns = grid.columns;
    return (static_cast<double>(grid.square.west_arcsec) * columns + (column + 0.5) * grid.square.width_arcsec) /
           columns / 3600.0;
}

int dem_xml_zone(const dem_xml_grid& grid) {
    const dem_mesh_square& s = grid.square;
    return plane_zone_for_place((s.south_arcsec + s.height_arcsec / 2.0) / 3600.0,
                                (s.west_arcsec + s.width_arcsec / 2.0) / 3600.0);
}

void emit_dem_xml_lines(scene_builder_interface& scene, const dem_xml_grid& grid, int zone, int sample_step) {
    scene.open_creation(0);
    scene.open_part(grid.part_name, 0);
    math::vec3 point;  // one position, reused: the host copies it on every call
    for (int i = 0; i < grid.rows; i += sample_step) {
        scene.open_line(open_line_shape_name, 0, 0);
        const double latitude = dem_xml_cell_latitude(grid, i);
        for (int j = 0; j < grid.columns; j += sample_step) {
            const plane_position at = project_to_plane_zone(latitude, dem_xml_cell_longitude(grid, j), zone);
            point.x = static_cast<float>(at.east_m);
            point.y = grid.at(i, j);
            point.z = static_cast<float>(-at.north_m);
            scene.add_line_point(&point, 0, 0, 0, 0, 0);
        }
        scene.close_line(0);
    }
    scene.close_part(0);
    scene.close_creation(0);
}

}  // namespace terrain
