#include "testing/msvc_test_host/printf_exponent.h"

namespace terrain {

int with_c_exponent(char* number, int length) {
    int digits = -1;  // where the exponent's digits start
    for (int i = 0; i + 1 < length; ++i) {
        if (number[i] == 'e' && (number[i + 1] == '+' || number[i + 1] == '-')) digits = i + 2;
    }
    if (digits < 0 || length - digits != 3 || number[digits] != '0') return length;
    number[digits] = number[digits + 1];
    number[digits + 1] = number[digits + 2];
    return length - 1;
}

}  // namespace terrain
