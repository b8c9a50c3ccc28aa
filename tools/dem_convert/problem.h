#pragma once
#include <string>
#include <variant>

namespace terrain {

// Why an input cannot be converted, as one line for the user, without the file's name
// (the caller knows which file it was reading).
struct problem {
    std::string message;
};

// A result or the reason there is none.
template <typename T>
using outcome = std::variant<T, problem>;

}  // namespace terrain
