#pragma once

namespace terrain {

// A geographic position or extent in decimal degrees, latitude first as the survey
// authority writes it. Which datum it is on is for the caller to know.
struct lat_lon {
    double latitude = 0;
    double longitude = 0;
};

}  // namespace terrain
