/*
 * Rewrites msvcrt's printf text in place to match C's. with_c_exponent trims a three-digit
 * exponent, and with_ties_to_even replaces a "%.9g" result with the exact ten digits cut before
 * their final 5.
 */
#include "testing/msvc_test_host/printf_exponent.h"

namespace terrain {

int with_c_exponent(char* number, int length) {
    int digits = -1;  // where the exponent's digits start
    for (int i = 0; i + 1 < length; ++i) {
        if (number[i] == 'e' && (number[i + 1] == '+' || number[i + 1] == '-')) digits = i + 2;
    }
    // Only an exponent of exactly three digits that starts with 0 is trimmed: "1e+005" becomes
    // "1e+05", while "1e+100" and "1e+05" come back unchanged.
    if (digits < 0 || length - digits != 3 || number[digits] != '0') return length;
    number[digits] = number[digits + 1];
    number[digits + 1] = number[digits + 2];
    return length - 1;
}

int with_ties_to_even(char* number, int length, const char* ten, const char* seventeen) {
    int size = 0, significant = 0;
    bool leading = true;
    for (; ten[size] != '\0'; ++size) {
        if (ten[size] != seventeen[size] || ten[size] == 'e') return length;
        if (ten[size] >= '0' && ten[size] <= '9' && !(leading && ten[size] == '0')) leading = false, ++significant;
    }
    // For 71303.78125, both strings are "71303.78125": ten significant digits, ending in 5.
    if (seventeen[size] != '\0' || significant != 10 || ten[size - 1] != '5') return length;
    int ninth = size - 2;
    if (ninth >= 0 && ten[ninth] == '.') --ninth;
    // In that example the digit before the 5 is 2, which is even, so the result becomes
    // "71303.7812".
    if (ninth < 0 || (ten[ninth] - '0') % 2 != 0) return length;  // rounding up is to even
    int kept = size - 1;
    bool has_point = false;
    for (int i = 0; i < kept; ++i) has_point = has_point || ten[i] == '.';
    while (has_point && kept > 0 && ten[kept - 1] == '0') --kept;
    if (kept > 0 && ten[kept - 1] == '.') --kept;
    for (int i = 0; i < kept; ++i) number[i] = ten[i];
    return kept;
}

}  // namespace terrain

