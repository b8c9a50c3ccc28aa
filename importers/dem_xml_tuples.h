#pragma once
// The tuple list of a DEM XML file: "type,value" tuples separated by white space, one
// or more to a line, the value a decimal number with or without a trailing dot.
#include <cstdint>

namespace terrain {

// Where the tuples go: the grid's cells in sequence order, from the first.
struct dem_xml_tuple_sink {
    float* cells = nullptr;
    std::int32_t capacity = 0;  // cells in the grid: one tuple more is an error
    std::int32_t count = 0;     // tuples taken
    std::int32_t present = 0;   // tuples that hold an elevation (not -9999)
};

// Takes the tuples of `text` up to its terminating NUL or the first '<', which starts
// the markup after the list, and returns where it stopped (at the NUL or the '<').
// Returns null when a tuple is malformed or there are more tuples than cells. A value
// of -9999 (whatever its type word) goes in as missing_elevation. Line ends of any kind
// and tabs are white space.
const char* take_dem_xml_tuples(const char* text, dem_xml_tuple_sink& sink);

}  // namespace terrain
