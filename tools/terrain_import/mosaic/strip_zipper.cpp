/*
 * Zips two rows of strip positions into triangles, always stepping along the row whose next point
 * comes first.
 */
#include "tools/terrain_import/mosaic/strip_zipper.h"

namespace terrain {

std::vector<std::array<strip_point, 3>> zip_strip(const std::vector<double>& first, const std::vector<double>& second) {
    std::vector<std::array<strip_point, 3>> triangles;
    if (first.empty() || second.empty()) return triangles;
    // m and n count the gaps in each row, so a row of one point has none and only the other row
    // steps on.
    const std::size_t m = first.size() - 1, n = second.size() - 1;
    triangles.reserve(m + n);
    std::size_t i = 0, j = 0;
    while (i < m || j < n) {
        // For example, first {0, 1} and second {0, 0.5, 1} give (0,0)(1,0)(1,1), then
        // (0,0)(1,1)(1,2) since 1 <= 1, then (0,0)(0,1)(1,2): three triangles, m + n.
        if (j < n && (i == m || second[j + 1] <= first[i + 1])) {
            triangles.push_back({strip_point{0, i}, strip_point{1, j}, strip_point{1, j + 1}});
            ++j;
        } else {
            triangles.push_back({strip_point{0, i}, strip_point{0, i + 1}, strip_point{1, j}});
            ++i;
        }
    }
    return triangles;
}

}  // namespace terrain
