/*
 * Finds the elevations the tints span from the points and their census marks.
 */
#include "tools/terrain_import/formats/elevation_tints.h"

#include <algorithm>
#include <limits>

namespace terrain {

tint_range given_elevation_range(const math::vec3* points, const cell_census::cell* marks, std::size_t count) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    double any_low = low, any_high = high;
    for (std::size_t k = 0; k < count; ++k) {
        const double y = points[k].y;
        any_low = std::min(any_low, y), any_high = std::max(any_high, y);
        if (marks[k] == cell_census::given) low = std::min(low, y), high = std::max(high, y);
    }
    // When no point was marked given, low is still +inf and high -inf, so the range falls back to
    // every point.
    if (low > high) low = any_low, high = any_high;
    if (low > high) return {};
    // A flat range is widened by one so that share never divides by zero: every y = 5 gives {5,
    // 6}.
    return {low, high > low ? high : low + 1};
}

}  // namespace terrain
