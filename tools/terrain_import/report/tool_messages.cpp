/*
 * Formats the program's one-line problem and warning messages, with names made printable, and
 * writes them to a given stream.
 */
#include "tools/terrain_import/report/tool_messages.h"

#include "tools/tool_support/printable_text.h"

namespace terrain {

namespace {

constexpr const char* program = "terrain-import";

}  // namespace

std::string message_line(const problem& failure) {
    std::string line = program;
    // With an empty subject the message follows the program name directly.
    if (!failure.subject.empty()) line += ": " + printable(failure.subject);
    line += ": " + printable(failure.message) + "\n";
    return line;
}

void report(std::FILE* errors, const problem& failure) { std::fputs(message_line(failure).c_str(), errors); }

void warn(std::FILE* errors, const std::string& subject, const std::string& text) {
    // Only printed, so its exit code is never used.
    report(errors, {exit_success, subject, "warning: " + text});
}

}  // namespace terrain
