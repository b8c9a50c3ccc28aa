/*
 * Converts between DDDMMSS strings and decimal degrees, exact to the whole second.
 */
#include "tools/geography/degrees_minutes_seconds.h"

#include <cmath>
#include <cstdio>

namespace terrain {

std::optional<double> parse_dddmmss(std::string_view text) {
    if (text.size() != 7) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const int seconds = value % 100;
    const int minutes = value / 100 % 100;
    // Degrees are not range-checked, so any value up to 999 passes. Example: 0354000 gives 35, 40
    // and 0, which is 128,400 s or about 35.6667 degrees.
    const int degrees = value / 10000;
    if (seconds >= 60 || minutes >= 60) return std::nullopt;
    // Whole seconds over 3,600: one rounding, so 35 deg 40' reads as 428 / 12 does.
    return (degrees * 3600 + minutes * 60 + seconds) / 3600.0;
}

std::optional<std::string> format_dddmmss(double degrees) {
    // This rejects NaN as well as negative angles. The upper bound drops angles that would round
    // up to 1,000 degrees and need a fourth digit.
    if (!(degrees >= 0) || degrees >= 1000 - 0.5 / 3600) return std::nullopt;
    const int seconds = static_cast<int>(std::lround(degrees * 3600)) % (1000 * 3600);
    char text[32];
    std::snprintf(text, sizeof text, "%03d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return std::string(text);
}

}  // namespace terrain
