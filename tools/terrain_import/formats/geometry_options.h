#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace terrain {

// How the geometry is written, beyond its format: as line shapes or a surface, in which
// units, with what per vertex.
struct geometry_options {
    bool surface = false;               // triangles over the sampled grid instead of line shapes
    bool fill_missing = false;          // keep cells of missing values at the importer's fill
    std::optional<double> solid_base;   // metres: close the surface into a solid down to here
    bool vertex_colours = false;        // the picture's elevation tints
    bool metres = false;                // positions in metres rather than host units
    bool ascii = false;                 // PLY as text
    double vertical_exaggeration = 1;  // elevations times this, in metres only
    std::optional<double> max_error;            // metres, unexaggerated: simplify the surface to this bound
    std::optional<std::size_t> max_triangles;   // simplify the surface to at most this many triangles

    bool simplifies() const { return max_error.has_value() || max_triangles.has_value(); }
    // The numbers above as the user wrote them, for what is said of them; empty: not given.
    std::string solid_base_text, vertical_exaggeration_text;

    bool wants_surface() const { return surface || solid_base.has_value(); }
};

}  // namespace terrain
