#include "tools/terrain_import/formats/byte_writer.h"
#include "tools/terrain_import/formats/mesh_writer.h"

#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <algorithm>
#include <deque>
#include <cmath>
#include <limits>
#include <sstream>

namespace terrain {
namespace {

constexpr std::uint32_t glb_magic = 0x46546C67;  // "glTF"
constexpr std::uint32_t json_chunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t bin_chunk = 0x004E4942;   // "BIN\0"

// glTF colours are linear; the palette is sRGB.
float linear(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : static_cast<float>(std::pow((c + 0.055) / 1.055, 2.4));
}

// Binary glTF 2.0. Every part is a node (named after it, translated by its offset) with
// a mesh: a surface is one TRIANGLES primitive with POSITION, NORMAL, COLOR_0 and
// 32-bit indices; polylines are one LINE_STRIP primitive per line shape (POINTS for a
// line shape of one point, nothing for one without points) over their slice of the
// part's vertices.
//
// The document (the JSON chunk) comes before the binary chunk and gives every
// accessor's offset, count and bounds, which are known only after the last part. So the
// binary chunk of parts added one by one is spooled while tinygltf's model collects the
// document; at finish(), tinygltf writes the document, the buffer's length is added to
// it, and the two chunks follow the 12-byte header. (tinygltf itself writes a glb only
// from a buffer held whole in memory, and copies it twice on the way.)
class glb_writer final : public mesh_writer {
public:
    glb_writer(const mesh_layout& layout, byte_sink& sink) : layout_(layout), sink_(sink) {
        model_.asset.version = "2.0";
        model_.asset.generator = "terrain-import";
        model_.scenes.emplace_back();
        model_.scenes[0].extras = tinygltf::Value(tinygltf::Value::Object{{"units", tinygltf::Value(layout.units_note)}});
        model_.defaultScene = 0;
    }

    void add_part(const mesh_part& part, const part_offset& offset) override {
        tinygltf::Node node;
        node.name = part.name;
        if (!offset.is_zero()) node.translation = {offset.x, offset.y, offset.z};
        tinygltf::Mesh mesh;
        mesh.name = part.name;
        if (layout_.surface) {
            add_surface(part, mesh);
        } else {
            add_polylines(part, mesh);
        }
        if (!mesh.primitives.empty()) {
            node.mesh = static_cast<int>(model_.meshes.size());
            model_.meshes.push_back(std::move(mesh));
        }
        model_.scenes[0].nodes.push_back(static_cast<int>(model_.nodes.size()));
        model_.nodes.push_back(std::move(node));
    }

    expected<void> finish() override { return write_file(); }

    expected<void> write_one(const mesh_part& part) override {
        // The document can be written first: the binary chunk goes straight from the part.
        one_part_ = true;
        add_part(part, {});
        return write_file();
    }

private:
    struct chunk_piece {
        const void* data;
        std::size_t size;
    };

    expected<void> write_file() {
        std::string json = document(bin_size_);
        json.resize((json.size() + 3) / 4 * 4, ' ');
        const std::uint64_t total = 12 + 8 + json.size() + (bin_size_ > 0 ? 8 + bin_size_ : 0);
        if (total > std::numeric_limits<std::uint32_t>::max()) {
            return unfinished_mesh("larger than the 4 GiB a glb file can hold");
        }

        const std::uint32_t header[5] = {glb_magic, 2, static_cast<std::uint32_t>(total),
                                          static_cast<std::uint32_t>(json.size()), json_chunk};
        sink_.write(reinterpret_cast<const char*>(header), sizeof header);
        sink_.write(json.data(), json.size());
        if (bin_size_ == 0) return {};
        const std::uint32_t chunk[2] = {static_cast<std::uint32_t>(bin_size_), bin_chunk};
        sink_.write(reinterpret_cast<const char*>(chunk), sizeof chunk);
        for (const chunk_piece& piece : pieces_) sink_.write(static_cast<const char*>(piece.data), piece.size);
        return read_back(bin_, sink_);
    }

    // Adds bytes to the binary chunk as a buffer view of their own: spooled, or for one
    // part, noted to be written from where they are.
    int add_view(const void* data, std::size_t size, int target, std::size_t stride = 0) {
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bin_size_;
        view.byteLength = size;
        view.byteStride = stride;
        view.target = target;
        if (one_part_) {
            pieces_.push_back({data, size});
        } else {
            bin_.append(data, size);
        }
        bin_size_ += size;
        model_.bufferViews.push_back(view);
        return static_cast<int>(model_.bufferViews.size() - 1);
    }

    int add_accessor(int view, std::size_t byte_offset, std::size_t count, int type, int component_type,
                     std::vector<double> min = {}, std::vector<double> max = {}) {
        tinygltf::Accessor accessor;
        accessor.bufferView = view;
        accessor.byteOffset = byte_offset;
        accessor.count = count;
        accessor.type = type;
        accessor.componentType = component_type;
        accessor.minValues = std::move(min);
        accessor.maxValues = std::move(max);
        model_.accessors.push_back(std::move(accessor));
        return static_cast<int>(model_.accessors.size() - 1);
    }

    // A VEC3 float accessor; with bounds for positions.
    int add_vec3_accessor(int view, std::size_t first, std::size_t count, const math::vec3* values, bool bounds) {
        std::vector<double> min, max;
        if (bounds) {
            math::vec3 low = values[0], high = values[0];
            for (std::size_t k = 1; k < count; ++k) {
                for (int c = 0; c < 3; ++c) {
                    low[c] = std::min(low[c], values[k][c]);
                    high[c] = std::max(high[c], values[k][c]);
                }
            }
            min = {low.x, low.y, low.z};
            max = {high.x, high.y, high.z};
        }
        return add_accessor(view, first * sizeof(math::vec3), count, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT,
                            std::move(min), std::move(max));
    }

    int add_colour_view(const mesh_part& part) {
        std::vector<math::vec3> linear_colours;
        linear_colours.reserve(part.colours.size());
        for (const math::vec3& c : part.colours) linear_colours.emplace_back(linear(c.x), linear(c.y), linear(c.z));
        if (!one_part_) {  // spooled at once
            return add_view(linear_colours.data(), linear_colours.size() * sizeof(math::vec3), TINYGLTF_TARGET_ARRAY_BUFFER,
                            sizeof(math::vec3));
        }
        const std::vector<math::vec3>& kept = converted_.emplace_back(std::move(linear_colours));
        return add_view(kept.data(), kept.size() * sizeof(math::vec3), TINYGLTF_TARGET_ARRAY_BUFFER, sizeof(math::vec3));
    }

    void add_surface(const mesh_part& part, tinygltf::Mesh& mesh) {
        if (part.triangles.empty()) return;
        const std::size_t n = part.positions.size();
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        const int positions = add_view(part.positions.data(), n * sizeof(math::vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
        primitive.attributes["POSITION"] = add_vec3_accessor(positions, 0, n, part.positions.data(), true);
        if (layout_.normals) {
            const int normals = add_view(part.normals.data(), n * sizeof(math::vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
            primitive.attributes["NORMAL"] = add_vec3_accessor(normals, 0, n, part.normals.data(), false);
        }
        if (layout_.colours) {
            primitive.attributes["COLOR_0"] = add_vec3_accessor(add_colour_view(part), 0, n, nullptr, false);
        }
        const int indices = add_view(part.triangles.data(), part.triangles.size() * 4,
                                     TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        primitive.indices = add_accessor(indices, 0, part.triangles.size(), TINYGLTF_TYPE_SCALAR,
                                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        mesh.primitives.push_back(std::move(primitive));
    }

    void add_polylines(const mesh_part& part, tinygltf::Mesh& mesh) {
        if (part.positions.empty()) return;
        const std::size_t n = part.positions.size();
        // Several accessors read each view, which therefore states its stride.
        const int positions = add_view(part.positions.data(), n * sizeof(math::vec3), TINYGLTF_TARGET_ARRAY_BUFFER,
                                       sizeof(math::vec3));
        const int colours = layout_.colours ? add_colour_view(part) : -1;
        for (const polyline& line : part.lines) {
            if (line.vertex_count == 0) continue;
            tinygltf::Primitive primitive;
            primitive.mode = line.vertex_count == 1 ? TINYGLTF_MODE_POINTS : TINYGLTF_MODE_LINE_STRIP;
            primitive.attributes["POSITION"] = add_vec3_accessor(positions, line.first_vertex, line.vertex_count,
                                                                 part.positions.data() + line.first_vertex, true);
            if (colours >= 0) {
                primitive.attributes["COLOR_0"] =
                    add_vec3_accessor(colours, line.first_vertex, line.vertex_count, nullptr, false);
            }
            mesh.primitives.push_back(std::move(primitive));
        }
    }

    // The JSON document as tinygltf writes it, with the one buffer (the binary chunk).
    std::string document(std::size_t bin_size) {
        std::ostringstream text;
        tinygltf::TinyGLTF gltf;
        gltf.WriteGltfSceneToStream(&model_, text, false, false);
        nlohmann::json json = nlohmann::json::parse(text.str());
        if (bin_size > 0) json["buffers"] = nlohmann::json::array({{{"byteLength", bin_size}}});
        return json.dump();
    }

    mesh_layout layout_;
    byte_sink& sink_;
    tinygltf::Model model_;
    spool bin_;
    std::size_t bin_size_ = 0;
    bool one_part_ = false;
    std::vector<chunk_piece> pieces_;             // one part: what the binary chunk holds, in order
    std::deque<std::vector<math::vec3>> converted_;     // colours made linear, until written
};

}  // namespace

std::unique_ptr<mesh_writer> make_glb_writer(const mesh_layout& layout, byte_sink& sink) {
    return std::make_unique<glb_writer>(layout, sink);
}

}  // namespace terrain
