/*
 * Keeps one file-wide tally of host_errors thrown, made and destroyed. Each object is stamped
 * alive on construction and dead on destruction, so a second destructor run on the same object is
 * counted apart instead of as a fresh destruction.
 */
#include "testing/msvc_test_host/host_error.h"

namespace terrain {

namespace {

constexpr unsigned alive_state = 0xA11FE;
constexpr unsigned destroyed_state = 0xDEAD;

host_error_counts counts;

}  // namespace

host_error::host_error(int failing) : failing_call(failing), state(alive_state) { ++counts.made; }

// A copy starts alive whatever the source's state is, and it counts as one more made.
host_error::host_error(const host_error& other) : failing_call(other.failing_call), state(alive_state) {
    ++counts.made;
}

host_error::~host_error() {
    // A repeated destruction only raises destroyed_again, so alive() still reflects real
    // destructions.
    if (state == destroyed_state) {
        ++counts.destroyed_again;
        return;
    }
    state = destroyed_state;
    ++counts.destroyed;
}

void throw_host_error(int failing_call) {
    ++counts.thrown;
    throw host_error(failing_call);
}

// Returns a copy; subtracting an earlier snapshot from a later one isolates what happened between
// them.
host_error_counts counted_host_errors() { return counts; }

host_error_counts operator-(const host_error_counts& later, const host_error_counts& earlier) {
    host_error_counts span;
    span.thrown = later.thrown - earlier.thrown;
    span.made = later.made - earlier.made;
    span.destroyed = later.destroyed - earlier.destroyed;
    span.destroyed_again = later.destroyed_again - earlier.destroyed_again;
    return span;
}

}  // namespace terrain
