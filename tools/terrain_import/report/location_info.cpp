/*
 * Builds label and value pairs that describe where an elevation tile lies. describe_location
 * reports an unknown location with its error message; otherwise mem tiles are described from their
 * mesh code (corners, cell size in seconds and metres, and whether the header's corners agree),
 * and other kinds from their base-map sheet, plane zone, corners and file name. Apart from the
 * corner check and the cell sizes, every value is formatted text.
 */
#include "tools/terrain_import/report/location_info.h"

#include "tools/tool_support/readable_number.h"

#include "tools/dem_convert/elevation_text.h"
#include "tools/geography/base_map_sheet.h"
#include "tools/geography/bessel_ellipsoid.h"
#include "tools/geography/mesh_square.h"
#include "tools/terrain_import/import/tile_location.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace terrain {
namespace {

using facts = std::vector<std::pair<std::string, std::string>>;

// 35°40'00"
std::string dms(double degrees) {
    // Rounding to whole seconds before splitting keeps 59.9999" from showing as 60": 35.6666667
    // becomes 128400 s, printed as 35°40'00".
    const long seconds = std::lround(degrees * 3600);
    char text[48];
    std::snprintf(text, sizeof text, "%ld\u00b0%02ld'%02ld\"", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The suffixes are always N and E, whatever the sign of the value.
std::string corner(const lat_lon& p) {
    return fixed_number(p.latitude, 6) + " N, " + fixed_number(p.longitude, 6) + " E (" + dms(p.latitude) + " N, " +
           dms(p.longitude) + " E)";
}

void describe_mem(const tile_location& where, std::string_view header, facts& out) {
    // The code must parse as a mesh code here, since the result is used without a check.
    const mesh_square square = *parse_mesh_code(where.code);
    const lat_lon sw = south_west_corner(square);
    const lat_lon ne = north_east_corner(square);
    // A square converted from DEM XML lies on JGD2011, where the same code is about 450 m
    // away from the old product's square on the Tokyo datum.
    const bool on_jgd2011 = header.find(jgd2011_grid_note) != std::string_view::npos;
    out.push_back({"mesh code", where.code + " (second-level square of the standard grid, " +
                                    (on_jgd2011 ? "JGD2011: converted from DEM XML, as its header says)" : "Tokyo datum)")});
    out.push_back({"south-west", corner(sw)});
    out.push_back({"north-east", corner(ne)});

    // The product's grid: 200 x 200 cells over the square, 2.25" x 1.5" each.
    constexpr int cells_per_side = 200;
    // Each size is the square's extent in seconds over 200 cells: 450" east and 300" north give
    // 2.25" and 1.5". The metre figures convert these at the square's middle latitude.
    const double cell_east_seconds = (ne.longitude - sw.longitude) * 3600 / cells_per_side;
    const double cell_north_seconds = (ne.latitude - sw.latitude) * 3600 / cells_per_side;
    const double middle = (sw.latitude + ne.latitude) / 2;
    const lat_lon per_degree = bessel_metres_per_degree(middle);
    out.push_back({"cell size", fixed_number(cell_east_seconds, 2) + "\" x " + fixed_number(cell_north_seconds, 2) + "\" = " +
                                    fixed_number(per_degree.longitude * cell_east_seconds / 3600, 1) + " m east-west x " +
                                    fixed_number(per_degree.latitude * cell_north_seconds / 3600, 1) +
                                    " m north-south at " + fixed_number(middle, 4) +
                                    " N; the importers space points 50 m apart both ways"});

    const auto given = mem_header_corners(header);
    // Without parseable corners in the header, the corner comparison is skipped and this note is
    // the last fact.
    if (!given) {
        out.push_back({"header", "no corners (bytes 29 to 56 hold no DDDMMSS corners)"});
        return;
    }
    // Both corners must match on both coordinates within half a second, below the one-second
    // resolution of DDDMMSS values.
    const double half_second = 0.5 / 3600;
    const auto near = [&](const lat_lon& a, const lat_lon& b) {
        return std::fabs(a.latitude - b.latitude) < half_second && std::fabs(a.longitude - b.longitude) < half_second;
    };
    if (near(given->south_west, sw) && near(given->north_east, ne)) {
        out.push_back({"header", "corners agree with the mesh code"});
    } else {
        out.push_back({"header", "corners DISAGREE with the mesh code: south-west " +
                                             dms(given->south_west.latitude) + " N, " +
                                             dms(given->south_west.longitude) + " E, north-east " +
                                             dms(given->north_east.latitude) + " N, " +
                                             dms(given->north_east.longitude) + " E"});
    }
}

void describe_lem(const std::string& path, const tile_location& where, facts& out) {
    // An empty code means the corners matched no sheet of the grid.
    out.push_back({"sheet", where.code.empty() ? "none: the corners are not one sheet of the base-map grid"
                                               : where.code + " (base-map sheet at level 2500)"});
    out.push_back({"plane zone", std::to_string(where.zone) + " (plane rectangular coordinates, X northing, Y easting)"});
    out.push_back({"sheet corners", "X " + fixed_number(where.south, 2) + " to " + fixed_number(where.north, 2) + " m, Y " +
                                        fixed_number(where.west, 2) + " to " + fixed_number(where.east, 2) + " m"});
    out.push_back({"placed by", where.found_by});
    const std::string stem = std::filesystem::path(path).stem().string();
    // A stem that parses as a sheet code is reported only when it formats to a code other than the
    // one the corners gave; a stem that is not a sheet code adds nothing.
    if (const auto named = parse_base_map_sheet_code(stem); named && format_base_map_sheet_code(*named) != where.code) {
        out.push_back({"name", stem + " names another sheet than the companion's corners"});
    }
}

}  // namespace

facts describe_location(elevation_file_kind kind, const std::string& path, std::string_view first_line,
                        const tile_location_result& where) {
    facts out;
    // A failed location yields this single entry and nothing kind-specific.
    if (!where) {
        out.push_back({"location", "unknown: " + where.error().message});
        return out;
    }
    const tile_location& location = *where;
    if (kind == elevation_file_kind::mem) {
        describe_mem(location, first_line, out);
    } else {
        describe_lem(path, location, out);
    }
    return out;
}

}  // namespace terrain
