#include "importers/terrain_line_builder.h"

#include <emmintrin.h>

#include <cstddef>

namespace terrain {

namespace {

// The elevations of one row's sampled cells in host units, each worked out in double
// precision and rounded once to float (two at a time where the cells are consecutive).
void sampled_heights(const float* row, int sampled_columns, int sample_step, double elevation_scale,
                     float* heights) {
    int k = 0;
    if (sample_step == 1) {
        const __m128d scale = _mm_set1_pd(elevation_scale);
        for (; k + 4 <= sampled_columns; k += 4) {
            const __m128 cells = _mm_loadu_ps(row + k);
            const __m128 low = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(cells), scale));
            const __m128 high = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(cells, cells)), scale));
            _mm_storeu_ps(heights + k, _mm_movelh_ps(low, high));
        }
    }
    for (; k < sampled_columns; ++k) {
        heights[k] = static_cast<float>(static_cast<double>(row[k * sample_step]) * elevation_scale);
    }
}

}  // namespace

void emit_terrain_lines(scene_builder_interface& scene, const elevation_grid_view& grid,
                        const char* part_name, int sample_step, double elevation_scale) {
    const int rows = grid.row_count;
    const int columns = grid.column_count;
    const double x_origin = grid_point_spacing / 2 * (columns - 1);
    const double z_origin = grid_point_spacing / 2 * (rows - 1);

    // The x of every sampled column, worked out once for all rows, and the y of one row.
    float column_x[widest_grid_columns], heights[widest_grid_columns];
    int sampled_columns = 0;
    for (int j = 0; j <= columns - 1; j += sample_step) {
        column_x[sampled_columns++] = static_cast<float>(grid_point_spacing * j - x_origin);
    }

    scene.open_creation(0);
    scene.open_part(part_name, 0);
    math::vec3 point;  // one position, reused: the host copies it on every call
    for (int i = 0; i <= rows - 1; i += sample_step) {
        scene.open_line(open_line_shape_name, 0, 0);
        point.z = static_cast<float>(grid_point_spacing * i - z_origin);
        sampled_heights(grid.cells + static_cast<std::ptrdiff_t>(i) * grid.column_capacity, sampled_columns,
                        sample_step, elevation_scale, heights);
        for (int k = 0; k < sampled_columns; ++k) {
            point.x = column_x[k];
            point.y = heights[k];
            scene.add_line_point(&point, 0, 0, 0, 0, 0);
        }
        scene.close_line(0);
    }
    scene.close_part(0);
    scene.close_creation(0);
}

}  // namespace terrain
