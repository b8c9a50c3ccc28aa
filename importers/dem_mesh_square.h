#pragma once
// The square of the standard grid (JIS X 0410) that a DEM XML file covers, from its
// mesh code: 6 digits for a second-level square (5' x 7.5', the 10 m products), 8 for
// a third-level square (30" x 45", the 5 m and 1 m products). Edges are whole
// arcseconds, so they are exact: the corners a file writes are rounded.
#include <cstdint>

namespace terrain {

struct dem_mesh_square {
    std::int32_t south_arcsec = 0;  // latitude of the south edge
    std::int32_t west_arcsec = 0;   // longitude of the west edge
    std::int32_t height_arcsec = 0; // 300 or 30
    std::int32_t width_arcsec = 0;  // 450 or 45
    int digits = 0;                 // 6 or 8
};

// The square of `code` (`length` bytes, digits only), or false when the code is not
// one: another length, or a digit beyond its level's range (8 and 9 at the second level).
bool parse_dem_mesh_code(const char* code, int length, dem_mesh_square& square);

}  // namespace terrain
