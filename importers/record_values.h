#pragma once

namespace terrain {

// Reads `count` consecutive 5-character value fields, the first at `fields`, into
// `row` as floats (the 3 bytes before the first field are read too: every record
// line has a longer prefix). Returns whether any of them is the missing elevation.
bool parse_record_values(const char* fields, int count, float* row);

// Every cell of the `count` first of `row` that holds the missing elevation becomes 0.
void replace_missing_by_zero(float* row, int count);

}  // namespace terrain
