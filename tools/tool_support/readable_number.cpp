/*
 * Formats doubles with printf's %f at the given precision, then drops the minus sign of an
 * all-zero result; the trimmed form also drops trailing zeros and a bare point.
 */
#include "tools/tool_support/readable_number.h"

#include <cstdio>

namespace terrain {

std::string fixed_number(double value, int decimals) {
    char text[352];  // room for any double in %f
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string out = text;
    // -0.0001 at two decimals prints "-0.00", which becomes "0.00".
    if (out.front() == '-' && out.find_first_not_of("0.", 1) == std::string::npos) out.erase(0, 1);
    return out;
}

std::string trimmed_number(double value, int most_decimals) {
    std::string out = fixed_number(value, most_decimals);
    if (out.find('.') != std::string::npos) {
        out.erase(out.find_last_not_of('0') + 1);
        if (out.back() == '.') out.pop_back();
    }
    if (out == "-0") out = "0";
    return out;
}

}  // namespace terrain
