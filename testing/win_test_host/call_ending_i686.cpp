// Exceptions raised by a call into the plug-in, caught by a structured-exception frame.
#include "framework/platform_cxx_exception.h"
#include "framework/structured_exception_guard.h"
#include "testing/win_test_host/call_ending.h"

#include <cstdio>

namespace terrain {

namespace {

// Called with the raised record; the platform's C++ exception code gives "C++ exception", and any
// other code is printed in hex, e.g. code 0x1234 gives "structured exception 0x00001234". It
// returns true for every code.
bool describe_and_handle(const platform_exception_record& record, void* context) {
    auto& ending = *static_cast<call_ending*>(context);
    if (record.code == platform_cxx_exception_code) {
        ending.exception = "C++ exception";
    } else {
        char text[48];
        std::snprintf(text, sizeof text, "structured exception 0x%08X", static_cast<unsigned>(record.code));
        ending.exception = text;
    }
    return true;
}

}  // namespace

call_ending observe_call(void (*body)(void*), void* context) {
    call_ending ending;
    // run_guarded returns false when body raised, so its result is negated into raised.
    ending.raised = !run_guarded(body, context, describe_and_handle, &ending);
    return ending;
}

}  // namespace terrain
