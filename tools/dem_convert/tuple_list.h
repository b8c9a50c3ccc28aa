#pragma once
// The values of a DEM file: one "type,value" tuple per line ("地表面,360.97",
// "データなし,-9999."), filling the grid row by row from a start position.
#include "tools/tool_support/expected.h"

#include <span>
#include <string_view>

namespace terrain {

// Reads the tuples of `text` into cells[first], cells[first + 1], ... and returns how
// many there were. Tuples are separated by white space (CR LF line ends included); the
// type word is not interpreted, and a value of -9999 means missing whatever its type.
// A tuple without a comma or with a value that is not a finite decimal number, and more
// tuples than cells after `first`, are problems.
expected<int> read_tuple_list(std::string_view text, std::span<float> cells, int first);

}  // namespace terrain
