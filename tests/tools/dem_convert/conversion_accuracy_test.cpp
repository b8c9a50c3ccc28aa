// What comes out of a conversion, against the function the inputs were sampled from.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/lem_companion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace terrain {
namespace {

using namespace testing_support;

constexpr double metres_per_degree_of_latitude = 111'320;  // at most
// The generator writes values to the centimetre; outputs hold tenths of a metre.
constexpr double input_rounding = 0.005;
constexpr double output_rounding = 0.05;
constexpr double float_slack = 0.001;

// A 3 x 3 block of 5 m files (third-level squares 5339-45-33 to 5339-45-55) in zone 9.
const std::vector<std::string> block = {"53394533", "53394534", "53394535", "53394543", "53394544",
                                        "53394545", "53394553", "53394554", "53394555"};
constexpr int block_columns = 3 * 225, block_rows = 3 * 150;
constexpr double cell_degrees = 0.2 / 3600;

struct block_geometry {
    degree_box union_bounds{mesh_bounds("53394533").south, mesh_bounds("53394533").west,
                            mesh_bounds("53394555").north, mesh_bounds("53394555").east};
    zone_projection zone9{jgd2011_zone_9_epsg};
    double centre_easting = 0, centre_northing = 0;
    // Source spacing in metres along the lattice's axes.
    double spacing_east = 0, spacing_north = cell_degrees * metres_per_degree_of_latitude;

    block_geometry() {
        const double lat = (union_bounds.south + union_bounds.north) / 2;
        std::tie(centre_easting, centre_northing) = zone9.to_plane(lat, (union_bounds.west + union_bounds.east) / 2);
        spacing_east = cell_degrees * metres_per_degree_of_latitude * std::cos(lat * M_PI / 180);
    }

    // Where a point falls among the source values, in cells from the first centre.
    std::pair<double, double> lattice_position(double latitude, double longitude) const {
        return {(longitude - union_bounds.west) / cell_degrees - 0.5, (union_bounds.north - latitude) / cell_degrees - 0.5};
    }
};

enum class place { inside, edge, beyond };

// Inside: all four neighbours exist; edge: within half a cell of the data's border;
// beyond: farther out (no value may be there).
place classify(double u, double v, int columns, int rows) {
    constexpr double tiny = 1e-6;
    if (u >= 0 && v >= 0 && u <= columns - 1 && v <= rows - 1) return place::inside;
    if (u < -0.5 - tiny || v < -0.5 - tiny || u > columns - 0.5 + tiny || v > rows - 0.5 + tiny) return place::beyond;
    return place::edge;
}

conversion_request lem_request(const dem_folder& folder) {
    conversion_request request;
    request.inputs = {folder.path()};
    request.to = converted_kind::lem;
    return request;
}

// Checks every cell of every converted sheet against g(easting, northing) within the
// bound the function gives for that cell; counts the cells checked inside the data.
void check_sheets(const std::map<std::string, std::string>& outputs, const block_geometry& geometry,
                  const std::function<double(double, double)>& g,
                  const std::function<double(double, double, place)>& bound, int& inside) {
    for (const auto& [name, bytes] : outputs) {
        if (!name.ends_with(".lem")) continue;
        const std::string code = name.substr(0, 7);
        const auto sheet = parse_base_map_sheet_code(code);
        ASSERT_TRUE(sheet.has_value()) << name;
        EXPECT_EQ(sheet->zone, 9);
        const auto companion = parse_lem_companion(outputs.at(code + ".csv"));
        ASSERT_TRUE(companion.has_value()) << name;
        EXPECT_EQ(companion->zone, 9);
        const plane_rectangle rect = sheet_bounds(*sheet);
        const auto rows = fields_of(bytes, 10, false);
        ASSERT_EQ(rows.size(), 300u) << name;
        for (int r = 0; r < 300; ++r) {
            ASSERT_EQ(rows[r].size(), 400u) << name << " row " << r;
            for (int c = 0; c < 400; ++c) {
                const double easting = rect.west + 5 * (c + 0.5), northing = rect.north - 5 * (r + 0.5);
                const auto [lat, lon] = geometry.zone9.to_geographic(easting, northing);
                const auto [u, v] = geometry.lattice_position(lat, lon);
                const place where = classify(u, v, block_columns, block_rows);
                const int value = rows[r][c];
                if (where == place::beyond) {
                    ASSERT_EQ(value, -9999) << name << " cell " << r << "," << c;
                    continue;
                }
                ASSERT_NE(value, -9999) << name << " cell " << r << "," << c;
                const double expected = g(easting, northing);
                ASSERT_NEAR(value / 10.0, expected, bound(easting, northing, where))
                    << name << " cell " << r << "," << c << (where == place::edge ? " (edge)" : "");
                inside += where == place::inside;
            }
        }
    }
}

// Bilinear interpolation reproduces a plane; the lattice is not straight in the zone's
// coordinates, but over one 5 m cell the bend is far below a millimetre.
TEST(conversion_accuracy, a_plane_in_zone_coordinates_comes_out_of_lem_sheets_within_the_rounding) {
    const block_geometry geometry;
    constexpr double slope_east = 0.02, slope_north = 0.03;
    auto g = [&](double e, double n) {
        return 60 + slope_east * (e - geometry.centre_easting) + slope_north * (n - geometry.centre_northing);
    };
    dem_folder folder;
    for (const std::string& mesh : block) {
        folder.write("FG-GML-" + mesh + "-DEM5A.xml", dem_file_text("DEM5A", mesh, [&](double lat, double lon) {
                         const auto [e, n] = geometry.zone9.to_plane(lat, lon);
                         return g(e, n);
                     }));
    }
    conversion_summary summary;
    const auto outputs = convert(lem_request(folder), &summary);
    EXPECT_EQ(summary.zone, 9);
    EXPECT_EQ(summary.dem_files, 9);
    // At the data's border the warper takes what neighbours exist (weights renormalised),
    // which puts the value up to half a cell diagonal off along the slope.
    const double half_diagonal = std::hypot(geometry.spacing_east, geometry.spacing_north) / 2;
    const double inside_bound = output_rounding + input_rounding + float_slack;
    const double edge_bound = inside_bound + std::hypot(slope_east, slope_north) * half_diagonal;
    int inside = 0;
    check_sheets(outputs, geometry, g, [&](double, double, place where) {
        return where == place::inside ? inside_bound : edge_bound;
    }, inside);
    EXPECT_GT(inside, 2 * 400 * 300);
}

// A spherical cap of radius R and height h on flat ground. Where the four neighbours
// lie on the sphere, bilinear interpolation errs by at most (k/8)(hx^2 + hy^2), k the
// largest second derivative along the lattice axes, R^2 / (R - h)^3 at the cap's rim.
// Where they straddle the rim the surface has a crease: the function max(0, cap) is
// convex across it with a slope jump of s = a / (R - h) (a the rim's radius), and a
// bilinear average of a convex crease exceeds the true value by at most
// s * (hx |n_x| + hy |n_y|) / 4 <= s * sqrt(hx^2 + hy^2) / 4.
TEST(conversion_accuracy, a_sphere_cap_hill_comes_out_within_the_derived_bound) {
    const block_geometry geometry;
    constexpr double radius = 2000, height = 300, ground = 20;
    const double rim = std::sqrt(radius * radius - (radius - height) * (radius - height));
    auto g = [&](double e, double n) {
        const double d2 = (e - geometry.centre_easting) * (e - geometry.centre_easting) +
                          (n - geometry.centre_northing) * (n - geometry.centre_northing);
        return ground + std::max(0.0, std::sqrt(std::max(0.0, radius * radius - d2)) - (radius - height));
    };
    dem_folder folder;
    for (const std::string& mesh : block) {
        folder.write("FG-GML-" + mesh + "-DEM5A.xml", dem_file_text("DEM5A", mesh, [&](double lat, double lon) {
                         const auto [e, n] = geometry.zone9.to_plane(lat, lon);
                         return g(e, n);
                     }));
    }
    const double hx = geometry.spacing_east, hy = geometry.spacing_north;
    const double curvature = radius * radius / std::pow(radius - height, 3);
    const double smooth = curvature / 8 * (hx * hx + hy * hy);
    const double crease = rim / (radius - height) * std::hypot(hx, hy) / 4;
    const double slack = output_rounding + input_rounding + float_slack;
    const double cell_diagonal = std::hypot(hx, hy);
    int inside = 0;
    check_sheets(convert(lem_request(folder)), geometry, g, [&](double e, double n, place where) {
        const double d = std::hypot(e - geometry.centre_easting, n - geometry.centre_northing);
        if (where == place::edge) return slack + 1.0;  // flat ground there: partial neighbourhoods of a constant
        const bool near_rim = std::fabs(d - rim) <= cell_diagonal;
        return slack + smooth + (near_rim ? crease : 0.0);
    }, inside);
    EXPECT_GT(inside, 2 * 400 * 300);
    // The bound is worth stating: a few centimetres on the dome, a metre and more at the rim.
    EXPECT_LT(smooth, 0.01);
    EXPECT_GT(crease, 0.5);
}

}  // namespace
}  // namespace terrain
