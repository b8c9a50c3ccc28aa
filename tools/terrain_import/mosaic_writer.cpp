/*
 * Writes one mosaic output for tiles already moved into place, in OBJ, PLY or CSV. CSV and OBJ
 * write each tile's text as soon as it arrives. OBJ keeps a running count of vertices so that
 * later tiles' indices follow on, and it ends with a comment that sums up the tiles, line shapes
 * and points. PLY needs its counts in the header and every vertex before any edge, so each tile's
 * vertices and edges go to two temporary files, and finish writes the header and then copies both
 * files. Calls go add_tile for each tile, then finish once.
 */
#include "tools/terrain_import/mosaic_writer.h"

#include "tools/terrain_import/geometry_formats.h"
#include "tools/terrain_import/number_text.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace terrain {
namespace {

expected<void> cannot_write() {
    // errno is read here, so this must be called straight after the failing call.
    return problem{exit_output_failed, "", std::string("cannot write: ") + std::strerror(errno)};
}

expected<void> write_text(const std::string& text, std::FILE* out) {
    // Empty text writes nothing and cannot fail.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), out) != text.size()) return cannot_write();
    return {};
}

class csv_mosaic final : public mosaic_writer {
public:
    explicit csv_mosaic(std::FILE* out) : out_(out) {}
    expected<void> add_tile(const captured_terrain& tile) override {
        text_.clear();
        if (!header_written_) text_ = csv_header;
        header_written_ = true;
        if (expected<void> rows = write_csv_rows(tile, text_); !rows) return rows;
        return write_text(text_, out_);
    }
    expected<void> finish() override { return header_written_ ? expected<void>{} : write_text(csv_header, out_); }

private:
    std::FILE* out_;
    std::string text_;
    bool header_written_ = false;
};

// OBJ numbers vertices across the whole file: each tile's line shapes count on from
// the vertices of the tiles before it.
class obj_mosaic final : public mosaic_writer {
public:
    explicit obj_mosaic(std::FILE* out) : out_(out) {}
    expected<void> add_tile(const captured_terrain& tile) override {
        text_.clear();
        // The file's header comment goes only before the first tile.
        if (tiles_ == 0) {
            text_ = "# terrain-import mosaic, one object per tile; x, y, z in host units (y is the elevation), "
                    "north is -z\n";
        }
        if (expected<void> objects = write_obj_objects(tile, vertices_, text_); !objects) return objects;
        // The counts advance only after the tile is written, so its indices start after the
        // earlier tiles' vertices. For example, after a first tile of 120 points, the second
        // tile's first vertex is index 121.
        vertices_ += tile.points.size();
        lines_ += tile.lines.size();
        ++tiles_;
        return write_text(text_, out_);
    }
    expected<void> finish() override {
        text_ = "# ";
        append_count(text_, tiles_);
        text_ += " tiles, ";
        append_count(text_, lines_);
        text_ += " line shapes, ";
        append_count(text_, vertices_);
        text_ += " points\n";
        // The closing comment is the only thing finish writes for OBJ.
        return write_text(text_, out_);
    }

private:
    std::FILE* out_;
    std::string text_;
    std::size_t vertices_ = 0, lines_ = 0, tiles_ = 0;
};

// An unnamed temporary file, which the system removes however the program ends.
class scratch_file {
public:
    // tmpfile may return null; that failure is reported at the first write, not here.
    scratch_file() : file_(std::tmpfile()) {}
    ~scratch_file() {
        if (file_ != nullptr) std::fclose(file_);
    }
    scratch_file(const scratch_file&) = delete;
    scratch_file& operator=(const scratch_file&) = delete;

    expected<void> write(const std::string& text) {
        if (file_ == nullptr) return problem{exit_output_failed, "", "cannot make a temporary file"};
        return write_text(text, file_);
    }
    // Copies everything written to `out`.
    expected<void> copy_to(std::FILE* out) {
        // The file is flushed and rewound, so reading starts at the first byte written.
        if (file_ == nullptr || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return cannot_write();
        std::vector<char> buffer(1 << 16);
        std::size_t read;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0) {
            if (std::fwrite(buffer.data(), 1, read, out) != read) return cannot_write();
        }
        // fread gives 0 both at end of file and on error; ferror tells the two apart.
        if (std::ferror(file_)) return cannot_write();
        return {};
    }

private:
    std::FILE* file_;
};

// PLY gives its counts before the data, and all vertices before all edges: both wait in
// scratch files until the last tile is in.
class ply_mosaic final : public mosaic_writer {
public:
    explicit ply_mosaic(std::FILE* out) : out_(out) {}
    expected<void> add_tile(const captured_terrain& tile) override {
        for (const captured_part& part : tile.parts) {
            // Part names are gathered across all tiles for the header; a name that
            // readable_part_name refuses stops the tile before any of its text is written.
            const expected<std::string> name = readable_part_name(part.name);
            if (!name) return name.error();
            part_names_.push_back(*name);
        }
        text_.clear();
        write_ply_vertices(tile, text_);
        if (expected<void> written = vertices_.write(text_); !written) return written;
        text_.clear();
        // Edges index vertices counted on from the earlier tiles, so vertex_count_ may advance
        // only after this call.
        write_ply_edges(tile, vertex_count_, text_);
        if (expected<void> written = edges_.write(text_); !written) return written;
        vertex_count_ += tile.points.size();
        edge_count_ += ply_edge_count(tile);
        return {};
    }
    expected<void> finish() override {
        text_.clear();
        // The header can be written only now that the totals are known; the vertices are copied
        // before the edges, as PLY orders its elements.
        write_ply_header(vertex_count_, edge_count_, part_names_, text_);
        if (expected<void> written = write_text(text_, out_); !written) return written;
        if (expected<void> copied = vertices_.copy_to(out_); !copied) return copied;
        return edges_.copy_to(out_);
    }

private:
    std::FILE* out_;
    scratch_file vertices_, edges_;
    std::vector<std::string> part_names_;
    std::string text_;
    std::size_t vertex_count_ = 0, edge_count_ = 0;
};

}  // namespace

bool mosaic_format_exists(std::string_view format) { return format == "obj" || format == "ply" || format == "csv"; }

std::unique_ptr<mosaic_writer> make_mosaic_writer(std::string_view format, std::FILE* out) {
    if (format == "obj") return std::make_unique<obj_mosaic>(out);
    if (format == "ply") return std::make_unique<ply_mosaic>(out);
    if (format == "csv") return std::make_unique<csv_mosaic>(out);
    return nullptr;
}

}  // namespace terrain
