// An interrupted run (SIGINT, SIGTERM, SIGHUP) leaves nothing behind: the hidden
// temporary files of the outputs it was writing are removed, no output takes its name,
// and the program ends by the signal, as the shell expects of an interrupted program.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace terrain {

namespace {

std::string full_size_lem() {
    synthetic_terrain_options options;
    options.rows = 300;
    options.columns = 400;
    return synthetic_lem_text(options);
}

bool any_hidden_file(const scratch_folder& folder) {
    for (const std::string& name : folder.entries()) {
        if (name[0] == '.') return true;
    }
    return false;
}

// Starts the program with its standard output into a pipe that nobody reads, and sends
// the signal as soon as one of its outputs is being written in a temporary file. The
// program cannot finish before: either the pipe or a FIFO that nobody opens for reading
// holds it up.
struct interrupted_run {
    int exit_code = -1;
    int signal = 0;
    bool caught_writing = false;
};

interrupted_run interrupt(const std::vector<std::string>& arguments, int signal, const scratch_folder& outputs) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    std::string program = tool_program();
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv{program.data()};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipe_ends[1], 1);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 2);
        ::close(pipe_ends[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);

    interrupted_run run;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!run.caught_writing && std::chrono::steady_clock::now() < give_up) {
        run.caught_writing = any_hidden_file(outputs);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, signal);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe_ends[0]);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}

TEST(interrupted_run, removes_its_temporary_files_and_ends_by_the_signal) {
    scratch_folder inputs;
    const std::string input = inputs.write("terrain.lem", full_size_lem());
    const std::string west = inputs.write("09LD351.lem", full_size_lem());
    const std::string east = inputs.write("09LD352.lem", full_size_lem());
    const std::string fifo = inputs / "picture.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        scratch_folder outputs;
        // The geometry file is written, then the picture waits for a reader of the FIFO.
        interrupted_run run = interrupt({input, "-o", outputs / "terrain.obj", "--preview", fifo}, signal, outputs);
        ASSERT_TRUE(run.caught_writing) << "no output was ever written";
        EXPECT_EQ(run.signal, signal) << "exit code " << run.exit_code;
        EXPECT_EQ(outputs.entries(), std::vector<std::string>{});

        // The picture is written, then the geometry waits for room in the pipe.
        run = interrupt({input, "--format", "trace", "--preview", outputs / "terrain.png"}, signal, outputs);
        ASSERT_TRUE(run.caught_writing) << "no output was ever written";
        EXPECT_EQ(run.signal, signal) << "exit code " << run.exit_code;
        EXPECT_EQ(outputs.entries(), std::vector<std::string>{});

        // A mosaic of two tiles is written, then its picture waits for a reader of the FIFO.
        run = interrupt({west, east, "--quiet", "--mosaic", outputs / "mosaic.obj", "--mosaic-preview", fifo}, signal,
                        outputs);
        ASSERT_TRUE(run.caught_writing) << "no output was ever written";
        EXPECT_EQ(run.signal, signal) << "exit code " << run.exit_code;
        EXPECT_EQ(outputs.entries(), std::vector<std::string>{});
    }
}

}  // namespace

}  // namespace terrain
