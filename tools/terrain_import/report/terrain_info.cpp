/*
 * Builds the --info text for an import. describe_import walks the sampled grid and then the
 * line-shape points once, keeping x, y and z ranges and counting missing and unwritten points by
 * their census marks, then writes one padded "key: value" line per fact. describe_tile starts from
 * that text and appends the tile's source, given cells, location pairs, unread line count, surface
 * triangle counts and, when the options simplify, a timed simplified build, ending with the tile's
 * warnings. An error from reading a part name or from building the simplified surface replaces the
 * whole text.
 */
#include "tools/terrain_import/report/terrain_info.h"

#include "tools/tool_support/readable_number.h"

#include "importers/terrain_line_builder.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/report/location_info.h"
#include "tools/tool_support/printable_text.h"
#include "tools/terrain_import/formats/sampled_grid.h"
#include "tools/terrain_import/formats/tile_geometry.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace terrain {

namespace {

// Starts inverted, low at +infinity and high at -infinity, so the first add sets both bounds to
// that value and empty() holds until something is added.
struct range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void add(double v) {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    bool empty() const { return low > high; }
};

// The key and its colon are left-justified to 15 characters, so values line up: "file" becomes
// "file:" and ten spaces. A key of 15 or more characters with its colon gets no space before its
// value.
void line(std::string& out, const char* key, const std::string& value) {
    char label[32];
    std::snprintf(label, sizeof label, "%-15s", (std::string(key) + ":").c_str());
    out += label;
    out += value;
    out += '\n';
}

// Step 1 reads "every grid point", and 2 and 3 get "2nd" and "3rd". Any other step takes "th", so
// 5 gives "every 5th row and column".
std::string sampling(int step) {
    if (step == 1) return "every grid point";
    return "every " + std::string(step == 2 ? "2nd" : step == 3 ? "3rd" : std::to_string(step) + "th") +
           " row and column";
}

// The simplified top as --max-error or --max-triangles make it: its triangles, the
// largest error found and the time it took to build.
expected<std::string> simplified_surface_text(const imported_tile& tile, const geometry_options& options,
                                              std::size_t full_triangles) {
    // Works on a copy, so the caller's options keep their base and colours for the real output.
    geometry_options top = options;
    top.surface = true;
    top.solid_base.reset();  // the same top; the base is checked where the solid is written
    top.vertex_colours = false;
    terrain::surface_census census;
    // The timer covers only tile_meshes, not the text that follows.
    const auto start = std::chrono::steady_clock::now();
    const expected<std::vector<terrain::mesh_part>> meshes = terrain::tile_meshes(tile, top, &census);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!meshes) return meshes.error();
    const double metres = metres_per_host_unit(tile.chosen->kind);
    // The census reports its largest error in host units, so it is scaled to metres like every
    // other length in the report.
    std::string text = std::to_string(census.triangles) + " triangles (of " + std::to_string(full_triangles) +
                       "), largest error " + trimmed_number(census.largest_error * metres, 3) + " m";
    // Shows the limit the user gave beside the error actually reached.
    if (options.max_error) text += " (at most " + trimmed_number(*options.max_error, 3) + " m)";
    if (options.max_triangles) text += " (at most " + std::to_string(*options.max_triangles) + " triangles)";
    return text + ", built in " + trimmed_number(took.count(), 1) + " ms";
}

}  // namespace

expected<std::string> describe_import(const std::string& file_name, const deliverable& chosen,
                                     const captured_terrain& terrain, const cell_census& census) {
    const double metres = metres_per_host_unit(chosen.kind);
    // In host units: the grid's spacing times the sampling step, so a step of 2 doubles it.
    const double spacing = grid_point_spacing * chosen.sample_step;
    const sampled_grid grid = make_sampled_grid(terrain, census, chosen.sample_step);

    // given_y takes only the heights of given cells, so it can be shown apart when fill values or
    // line points widen the full range.
    range x, y, z, given_y;
    std::size_t missing_points = 0, unwritten_points = 0;
    for (std::size_t k = 0; k < grid.points.size(); ++k) {
        const math::vec3& p = grid.points[k];
        x.add(p.x);
        y.add(p.y);
        z.add(p.z);
        if (grid.marks[k] == cell_census::given) given_y.add(p.y);
        // Each comparison adds 1 or 0, counting the marks in one pass.
        missing_points += grid.marks[k] == cell_census::missing;
        unwritten_points += grid.marks[k] == cell_census::unwritten;
    }
    // Points of line shapes longer than the shortest one are not in the grid.
    for (const math::vec3& p : terrain.points) {
        x.add(p.x);
        y.add(p.y);
        z.add(p.z);
    }

    std::string out;
    line(out, "file", printable(file_name));
    char plugin_id[16];
    // The importer ID as eight upper-case hex digits, so 42 is shown as 0x0000002A.
    std::snprintf(plugin_id, sizeof plugin_id, "0x%08X", static_cast<unsigned>(chosen.importer_id));
    line(out, "deliverable", std::string(chosen.name) + " (plug-in ID " + plugin_id + "; " +
                                 std::string(kind_description(chosen.kind)) + " file, " +
                                 sampling(chosen.sample_step) + ")");
    if (terrain.parts.empty()) {
        line(out, "part name", "(no part: the importer created nothing)");
    } else {
        // Only the first part's name is shown, and a name that cannot be read fails the whole
        // description.
        const expected<std::string> name = readable_part_name(terrain.parts.front().name);
        if (!name) return name.error();
        line(out, "part name", printable(*name));
    }
    line(out, "grid", std::to_string(census.rows) + " rows x " + std::to_string(census.columns) + " columns");
    line(out, "lines", std::to_string(terrain.lines.size()));
    line(out, "points", std::to_string(terrain.points.size()) +
                            (grid.rows > 0 ? " (" + std::to_string(grid.columns) + " per line)" : ""));
    line(out, "point spacing", trimmed_number(spacing, 2) + " host units = " + trimmed_number(spacing * metres, 2) +
                                   " m (a host unit is " + trimmed_number(metres, 2) + " m)");
    // Every point adds to x, y and z together, so an empty x means all three are empty.
    if (x.empty()) {
        line(out, "extent", "none: no points");
    } else {
        auto extent = [&](const range& r) {
            return trimmed_number(r.low, 2) + " to " + trimmed_number(r.high, 2) + " host units (" +
                   trimmed_number((r.high - r.low) * metres, 2) + " m across)";
        };
        line(out, "x extent", extent(x));
        line(out, "z extent", extent(z));
        line(out, "elevation", trimmed_number(y.low * metres, 1) + " to " + trimmed_number(y.high * metres, 1) + " m (y " +
                                   trimmed_number(y.low, 3) + " to " + trimmed_number(y.high, 3) + " host units)");
        // Printed only when it differs from the full elevation range, which happens when filled
        // cells or line points lie outside the given heights.
        if (!given_y.empty() && (given_y.low != y.low || given_y.high != y.high)) {
            line(out, "given cells", trimmed_number(given_y.low * metres, 1) + " to " + trimmed_number(given_y.high * metres, 1) +
                                         " m, without the missing cells");
        }
    }

    // Multiplied in size_t so a large grid's count cannot overflow int.
    const std::size_t cells = static_cast<std::size_t>(census.rows) * census.columns;
    std::string became;
    if (chosen.kind == elevation_file_kind::mem) {
        became = "became 0 m";
    } else if (census.gap_edge_seen) {
        // missing_became is divided by 10, so it is held in tenths of a metre: 1230 is shown as
        // 123 m.
        became = "filled at " + trimmed_number(census.missing_became / 10.0, 1) +
                 " m (the lowest elevation beside a gap, rounded toward zero to whole metres)";
    } else {
        became = "filled at 0 m (no elevation beside any gap)";
    }
    line(out, "missing cells", std::to_string(census.missing_count) + " of " + std::to_string(cells) +
                                   " grid cells, " + std::to_string(missing_points) + " of the points: " +
                                   (census.missing_count ? became : "none"));
    // This line appears only when some record line ended early.
    if (census.unwritten_count > 0) {
        line(out, "short lines", std::to_string(census.unwritten_count) + " grid cells, " +
                                     std::to_string(unwritten_points) +
                                     " of the points, lie past the end of a short record line: became 0 m");
    }
    if (!terrain.call_order_fault.empty()) line(out, "host calls", terrain.call_order_fault);
    return out;
}

// Adds to describe_import's text. A failure from it or from the simplified build is returned in
// place of the text.
expected<std::string> describe_tile(const imported_tile& tile, const geometry_options& options) {
    expected<std::string> out = describe_import(tile.file_name, *tile.chosen, tile.terrain, tile.census);
    if (!out) return out;
    if (!tile.converted_from.empty()) line(*out, "source", printable(tile.converted_from) + ", DEM XML converted in memory");
    for (const std::string& given : tile.cells_given) line(*out, "cells given", printable(given));
    if (tile.location) {
        for (const auto& [key, value] :
             describe_location(tile.chosen->kind, tile.file_name, tile.first_line, *tile.location)) {
            // Only the value is made printable; the keys come from describe_location.
            line(*out, key.c_str(), printable(value));
        }
    }
    // For example, 1000 lines in the file and 800 read gives "200 after the first 800".
    if (tile.file_lines > tile.lines_read) {
        line(*out, "unread lines", std::to_string(tile.file_lines - tile.lines_read) + " after the first " +
                                       std::to_string(tile.lines_read) + ": the importer reads no further");
    }
    if (options.wants_surface()) {
        const terrain::surface_census surface = terrain::count_surface(tile, options.fill_missing);
        // Each cell holds two triangles, less those dropped: 100 cells with 3 dropped gives 197.
        std::string text = std::to_string(2 * surface.cells - surface.dropped_triangles) + " triangles over " +
                           std::to_string(surface.cells) + " cells";
        if (surface.dropped_triangles > 0) {
            text += ", " + std::to_string(surface.dropped_triangles) +
                    " dropped (cells with a corner the file gave no elevation for; --fill-missing keeps them)";
        } else if (options.fill_missing) {
            text += ", none dropped (--fill-missing keeps the cells of missing values)";
        } else {
            text += ", none dropped";
        }
        line(*out, "surface", text);
        if (options.simplifies()) {
            const expected<std::string> simplified =
                simplified_surface_text(tile, options, 2 * surface.cells - surface.dropped_triangles);
            if (!simplified) return simplified.error();
            line(*out, "simplified", *simplified);
        }
    }
    // Warnings come last, after every fact about the tile.
    for (const std::string& warning : tile.warnings) line(*out, "warning", warning);
    return out;
}

}  // namespace terrain
