/*
 * Builds the report as text. check appends one line per check and counts it as passed or failed,
 * and text adds the summary line. The two helpers format values for those lines.
 */
#include "testing/win_test_host/report.h"

#include "native_host/trace_format.h"

#include <cstdio>

namespace terrain {

// `expected` is written only for a failing check. For example, check(false, "size", "3", "4") adds
// "FAIL size 3 (expected 4)".
bool report::check(bool passed, std::string_view what, std::string_view observed, std::string_view expected) {
    lines_ += passed ? "ok   " : "FAIL ";
    lines_ += what;
    lines_ += ' ';
    lines_ += observed;
    if (!passed) {
        lines_ += " (expected ";
        lines_ += expected;
        lines_ += ')';
    }
    lines_ += '\n';
    (passed ? passed_ : failed_) += 1;
    return passed;
}

std::string report::text() const {
    return lines_ + "checks: " + std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed\n";
}

std::string quoted(const char* text) { return text == nullptr ? "null" : quote_trace_name(text); }

std::string hex32(unsigned long value) {
    char text[16];
    // Masking to the low 32 bits keeps the output at eight digits even where unsigned long is
    // wider.
    std::snprintf(text, sizeof text, "0x%08lX", value & 0xFFFFFFFFul);
    return text;
}

}  // namespace terrain
