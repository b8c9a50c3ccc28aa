/*
 * Runs checker programs as child processes and turns what they print into results. run_program
 * forks, execs the command with standard output and standard error joined on one pipe, reads until
 * end of file, then waits and maps the status to an exit code. validate_gltf runs the validator
 * script under node. run_admesh runs admesh and pulls labelled numbers from its text, where -1
 * means the label was not found.
 */
#include "tests/tools/terrain_import/checker_programs.h"

#include <cstdio>
#include <regex>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace terrain {

program_result run_program(const std::vector<std::string>& arguments) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    // In the child, both output streams are redirected to the pipe's write end.
    if (child == 0) {
        ::dup2(pipe_ends[1], 1);
        ::dup2(pipe_ends[1], 2);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        std::vector<char*> argv;
        // execvp needs mutable char pointers, so the arguments are copied to get writable buffers,
        // and the list ends with nullptr.
        std::vector<std::string> copies = arguments;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    program_result result;
    char buffer[4096];
    // This only reaches end of file because the parent closed its own write end first.
    for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, got);
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal reports 128 plus its number, so signal 9 gives 137. A failed exec
    // exits with 127.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

program_result validate_gltf(const std::vector<std::string>& files) {
    std::vector<std::string> arguments = {"node", TERRAIN_GLTF_VALIDATOR};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return run_program(arguments);
}

namespace {

int number_after(const std::string& text, const std::string& label) {
    // The label goes into the regex unescaped. For label "Number of facets", the text "Number of
    // facets : 12" yields 12.
    const std::regex pattern(label + R"(\s*:\s*(-?[0-9]+))");
    std::smatch match;
    return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

}  // namespace

admesh_report run_admesh(const std::string& stl_file) {
    admesh_report report;
    report.output = run_program({"admesh", stl_file}).output;
    const std::string& o = report.output;
    report.facets = number_after(o, "Number of facets");
    report.parts = number_after(o, "Number of parts");
    report.degenerate_facets = number_after(o, "Degenerate facets");
    report.edges_fixed = number_after(o, "Edges fixed");
    report.facets_removed = number_after(o, "Facets removed");
    report.facets_added = number_after(o, "Facets added");
    report.facets_reversed = number_after(o, "Facets reversed");
    report.backwards_edges = number_after(o, "Backwards edges");
    report.normals_fixed = number_after(o, "Normals fixed");
    std::smatch match;
    if (std::regex_search(o, match, std::regex(R"(Volume\s*:\s*([-0-9.e+]+))"))) report.volume = std::stod(match[1]);
    // "Facets with 1 disconnected edge : N" and likewise for 2 and 3.
    report.disconnected_facets = 0;
    for (const char* n : {"1 disconnected edge", "2 disconnected edges", "3 disconnected edges"}) {
        // Counts of 3, missing and 1 add up to 4, because max turns a missing count's -1 into 0.
        report.disconnected_facets += std::max(0, number_after(o, std::string("with ") + n));
    }
    return report;
}

}  // namespace terrain
