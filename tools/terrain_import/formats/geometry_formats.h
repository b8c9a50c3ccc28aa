#pragma once
#include "tools/terrain_import/formats/byte_sink.h"
#include "tools/terrain_import/import/captured_terrain.h"
#include "tools/tool_support/expected.h"
#include "tools/terrain_import/formats/geometry_options.h"
#include "tools/terrain_import/import/imported_tile.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace terrain {

// The formats the tool writes an imported tile in. A format is chosen by its name, which
// is also the extension of the files written in it. Part names are converted from
// Shift_JIS to UTF-8 for every format but the trace, which keeps the host's bytes.
struct geometry_format {
    std::string_view name;
    std::string_view description;  // for --help
    // What the format can hold beyond the points, as the options ask for it.
    bool line_shapes;  // the line shapes as the importer created them
    bool surfaces;     // a triangulated surface (--surface, --solid)
    bool colours;      // a colour per vertex (--vertex-colors)
    bool metres;       // positions in metres (--units metres)
    bool ascii;        // a text form besides the binary one (--ascii)
    expected<void> (*write)(const imported_tile& tile, const geometry_options& options, terrain::byte_sink& out);
};

// Every format, in the order --help lists them.
std::span<const geometry_format> geometry_formats();

// nullptr when no format has that name.
const geometry_format* find_geometry_format(std::string_view name);

// Whether the format holds what the options ask for; otherwise a problem that names the
// option and what would hold it.
expected<void> check_geometry_options(const geometry_format& format, const geometry_options& options);

// The whole tile in `format` (a name of the table), appended to `out`.
expected<void> write_geometry(const imported_tile& tile, const geometry_options& options, std::string_view format,
                              std::string& out);

// one host call per line, as the recording test host prints them
expected<void> write_trace(const captured_terrain& terrain, std::string& out);
// one row per point: part, line, point, x, y, z
expected<void> write_csv(const captured_terrain& terrain, std::string& out);

// CSV in pieces, for an output that grows tile by tile (a mosaic): the header, then
// each piece's rows.
inline constexpr char csv_header[] = "part,line,point,x,y,z\n";
expected<void> write_csv_rows(const captured_terrain& terrain, std::string& out);

// A part name as people read it: UTF-8, without the blanks that pad fixed-width fields.
expected<std::string> readable_part_name(const std::string& host_name);

}  // namespace terrain
