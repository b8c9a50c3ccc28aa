/*
 * Turns an imported tile into the meshes the mesh writers take: either one surface built from the
 * tile's sampled grid, or one mesh of line shapes per captured part. tile_surface converts the
 * command line's geometry options into surface options, checks a solid's base against the kept
 * elevations, builds the surface and, for a mosaic, also the rim it joins along. scale_of is the
 * one place the output units are chosen, so the surface, a rim's base and the line meshes all use
 * the same scale. count_surface builds the same sampled grid as tile_surface, so its census
 * matches what would be built.
 */
#include "tools/terrain_import/formats/tile_geometry.h"

#include "tools/tool_support/readable_number.h"

#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/formats/line_shapes_mesh.h"
#include "tools/terrain_import/formats/sampled_grid.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace terrain {
namespace {

// A number of the command line as the user wrote it; as the program writes it when it was
// not given as text.
std::string as_given(const std::string& text, double value) { return text.empty() ? trimmed_number(value, 3) : text; }

// The tile's surface; with `where`, for a mosaic that joins it to its neighbours: its
// rim, and a solid's walls only around holes inside the grid.
expected<mesh_part> tile_surface(const imported_tile& tile, const geometry_options& options, surface_census* census,
                                 const tile_location* where = nullptr, surface_rim* rim = nullptr) {
    const sampled_grid grid = make_sampled_grid(tile.terrain, tile.census, tile.chosen->sample_step);
    surface_options surface;
    surface.fill_missing = options.fill_missing;
    surface.vertex_colours = options.vertex_colours;
    // With a location the mosaic walls in the tile's outer border itself, so the surface only puts
    // walls around holes inside the grid.
    surface.grid_border_walls = where == nullptr;
    if (options.simplifies()) {
        surface_simplification simplification;
        // The error limit is given in metres and the surface works in host units: 2 m at 0.5
        // metres per host unit becomes 4 host units. value_or(0) covers a simplification asked for
        // by a triangle limit alone.
        simplification.max_error = options.max_error.value_or(0.0) / metres_per_host_unit(tile.chosen->kind);
        if (options.max_triangles) simplification.max_triangles = *options.max_triangles;
        surface.simplification = std::move(simplification);
    }
    if (options.solid_base) {
        const double metres_per_unit = metres_per_host_unit(tile.chosen->kind);
        const std::optional<double> lowest = lowest_kept_elevation(grid, options.fill_missing);
        // No lowest elevation means every cell touches a missing value (without --fill-missing),
        // so there is no surface to close.
        if (!lowest) {
            return problem{exit_bad_input, tile.file_name,
                           "--solid: the surface keeps no cell to close (every cell touches a missing value; "
                           "--fill-missing keeps them)"};
        }
        const double base = *options.solid_base / metres_per_unit;
        const std::string given = "--solid " + as_given(options.solid_base_text, *options.solid_base);
        // Written as a negated comparison, so a base equal to the lowest elevation is refused as
        // well as any base above it, and a NaN base fails too.
        if (!(base < *lowest)) {
            return problem{exit_bad_input, tile.file_name,
                           given + ": the base must lie below the lowest elevation of the surface, " +
                               trimmed_number(*lowest * metres_per_unit, 3) + " m"};
        }
        // Written as a float once scaled, as every coordinate is.
        if (!std::isfinite(scale_of(tile, options).elevation(base))) {
            return problem{exit_bad_input, tile.file_name,
                           given + ": times the vertical exaggeration, the base is beyond the elevations a mesh can "
                                   "hold (single-precision floats)"};
        }
        surface.solid_base = base;
    }
    const output_scale scale = scale_of(tile, options);
    surface_census built;
    mesh_part mesh = build_surface(grid, scale, surface, &built);
    // Only mosaic_tile_surface passes both a location and a rim; tile_meshes passes neither.
    if (where != nullptr && rim != nullptr) {
        *rim = make_surface_rim(grid, mesh, built.top_points, options.fill_missing, where->east - where->west,
                                where->north - where->south, tile.chosen->sample_step);
        // The rim's base is scaled like the surface's positions, so it can be compared with the
        // rim points.
        if (surface.solid_base) rim->solid_base = scale.elevation(*surface.solid_base);
    }
    // The census is moved out only after the rim is made, because make_surface_rim reads
    // built.top_points.
    if (census) *census = std::move(built);
    // With no parts the mesh keeps the name build_surface gave it; otherwise the surface takes the
    // name of the first part.
    if (!tile.terrain.parts.empty()) {
        expected<std::string> name = readable_part_name(tile.terrain.parts.front().name);
        if (!name) return name.error();
        mesh.name = std::move(*name);
    }
    return mesh;
}

}  // namespace

output_scale scale_of(const imported_tile& tile, const geometry_options& options) {
    // Host units pass through unchanged; with --metres the elevations are also multiplied by the
    // vertical exaggeration.
    return options.metres ? metres(tile.chosen->kind, options.vertical_exaggeration) : host_units;
}

mesh_layout layout_of(const geometry_options& options) {
    mesh_layout layout;
    layout.surface = options.wants_surface();
    // Only a surface has normals; line shapes are written without them.
    layout.normals = layout.surface;
    layout.colours = options.vertex_colours;
    if (!options.metres) {
        layout.units_note = "x, y, z in host units (y is the elevation)";
    } else if (options.vertical_exaggeration == 1) {
        layout.units_note = "x, y, z in metres (y is the elevation)";
    } else {
        layout.units_note = "x, y, z in metres (y is the elevation, times " +
                            as_given(options.vertical_exaggeration_text, options.vertical_exaggeration) + ")";
    }
    return layout;
}

expected<std::vector<mesh_part>> tile_meshes(const imported_tile& tile, const geometry_options& options,
                                             surface_census* census) {
    std::vector<mesh_part> meshes;
    // A surface replaces all the line shapes: exactly one mesh is returned.
    if (options.wants_surface()) {
        // The surface is the grid's: the importer creates one part, and only it has a grid.
        expected<mesh_part> surface = tile_surface(tile, options, census);
        if (!surface) return surface.error();
        meshes.push_back(std::move(*surface));
        return meshes;
    }
    const output_scale scale = scale_of(tile, options);
    for (std::size_t k = 0; k < tile.terrain.parts.size(); ++k) {
        const captured_part& part = tile.terrain.parts[k];
        line_colouring colouring;
        // Only the first part is coloured from the grid's census; the other parts keep the default
        // colouring.
        if (options.vertex_colours && k == 0) colouring = {&tile.census, tile.chosen->sample_step};
        mesh_part mesh = line_shapes_mesh(tile.terrain, part, scale, colouring);
        // Parts that come out without colours get mid-grey, so every part has colours when the
        // layout says it does.
        if (options.vertex_colours && mesh.colours.empty()) mesh.colours.assign(mesh.positions.size(), math::vec3(0.5f, 0.5f, 0.5f));
        expected<std::string> name = readable_part_name(part.name);
        if (!name) return name.error();
        mesh.name = std::move(*name);
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

expected<mesh_part> mosaic_tile_surface(const imported_tile& tile, const tile_location& where,
                                        const geometry_options& options, surface_rim& rim) {
    // A mosaic tile reports no census.
    return tile_surface(tile, options, nullptr, &where, &rim);
}

surface_census count_surface(const imported_tile& tile, bool fill_missing) {
    return count_surface_cells(make_sampled_grid(tile.terrain, tile.census, tile.chosen->sample_step), fill_missing);
}

}  // namespace terrain
