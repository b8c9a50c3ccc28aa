#pragma once
#include "tools/terrain_import/formats/byte_sink.h"
#include "tools/terrain_import/formats/byte_writer.h"
#include "tools/terrain_import/formats/mesh_part.h"
#include "tools/tool_support/expected.h"

#include <memory>
#include <string>

namespace terrain {

// The file formats meshes are written in.
enum class mesh_format {
    obj,         // Wavefront OBJ: an object per part; polylines, or faces with normals
    ply_binary,  // PLY, binary little-endian: vertices, then faces or edges
    ply_ascii,   // the same as text
    stl,         // binary STL: triangles only
    glb,         // binary glTF 2.0: a node and a mesh per part
};

// What every part of one file has: the writer is made for it and the header says it.
struct mesh_layout {
    bool surface = false;  // triangles, else polylines
    bool normals = false;
    bool colours = false;
    // How to read the positions, for the file's header or comment, such as
    // "x, y, z in host units (y is the elevation)".
    std::string units_note;
};

// Where a part goes in the file, in output units: added to its positions (or the
// translation of its glTF node).
struct part_offset {
    double x = 0, y = 0, z = 0;
    bool is_zero() const { return x == 0 && y == 0 && z == 0; }
    // Each coordinate added in double and rounded once.
    math::vec3 move(const math::vec3& p) const {
        return {static_cast<float>(p.x + x), static_cast<float>(p.y + y), static_cast<float>(p.z + z)};
    }
};

// Writes parts one after another into one file, so that a file of many parts never
// needs them all at once. Formats whose header counts what follows (PLY, STL, glb) hold
// the body back in a spool (see byte_writer.h) and write the header at finish(); OBJ
// goes out as it comes, numbering vertices across the parts.
class mesh_writer {
public:
    virtual ~mesh_writer() = default;
    // One part laid out as the writer's layout says.
    virtual void add_part(const mesh_part& part, const part_offset& offset = {}) = 0;
    // Writes the rest; a problem (exit code 1) says why the file is incomplete.
    virtual expected<void> finish() = 0;

    // The whole file of this one part, instead of add_part() and finish(): the counts are
    // known before the first byte, so nothing is held back.
    virtual expected<void> write_one(const mesh_part& part) {
        add_part(part);
        return finish();
    }
};

// Why a file could not be finished (exit code 1).
inline problem unfinished_mesh(const char* why) { return {exit_output_failed, "", why}; }
// What a spool says when its temporary file cannot be read back.
inline expected<void> read_back(spool& spooled, byte_sink& sink) {
    if (spooled.copy_to(sink)) return {};
    return unfinished_mesh("cannot read back the temporary file that held part of the output");
}

std::unique_ptr<mesh_writer> make_mesh_writer(mesh_format format, const mesh_layout& layout, byte_sink& sink);

// A file of one part (write_one).
expected<void> write_mesh_file(mesh_format format, const mesh_layout& layout, const mesh_part& part, byte_sink& sink);

std::unique_ptr<mesh_writer> make_obj_writer(const mesh_layout& layout, byte_sink& sink);
std::unique_ptr<mesh_writer> make_ply_writer(const mesh_layout& layout, bool binary, byte_sink& sink);
std::unique_ptr<mesh_writer> make_stl_writer(const mesh_layout& layout, byte_sink& sink);
std::unique_ptr<mesh_writer> make_glb_writer(const mesh_layout& layout, byte_sink& sink);

}  // namespace terrain
