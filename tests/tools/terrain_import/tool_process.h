#pragma once
// Runs the terrain-import program as a separate process, the way people run it.
#include <cstddef>
#include <string>
#include <vector>

namespace terrain {

struct tool_result {
    int exit_code = -1;        // -1 when the program did not exit by itself
    int signal = 0;            // the signal that ended it, if one did
    std::string out;           // standard output
    std::string errors;        // standard error
    long peak_memory_kib = 0;  // the most memory it held at once (maximum resident set)
};

// `as_user`: when not -1 and the test runs as root, the program runs under this user id
// (root reads files whatever their permissions).
tool_result run_tool(const std::vector<std::string>& arguments, int as_user = -1);

// The same with `input` on its standard input.
tool_result run_tool_with_input(const std::vector<std::string>& arguments, const std::string& input);

// The same with standard output going to the file or device `standard_output` (out stays empty).
tool_result run_tool_writing_to(const std::vector<std::string>& arguments, const std::string& standard_output);

// The same with the program's address space limited to `bytes` (RLIMIT_AS), as
// `ulimit -v` does: a machine short of memory.
tool_result run_tool_in_address_space(const std::vector<std::string>& arguments, std::size_t bytes);

// Any program, found on the PATH as a shell finds it: a peer tool such as gdal_translate.
tool_result run_program(const std::string& program, const std::vector<std::string>& arguments);

std::string tool_program();

}  // namespace terrain
