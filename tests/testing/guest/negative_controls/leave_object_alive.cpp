// The swallowing control's replacement for the destruction of a caught host exception:
// it does nothing, so the host's object is never destroyed.
#include "framework/structured_exception_guard.h"

namespace terrain {

void leave_platform_cxx_object_alive(const platform_exception_record&) noexcept {}

}  // namespace terrain
