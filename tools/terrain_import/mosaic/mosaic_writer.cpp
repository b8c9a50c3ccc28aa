/*
 * Writes one geometry output for a mosaic as the tiles arrive, through one of two writers picked
 * by format name. The CSV writer moves and scales each tile's points and appends its rows at once,
 * with the header before the first tile. The mesh writer hands each tile's meshes, or its surface,
 * to a single mesh writer with an offset. For a surface it also collects the tile rims, so that
 * finish can add the joins as a last part. Calls go add_tile for each tile, then finish once;
 * joins() has a value only after finish on a surface mosaic.
 */
#include "tools/terrain_import/mosaic/mosaic_writer.h"

#include "tools/terrain_import/formats/byte_sink.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/terrain_import/formats/tile_geometry.h"

#include "tools/tool_support/written_text.h"

#include <string>

namespace terrain {
namespace {

class csv_mosaic final : public mosaic_writer {
public:
    csv_mosaic(const geometry_options& options, std::FILE* out) : options_(options), out_(out) {}
    // The tile's terrain is copied, so the caller's tile is left unmoved; the offset is applied
    // before the output scale.
    expected<void> add_tile(const imported_tile& tile, const tile_location&, const tile_offset& offset) override {
        text_.clear();
        // The header rides with the first tile's rows only, so it appears once.
        if (!header_written_) text_ = csv_header;
        header_written_ = true;
        captured_terrain moved = tile.terrain;
        move_terrain(moved, offset);
        const output_scale scale = scale_of(tile, options_);
        for (math::vec3& p : moved.points) p = scale.apply(p);
        if (expected<void> rows = write_csv_rows(moved, text_); !rows) return rows;
        return write_text(out_, text_);
    }
    // A mosaic with no tile still gets its header line alone.
    expected<void> finish() override { return header_written_ ? expected<void>{} : write_text(out_, csv_header); }

private:
    geometry_options options_;
    std::FILE* out_;
    std::string text_;
    bool header_written_ = false;
};

// OBJ, PLY, glb, STL: each tile's meshes added to one mesh writer, which numbers OBJ's
// vertices on across the tiles and holds back what only the end can count. Surfaces
// end with one more part, the joins between the tiles.
class mesh_mosaic final : public mosaic_writer {
public:
    mesh_mosaic(mesh_format format, const geometry_options& options, std::FILE* out)
        : options_(options), sink_(out), writer_(make_mesh_writer(format, layout_of(options), sink_)) {}

    expected<void> add_tile(const imported_tile& tile, const tile_location& where, const tile_offset& offset) override {
        const double horizontal = scale_of(tile, options_).horizontal;
        // The offset is scaled like the tile's horizontal coordinates and has no vertical part, so
        // elevations stay as they are. For example, an x offset of 1000 with a horizontal scale of
        // 0.5 moves the part by 500.
        const part_offset moved{offset.x * horizontal, 0, offset.z * horizontal};
        if (options_.wants_surface()) {
            surface_rim rim;
            const expected<mesh_part> surface = mosaic_tile_surface(tile, where, options_, rim);
            if (!surface) return surface.error();
            writer_->add_part(*surface, moved);
            // The rim is kept with the same move as its surface, so the joins made at finish meet
            // the tile's edges where they were written.
            joins_.add_tile(where, std::move(rim), moved);
        } else {
            const expected<std::vector<mesh_part>> meshes = tile_meshes(tile, options_);
            if (!meshes) return meshes.error();
            for (const mesh_part& mesh : *meshes) writer_->add_part(mesh, moved);
        }
        // The sink's failure is checked once per tile rather than after each part.
        if (sink_.failed()) return cannot_write();
        return {};
    }

    expected<void> finish() override {
        if (options_.wants_surface()) {
            join_census census;
            const mesh_part joins = joins_.make_part(options_.vertex_colours, census);
            // A join part without triangles is not added.
            if (!joins.triangles.empty()) writer_->add_part(joins);
            census_ = census;
        }
        // The mesh writer writes here what only the end can count.
        if (expected<void> finished = writer_->finish(); !finished) return finished;
        if (sink_.failed()) return cannot_write();
        return {};
    }

    std::optional<join_census> joins() const override { return census_; }

private:
    geometry_options options_;
    stream_sink sink_;
    std::unique_ptr<mesh_writer> writer_;
    mosaic_joins joins_;
    std::optional<join_census> census_;
};

}  // namespace

bool mosaic_format_exists(std::string_view format) {
    return format == "obj" || format == "ply" || format == "glb" || format == "stl" || format == "csv";
}

std::unique_ptr<mosaic_writer> make_mosaic_writer(std::string_view format, const geometry_options& options,
                                                  std::FILE* out) {
    if (format == "obj") return std::make_unique<mesh_mosaic>(mesh_format::obj, options, out);
    if (format == "ply") {
        // The ascii option chooses between text and binary PLY.
        return std::make_unique<mesh_mosaic>(options.ascii ? mesh_format::ply_ascii : mesh_format::ply_binary,
                                             options, out);
    }
    if (format == "glb") return std::make_unique<mesh_mosaic>(mesh_format::glb, options, out);
    if (format == "stl") return std::make_unique<mesh_mosaic>(mesh_format::stl, options, out);
    if (format == "csv") return std::make_unique<csv_mosaic>(options, out);
    // An unknown format gives null, so callers ask mosaic_format_exists first.
    return nullptr;
}

}  // namespace terrain
