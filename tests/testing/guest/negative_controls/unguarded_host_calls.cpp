// The escaping control's run_guarded: the call into the host runs with no frame of ours
// around it, so an exception the host raises passes every frame of the plug-in and
// leaves do_import.
#include "framework/structured_exception_guard.h"

namespace terrain {

bool run_guarded(void (*body)(void*), void* body_context, exception_filter, void*) noexcept {
    body(body_context);
    return true;
}

}  // namespace terrain
