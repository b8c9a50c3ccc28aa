/*
 * Places the tiles of a batch plan in one mosaic before any tile is imported. A converted tile
 * brings its location; any other tile is located from its chosen kind and file, with a mem tile
 * also given its header line, which is read here. The tiles placed, the reasons for leaving others
 * out, the frame and the covered area then follow as in placing by run, and place turns each
 * imported tile into an offset noted in the placements.
 */
#include "tools/terrain_import/mosaic_placing.h"

#include "importers/elevation_grid.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace terrain {
namespace {

// The first line of a file, or of its first 2,048 bytes; empty when it cannot be read or
// is no regular file (the import says why). Opened as the import opens it: a pipe with
// no writer is not waited for.
std::string first_line(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    struct stat status {};
    std::string line(2048, '\0');
    std::size_t got = 0;
    // Only a regular file is read; anything else gives an empty line.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        while (got < line.size()) {
            const ssize_t n = ::read(fd, line.data() + got, line.size() - got);
            // An interrupted read is retried; end of file or any other error stops with what was
            // read so far.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    line.resize(got);
    // The line ends at the first CR or LF; without either, all bytes read are kept.
    return line.substr(0, line.find_first_of("\r\n"));
}

// The grid a full file of the kind holds, for a tile that gave no point to measure.
grid_size full_grid(elevation_file_kind kind) {
    return kind == elevation_file_kind::mem ? grid_size{mem_grid::row_capacity, mem_grid::column_capacity}
                                            : grid_size{lem_grid::row_capacity, lem_grid::column_capacity};
}

}  // namespace

tile_offset mosaic_placing::place(const std::string& file, const tile_location& where,
                                  const captured_terrain& imported) {
    // A tile that gave no point to measure takes the full grid of its kind.
    const grid_size grid = imported_grid_size(imported).value_or(full_grid(where.kind));
    const tile_offset offset = offset_in_mosaic(frame, where, grid.rows, grid.columns);
    placements.push_back({file, where.code, offset});
    return offset;
}

std::size_t mosaic_placing::placed_count() const {
    return static_cast<std::size_t>(
        std::count_if(locations.begin(), locations.end(), [](const auto& l) { return l.has_value(); }));
}

expected<mosaic_placing> place_tiles(const batch_plan& plan) {
    mosaic_placing placing;
    placing.locations.resize(plan.tiles.size());
    placing.unplaced.resize(plan.tiles.size());
    std::vector<tile_location> placed;
    std::vector<std::string> names;
    for (std::size_t k = 0; k < plan.tiles.size(); ++k) {
        const planned_tile& tile = plan.tiles[k];
        // A refused tile gets no reason here, so its entry in unplaced stays empty.
        if (tile.refused) continue;  // skipped, and said so, anyway
        // Starts as a problem so that each branch below has to replace it.
        tile_location_result where = tile_location_problem{};
        if (tile.converted) {
            where = tile.converted->location;
        } else {
            const std::string header = tile.chosen->kind == elevation_file_kind::mem ? first_line(tile.file) : "";
            // A mem tile with an empty header is left out without a reason, so neither locations
            // nor unplaced mention it.
            if (tile.chosen->kind == elevation_file_kind::mem && header.empty()) continue;  // unreadable or empty
            where = locate_tile(tile.chosen->kind, tile.file, header);
        }
        if (const auto* problem_found = std::get_if<tile_location_problem>(&where)) {
            placing.unplaced[k] =
                problem{exit_bad_input, tile.file, "left out of the mosaic: " + problem_found->message};
            continue;
        }
        placing.locations[k] = std::get<tile_location>(where);
        placed.push_back(*placing.locations[k]);
        names.push_back(std::filesystem::path(tile.file).filename().string());
    }
    if (placed.empty()) {
        for (const auto& reason : placing.unplaced) {
            if (reason) return problem{exit_bad_input, reason->subject, "no tile can be placed in a mosaic: " + reason->message};
        }
        return problem{exit_bad_input, "", "no tile can be placed in a mosaic"};
    }
    auto frame = frame_mosaic(placed, names);
    // A text refusal from frame_mosaic means the tiles cannot share a mosaic; it becomes the run's
    // problem with no file as subject.
    if (const auto* refusal = std::get_if<std::string>(&frame)) return problem{exit_bad_input, "", *refusal};
    placing.frame = std::get<mosaic_frame>(frame);
    // Each bound starts at the infinity any real value beats, so the first placed tile sets it.
    placing.area = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const tile_location& l : placed) {
        placing.area.west = std::min(placing.area.west, l.west);
        placing.area.east = std::max(placing.area.east, l.east);
        placing.area.south = std::min(placing.area.south, l.south);
        placing.area.north = std::max(placing.area.north, l.north);
    }
    return placing;
}

}  // namespace terrain
