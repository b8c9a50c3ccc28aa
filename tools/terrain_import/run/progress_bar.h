#pragma once
// A progress bar on one line of a terminal: things done of total (tiles imported,
// sheets converted), how many a second and the time left, redrawn at most ten times a
// second from whichever thread finished one. It draws nothing when not `shown`
// (standard error is not a terminal, --quiet).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace terrain {

// The line as drawn: "[########------------]  412/1000 tiles  83.2 tiles/s  7 s left".
std::string progress_line(std::size_t done, std::size_t total, double elapsed_seconds,
                          std::string_view things = "tiles");

class progress_bar {
public:
    progress_bar(std::FILE* terminal, std::size_t total, bool shown, std::string_view things = "tiles");
    ~progress_bar() { finish(); }
    progress_bar(const progress_bar&) = delete;
    progress_bar& operator=(const progress_bar&) = delete;

    // Safe from any thread.
    void one_done();
    // Clears the line; later calls draw nothing.
    void finish();

private:
    using clock = std::chrono::steady_clock;
    void draw(std::size_t done);

    std::FILE* terminal_;
    std::size_t total_;
    std::string things_;
    std::atomic<bool> shown_;
    std::atomic<std::size_t> done_{0};
    clock::time_point start_ = clock::now();
    std::atomic<clock::rep> next_draw_{0};
    std::mutex drawing_;
};

}  // namespace terrain
