#pragma once
// Angles written as DDDMMSS, seven digits of whole degrees, minutes and seconds, as the
// 50 m mesh header gives its corners (35 deg 40' 00" is 0354000).
#include <optional>
#include <string>
#include <string_view>

namespace terrain {

// Seven digits with minutes and seconds below 60; anything else gives nothing.
std::optional<double> parse_dddmmss(std::string_view text);

// The angle rounded to the nearest second; none for a negative angle or one of 1,000
// degrees or more.
std::optional<std::string> format_dddmmss(double degrees);

}  // namespace terrain
