/*
 * Gives ground metres per degree of latitude and longitude from the Bessel ellipsoid's radii of
 * curvature at one latitude.
 */
#include "tools/geography/bessel_ellipsoid.h"

#include <cmath>
#include <numbers>

namespace terrain {

lat_lon bessel_metres_per_degree(double latitude) {
    constexpr double semi_major_axis = 6'377'397.155;
    constexpr double flattening = 1 / 299.1528128;
    constexpr double eccentricity_squared = flattening * (2 - flattening);
    constexpr double radians_per_degree = std::numbers::pi / 180;
    const double phi = latitude * radians_per_degree;
    // The meridian radius is a(1 - e²)/W³ and the prime vertical radius is a/W. The parallel's
    // radius is the prime vertical radius times cos phi. At the equator a degree of longitude is a
    // × pi/180, about 111.3 km.
    const double w = std::sqrt(1 - eccentricity_squared * std::sin(phi) * std::sin(phi));
    const double meridian_radius = semi_major_axis * (1 - eccentricity_squared) / (w * w * w);
    const double prime_vertical_radius = semi_major_axis / w;
    return {meridian_radius * radians_per_degree, prime_vertical_radius * std::cos(phi) * radians_per_degree};
}

}  // namespace terrain
