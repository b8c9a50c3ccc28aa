#pragma once
// terrain-import's command line: an import run's options, or the convert command's, read
// into one request that nothing changes afterwards.
#include "tools/terrain_import/run/convert_run.h"
#include "tools/terrain_import/run/run_request.h"
#include "tools/tool_support/expected.h"

#include <optional>
#include <string>

namespace terrain {

// What the command line asks for: an import run, a conversion, or only a text to print
// (--help, --version).
struct command {
    std::optional<run_request> import;
    std::optional<convert_request> convert;
    std::string answer;  // the text of --help or --version
};

// A problem (exit code 2, one line) when the arguments are not understood.
expected<command> parse_command_line(int argc, const char* const* argv);

}  // namespace terrain
