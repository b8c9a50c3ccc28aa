/*
 * Catches any C++ exception from body and reports it only as "C++ exception", whatever its type.
 */
#include "testing/win_test_host/call_ending.h"

#include <exception>

namespace terrain {

call_ending observe_call(void (*body)(void*), void* context) {
    try {
        body(context);
        return {};
    } catch (...) {
        return {true, "C++ exception"};
    }
}

}  // namespace terrain
