#include "testing/guest/smoke/smoke_mix.h"

namespace terrain {

// Natively the function is linked in; the native run gives the reference output.
smoke_mix_function find_smoke_mix() { return &smoke_mix; }

}  // namespace terrain
