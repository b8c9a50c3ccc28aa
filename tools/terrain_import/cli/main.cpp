// terrain-import: imports an elevation file exactly as the host's importer plug-ins do
// and shows what the host would get.
#include "tools/safe_output/temporary_files.h"
#include "tools/terrain_import/cli/command_line.h"
#include "tools/terrain_import/report/tool_messages.h"
#include "tools/terrain_import/run/convert_run.h"
#include "tools/terrain_import/run/import_run.h"
#include "tools/tool_support/resource_failure.h"
#include "tools/tool_support/written_text.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <system_error>

namespace terrain {

namespace {

int run(int argc, char** argv) {
    const expected<command> parsed = parse_command_line(argc, argv);
    if (!parsed) {
        report(stderr, parsed.error());
        return parsed.error().exit_code;
    }
    if (parsed->convert) return run_convert(*parsed->convert, stdout, stderr);
    if (parsed->import) return run_import(*parsed->import, stdout, stderr);
    std::fputs(parsed->answer.c_str(), stdout);
    return exit_success;
}

// Whatever went to standard output must have arrived: a full disk or a closed pipe is
// found here at the latest. A run that failed has said why already.
int finish_standard_output(int status) {
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (status == exit_success && !(written && closed)) {
        report(stderr, cannot_write("standard output", written ? errno : error));
        return exit_output_failed;
    }
    return status;
}

// What the machine could not give the run, in one line: nothing in the inputs is to blame.
// The run has unwound: what is still a temporary file was left between its making and
// its owner, and goes.
int resources_failed(const std::string& line) {
    temporary_files::remove_all_for_good();
    report(stderr, {exit_resource_failure, "", line});
    return exit_resource_failure;
}

// oneTBB starts its worker threads from other workers: when the system refuses one, the
// exception ends the program in that worker, beyond any catch. Said in one line too,
// with what the workers were doing, and the temporary files removed.
[[noreturn]] void end_beyond_any_catch() {
    try {
        std::string line = "ended by a failure it cannot handle";
        if (const std::exception_ptr failure = std::current_exception()) {
            try {
                std::rethrow_exception(failure);
            } catch (const resource_failure& caught) {
                line = caught.what();
            } catch (const std::bad_alloc&) {
                line = out_of_memory_line(worker_activity::current());
            } catch (const std::exception& caught) {
                line = refusal_line(worker_activity::current(), caught);
            } catch (...) {
            }
        }
        temporary_files::remove_all_for_good();
        report(stderr, {exit_resource_failure, "", line});
    } catch (...) {
        temporary_files::remove_all_for_good();
        std::fputs("terrain-import: out of memory\n", stderr);
    }
    std::_Exit(exit_resource_failure);
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    std::set_terminate(end_beyond_any_catch);
    try {
        const temporary_files::removal_on_interruption removal;
        return finish_standard_output(run(argc, argv));
    } catch (const resource_failure& failure) {
        return resources_failed(failure.what());
    } catch (const std::bad_alloc&) {
        return resources_failed(out_of_memory_line(""));
    } catch (const std::system_error& failure) {
        return resources_failed(refusal_line("", failure));
    } catch (const std::exception& failure) {
        return resources_failed(failure.what());
    }
}
