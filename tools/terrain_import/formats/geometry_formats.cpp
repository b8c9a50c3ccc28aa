/*
 * Holds the table of output formats, each with a name, help text, capability flags and a writer
 * function. Options are checked against the flags before writing. write_geometry looks the format
 * up by name and runs its writer into a sink that appends to a string. Trace and CSV build their
 * text first and copy it to the sink. Mesh formats triangulate or trace the tile into parts and
 * pass them to a mesh writer.
 */
#include "tools/terrain_import/formats/geometry_formats.h"

#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/tool_support/shift_jis.h"
#include "tools/terrain_import/formats/tile_geometry.h"

#include <array>

namespace terrain {

namespace {

// The whole text goes to the sink in one write, and the result is always success.
expected<void> write_text(const std::string& text, terrain::byte_sink& out) {
    out.write(text.data(), text.size());
    return {};
}

expected<void> trace_of(const imported_tile& tile, const geometry_options&, terrain::byte_sink& out) {
    std::string text;
    // A failed trace returns before anything reaches the sink.
    if (expected<void> written = write_trace(tile.terrain, text); !written) return written;
    return write_text(text, out);
}

expected<void> csv_of(const imported_tile& tile, const geometry_options& options, terrain::byte_sink& out) {
    std::string text;
    if (!options.metres) {
        if (expected<void> written = write_csv(tile.terrain, text); !written) return written;
        return write_text(text, out);
    }
    // The tile's own terrain is copied so it stays unchanged, and each copied point is scaled
    // before the rows are written.
    captured_terrain scaled = tile.terrain;
    const terrain::output_scale scale = terrain::scale_of(tile, options);
    for (math::vec3& p : scaled.points) p = scale.apply(p);
    if (expected<void> written = write_csv(scaled, text); !written) return written;
    return write_text(text, out);
}

template <terrain::mesh_format format>
expected<void> mesh_of(const imported_tile& tile, const geometry_options& options, terrain::byte_sink& out) {
    const expected<std::vector<terrain::mesh_part>> meshes = terrain::tile_meshes(tile, options);
    if (!meshes) return meshes.error();
    const auto writer = terrain::make_mesh_writer(format, terrain::layout_of(options), out);
    // A single part goes through write_one, which lets a writer such as glb send the binary data
    // straight from the part. Otherwise parts are added one by one and finish writes the file.
    if (meshes->size() == 1) return writer->write_one(meshes->front());
    for (const terrain::mesh_part& mesh : *meshes) writer->add_part(mesh);
    return writer->finish();
}

expected<void> ply_of(const imported_tile& tile, const geometry_options& options, terrain::byte_sink& out) {
    return options.ascii ? mesh_of<terrain::mesh_format::ply_ascii>(tile, options, out)
                         : mesh_of<terrain::mesh_format::ply_binary>(tile, options, out);
}

// The flags come in this order: line shapes, surfaces, colours, metres, ascii. For example, stl
// lacks line shapes, so it needs --surface or --solid.
const std::array<geometry_format, 6> formats{{
    {"trace", "the host calls, one per line", true, false, false, false, false, trace_of},
    {"obj", "Wavefront OBJ: an object per part; polylines, or faces with normals", true, true, false, true, false,
     mesh_of<terrain::mesh_format::obj>},
    {"ply", "PLY, binary (--ascii: text): vertices, then edges or faces", true, true, true, true, true, ply_of},
    {"glb", "binary glTF 2.0: a node per part; line strips, or triangles with normals", true, true, true, true,
     false, mesh_of<terrain::mesh_format::glb>},
    {"stl", "binary STL: the triangles of a surface or solid", false, true, false, true, false,
     mesh_of<terrain::mesh_format::stl>},
    {"csv", "one row per point: part, line, point, x, y, z", true, false, false, true, false, csv_of},
}};

// Every refusal exits as bad input and names the option the user gave.
problem refused(const std::string& option, const std::string& message) { return {exit_bad_input, option, message}; }

}  // namespace

std::span<const geometry_format> geometry_formats() { return formats; }

// The match is exact and case-sensitive, made by comparing string_views.
const geometry_format* find_geometry_format(std::string_view name) {
    for (const geometry_format& format : formats) {
        if (format.name == name) return &format;
    }
    return nullptr;
}

expected<void> check_geometry_options(const geometry_format& format, const geometry_options& options) {
    const std::string name(format.name);
    // The checks run in order and the first failing one is returned, so a conflict over --surface
    // is reported before any colour or unit conflict.
    if (options.wants_surface() && !format.surfaces) {
        return refused(options.surface ? "--surface" : "--solid",
                       "the " + name + " format holds no surfaces (obj, ply, glb and stl do)");
    }
    // No single option is at fault here, so the option name is empty.
    if (!options.wants_surface() && !format.line_shapes) {
        return refused("", name + " files hold triangles only: add --surface (or --solid BASE)");
    }
    if (options.fill_missing && !options.wants_surface()) {
        return refused("--fill-missing", "keeps cells of a surface: add --surface (or --solid BASE)");
    }
    if (options.vertex_colours && !format.colours) {
        return refused("--vertex-colors", "the " + name + " format holds no vertex colours (ply and glb do)");
    }
    if (options.metres && !format.metres) {
        return refused("--units", "the " + name + " format shows the host's calls, in host units");
    }
    if (options.ascii && !format.ascii) {
        return refused("--ascii", "only PLY has a text form besides a binary one");
    }
    return {};
}

expected<void> write_geometry(const imported_tile& tile, const geometry_options& options, std::string_view format,
                              std::string& out) {
    const geometry_format* chosen = find_geometry_format(format);
    // An unknown name appends nothing to out.
    if (chosen == nullptr) return problem{exit_bad_input, "", "no geometry format is called " + std::string(format)};
    terrain::string_sink sink(out);
    return chosen->write(tile, options, sink);
}

expected<std::string> readable_part_name(const std::string& host_name) {
    expected<std::string> name = shift_jis_to_utf8(host_name);
    if (!name) return name;
    // Only trailing blanks are dropped, and a name made only of blanks becomes empty.
    const std::size_t end = name->find_last_not_of(' ');
    name->erase(end == std::string::npos ? 0 : end + 1);
    return name;
}

}  // namespace terrain
