/*
 * Writes terrain meshes as PLY, in text or binary little-endian, behind the mesh_writer interface.
 * There are two ways to use it. One is to call add_part once per part and then finish() once:
 * vertices and elements go into two separate spools, and finish() reads them back after the
 * header. The other is write_one, which streams a single part straight after its header. When
 * parts are added, each part's indices are shifted by the vertices already taken, so they point
 * into the joint vertex list. The vertex count is checked against PLY's signed 32-bit indices
 * before any byte is written.
 */
#include "tools/terrain_import/formats/byte_writer.h"
#include "tools/terrain_import/formats/float_text.h"
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/tool_support/printable_text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace terrain {
namespace {

constexpr const char* too_many_vertices = "too many vertices for PLY's 32-bit indices";

// Clamps to [0, 1], scales to 255 and rounds to the nearest value, half away from zero. For
// example, 0.5 gives 127.5, which becomes 128. A NaN input comes out of fmax as 0.
std::uint8_t channel(float c) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(c, 0.0f), 1.0f) * 255.0f));
}

// Writes three floats separated by single spaces, with no trailing space. The caller adds the
// separators around them and the newline.
char* write_vector(char* at, const math::vec3& v, int decimals) {
    at = write_float(at, v.x, decimals);
    *at++ = ' ';
    at = write_float(at, v.y, decimals);
    *at++ = ' ';
    return write_float(at, v.z, decimals);
}

// PLY: every part's vertices (x, y, z; then nx, ny, nz; then red, green, blue as bytes
// of sRGB), then every part's triangles as faces, or its line shapes as edges between
// consecutive points. PLY has no place for part names: they go into comments. The
// header counts the vertices and faces, and all vertices come before all faces, so
// parts added one by one are spooled until finish().
class ply_writer final : public mesh_writer {
public:
    ply_writer(const mesh_layout& layout, bool binary, byte_sink& sink)
        : layout_(layout), binary_(binary), sink_(sink) {}

    // The part's elements are numbered from vertex_count_ before it grows. For example, if a first
    // part has 100 vertices, the second part's vertex 0 is written as index 100.
    void add_part(const mesh_part& part, const part_offset& offset) override {
        names_.push_back(part.name);
        add_vertices(vertices_, part, offset);
        element_count_ += add_elements(elements_, part, vertex_count_);
        vertex_count_ += part.positions.size();
    }

    // The header holds the final counts, so it can only be written now. It is flushed before the
    // spools are read back so that its bytes reach the sink first. Vertices must come before
    // elements, as PLY requires.
    expected<void> finish() override {
        if (vertex_count_ > std::numeric_limits<std::int32_t>::max()) return unfinished_mesh(too_many_vertices);
        streaming_writer out(sink_);
        out.append(header());
        out.flush();
        // If reading back the vertices fails, the elements are not written at all.
        if (expected<void> vertices = read_back(vertices_, sink_); !vertices) return vertices;
        return read_back(elements_, sink_);
    }

    // Replaces any names and counts left by add_part. The element count is worked out in advance
    // because the header comes before the elements. Index base 0 and an empty offset write the
    // part exactly as given.
    expected<void> write_one(const mesh_part& part) override {
        names_ = {part.name};
        vertex_count_ = part.positions.size();
        element_count_ = element_count(part);
        if (vertex_count_ > std::numeric_limits<std::int32_t>::max()) return unfinished_mesh(too_many_vertices);
        streaming_writer out(sink_);
        out.append(header());
        add_vertices(out, part, {});
        add_elements(out, part, 0);
        out.flush();
        return {};
    }

private:
    // Counts what add_elements will write, without writing it; the two must agree or the header's
    // count is wrong. A line shape with n > 1 points gives n - 1 edges, and one with 0 or 1 points
    // gives none.
    std::uint64_t element_count(const mesh_part& part) const {
        if (layout_.surface) return part.triangle_count();
        std::uint64_t edges = 0;
        for (const polyline& line : part.lines) edges += line.vertex_count > 1 ? line.vertex_count - 1 : 0;
        return edges;
    }

    void add_vertices(byte_writer& out, const mesh_part& part, const part_offset& offset) {
        // Skips the offset move for a zero offset.
        const bool moved = !offset.is_zero();
        for (std::size_t k = 0; k < part.positions.size(); ++k) {
            const math::vec3 p = moved ? offset.move(part.positions[k]) : part.positions[k];
            if (binary_) {
                add_binary_vertex(out, part, k, p);
            } else {
                add_text_vertex(out, part, k, p);
            }
        }
    }

    void add_binary_vertex(byte_writer& out, const mesh_part& part, std::size_t k, const math::vec3& p) {
        // Reserves 27 bytes, the most a vertex can take: 12 for position, 12 for normal and 3 for
        // colour.
        char* at = out.room(27);
        std::memcpy(at, &p, 12);
        at += 12;
        if (layout_.normals) {
            std::memcpy(at, &part.normals[k], 12);
            at += 12;
        }
        if (layout_.colours) {
            const math::vec3& c = part.colours[k];
            *at++ = static_cast<char>(channel(c.x));
            *at++ = static_cast<char>(channel(c.y));
            *at++ = static_cast<char>(channel(c.z));
        }
        // Commits only the bytes actually filled. For example, a vertex without normals or colours
        // takes 12 bytes.
        out.advance(at);
    }

    void add_text_vertex(byte_writer& out, const mesh_part& part, std::size_t k, const math::vec3& p) {
        // Reserves room for the longest text line: six floats, three colour values each with its
        // space, and the remaining separators and newline.
        char* at = out.room(6 * float_text_room + 3 * 4 + 8);
        // Positions are written with 2 decimals and normals with 4.
        at = write_vector(at, p, 2);
        if (layout_.normals) {
            *at++ = ' ';
            at = write_vector(at, part.normals[k], 4);
        }
        if (layout_.colours) {
            const math::vec3& c = part.colours[k];
            for (const float v : {c.x, c.y, c.z}) {
                *at++ = ' ';
                at = write_count(at, channel(v));
            }
        }
        *at++ = '\n';
        out.advance(at);
    }

    // The part's faces or edges, their vertices counted from `base`; returns how many.
    std::uint64_t add_elements(byte_writer& out, const mesh_part& part, std::uint64_t base) {
        std::uint64_t count = 0;
        if (layout_.surface) {
            // Triangles are stored flat, three indices per face.
            for (std::size_t t = 0; t < part.triangles.size(); t += 3, ++count) {
                add_element(out, {base + part.triangles[t], base + part.triangles[t + 1], base + part.triangles[t + 2]});
            }
        } else {
            for (const polyline& line : part.lines) {
                // Joins consecutive points of a line. With base 100, first_vertex 4 and 3 points,
                // this gives edges 104-105 and 105-106.
                for (std::uint32_t p = 1; p < line.vertex_count; ++p, ++count) {
                    const std::uint64_t a = base + line.first_vertex + p - 1;
                    add_element(out, {a, a + 1});
                }
            }
        }
        return count;
    }

    // A face (three indices, after their count) or an edge (two).
    void add_element(byte_writer& out, std::initializer_list<std::uint64_t> indices) {
        // Reserves the count byte plus three indices, each with its separator, which covers both
        // faces and edges.
        char* at = out.room(1 + 3 * (count_text_room + 1));
        if (binary_) {
            // Only faces carry the list count byte, as the header's "list uchar int" declares;
            // edges have none.
            if (layout_.surface) *at++ = 3;
            for (const std::uint64_t index : indices) {
                // The narrowing cast is within range because the vertex count was checked against
                // the int32 maximum before writing began.
                const auto value = static_cast<std::int32_t>(index);
                std::memcpy(at, &value, 4);
                at += 4;
            }
        } else {
            if (layout_.surface) {
                *at++ = '3';
                *at++ = ' ';
            }
            for (const std::uint64_t index : indices) {
                at = write_count(at, index);
                *at++ = ' ';
            }
            // The last separator becomes the line's newline.
            at[-1] = '\n';
        }
        out.advance(at);
    }

    // Must be called only once vertex_count_, element_count_ and names_ are final. Each part name
    // is passed through printable before it becomes a comment line.
    std::string header() const {
        std::string h = "ply\nformat ";
        h += binary_ ? "binary_little_endian 1.0\n" : "ascii 1.0\n";
        h += "comment written by terrain-import; " + layout_.units_note + "\n";
        for (const std::string& name : names_) h += "comment part " + printable(name) + "\n";
        h += "element vertex " + std::to_string(vertex_count_) + "\n";
        h += "property float x\nproperty float y\nproperty float z\n";
        if (layout_.normals) h += "property float nx\nproperty float ny\nproperty float nz\n";
        if (layout_.colours) h += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
        if (layout_.surface) {
            h += "element face " + std::to_string(element_count_) + "\n";
            // This property matches add_element's layout: a uchar count of 3 followed by int
            // indices.
            h += "property list uchar int vertex_indices\n";
        } else {
            h += "element edge " + std::to_string(element_count_) + "\n";
            h += "property int vertex1\nproperty int vertex2\n";
        }
        return h + "end_header\n";
    }

    mesh_layout layout_;
    bool binary_;
    byte_sink& sink_;
    // Holds one entry per add_part, or the single name set by write_one.
    std::vector<std::string> names_;
    // Holds vertex and element bytes separately, because every vertex must precede every face in
    // the file.
    spool vertices_;
    spool elements_;
    std::uint64_t vertex_count_ = 0;
    std::uint64_t element_count_ = 0;
};

}  // namespace

std::unique_ptr<mesh_writer> make_ply_writer(const mesh_layout& layout, bool binary, byte_sink& sink) {
    return std::make_unique<ply_writer>(layout, binary, sink);
}

}  // namespace terrain
