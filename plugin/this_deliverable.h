#pragma once
#include "plugin/deliverables.h"

namespace terrain {

// The deliverable this library is built as. The build names it: TERRAIN_DELIVERABLE is
// one of vantor200, vantor100, vantor50, qelmar20, qelmar10, qelmar5, gmldem1, gmldem2,
// gmldem4.
inline constexpr const deliverable& this_deliverable = deliverable_table::TERRAIN_DELIVERABLE;

}  // namespace terrain
