#pragma once
// The plane rectangular coordinate system of Japan (JGD2011, zones 1-19): a transverse
// Mercator on GRS80 with scale 0.9999 at each zone's central meridian, measured from
// the zone's origin. Written out here because the plug-ins run where PROJ does not;
// the tests hold it to PROJ within a millimetre.

namespace terrain {

// Metres from the zone's origin: east, and north (the scene's -z).
struct plane_position {
    double east_m;
    double north_m;
};

// Zone 1..19 (any other zone gives {0, 0}); latitude and longitude in degrees on
// JGD2011.
plane_position project_to_plane_zone(double latitude_deg, double longitude_deg, int zone) noexcept;

// The zone that terrain-import's `convert` chooses for this place, or 0 when the place
// lies in no zone's area: of the zones whose area of use (a rectangle of latitudes and
// longitudes; the rectangles overlap) holds the place, the one whose origin is nearest
// in its own coordinates.
int plane_zone_for_place(double latitude_deg, double longitude_deg) noexcept;

}  // namespace terrain
