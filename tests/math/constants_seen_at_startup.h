#pragma once
// What another translation unit's dynamic initialiser saw of the library constants.

#include "math/constants.h"
#include "math/float4x4.h"

namespace terrain::math {

struct constants_seen_at_startup {
    mat4 identity, zero;
    vec4 grey85;
    quat quat_one;
    float4x4 identity4x4;
    bool ran;
};

// Filled by the dynamic initialiser of constants_static_reader.cpp.
extern constants_seen_at_startup constants_at_startup;

}  // namespace terrain::math
