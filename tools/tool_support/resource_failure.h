#pragma once
// What the machine could not give a run (memory, a thread) is no fault of the inputs, and
// it can happen in any allocation, deep inside a library: it travels as an exception
// rather than as a problem, unwinding what was half made (a temporary output file goes
// with its owner), and ends the run in one line that says what the run was doing.
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace terrain {

// Already says what was being done: "out of memory while drawing the preview of a.mem".
class resource_failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "out of memory while DOING" ("out of memory" when `doing` is empty).
std::string out_of_memory_line(std::string_view doing);

// A thread or another resource the system refused: "cannot start a thread while DOING:
// REASON" when the system was out of threads (std::system_error from std::thread, the
// std::runtime_error of oneTBB, whose text is the reason), else "cannot go on while DOING:
// REASON".
std::string refusal_line(std::string_view doing, const std::exception& failure);

// Runs `work`; std::bad_alloc and std::system_error leave it as a resource_failure that
// says it was `doing` this, unless the failure says already what was being done.
template <class Work>
decltype(auto) while_doing(std::string_view doing, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const resource_failure&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw resource_failure(out_of_memory_line(doing));
    } catch (const std::system_error& failure) {
        throw resource_failure(refusal_line(doing, failure));
    }
}

// What the process's worker threads are at while one lives ("importing the tiles"): a
// worker that cannot start another one fails beyond any catch, and the program's last
// words name this instead. One at a time: the stages that run threads do not nest.
class worker_activity {
public:
    explicit worker_activity(const char* doing);
    ~worker_activity();
    worker_activity(const worker_activity&) = delete;
    worker_activity& operator=(const worker_activity&) = delete;

    // Empty when no stage runs threads.
    static std::string_view current();

private:
    const char* previous_;
};

// Runs `work`, which runs worker threads (oneTBB) `doing` this, as while_doing does; a
// std::runtime_error that leaves it is oneTBB's, for a worker thread it could not start.
template <class Work>
decltype(auto) while_threads_do(const char* doing, Work&& work) {
    const worker_activity activity(doing);
    try {
        return while_doing(doing, std::forward<Work>(work));
    } catch (const resource_failure&) {
        throw;
    } catch (const std::runtime_error& failure) {
        throw resource_failure(refusal_line(doing, failure));
    }
}

}  // namespace terrain
