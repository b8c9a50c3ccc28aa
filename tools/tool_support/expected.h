#pragma once
// The one way terrain-import's operations (its conversion of DEM XML too) report
// failure: they return an expected<T>, which holds either the value or the problem that
// stopped them. (std::expected is C++23; this is the part of it the tool needs.)
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace terrain {

// Exit codes of terrain-import.
inline constexpr int exit_success = 0;
inline constexpr int exit_output_failed = 1;  // an output could not be written
inline constexpr int exit_bad_input = 2;      // bad input file or bad arguments
// The machine could not do the run: out of memory or threads, a broken installation.
// Like an output that could not be written, nothing in the inputs is to blame.
inline constexpr int exit_resource_failure = 1;

// Why an operation failed, as the user reads it: "terrain-import: SUBJECT: MESSAGE",
// and what the program's exit code becomes.
struct problem {
    int exit_code = exit_bad_input;
    std::string subject;  // what it is about (a file as given, "standard output"); may be empty
    std::string message;  // why, in one line
};

// A problem with an input, said of no subject yet.
inline problem bad_input(std::string message) { return {exit_bad_input, "", std::move(message)}; }

// The problem as met in `subject` (a file, an entry of an archive), which goes before
// any subject it had: "a.zip: inner.xml: not XML".
inline problem about(const std::string& subject, problem failure) {
    failure.subject = failure.subject.empty() ? subject : subject + ": " + failure.subject;
    return failure;
}

template <class T>
class expected {
public:
    expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    expected(problem failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }

    const problem& error() const { return std::get<1>(state_); }

    // Equal to a value when it holds one equal to it, as std::expected.
    template <class U>
    friend bool operator==(const expected& x, const U& value) {
        return x.has_value() && *x == value;
    }

private:
    std::variant<T, problem> state_;
};

template <>
class expected<void> {
public:
    expected() = default;
    expected(problem failure) : failure_(std::move(failure)) {}

    bool has_value() const { return !failure_.has_value(); }
    explicit operator bool() const { return has_value(); }

    const problem& error() const { return *failure_; }

private:
    std::optional<problem> failure_;
};

}  // namespace terrain
