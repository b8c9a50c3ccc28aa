#pragma once
#include <cstdio>
#include <cstdlib>

namespace terrain {

// A broken expectation aborts, which the fuzzer reports with the input that caused it.
inline void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "expectation broken: %s\n", what);
        std::abort();
    }
}

}  // namespace terrain
