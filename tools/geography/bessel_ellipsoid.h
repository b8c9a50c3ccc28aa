#pragma once
// Ground distances on the Bessel 1841 ellipsoid, the figure of the Tokyo datum on which
// the 50 m mesh squares are cut.
#include "tools/geography/lat_lon.h"

namespace terrain {

// Metres along one degree of latitude (on the meridian) and one degree of longitude
// (on the parallel) at this latitude.
lat_lon bessel_metres_per_degree(double latitude);

}  // namespace terrain
