#pragma once
// Imports of one file while the host's objects throw host_error: at every read_line the
// clean import makes, and at a spread of its scene calls. Each must return normally from
// do_import, with every thrown object destroyed exactly once, and leave the scene with
// what the importer owes it: the rows of the file cut where reading failed, or exactly
// the calls before the failing one.
#include "testing/msvc_test_host/plugin_component.h"
#include "testing/msvc_test_host/report.h"
#include "testing/msvc_test_host/text.h"

namespace terrain {

void check_imports(const plugin_library& library, const text& file, const char* path, report& out);

}  // namespace terrain
