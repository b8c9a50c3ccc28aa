/*
 * Picks the writer for each mesh format; write_mesh_file makes one and writes a single part with
 * it through write_one.
 */
#include "tools/terrain_import/formats/mesh_writer.h"

namespace terrain {

std::unique_ptr<mesh_writer> make_mesh_writer(mesh_format format, const mesh_layout& layout, byte_sink& sink) {
    switch (format) {
    case mesh_format::obj: return make_obj_writer(layout, sink);
    // The bool selects binary PLY (true) or ASCII PLY (false).
    case mesh_format::ply_binary: return make_ply_writer(layout, true, sink);
    case mesh_format::ply_ascii: return make_ply_writer(layout, false, sink);
    case mesh_format::stl: return make_stl_writer(layout, sink);
    case mesh_format::glb: return make_glb_writer(layout, sink);
    }
    return nullptr;
}

expected<void> write_mesh_file(mesh_format format, const mesh_layout& layout, const mesh_part& part, byte_sink& sink) {
    return make_mesh_writer(format, layout, sink)->write_one(part);
}

}  // namespace terrain
