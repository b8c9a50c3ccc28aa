#pragma once
// The generator's own Shift_JIS: the bytes of the few characters its files use, from
// the code table, so that a file it writes in Shift_JIS does not pass through the
// conversion the reader uses to decode it.
#include <string>
#include <string_view>

namespace terrain {

// `utf8` in Shift_JIS; throws std::invalid_argument for a character outside the table.
std::string generator_shift_jis(std::string_view utf8);

}  // namespace terrain
