#include "tools/tool_support/resource_failure.h"

#include <atomic>

namespace terrain {

namespace {

std::atomic<const char*> activity{nullptr};

std::string while_part(std::string_view doing) {
    return doing.empty() ? std::string() : " while " + std::string(doing);
}

bool out_of_threads(const std::exception& failure) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        return system->code() == std::errc::resource_unavailable_try_again;
    }
    // oneTBB says a failed system call in a std::runtime_error, and the only one it
    // makes while work runs is the start of a worker thread.
    return dynamic_cast<const std::runtime_error*>(&failure) != nullptr;
}

}  // namespace

std::string out_of_memory_line(std::string_view doing) { return "out of memory" + while_part(doing); }

std::string refusal_line(std::string_view doing, const std::exception& failure) {
    return std::string(out_of_threads(failure) ? "cannot start a thread" : "cannot go on") + while_part(doing) + ": " +
           failure.what();
}

worker_activity::worker_activity(const char* doing) : previous_(activity.exchange(doing)) {}

worker_activity::~worker_activity() { activity = previous_; }

std::string_view worker_activity::current() {
    const char* doing = activity;
    return doing == nullptr ? std::string_view() : doing;
}

}  // namespace terrain
