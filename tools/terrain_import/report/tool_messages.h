#pragma once
// What terrain-import says on standard error: one line per problem or warning, each
// starting with the program's name, whatever bytes the names in it hold.
#include "tools/tool_support/expected.h"

#include <cstdio>
#include <string>

namespace terrain {

// "terrain-import: SUBJECT: MESSAGE" (or "terrain-import: MESSAGE" without a subject).
void report(std::FILE* errors, const problem& failure);

// The same line as text, its line end included.
std::string message_line(const problem& failure);

// "terrain-import: SUBJECT: warning: TEXT".
void warn(std::FILE* errors, const std::string& subject, const std::string& text);

}  // namespace terrain
