#pragma once
// Whether an output can be written where it is asked for, told before any work is done:
// a run over many tiles writes its mosaic outputs only when the last tile is in, and
// should not find out then that their folder is missing.
#include "tools/tool_support/expected.h"

#include <string>

namespace terrain {

// A problem (exit code 1) when `folder` is missing, is not a folder, or may not be written in.
expected<void> check_writable_folder(const std::string& folder);

// A problem (exit code 1) when the file `path` could not be made: its folder is missing
// or may not be written in, or a folder of that name is in the way. Devices and pipes
// are written in place and pass.
expected<void> check_writable_target(const std::string& path);

}  // namespace terrain
