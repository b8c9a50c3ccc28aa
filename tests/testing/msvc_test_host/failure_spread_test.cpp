/*
 * Checks scene_calls_to_fail, which writes into a caller's array of most_calls_to_fail entries the
 * numbers of the calls to fail in an import of count calls and returns how many it wrote. spread
 * copies that result into a vector. The tests need every call of a short import, and for longer
 * ones the first five, the last three and a rising spread between them.
 */
#include "testing/msvc_test_host/failure_spread.h"

#include <gtest/gtest.h>

#include <vector>

namespace terrain {
namespace {

std::vector<int> spread(int count) {
    int calls[most_calls_to_fail];
    // The range checks guard the copy below, which takes the first found entries of the array.
    const int found = scene_calls_to_fail(count, calls);
    EXPECT_GE(found, 0);
    EXPECT_LE(found, most_calls_to_fail);
    return std::vector<int>(calls, calls + found);
}

TEST(scene_calls_to_fail, every_call_of_a_short_import) {
    struct short_case {
        int count;
        std::vector<int> calls;
    };
    const short_case cases[] = {
        {0, {}}, {1, {1}}, {2, {1, 2}}, {4, {1, 2, 3, 4}}, {8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const short_case& c : cases) EXPECT_EQ(spread(c.count), c.calls) << c.count << " calls";
}

TEST(scene_calls_to_fail, the_first_five_the_last_three_and_a_spread_between) {
    for (const int count : {9, 24, 25, 40, 141, 1961, 40406, 121204}) {
        const std::vector<int> calls = spread(count);
        ASSERT_GE(calls.size(), 8u) << count;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(calls[i], i + 1) << count;
        const std::vector<int> last(calls.end() - 3, calls.end());
        EXPECT_EQ(last, (std::vector<int>{count - 2, count - 1, count})) << count;
        for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LT(calls[i - 1], calls[i]) << count;
        if (count >= 200) {
            // From 200 calls on, the list is 24 long: the first five, the last three and sixteen
            // calls between them.
            EXPECT_EQ(calls.size(), 24u) << count;
            // No gap between two tried calls is much more than a seventeenth of the import.
            for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LE(calls[i] - calls[i - 1], count / 17 + 2) << count;
        }
    }
}

}  // namespace
}  // namespace terrain
