/*
 * Folds all three arguments into one float, so each argument's value shows in the result.
 */
#include "testing/guest/smoke/smoke_mix.h"

#include <cstring>

extern "C" float TERRAIN_STDCALL smoke_mix(std::int32_t count, float scale, const char* text) {
    const auto length = static_cast<float>(std::strlen(text));
    // Example: (7, 2.5, "guest") gives 17.5 + 5/3 ≈ 19.1667.
    return static_cast<float>(count) * scale + length / 3.0f;
}
