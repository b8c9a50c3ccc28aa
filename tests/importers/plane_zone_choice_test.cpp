// The plug-ins choose a place's zone as `convert` does (terrain-import's own choice,
// which asks PROJ for the areas and the projection): across Japan, on the areas' edges,
// in every overlap, and at the mesh squares the samples and tests are made of.
#include "importers/plane_rectangular.h"
#include "tools/dem_convert/plane_zone.h"
#include "tools/geography/mesh_square.h"
#include "tests/importers/proj_zone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

namespace {

using testing_support::area;
using testing_support::proj_zone;

std::array<area, 19> areas_from_proj() {
    std::array<area, 19> areas;
    for (int zone = 1; zone <= 19; ++zone) areas[zone - 1] = proj_zone(zone).area_of_use();
    return areas;
}

// How far the place lies from the zone's origin, by PROJ.
double distance_from_origin(int zone, double latitude, double longitude) {
    const plane_position p = proj_zone(zone).project(latitude, longitude);
    return std::hypot(p.east_m, p.north_m);
}

int tools_zone(double latitude, double longitude) {
    const expected<std::optional<int>> zone = plane_zone_for({latitude, longitude});
    if (!zone) {
        ADD_FAILURE() << "terrain-import cannot choose a zone: " << zone.error().message;
        return -1;
    }
    return zone->value_or(0);
}

// Compares the two choices at each place; counts how often each zone was chosen, so
// that a test can show that its places reach every zone. A place equally far from two
// origins (as on the meridian halfway between two origins of one latitude) may go to
// either, by the last bits of two computations of the same distance: the choices may
// differ only where PROJ finds the two distances equal to a millimetre (no mesh
// square's centre lies within 190 m of such a line).
class choice_comparison {
public:
    void at(double latitude, double longitude) {
        const int ours = plane_zone_for_place(latitude, longitude);
        const int theirs = tools_zone(latitude, longitude);
        if (ours != theirs) {
            ++ties_;
            ASSERT_TRUE(ours > 0 && theirs > 0) << ours << " and " << theirs << " at " << latitude << ", " << longitude;
            EXPECT_NEAR(distance_from_origin(ours, latitude, longitude),
                        distance_from_origin(theirs, latitude, longitude), 0.001)
                << "zone " << ours << " instead of " << theirs << " at " << latitude << ", " << longitude;
        }
        ++chosen_[static_cast<std::size_t>(std::clamp(ours, 0, 19))];
        ++places_;
    }
    int chosen(int zone) const { return chosen_[static_cast<std::size_t>(zone)]; }
    int places() const { return places_; }
    int ties() const { return ties_; }

private:
    std::array<int, 20> chosen_{};
    int places_ = 0;
    int ties_ = 0;
};

std::optional<area> overlap(const area& a, const area& b) {
    const area both{std::max(a.west, b.west), std::max(a.south, b.south), std::min(a.east, b.east),
                    std::min(a.north, b.north)};
    if (both.west > both.east || both.south > both.north) return std::nullopt;
    return both;
}

// A lattice of latitudes and longitudes, ends included.
template <typename visit>
void lattice(const area& a, int steps, visit&& at) {
    for (int i = 0; i <= steps; ++i) {
        for (int j = 0; j <= steps; ++j) {
            at(a.south + (a.north - a.south) * i / steps, a.west + (a.east - a.west) * j / steps);
        }
    }
}

TEST(plane_zone_choice, matches_convert_across_japan) {
    choice_comparison compare;
    // 0.05 degrees (about 5 km) apart, off the areas' two-decimal edges.
    for (double latitude = 20.013; latitude < 46; latitude += 0.05) {
        for (double longitude = 122.507; longitude < 154.5; longitude += 0.05) compare.at(latitude, longitude);
    }
    for (int zone = 1; zone <= 18; ++zone) EXPECT_GT(compare.chosen(zone), 0) << zone;
    EXPECT_GT(compare.chosen(0), compare.places() / 2);  // most of the rectangle is sea
    EXPECT_EQ(compare.ties(), 0);
}

// Inside an area, on its edges and corners (which belong to it), and the nearest
// doubles outside them.
TEST(plane_zone_choice, matches_convert_on_and_beside_every_areas_edges) {
    choice_comparison compare;
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const area& a : areas_from_proj()) {
        const std::array<double, 3> south{std::nextafter(a.south, -inf), a.south, std::nextafter(a.south, inf)};
        const std::array<double, 3> north{std::nextafter(a.north, -inf), a.north, std::nextafter(a.north, inf)};
        const std::array<double, 3> west{std::nextafter(a.west, -inf), a.west, std::nextafter(a.west, inf)};
        const std::array<double, 3> east{std::nextafter(a.east, -inf), a.east, std::nextafter(a.east, inf)};
        for (int k = 0; k <= 20; ++k) {
            const double latitude = a.south + (a.north - a.south) * k / 20;
            const double longitude = a.west + (a.east - a.west) * k / 20;
            for (int side = 0; side < 3; ++side) {
                compare.at(south[side], longitude);
                compare.at(north[side], longitude);
                compare.at(latitude, west[side]);
                compare.at(latitude, east[side]);
            }
        }
    }
    for (int zone = 1; zone <= 19; ++zone) EXPECT_GT(compare.chosen(zone), 0) << zone;
    EXPECT_EQ(compare.ties(), 0);
}

// Where two or more areas overlap, the nearest origin decides: a lattice over every
// overlap.
TEST(plane_zone_choice, matches_convert_in_every_overlap_of_two_areas) {
    const std::array<area, 19> areas = areas_from_proj();
    choice_comparison compare;
    int overlaps = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const std::optional<area> both = overlap(areas[i], areas[j]);
            if (!both) continue;
            ++overlaps;
            lattice(*both, 30, [&](double latitude, double longitude) { compare.at(latitude, longitude); });
        }
    }
    EXPECT_GE(overlaps, 15);  // Kyushu to Hokkaido, each zone overlaps its neighbours
    RecordProperty("places", compare.places());
    RecordProperty("ties", compare.ties());
    for (int zone = 1; zone <= 13; ++zone) EXPECT_GT(compare.chosen(zone), 0) << zone;
}

// The squares the samples, the tests and the README's example are made of, with the
// zone each lies in by the map (Tokyo and Kanto in IX, Miyagi in X, 5338-34-95 in
// Shizuoka in VIII): the centre is where `convert` asks for a square's zone.
struct square_case {
    const char* code;
    int zone;
};

constexpr square_case squares_in_use[] = {
    {"533945", 9},   {"533946", 9},   {"533947", 9},   {"533955", 9},
    {"533956", 9},   {"533957", 9},   {"533975", 9},   {"534040", 9},   {"534041", 9},
    {"534050", 9},   {"543905", 9},   {"574144", 10},  {"53394500", 9}, {"53394599", 9},
    {"53394522", 9}, {"53394544", 9}, {"53397799", 9}, {"53407090", 9}, {"54390709", 9},
    {"53395600", 9}, {"57414444", 10}, {"53383495", 8},
};

TEST(plane_zone_choice, matches_convert_at_the_centres_of_the_mesh_squares_in_use) {
    choice_comparison compare;
    for (const square_case& c : squares_in_use) {
        const std::optional<mesh_square> square = parse_mesh_code(c.code);
        ASSERT_TRUE(square) << c.code;
        const lat_lon sw = south_west_corner(*square), ne = north_east_corner(*square);
        const double latitude = (sw.latitude + ne.latitude) / 2, longitude = (sw.longitude + ne.longitude) / 2;
        compare.at(latitude, longitude);
        EXPECT_EQ(plane_zone_for_place(latitude, longitude), c.zone) << c.code;
    }
    EXPECT_EQ(compare.ties(), 0);
}

// The centre of every square of the level whose centre lies in the area.
template <typename visit>
void square_centres(const area& a, mesh_level level, visit&& at) {
    const lat_lon size = mesh_square_size(level);
    const int first_row = static_cast<int>(std::floor(a.south / size.latitude));
    const int first_column = static_cast<int>(std::floor((a.west - 100) / size.longitude));
    for (int row = first_row; row * size.latitude <= a.north; ++row) {
        for (int column = first_column; 100 + column * size.longitude <= a.east; ++column) {
            const mesh_square square{level, row, column};
            const lat_lon sw = south_west_corner(square), ne = north_east_corner(square);
            const lat_lon centre{(sw.latitude + ne.latitude) / 2, (sw.longitude + ne.longitude) / 2};
            if (centre.latitude >= a.south && centre.latitude <= a.north && centre.longitude >= a.west &&
                centre.longitude <= a.east) {
                at(centre.latitude, centre.longitude);
            }
        }
    }
}

// Where a file's zone is hardest to choose: every second-level square (a 10 m file)
// whose centre lies in any zone's area, and every third-level square (a 5 m or 1 m
// file) whose centre lies where two areas overlap. None is a tie.
TEST(plane_zone_choice, matches_convert_for_every_file_in_every_zone_and_every_overlap) {
    const std::array<area, 19> areas = areas_from_proj();
    choice_comparison compare;
    const auto compare_at = [&](double latitude, double longitude) { compare.at(latitude, longitude); };
    for (const area& a : areas) square_centres(a, mesh_level::second, compare_at);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            const std::optional<area> both = overlap(areas[i], areas[j]);
            if (!both) continue;
            square_centres(*both, mesh_level::third, compare_at);
        }
    }
    EXPECT_GT(compare.places(), 100'000);
    RecordProperty("places", compare.places());
    EXPECT_EQ(compare.ties(), 0);
}

TEST(plane_zone_choice, a_place_in_no_area_has_no_zone) {
    for (const lat_lon p : {lat_lon{0, 0}, lat_lon{35, 100}, lat_lon{-36, -139.8}, lat_lon{50, 139}}) {
        EXPECT_EQ(plane_zone_for_place(p.latitude, p.longitude), 0);
        EXPECT_EQ(tools_zone(p.latitude, p.longitude), 0);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(plane_zone_for_place(nan, 139.8), 0);
    EXPECT_EQ(plane_zone_for_place(36, nan), 0);
}

}  // namespace

}  // namespace terrain
