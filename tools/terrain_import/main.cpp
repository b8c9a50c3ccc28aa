// terrain-import: imports an elevation file exactly as the host's importer plug-ins do
// and shows what the host would get.
#include "tools/terrain_import/command_line.h"
#include "tools/terrain_import/convert_command.h"
#include "tools/terrain_import/temporary_files.h"
#include "tools/terrain_import/tool_messages.h"
#include "tools/terrain_import/tool_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace terrain {

namespace {

int run(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "convert") {
        return terrain::run_convert_command(argc - 1, argv + 1, stdout, stderr);
    }
    const expected<command> parsed = parse_command_line(argc, argv);
    if (!parsed) {
        report(stderr, parsed.error());
        return parsed.error().exit_code;
    }
    if (!parsed->answer.empty()) {
        std::fputs(parsed->answer.c_str(), stdout);
        return exit_success;
    }
    return run_terrain_import(parsed->options, stdout, stderr);
}

// Whatever went to standard output must have arrived: a full disk or a closed pipe is
// found here at the latest. A run that failed has said why already.
int finish_standard_output(int status) {
    const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int error = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (status == exit_success && !(written && closed)) {
        report(stderr, {exit_output_failed, "standard output",
                        std::string("cannot write: ") + std::strerror(written ? errno : error)});
        return exit_output_failed;
    }
    return status;
}

}  // namespace

}  // namespace terrain

int main(int argc, char** argv) {
    using namespace terrain;
    const temporary_files::removal_on_interruption removal;
    try {
        return finish_standard_output(run(argc, argv));
    } catch (const std::bad_alloc&) {
        report(stderr, {exit_bad_input, "", "out of memory"});
        return exit_bad_input;
    }
}
