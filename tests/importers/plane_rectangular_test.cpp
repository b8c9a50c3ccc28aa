// The plug-ins' own transverse Mercator against PROJ (EPSG 6668 to 6669-6687) over
// every zone's area, and against values worked out apart from any series.
#include "importers/plane_rectangular.h"
#include "tests/importers/proj_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace terrain {

namespace {

using testing_support::proj_zone;

constexpr double micrometre = 1e-6;

class plane_rectangular_zone : public testing::TestWithParam<int> {};

// A 25 x 25 lattice over the area, its edges and corners included: at the far ends of
// the long zones (IX runs 700 km south of its origin) the series are furthest out.
// A millimetre is what placement needs; the series to n^5 and PROJ's agree to tens of
// nanometres, so they are held to a micrometre, which a term of n^4 left out (ten
// micrometres) exceeds.
TEST_P(plane_rectangular_zone, agrees_with_proj_to_a_micrometre_over_the_whole_area) {
    const int zone = GetParam();
    const proj_zone proj(zone);
    const testing_support::area a = proj.area_of_use();
    constexpr int steps = 24;
    double worst = 0;
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            const double latitude = a.south + (a.north - a.south) * i / steps;
            const double longitude = a.west + (a.east - a.west) * j / steps;
            const plane_position ours = project_to_plane_zone(latitude, longitude, zone);
            const plane_position theirs = proj.project(latitude, longitude);
            ASSERT_NEAR(ours.east_m, theirs.east_m, micrometre) << latitude << ", " << longitude;
            ASSERT_NEAR(ours.north_m, theirs.north_m, micrometre) << latitude << ", " << longitude;
            worst = std::max({worst, std::abs(ours.east_m - theirs.east_m), std::abs(ours.north_m - theirs.north_m)});
        }
    }
    RecordProperty("largest_difference_nm", std::to_string(std::lround(worst * 1e9)));
}

INSTANTIATE_TEST_SUITE_P(zones_1_to_19, plane_rectangular_zone, testing::Range(1, 20));

// GRS80, written again here for the oracles below.
constexpr double semi_major_axis = 6378137;
constexpr double flattening = 1 / 298.257222101;
constexpr double eccentricity_squared = flattening * (2 - flattening);
constexpr double central_scale = 0.9999;
constexpr double degree = std::numbers::pi / 180;

// The meridian's length between two latitudes (degrees) by Simpson's rule over the
// radius of curvature in the meridian, far finer than a millimetre; apart from any
// series.
double meridian_length(double from_deg, double to_deg) {
    const auto radius = [](double latitude) {
        const double s = std::sin(latitude);
        return semi_major_axis * (1 - eccentricity_squared) / std::pow(1 - eccentricity_squared * s * s, 1.5);
    };
    constexpr int intervals = 2000;
    const double a = from_deg * degree, h = (to_deg - from_deg) * degree / intervals;
    double sum = radius(a) + radius(a + intervals * h);
    for (int i = 1; i < intervals; ++i) sum += (i % 2 == 0 ? 2 : 4) * radius(a + i * h);
    return sum * h / 3;
}

struct origin_case {
    int zone;
    double latitude, longitude;  // degrees and minutes of the ministry's list, as degrees
};

// The origins of the official list, three of each latitude band and the odd ones.
constexpr origin_case origins[] = {
    {1, 33, 129.5},          {3, 36, 132 + 1 / 6.0}, {9, 36, 139 + 5 / 6.0}, {10, 40, 140 + 5 / 6.0},
    {11, 44, 140.25},        {13, 44, 144.25},       {15, 26, 127.5},        {18, 20, 136},
    {19, 26, 154},
};

TEST(plane_rectangular, a_zones_origin_lies_at_zero_and_its_meridian_keeps_the_scaled_meridian_length) {
    for (const origin_case& o : origins) {
        SCOPED_TRACE(o.zone);
        const plane_position origin = project_to_plane_zone(o.latitude, o.longitude, o.zone);
        EXPECT_NEAR(origin.east_m, 0, 1e-6);
        EXPECT_NEAR(origin.north_m, 0, 1e-6);
        // Along the central meridian the projection is the meridian at 0.9999, north
        // and south of the origin alike.
        for (const double offset : {-4.0, -0.5, 1.5, 3.0}) {
            const plane_position p = project_to_plane_zone(o.latitude + offset, o.longitude, o.zone);
            EXPECT_EQ(p.east_m, 0);
            EXPECT_NEAR(p.north_m, central_scale * meridian_length(o.latitude, o.latitude + offset), 1e-6);
        }
    }
}

// On the central meridian the scale is 0.9999 in every direction: a step of 1e-5
// degrees east covers 0.9999 of the parallel's arc, the prime vertical's radius times
// the cosine of the latitude (about 0.9 m), and the same step west mirrors it.
TEST(plane_rectangular, a_small_step_off_the_central_meridian_is_the_parallels_arc_at_the_central_scale) {
    constexpr double step = 1e-5;
    for (const origin_case& o : origins) {
        SCOPED_TRACE(o.zone);
        for (const double latitude : {o.latitude - 2, o.latitude + 1}) {
            const double s = std::sin(latitude * degree);
            const double prime_vertical = semi_major_axis / std::sqrt(1 - eccentricity_squared * s * s);
            const double arc = central_scale * prime_vertical * std::cos(latitude * degree) * step * degree;
            const plane_position on = project_to_plane_zone(latitude, o.longitude, o.zone);
            const plane_position east = project_to_plane_zone(latitude, o.longitude + step, o.zone);
            const plane_position west = project_to_plane_zone(latitude, o.longitude - step, o.zone);
            EXPECT_NEAR(east.east_m, arc, 1e-7);
            EXPECT_NEAR(west.east_m, -east.east_m, 1e-8);
            EXPECT_NEAR(west.north_m, east.north_m, 1e-8);
            EXPECT_NEAR(east.north_m - on.north_m, 0, 1e-7);  // the parallel leaves at a right angle
        }
    }
}

TEST(plane_rectangular, a_zone_out_of_range_gives_the_origin) {
    for (const int zone : {0, -1, 20, 1000}) {
        const plane_position p = project_to_plane_zone(36, 139.8, zone);
        EXPECT_EQ(p.east_m, 0);
        EXPECT_EQ(p.north_m, 0);
    }
}

}  // namespace

}  // namespace terrain
