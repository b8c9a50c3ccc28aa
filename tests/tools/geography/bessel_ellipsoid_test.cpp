#include "tools/geography/bessel_ellipsoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace terrain {

namespace {

TEST(bessel_ellipsoid, gives_the_radii_of_its_definition_at_the_equator_and_pole) {
    constexpr double a = 6'377'397.155;
    constexpr double f = 1 / 299.1528128;
    constexpr double e2 = f * (2 - f);
    constexpr double per_radian = std::numbers::pi / 180;
    const terrain::lat_lon equator = terrain::bessel_metres_per_degree(0);
    EXPECT_NEAR(equator.longitude, a * per_radian, 1e-6);
    EXPECT_NEAR(equator.latitude, a * (1 - e2) * per_radian, 1e-6);
    const terrain::lat_lon pole = terrain::bessel_metres_per_degree(90);
    EXPECT_NEAR(pole.latitude, a / std::sqrt(1 - e2) * per_radian, 1e-6);
    EXPECT_NEAR(pole.longitude, 0, 1e-6);
}

// A 50 m mesh cell of 2.25" x 1.5" at the middle of square 533945's first row: GDAL
// (gdaltransform from EPSG:4301, Tokyo, to EPSG:30169, its plane zone IX) puts its
// corners 56.576 m and 46.221 m apart on the plane, whose scale there is 0.9999 to
// 0.99991; on the ellipsoid that is 56.58 m and 46.23 m within 1 cm.
TEST(bessel_ellipsoid, agrees_with_gdal_on_a_mesh_cell_near_tokyo) {
    const terrain::lat_lon per_degree = terrain::bessel_metres_per_degree(35 + 40 / 60.0 + 0.75 / 3600);
    EXPECT_NEAR(per_degree.longitude * 2.25 / 3600, 56.58, 0.01);
    EXPECT_NEAR(per_degree.latitude * 1.5 / 3600, 46.23, 0.01);
}

}  // namespace

}  // namespace terrain
