// Reads the library constants from this translation unit's dynamic initialiser,
// which may run before or after anything else: they must already hold their values.

#include "constants_seen_at_startup.h"

namespace terrain::math {

namespace {
// Not constexpr and reached through a volatile flag, so the compiler must run it at
// start-up rather than fold it into constant data.
volatile bool start_up_reads = true;

constants_seen_at_startup read_constants() {
    constants_seen_at_startup seen{};
    if (start_up_reads) {
        seen.identity = mat4_identity;
        seen.zero = mat4_zero;
        seen.grey85 = rgba_grey85;
        seen.quat_one = quat_identity;
        seen.identity4x4 = float4x4_identity;
        seen.ran = true;
    }
    return seen;
}
}  // namespace

constants_seen_at_startup constants_at_startup = read_constants();

}  // namespace terrain::math
