#pragma once
#include <string>
#include <string_view>

namespace terrain {

// Text made safe to place inside one line of an output or a message: control
// characters (bytes below 0x20, and 0x7F) become visible escapes ("\n", "\r", "\t",
// "\xNN"), so a name or a path can never end a line, start a new OBJ statement or
// break a PLY header. Every other byte is kept as it is.
std::string printable(std::string_view text);

}  // namespace terrain
