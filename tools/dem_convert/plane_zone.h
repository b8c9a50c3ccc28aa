#pragma once
// Which zone of the plane rectangular coordinate system a place is converted into.
// Zones are drawn along prefecture borders, which we do not have; PROJ knows each
// zone's area of use as a rectangle of latitudes and longitudes. Those rectangles
// overlap, so of the zones whose area holds the place we take the one whose origin is
// nearest (in that zone's own coordinates). `--zone` overrides the choice.
#include "tools/geography/lat_lon.h"
#include "tools/tool_support/expected.h"

#include <optional>

namespace terrain {

// The zone (1-19) for a point on JGD2011, or none outside every zone's area; a problem
// when PROJ cannot tell.
expected<std::optional<int>> plane_zone_for(const lat_lon& point);

}  // namespace terrain
