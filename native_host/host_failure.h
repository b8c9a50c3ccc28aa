#pragma once
#include <stdexcept>

namespace terrain {

// Thrown by our own hosts' streams and scenes to make one of their operations fail.
struct host_failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace terrain
