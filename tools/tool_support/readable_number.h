#pragma once
// Numbers written for people (in --info, pictures, messages), not for other programs:
// a fixed number of decimals, or at most that many with the trailing zeros dropped.
// A value that rounds to zero is never written with a minus sign.
#include <string>

namespace terrain {

// "12.50", "3", "0" (never "-0.00").
std::string fixed_number(double value, int decimals);

// "12.5", "3", "0.125" for up to three decimals: the fixed text without trailing zeros.
std::string trimmed_number(double value, int most_decimals);

}  // namespace terrain
