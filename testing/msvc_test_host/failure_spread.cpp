/*
 * Picks which scene calls to fail: the first five, sixteen spread between, and the last three.
 * Out-of-range values and values that are not larger than the previous one are dropped.
 */
#include "testing/msvc_test_host/failure_spread.h"

namespace terrain {

int scene_calls_to_fail(int count, int (&calls)[most_calls_to_fail]) {
    int found = 0;
    const auto add = [&](int call) {
        if (call < 1 || call > count) return;
        if (found > 0 && call <= calls[found - 1]) return;
        calls[found++] = call;
    };
    for (int call = 1; call <= 5; ++call) add(call);
    // Example: count 10 gives 5 (already taken) and 6, then the last three 8, 9 and 10, so nine
    // calls in all.
    for (int i = 1; i <= 16; ++i) add(5 + (count - 8) * i / 17);
    for (int call = count - 2; call <= count; ++call) add(call);
    return found;
}

}  // namespace terrain
