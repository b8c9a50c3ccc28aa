/*
 * Runs a program as a child process through a private folder under /tmp, which holds the standard
 * input file, the standard output file (unless a path is given) and the standard error file. run()
 * forks, redirects the three streams to those files, optionally switches user or limits the
 * address space, then execs. In the parent, wait4 collects the exit status and peak memory, and
 * the files are read back and removed. The public functions only choose the how_to_run fields and
 * take the program from tool_program().
 */
#include "tests/tools/terrain_import/tool_process.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace terrain {

namespace {

// Reads the whole file in binary, so bytes such as \r pass through unchanged.
std::string slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Brace-initialised positionally by the wrappers below as {as_user, input, standard_output,
// search_path}, so field order matters.
struct how_to_run {
    int as_user = -1;
    std::string input;            // on standard input
    std::string standard_output;  // empty: a file of our own, read into out
    bool search_path = false;
    std::size_t address_space = 0;  // bytes; 0: as the test's own
};

tool_result run(std::string program, const std::vector<std::string>& arguments, const how_to_run& how) {
    char folder[] = "/tmp/terrain-import-run-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so the name must be a writable array, not a string
    // literal.
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp failed");
    const std::string out_path = how.standard_output.empty() ? std::string(folder) + "/out" : how.standard_output;
    const std::string err_path = std::string(folder) + "/err";
    const std::string in_path = std::string(folder) + "/in";
    // The input file is always written, even when empty, so the child's standard input reads
    // end-of-file at once instead of inheriting the test's.
    std::ofstream(in_path, std::ios::binary) << how.input;

    const bool switch_user = how.as_user != -1 && ::geteuid() == 0;
    if (switch_user) {
        // The other user may not reach the build folder: give them a copy of the program.
        const std::string copy = std::string(folder) + "/terrain-import";
        std::ifstream source(program, std::ios::binary);
        std::ofstream(copy, std::ios::binary) << source.rdbuf();
        ::chmod(copy.c_str(), 0755);
        ::chmod(folder, 0755);
        program = copy;
    }
    std::vector<char*> argv;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    // argv points into program and copies, which stay alive through fork and exec.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = ::open(in_path.c_str(), O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (switch_user) {
            // The group is set first, while still root: once the uid drops, setgid would be
            // refused. The group id used is the same number as the user id.
            if (::setgid(how.as_user) != 0 || ::setuid(how.as_user) != 0) ::_exit(125);
        }
        if (how.address_space > 0) {
            const struct rlimit limit {how.address_space, how.address_space};
            // Soft and hard limits are equal, so the program cannot raise its own limit. Exit
            // codes 125, 126 and 127 mark a failed user switch, limit and exec.
            if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
        }
        if (how.search_path) {
            ::execvp(argv[0], argv.data());
        } else {
            ::execv(argv[0], argv.data());
        }
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    tool_result result;
    // A run ended by a signal gets exit_code -1, with the signal in signal.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // On Linux ru_maxrss is in KiB, matching the field's name.
    result.peak_memory_kib = usage.ru_maxrss;
    // With a caller-chosen output path the file is left in place and out stays empty.
    if (how.standard_output.empty()) {
        result.out = slurp(out_path);
        ::unlink(out_path.c_str());
    }
    result.errors = slurp(err_path);
    ::unlink(err_path.c_str());
    ::unlink(in_path.c_str());
    if (switch_user) ::unlink(program.c_str());
    ::rmdir(folder);
    return result;
}

}  // namespace

// TERRAIN_IMPORT_UNDER_TEST names another build of the program to run the same tests on
// (an older one, to see a test fail before a fix).
std::string tool_program() {
    const char* other = std::getenv("TERRAIN_IMPORT_UNDER_TEST");
    // An empty variable counts as unset.
    return other != nullptr && *other != '\0' ? other : TERRAIN_IMPORT_PROGRAM;
}

tool_result run_tool(const std::vector<std::string>& arguments, int as_user) {
    return run(tool_program(), arguments, {as_user, "", "", false});
}

tool_result run_tool_with_input(const std::vector<std::string>& arguments, const std::string& input) {
    return run(tool_program(), arguments, {-1, input, "", false});
}

tool_result run_tool_writing_to(const std::vector<std::string>& arguments, const std::string& standard_output) {
    return run(tool_program(), arguments, {-1, "", standard_output, false});
}

tool_result run_tool_in_address_space(const std::vector<std::string>& arguments, std::size_t bytes) {
    how_to_run how;
    how.address_space = bytes;
    return run(tool_program(), arguments, how);
}

tool_result run_program(const std::string& program, const std::vector<std::string>& arguments) {
    return run(program, arguments, {-1, "", "", true});
}

}  // namespace terrain
