/*
 * Counts each language question and remembers whether the watched record's first word ever
 * differed when asked.
 */
#include "testing/win_test_host/host_objects.h"

namespace terrain {

bool language_host::is_japanese_ui(std::int32_t) {
    ++asked_;
    // Once a mismatch is seen the flag stays false, so one change during any question is enough to
    // fail.
    if (record_ != nullptr && *record_ != untouched_) record_untouched_ = false;
    return japanese_;
}

}  // namespace terrain
