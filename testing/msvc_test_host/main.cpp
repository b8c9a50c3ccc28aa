// msvc_test_host MODULE check FILE
// msvc_test_host MODULE import FILE [--fail-read-after K | --fail-scene-at K]
// See README.md for the output and the exit codes.
#include "testing/msvc_test_host/import_checks.h"
#include "testing/msvc_test_host/import_run.h"
#include "testing/msvc_test_host/reserved_checks.h"
#include "testing/msvc_test_host/runtime.h"

namespace terrain {

namespace {

// 1: a check or the import failed; 2: bad arguments or an unreadable FILE; 3: the module did not
// load or lacks its export.
constexpr int exit_failed = 1, exit_usage = 2, exit_unusable = 3;

int usage(const char* problem) {
    print_error("msvc_test_host: %s\n"
                "usage: msvc_test_host MODULE check FILE\n"
                "       msvc_test_host MODULE import FILE [--fail-read-after K | --fail-scene-at K]\n",
                problem);
    return exit_usage;
}

bool read_file(const char* path, text& bytes) {
    const int file = _open(path, open_read_only | open_binary);
    if (file < 0) return false;
    char buffer[1024];
    int got;
    while ((got = _read(file, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(got));
    _close(file);
    // _read returns 0 at end of file and a negative value on error, so a loop stopped by an error
    // reports the FILE as unreadable.
    return got == 0;
}

bool read_count(const char* argument, int& count) {
    char* end = nullptr;
    const long value = strtol(argument, &end, 10);
    // Only a whole decimal string from 0 to 1000000 passes: "", "12x" and "-1" are refused, and
    // the cap keeps the later +1 clear of int overflow.
    if (end == argument || *end != '\0' || value < 0 || value > 1000000) return false;
    count = static_cast<int>(value);
    return true;
}

int check_command(const plugin_library& library, const text& file, const char* path) {
    report out;
    check_reserved_positions(library, out);
    check_imports(library, file, path, out);
    out.write_to_output();
    return out.failed() == 0 ? 0 : exit_failed;
}

int import_command(const plugin_library& library, const text& file, const char* path, int argc, char** argv) {
    import_request request{file.data(), file.size(), path};
    // Options follow MODULE, the command and FILE in name-and-count pairs; giving one option twice
    // keeps the later count.
    for (int i = 4; i < argc; i += 2) {
        int failing_after = 0;
        if (i + 1 >= argc || !read_count(argv[i + 1], failing_after)) return usage("a failure option needs a count");
        if (strcmp(argv[i], "--fail-read-after") == 0) {
            // "After K reads" means read number K+1 throws, so --fail-read-after 0 fails the very
            // first read_line, since failing_read 0 would mean none.
            request.failing_read = failing_after + 1;
        } else if (strcmp(argv[i], "--fail-scene-at") == 0 && failing_after > 0) {
            request.failing_call = failing_after;
        } else {
            return usage("unknown option or a scene call of 0");
        }
    }
    if (request.failing_read > 0 && request.failing_call > 0) {
        return usage("give --fail-read-after or --fail-scene-at, not both");
    }
    import_outcome outcome(request.failing_call);
    run_import(library, request, outcome);
    text trace;
    outcome.scene.append_trace(trace);
    // The trace goes to standard output and the summary to standard error, so the trace alone can
    // be compared with another one.
    write_output(trace);
    text summary;
    summary.append_format("msvc_test_host: %d scene calls", outcome.scene.count());
    outcome.describe(summary);
    summary.append("\n");
    write_error(summary);
    return outcome.ended_cleanly() ? 0 : exit_failed;
}

}  // namespace

int host_main(int argc, char** argv) {
    if (argc < 4) return usage("MODULE, a command and a FILE are needed");
    const char* command = argv[2];
    const bool check = strcmp(command, "check") == 0;
    if (!check && strcmp(command, "import") != 0) return usage("unknown command");
    // Only import takes failure options.
    if (check && argc != 4) return usage("check takes a FILE and nothing else");
    text file;
    if (!read_file(argv[3], file)) return usage("cannot read FILE");

    // The module is loaded only after the arguments and FILE are accepted, so usage errors return
    // 2 without loading it.
    const plugin_library library(argv[1]);
    if (!library.loaded()) {
        print_error("msvc_test_host: cannot use %s: LoadLibraryA or _create_interface@20 failed (error %lu)\n",
                    argv[1], GetLastError());
        return exit_unusable;
    }
    print_error("msvc_test_host: %s loaded with LoadLibraryA\n", argv[1]);
    return check ? check_command(library, file, argv[3]) : import_command(library, file, argv[3], argc, argv);
}

}  // namespace terrain
