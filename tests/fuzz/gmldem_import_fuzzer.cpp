// Fuzzes a whole DEM XML import, as the host drives the gmldem plug-ins: the input
// (expanded, tests/fuzz/repetition.h) is the file's text, read with sample steps 1 and
// 4. Whatever the text, the import returns, and what reaches the host is one closed part
// named by a mesh code, lines of at most a full grid's points, each a finite point
// within a plane rectangular zone.
#include "importers/terrain_import.h"
#include "native_host/text_stream.h"
#include "tests/fuzz/repetition.h"
#include "tests/fuzz/require.h"
#include "testing/recording_host/recording_scene.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using terrain::require;
using op = terrain::scene_call::operation;

// No product's grid is larger, and no zone reaches further from its origin (a zone
// spans a few hundred kilometres; the south-west islands lie some 900 km from theirs).
constexpr int most_rows = 750, most_columns = 1125;
constexpr float farthest_metres = 2.0e6f;

void check_calls(const std::vector<terrain::scene_call>& calls, int step) {
    if (calls.empty()) return;  // refused: nothing at all reaches the host
    require(calls.size() >= 4 && calls[0].what == op::open_creation && calls[1].what == op::open_part,
            "opens creation, then part");
    const std::string& name = calls[1].name;
    require(name.size() == 6 || name.size() == 8, "the part is named by a mesh code");
    for (const char c : name) require(c >= '0' && c <= '9', "the mesh code is digits");
    require(calls[calls.size() - 2].what == op::close_part && calls.back().what == op::close_creation,
            "closes part, then creation");
    int lines = 0, points = 0;
    bool in_line = false;
    for (std::size_t k = 2; k + 2 < calls.size(); ++k) {
        const terrain::scene_call& call = calls[k];
        if (call.what == op::open_line) {
            require(!in_line, "lines do not nest");
            in_line = true;
            points = 0;
            ++lines;
        } else if (call.what == op::add_line_point) {
            require(in_line && ++points <= (most_columns + step - 1) / step, "points within a line's columns");
            const auto& p = call.position;
            require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "finite coordinates");
            require(std::fabs(p.x) < farthest_metres && std::fabs(p.z) < farthest_metres, "within a zone");
        } else {
            require(call.what == op::close_line && in_line, "only whole lines inside the part");
            require(points > 0, "no empty line");
            in_line = false;
        }
    }
    require(!in_line && lines > 0 && lines <= (most_rows + step - 1) / step, "lines within the rows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text =
        terrain::expanded(std::string_view(reinterpret_cast<const char*>(data), size), std::size_t{1} << 20);
    for (const int step : {1, 4}) {
        terrain::text_stream stream(text, "C:\\fuzz\\FG-GML-5339-45-99-DEM5A-20161001.xml");
        terrain::recording_scene scene;
        terrain::import_terrain(terrain::elevation_file_kind::dem_xml, step, scene, stream);
        check_calls(scene.calls(), step);
    }
    return 0;
}
