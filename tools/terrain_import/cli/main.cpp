// terrain-import: imports an elevation file exactly as the host's importer plug-ins do
// and shows what the host would get.
#include "tools/safe_output/temporary_files.h"
#include "tools/terrain_import/cli/command_line.h"
#include "tools/terrain_import/report/tool_messages.h"
#include "tools/terrain_import/run/convert_run.h"
#include "tools/terrain_import/run/import_run.h"
#include "tools/tool_support/written_text.h"

#include <cerrno>
#include <cstdio>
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
int resource_failure(const std::string& what) {
    report(stderr, {exit_resource_failure, "", what});
    return exit_resource_failure;
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    try {
        const temporary_files::removal_on_interruption removal;
        return finish_standard_output(run(argc, argv));
    } catch (const std::bad_alloc&) {
        return resource_failure("out of memory");
    } catch (const std::system_error& failure) {
        return resource_failure(std::string("the system refused: ") + failure.what());
    } catch (const std::exception& failure) {
        return resource_failure(failure.what());
    }
}
