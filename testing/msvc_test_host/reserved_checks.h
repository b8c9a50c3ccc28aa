#pragma once
// Every reserved position called inside the host's own try/catch: the int 0 it raises
// must reach `catch (int v)` with v == 0, and the program must carry on. The first and
// last position of each reserved range are also caught as `const int&`, after handlers
// of other types that must be skipped, by `catch (...)`, and through a frame of ours
// that has a handler of another type and a local object to destroy on the way.
#include "testing/msvc_test_host/plugin_component.h"
#include "testing/msvc_test_host/report.h"

namespace terrain {

void check_reserved_positions(const plugin_library& library, report& out);

}  // namespace terrain
