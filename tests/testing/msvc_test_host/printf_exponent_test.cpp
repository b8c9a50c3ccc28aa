#include "testing/msvc_test_host/printf_exponent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace terrain {
namespace {

std::string normalised(std::string number) {
    const int length = with_c_exponent(number.data(), static_cast<int>(number.size()));
    number.resize(static_cast<std::size_t>(length));
    return number;
}

TEST(with_c_exponent, msvcrt_exponents_become_c_exponents) {
    struct exponent_case {
        const char* msvcrt;
        const char* c;
    };
    const exponent_case cases[] = {
        {"1e+005", "1e+05"},       {"2.5e-008", "2.5e-08"},         {"-1.17549435e-038", "-1.17549435e-38"},
        {"3.40282347e+038", "3.40282347e+38"}, {"1e+05", "1e+05"},  {"1e+100", "1e+100"},
        {"482.5", "482.5"},        {"-0", "-0"},                    {"0.00100000005", "0.00100000005"},
        {"inf", "inf"},            {"", ""},                        {"e+005", "e+05"},
    };
    for (const exponent_case& c : cases) EXPECT_EQ(normalised(c.msvcrt), c.c) << c.msvcrt;
}

// Every float whose "%.9g" has an exponent, written the msvcrt way, comes back as C's
// printf writes it.
TEST(with_c_exponent, agrees_with_the_c_library_on_floats_with_exponents) {
    int tried = 0;
    for (float value = 1.0e-38f; value < 3.0e38f; value *= 7.3f) {
        for (const float v : {value, -value}) {
            char c_text[64];
            std::snprintf(c_text, sizeof c_text, "%.9g", static_cast<double>(v));
            std::string msvcrt = c_text;
            const std::size_t e = msvcrt.find('e');
            if (e == std::string::npos) continue;
            if (msvcrt.size() - (e + 2) == 2) msvcrt.insert(e + 2, "0");
            EXPECT_EQ(normalised(msvcrt), c_text);
            ++tried;
        }
    }
    EXPECT_GT(tried, 50);
}

}  // namespace
}  // namespace terrain
