#include "importers/dem_mesh_square.h"

namespace terrain {

bool parse_dem_mesh_code(const char* code, int length, dem_mesh_square& square) {
    if (length != 6 && length != 8) return false;
    int d[8] = {};
    for (int i = 0; i < length; ++i) {
        if (code[i] < '0' || code[i] > '9') return false;
        d[i] = code[i] - '0';
    }
    if (d[4] > 7 || d[5] > 7) return false;  // eight second-level squares to a side
    // First level: 40' of latitude (2400") by 1 degree; the longitude counts from 100 E.
    square.south_arcsec = (d[0] * 10 + d[1]) * 2400 + d[4] * 300;
    square.west_arcsec = (100 + d[2] * 10 + d[3]) * 3600 + d[5] * 450;
    square.height_arcsec = 300;
    square.width_arcsec = 450;
    if (length == 8) {
        square.south_arcsec += d[6] * 30;
        square.west_arcsec += d[7] * 45;
        square.height_arcsec = 30;
        square.width_arcsec = 45;
    }
    square.digits = length;
    return true;
}

}  // namespace terrain
