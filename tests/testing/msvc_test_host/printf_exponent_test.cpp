#include "testing/msvc_test_host/printf_exponent.h"

#include <gtest/gtest.h>

#include <cmath>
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

namespace terrain {
namespace {

// What msvcrt writes for a float (ties at the ninth digit rounded away from zero, as
// msvcrt does), brought back to C's text by with_ties_to_even; compared with C's printf.
std::string as_msvcrt_then_mended(float value) {
    char c_nine[64], ten[64], seventeen[64];
    std::snprintf(c_nine, sizeof c_nine, "%.9g", static_cast<double>(value));
    std::snprintf(ten, sizeof ten, "%.10g", static_cast<double>(value));
    std::snprintf(seventeen, sizeof seventeen, "%.17g", static_cast<double>(value));
    std::string msvcrt = c_nine;
    // msvcrt rounds an exact tie up: where C's text is shorter than ten digits by the 5
    // alone, msvcrt's ninth digit is one more.
    const bool tie = std::string(ten) == seventeen && std::string(ten).back() == '5' && std::string(ten).find('e') == std::string::npos;
    if (tie) {
        char away[64];
        std::snprintf(away, sizeof away, "%.9g", static_cast<double>(value) + (value > 0 ? 1 : -1) * std::abs(static_cast<double>(value)) * 1e-12);
        msvcrt = away;
    }
    const int length = with_ties_to_even(msvcrt.data(), static_cast<int>(msvcrt.size()), ten, seventeen);
    msvcrt.resize(static_cast<std::size_t>(length));
    return msvcrt;
}

TEST(with_ties_to_even, ties_at_the_ninth_digit_are_written_as_c_writes_them) {
    struct tie_case {
        const char* msvcrt;
        const char* ten;
        const char* c;
    };
    const tie_case cases[] = {
        {"71303.7813", "71303.78125", "71303.7812"},    // tie after an even digit: C rounds down
        {"71484.7266", "71484.72656", "71484.7266"},    // ends in 6: no tie
        {"101463.813", "101463.8125", "101463.812"},
        {"-71303.7813", "-71303.78125", "-71303.7812"},
        {"71303.7969", "71303.79688", "71303.7969"},    // the 5 ends no exact value here
        {"1234.56791", "1234.567905", "1234.5679"},    // dropping the 5 leaves a zero to strip
        {"100000001", "100000000.5", "100000000"},
        {"3.5", "3.5", "3.5"},                           // fewer digits: no rounding at all
    };
    for (const tie_case& c : cases) {
        std::string number = c.msvcrt;
        // Ten digits are exact when %.17g writes the same; for the one that is not, give a
        // longer text.
        const std::string seventeen = std::string(c.ten) == "71303.79688" ? "71303.796875" : c.ten;
        number.resize(static_cast<std::size_t>(
            with_ties_to_even(number.data(), static_cast<int>(number.size()), c.ten, seventeen.c_str())));
        EXPECT_EQ(number, c.c) << c.msvcrt;
    }
}

// Over many floats of the sizes the traces hold, msvcrt's rounding mended equals C's text.
TEST(with_ties_to_even, agrees_with_the_c_library_on_coordinates) {
    int ties = 0;
    for (float value = 0.5f; value < 2.0e6f; value = value * 1.37f + 0.0078125f) {
        char c_text[64], ten[64];
        std::snprintf(c_text, sizeof c_text, "%.9g", static_cast<double>(value));
        std::snprintf(ten, sizeof ten, "%.10g", static_cast<double>(value));
        ties += std::string(ten).back() == '5';
        EXPECT_EQ(as_msvcrt_then_mended(value), c_text) << value;
    }
    for (float value = 71000.0f; value < 72000.0f; value += 0.0078125f * 37) {
        char c_text[64];
        std::snprintf(c_text, sizeof c_text, "%.9g", static_cast<double>(value));
        EXPECT_EQ(as_msvcrt_then_mended(value), c_text) << value;
    }
    EXPECT_GT(ties, 0);
}

}  // namespace
}  // namespace terrain
