#include "importers/plane_rectangular.h"

#include <array>
#include <cmath>
#include <numbers>

namespace terrain {

namespace {

// GRS80, and the scale on each zone's central meridian.
constexpr double semi_major_axis = 6378137;
constexpr double flattening = 1 / 298.257222101;
constexpr double central_scale = 0.9999;

// The series are written in powers of the third flattening.
constexpr double n = flattening / (2 - flattening);
constexpr double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;

// Krüger's series to n^5, as the survey authority's formulas take them: the sphere's
// radius that keeps the meridian's length (times the central scale), the coefficients
// from conformal sphere to plane, and the meridian's length from the equator as
// a/(1+n) (A0 phi + sum of A_j sin 2j phi).
constexpr double meridian_a0 = 1 + n2 / 4 + n4 / 64;
constexpr double scaled_radius = central_scale * semi_major_axis / (1 + n) * meridian_a0;
constexpr std::array<double, 5> alpha{
    n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288,
    13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630,
    61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880,
    49561 * n4 / 161280 - 179 * n5 / 168,
    34729 * n5 / 80640,
};
constexpr std::array<double, 5> meridian_a{
    -3 * (n - n3 / 8 - n5 / 64) / 2,
    15 * (n2 - n4 / 4) / 16,
    -35 * (n3 - 5 * n5 / 16) / 48,
    315 * n4 / 512,
    -693 * n5 / 1280,
};

constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The meridian's length from the equator to the latitude, at the central scale.
double scaled_meridian_arc(double latitude) {
    double sum = meridian_a0 * latitude;
    for (int j = 1; j <= 5; ++j) sum += meridian_a[j - 1] * std::sin(2 * j * latitude);
    return central_scale * semi_major_axis / (1 + n) * sum;
}

struct zone_origin {
    double latitude_deg;
    double longitude_deg;
};

// Zones 1-19 in order, in degrees and minutes as the ministry's notice lists them
// (EPSG 6669-6687 give the same).
constexpr std::array<zone_origin, 19> zone_origins{{
    {33, 129 + 30 / 60.0},
    {33, 131},
    {36, 132 + 10 / 60.0},
    {33, 133 + 30 / 60.0},
    {36, 134 + 20 / 60.0},
    {36, 136},
    {36, 137 + 10 / 60.0},
    {36, 138 + 30 / 60.0},
    {36, 139 + 50 / 60.0},
    {40, 140 + 50 / 60.0},
    {44, 140 + 15 / 60.0},
    {44, 142 + 15 / 60.0},
    {44, 144 + 15 / 60.0},
    {26, 142},
    {26, 127 + 30 / 60.0},
    {26, 124},
    {26, 131},
    {20, 136},
    {26, 154},
}};

struct zone_area {
    double west, south, east, north;  // degrees
};

// Zones 1-19 in order: their areas of use in the EPSG dataset (of EPSG 6669-6687, as
// PROJ's database holds them), which `convert` reads from there.
constexpr std::array<zone_area, 19> zone_areas{{
    {128.17, 26.96, 130.46, 34.74},
    {129.76, 30.18, 132.05, 33.99},
    {130.81, 33.72, 133.49, 36.38},
    {131.95, 32.69, 134.81, 34.45},
    {133.13, 34.13, 135.47, 35.71},
    {134.86, 33.4, 136.99, 36.33},
    {136.22, 34.51, 137.84, 37.58},
    {137.32, 34.54, 139.91, 38.58},
    {138.4, 29.31, 141.11, 37.98},
    {139.49, 37.73, 142.14, 41.58},
    {139.34, 41.34, 141.46, 43.42},
    {140.89, 42.15, 143.61, 45.54},
    {142.61, 41.87, 145.87, 44.4},
    {141.2, 24.67, 142.33, 27.8},
    {126.63, 26.02, 128.4, 26.91},
    {122.83, 23.98, 125.51, 24.94},
    {131.12, 24.4, 131.38, 26.01},
    {136.02, 20.37, 136.16, 20.48},
    {153.91, 24.22, 154.05, 24.35},
}};

// Edges belong to the area; a NaN lies in none.
bool holds(const zone_area& area, double latitude_deg, double longitude_deg) {
    return latitude_deg >= area.south && latitude_deg <= area.north && longitude_deg >= area.west &&
           longitude_deg <= area.east;
}

}  // namespace

plane_position project_to_plane_zone(double latitude_deg, double longitude_deg, int zone) noexcept {
    if (zone < 1 || zone > 19) return {0, 0};
    const zone_origin& origin = zone_origins[zone - 1];
    const double eccentricity = 2 * std::sqrt(n) / (1 + n);
    const double latitude = radians(latitude_deg);
    const double longitude = radians(longitude_deg - origin.longitude_deg);

    // The conformal latitude (as its tangent), then the point on the transverse sphere.
    const double sine = std::sin(latitude);
    const double t = std::sinh(std::atanh(sine) - eccentricity * std::atanh(eccentricity * sine));
    const double xi = std::atan2(t, std::cos(longitude));
    const double eta = std::atanh(std::sin(longitude) / std::sqrt(1 + t * t));

    double north = xi, east = eta;
    for (int j = 1; j <= 5; ++j) {
        north += alpha[j - 1] * std::sin(2 * j * xi) * std::cosh(2 * j * eta);
        east += alpha[j - 1] * std::cos(2 * j * xi) * std::sinh(2 * j * eta);
    }
    return {scaled_radius * east, scaled_radius * north - scaled_meridian_arc(radians(origin.latitude_deg))};
}

int plane_zone_for_place(double latitude_deg, double longitude_deg) noexcept {
    int best = 0;
    double best_distance = 0;
    for (int zone = 1; zone <= 19; ++zone) {
        if (!holds(zone_areas[zone - 1], latitude_deg, longitude_deg)) continue;
        const plane_position p = project_to_plane_zone(latitude_deg, longitude_deg, zone);
        const double distance = std::hypot(p.east_m, p.north_m);
        if (best == 0 || distance < best_distance) {
            best = zone;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace terrain
