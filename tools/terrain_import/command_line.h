#pragma once
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/tool_options.h"

#include <string>

namespace terrain {

// What the command line asks for: a run with these options, or only a text to print
// (--help, --version).
struct command {
    tool_options options;
    std::string answer;  // the text of --help or --version; empty for a run
};

// A problem (exit code 2, one line) when the arguments are not understood.
expected<command> parse_command_line(int argc, const char* const* argv);

}  // namespace terrain
