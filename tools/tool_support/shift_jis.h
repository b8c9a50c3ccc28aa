#pragma once
#include "tools/tool_support/expected.h"

#include <string>
#include <string_view>

namespace terrain {

// Text the host exchanges is 8-bit, Shift_JIS (Windows code page 932) outside ASCII, as
// was the survey authority's DEM XML before late 2016.
// Both conversions fail only when the system cannot convert between the two encodings
// at all, or as said below.

// The UTF-8 form of Shift_JIS text. Bytes that are not Shift_JIS (a lone lead byte,
// say, where a name was cut in the middle of a character) become U+FFFD.
expected<std::string> shift_jis_to_utf8(std::string_view text);

// The Shift_JIS form of UTF-8 text; a problem also when the text is not valid UTF-8 or
// holds a character that Shift_JIS cannot write.
expected<std::string> utf8_to_shift_jis(std::string_view text);

}  // namespace terrain
