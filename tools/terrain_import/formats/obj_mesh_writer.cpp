/*
 * Writes meshes as Wavefront OBJ text straight to the sink as parts arrive. vertices_written_
 * carries the 1-based vertex numbering across parts, so each part's face or polyline indices are
 * offset by all vertices written before it. Positions and normals are formatted by add_line into
 * space reserved with out_.room and committed with out_.advance; indices are written the same way
 * with write_count.
 */
#include "tools/terrain_import/formats/byte_writer.h"
#include "tools/terrain_import/formats/float_text.h"
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/tool_support/printable_text.h"

namespace terrain {
namespace {

// Wavefront OBJ: each part is an object ("o") with its vertices ("v") and, for a
// surface, their normals ("vn") and its triangles ("f", each corner's vertex and normal
// index alike); for polylines, each line shape is a polyline ("l") over the vertices
// written just before it. A line shape of one point becomes a point element ("p"), one
// without points only a comment. Indices count from 1 across the whole file.
class obj_writer final : public mesh_writer {
public:
    obj_writer(const mesh_layout& layout, byte_sink& sink) : layout_(layout), out_(sink) {
        // The layout's units note goes in a leading comment line.
        out_.append("# terrain-import; " + layout.units_note + "\n");
    }

    void add_part(const mesh_part& part, const part_offset& offset) override {
        out_.append("o " + printable(part.name) + "\n");  // a name cannot end the line
        if (layout_.surface) {
            add_surface(part, offset);
        } else {
            add_polylines(part, offset);
        }
    }

    // OBJ holds no counts in a header, so finishing only flushes what is buffered.
    expected<void> finish() override {
        out_.flush();
        return {};
    }

private:
    void add_vertices(const mesh_part& part, std::size_t first, std::size_t count, const part_offset& offset) {
        const bool moved = !offset.is_zero();
        for (std::size_t k = first; k < first + count; ++k) {
            // The offset is applied in double through part_offset::move, and skipped when it is
            // zero.
            const math::vec3 p = moved ? offset.move(part.positions[k]) : part.positions[k];
            add_line('v', p, 2);
        }
    }

    // Writes "v x y z" for positions or "vn x y z" for normals, with `decimals` passed to
    // write_float: 2 for positions, 4 for normals. The room reserved covers three floats, the
    // prefix, the spaces and the newline.
    void add_line(char kind, const math::vec3& v, int decimals) {
        char* at = out_.room(3 * float_text_room + 8);
        *at++ = 'v';
        if (kind != 'v') *at++ = kind;
        *at++ = ' ';
        at = write_float(at, v.x, decimals);
        *at++ = ' ';
        at = write_float(at, v.y, decimals);
        *at++ = ' ';
        at = write_float(at, v.z, decimals);
        *at++ = '\n';
        out_.advance(at);
    }

    void add_surface(const mesh_part& part, const part_offset& offset) {
        add_vertices(part, 0, part.positions.size(), offset);
        if (layout_.normals) {
            for (const math::vec3& n : part.normals) add_line('n', n, 4);
        }
        // For example, after earlier parts wrote 100 vertices, this part's vertex 0 is written as
        // index 101.
        const std::uint64_t base = vertices_written_ + 1;
        for (std::size_t t = 0; t < part.triangles.size(); t += 3) {
            char* at = out_.room(2 + 3 * (2 * count_text_room + 3));
            *at++ = 'f';
            for (int corner = 0; corner < 3; ++corner) {
                *at++ = ' ';
                char* index = at;
                at = write_count(at, base + part.triangles[t + corner]);
                // With normals, each corner becomes "101//101": the vertex's index digits are
                // copied as its normal index. This stays in step only if every part has exactly
                // one normal per position.
                if (layout_.normals) {
                    const std::size_t digits = static_cast<std::size_t>(at - index);
                    *at++ = '/';
                    *at++ = '/';
                    std::memcpy(at, index, digits);
                    at += digits;
                }
            }
            *at++ = '\n';
            out_.advance(at);
        }
        vertices_written_ += part.positions.size();
    }

    // Each line shape's vertices are written just before its element, so its indices run from
    // vertices_written_ + 1 upward. Vertices shared between line shapes are written again for each
    // one.
    void add_polylines(const mesh_part& part, const part_offset& offset) {
        std::size_t number = 0;
        for (const polyline& line : part.lines) {
            ++number;
            add_vertices(part, line.first_vertex, line.vertex_count, offset);
            // `number` counts line shapes from 1 within the part, including empty ones, and is
            // shown in the comment.
            if (line.vertex_count == 0) {
                char* at = out_.room(64);
                const char text[] = "# line shape ";
                std::memcpy(at, text, sizeof text - 1);
                at = write_count(at + sizeof text - 1, number);
                const char rest[] = " has no points\n";
                std::memcpy(at, rest, sizeof rest - 1);
                out_.advance(at + sizeof rest - 1);
                continue;
            }
            char* at = out_.room(2);
            *at++ = line.vertex_count == 1 ? 'p' : 'l';
            out_.advance(at);
            for (std::uint32_t p = 0; p < line.vertex_count; ++p) {
                at = out_.room(count_text_room + 1);
                *at++ = ' ';
                out_.advance(write_count(at, vertices_written_ + 1 + p));
            }
            at = out_.room(1);
            *at++ = '\n';
            out_.advance(at);
            // The count grows by this line shape's vertices only after its indices are written, so
            // the next line shape starts after them.
            vertices_written_ += line.vertex_count;
        }
    }

    mesh_layout layout_;
    streaming_writer out_;
    std::uint64_t vertices_written_ = 0;
};

}  // namespace

std::unique_ptr<mesh_writer> make_obj_writer(const mesh_layout& layout, byte_sink& sink) {
    return std::make_unique<obj_writer>(layout, sink);
}

}  // namespace terrain
