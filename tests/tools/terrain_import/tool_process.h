#pragma once
// Runs the terrain-import program as a separate process, the way people run it.
#include <string>
#include <vector>

struct tool_result {
    int exit_code = -1;
    std::string out;     // standard output
    std::string errors;  // standard error
};

// `as_user`: when not -1 and the test runs as root, the program runs under this user id
// (root reads files whatever their permissions).
tool_result run_tool(const std::vector<std::string>& arguments, int as_user = -1);

// The same with `input` on its standard input.
tool_result run_tool_with_input(const std::vector<std::string>& arguments, const std::string& input);

// Any program, found on the PATH as a shell finds it: a peer tool such as gdal_translate.
tool_result run_program(const std::string& program, const std::vector<std::string>& arguments);

std::string tool_program();
