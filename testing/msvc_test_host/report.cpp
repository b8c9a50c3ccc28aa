/*
 * Collects check lines in memory and writes them with a tally only in write_to_output, so nothing
 * appears until every check has run.
 */
#include "testing/msvc_test_host/report.h"

namespace terrain {

bool report::check(bool passed, const text& what, const text& observed, const char* expected) {
    lines_.append(passed ? "ok   " : "FAIL ");
    lines_.append(what.data(), what.size());
    lines_.append(" ");
    lines_.append(observed.data(), observed.size());
    if (!passed) lines_.append_format(" (expected %s)", expected);
    lines_.append("\n");
    // Each check counts once, as either passed or failed, so the two totals add up to the lines
    // written.
    ++(passed ? passed_ : failed_);
    return passed;
}

void report::write_to_output() {
    lines_.append_format("checks: %d passed, %d failed\n", passed_, failed_);
    write_output(lines_);
}

}  // namespace terrain
