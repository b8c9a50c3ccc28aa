// win_test_host MODULE check
// win_test_host MODULE import FILE
// See README.md for the output and the exit codes.
#include "native_host/trace_format.h"
#include "testing/win_test_host/driver.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace terrain {

namespace {

// 0 means success; 1 means a check or the import failed, 2 a bad command line, and 3 a module that
// cannot be loaded or is not a known deliverable.
constexpr int exit_failed = 1, exit_usage = 2, exit_unusable = 3;

// Returns exit_usage so that every caller can return its result directly as the exit status.
int usage(const char* problem) {
    std::fprintf(stderr,
                 "win_test_host: %s\n"
                 "usage: win_test_host MODULE check\n"
                 "       win_test_host MODULE import FILE\n",
                 problem);
    return exit_usage;
}

// fwrite keeps zero bytes and Shift_JIS bytes as they are; on Windows, main has already put stdout
// into binary mode.
void write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int run_check(plugin_driver& driver) {
    report out;
    driver.run_checks(out);
    write(out.text());
    // A single failed check in the report makes the whole run exit with exit_failed.
    return out.failed() == 0 ? 0 : exit_failed;
}

int run_import(plugin_driver& driver, int argc, char** argv) {
    // The arguments are the program, MODULE, "import" and FILE, so exactly four are needed.
    if (argc != 4) return usage("import takes a FILE and nothing else");
    import_request request;
    request.path = argv[3];
    // The file is opened in binary mode so that its bytes reach the plug-in unchanged.
    std::ifstream file(request.path, std::ios::binary);
    if (!file) return usage(("cannot read " + request.path).c_str());
    request.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());

    const import_result result = driver.import(request);
    // The trace is written before any verdict, so it is printed even when the import then fails.
    write(format_trace(result.calls));
    if (!result.component_created) {
        std::fprintf(stderr, "win_test_host: _create_interface@20 gave no component\n");
        return exit_failed;
    }
    if (result.ending.raised) {
        std::fprintf(stderr, "win_test_host: an exception left do_import: %s\n", result.ending.exception.c_str());
        return exit_failed;
    }
    // A nonzero change means do_import popped a different number of argument bytes than the caller
    // pushed.
    if (result.do_import.stack_change != 0) {
        std::fprintf(stderr, "win_test_host: the stack pointer moved by %d bytes across do_import\n",
                     static_cast<int>(result.do_import.stack_change));
        return exit_failed;
    }
    std::fprintf(stderr, "win_test_host: do_import returned after %zu scene calls\n", result.calls.size());
    return 0;
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
#if defined(_WIN32)
    // The report and the trace are compared byte for byte: no "\r\n" translation.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // The command line is checked in full before anything is loaded, so a usage error never loads
    // a module.
    if (argc < 3) return usage("MODULE and a command are needed");
    const std::string command = argv[2];
    if (command != "check" && command != "import") return usage(("unknown command " + command).c_str());
    if (command == "check" && argc != 3) return usage("check takes no further argument");

    std::string error;
    std::optional<plugin_module> module = load_plugin_module(argv[1], error);
    if (!module) {
        std::fprintf(stderr, "win_test_host: cannot use %s: %s\n", argv[1], error.c_str());
        return exit_unusable;
    }
    // A module that loaded but has no expected row is unloaded before the program exits.
    const expected_deliverable* expected = find_expected_deliverable(module->deliverable_name);
    if (expected == nullptr) {
        std::fprintf(stderr, "win_test_host: %s is not one of the nine deliverables\n", module->deliverable_name.c_str());
        unload_plugin_module(*module);
        return exit_unusable;
    }
    std::fprintf(stderr, "win_test_host: %s, %s\n", module->deliverable_name.c_str(),
                 raw_calls_check_stack()
                     ? "loaded with LoadLibraryA; stack pointer checked across every call"
                     : "linked in natively; stack pointer not observable");

    int status;
    {
        // The driver holds references to the module and the expected row, so its scope ends before
        // the module is unloaded.
        plugin_driver driver(*module, *expected);
        status = command == "check" ? run_check(driver) : run_import(driver, argc, argv);
    }
    unload_plugin_module(*module);
    return status;
}
