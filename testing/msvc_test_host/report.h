#pragma once
// The check report, as the other test host writes it: one line per check, then a
// summary line.
//   ok   <check> <observed>
//   FAIL <check> <observed> (expected <expected>)
//   checks: <passed> passed, <failed> failed
#include "testing/msvc_test_host/text.h"

namespace terrain {

class report {
public:
    // Returns `passed`.
    bool check(bool passed, const text& what, const text& observed, const char* expected);

    int failed() const { return failed_; }
    // The lines so far and the summary line.
    void write_to_output();

private:
    text lines_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace terrain
