#pragma once
#include <cstdint>

namespace terrain {

// Room a caller leaves for one number.
inline constexpr int float_text_room = 24;
inline constexpr int count_text_room = 20;

// Writes the text std::to_chars writes for `value` (the shortest decimal that reads
// back as exactly this float) and returns its end. The values of terrain are short
// decimals: grid positions are multiples of 0.5 or 2.5, elevations multiples of 0.01
// or 0.1 host units, normals are kept to four decimals. A value that is a decimal of at
// most `decimals` (0, 1, 2 or 4) decimals, below 65536 in magnitude (838.8 for four
// decimals), is written with integer arithmetic; every other one by to_chars.
char* write_float(char* out, float value, int decimals = 2);

// Decimal digits of `value`; returns the end.
char* write_count(char* out, std::uint64_t value);

}  // namespace terrain
