#pragma once
#include "tools/terrain_import/captured_terrain.h"
#include "tools/terrain_import/expected.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The formats the tool writes a captured import in. Each appends the whole terrain to
// `out`; part names are converted from Shift_JIS to UTF-8 for every format but the
// trace, which keeps the host's bytes. A format is chosen by its name, which is also
// the extension of the files written in it.
struct geometry_format {
    std::string_view name;
    std::string_view description;  // for --help
    expected<void> (*write)(const captured_terrain& terrain, std::string& out);
};

// Every format, in the order --help lists them.
std::span<const geometry_format> geometry_formats();

// nullptr when no format has that name.
const geometry_format* find_geometry_format(std::string_view name);

// Appends the whole terrain in `format` (a name of the table) to `out`.
expected<void> write_geometry(const captured_terrain& terrain, std::string_view format, std::string& out);

// one host call per line, as the recording test host prints them
expected<void> write_trace(const captured_terrain& terrain, std::string& out);
// Wavefront OBJ: one object per part, one polyline per line shape
expected<void> write_obj(const captured_terrain& terrain, std::string& out);
// PLY (ASCII): the points as vertices, each line shape as edges between them
expected<void> write_ply(const captured_terrain& terrain, std::string& out);
// one row per point: part, line, point, x, y, z
expected<void> write_csv(const captured_terrain& terrain, std::string& out);

// The same formats in pieces, for an output that grows part by part (a mosaic): each
// piece appends one terrain, its vertices numbered on after `vertices_before` written
// by the pieces before it.
inline constexpr char csv_header[] = "part,line,point,x,y,z\n";
expected<void> write_csv_rows(const captured_terrain& terrain, std::string& out);
expected<void> write_obj_objects(const captured_terrain& terrain, std::size_t vertices_before, std::string& out);
std::size_t ply_edge_count(const captured_terrain& terrain);
void write_ply_header(std::size_t vertex_count, std::size_t edge_count, const std::vector<std::string>& part_names,
                      std::string& out);
void write_ply_vertices(const captured_terrain& terrain, std::string& out);
void write_ply_edges(const captured_terrain& terrain, std::size_t vertices_before, std::string& out);

// A part name as people read it: UTF-8, without the blanks that pad fixed-width fields.
expected<std::string> readable_part_name(const std::string& host_name);
