#include "tools/terrain_import/formats/byte_writer.h"
#include "tools/terrain_import/formats/mesh_writer.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace terrain {
namespace {

// Binary STL: an 80-byte header, the number of triangles, then per triangle its unit
// normal, its three corners and a zero attribute word (50 bytes). Triangles only: the
// caller refuses polylines. The count comes first, so triangles of parts added one by
// one are spooled until finish().
class stl_writer final : public mesh_writer {
public:
    stl_writer(const mesh_layout& layout, byte_sink& sink) : layout_(layout), sink_(sink) {}

    void add_part(const mesh_part& part, const part_offset& offset) override {
        add_triangles(triangles_, part, offset);
        triangle_count_ += part.triangle_count();
    }

    expected<void> finish() override {
        if (!write_header()) return unfinished_mesh("too many triangles for STL");
        return read_back(triangles_, sink_);
    }

    expected<void> write_one(const mesh_part& part) override {
        triangle_count_ = part.triangle_count();
        if (!write_header()) return unfinished_mesh("too many triangles for STL");
        streaming_writer out(sink_);
        add_triangles(out, part, {});
        out.flush();
        return {};
    }

private:
    static void add_triangles(byte_writer& out, const mesh_part& part, const part_offset& offset) {
        const bool moved = !offset.is_zero();
        for (std::size_t t = 0; t < part.triangles.size(); t += 3) {
            math::vec3 a = part.positions[part.triangles[t]], b = part.positions[part.triangles[t + 1]],
                 c = part.positions[part.triangles[t + 2]];
            if (moved) a = offset.move(a), b = offset.move(b), c = offset.move(c);
            // Normal, then corners, as one record of floats (built from scalars: copying
            // vec3s through memory here costs more than the rest of the loop).
            const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            const float squared = nx * nx + ny * ny + nz * nz;
            const float scale = squared > 0 ? 1.0f / std::sqrt(squared) : 0.0f;  // zero: no area
            nx *= scale, ny *= scale, nz *= scale;
            const float record[12] = {nx, ny, nz, a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
            char* at = out.room(50);
            std::memcpy(at, record, sizeof record);
            at[48] = at[49] = 0;
            out.advance(at + 50);
        }
    }

    bool write_header() {
        if (triangle_count_ > std::numeric_limits<std::uint32_t>::max()) return false;
        // A binary STL header must not start with "solid", or readers take it for text.
        char header[84] = {};
        std::string note = "terrain-import binary STL; " + layout_.units_note;
        note.resize(80, ' ');
        std::memcpy(header, note.data(), 80);
        const auto count = static_cast<std::uint32_t>(triangle_count_);
        std::memcpy(header + 80, &count, 4);
        sink_.write(header, sizeof header);
        return true;
    }

    mesh_layout layout_;
    byte_sink& sink_;
    spool triangles_;
    std::uint64_t triangle_count_ = 0;
};

}  // namespace

std::unique_ptr<mesh_writer> make_stl_writer(const mesh_layout& layout, byte_sink& sink) {
    return std::make_unique<stl_writer>(layout, sink);
}

}  // namespace terrain
