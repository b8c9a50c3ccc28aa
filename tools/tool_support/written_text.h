#pragma once
// Writing to a stream that may fail (a full disk, a closed pipe), said the one way.
#include "tools/tool_support/expected.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace terrain {

// "cannot write: <the system's reason>" (exit code 1), of `subject`; the reason is
// errno's at the call unless given.
problem cannot_write(const std::string& subject = "", int error = errno);

// All of `text`, or why not.
expected<void> write_text(std::FILE* out, std::string_view text);

}  // namespace terrain
