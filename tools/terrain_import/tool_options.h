#pragma once
#include "tools/terrain_import/geometry_formats.h"

#include <string>
#include <vector>

namespace terrain {

// Everything the command line can ask for.
struct tool_options {
    std::vector<std::string> inputs;          // FILE arguments: elevation files and folders
    std::string list;                         // --list: a file of paths ("-": standard input)
    std::vector<std::string> deliverables;    // --deliverable, at most one per kind
    int zone = 0;                             // DEM XML to lem: the plane zone; 0: the one they lie in
    const geometry_format* format = nullptr;  // nullptr: from the output's extension, else trace
    std::string output;                       // "-": standard output; empty: not given
    std::string preview;                      // PNG to draw, if any ("-": standard output)
    double vertical_exaggeration = 1.0;
    bool info = false;
    geometry_options geometry;  // its vertical_exaggeration is taken from the one above

    // Several tiles at once.
    std::string output_dir;      // per-tile outputs go here as <stem>-<deliverable>.<ext>
    bool previews = false;       // a picture per tile in output_dir
    int jobs = 0;                // 0: as many as the machine has cores
    bool quiet = false;          // no progress bar
    std::string mosaic;          // one geometry output of every tile placed where it belongs
    std::string mosaic_preview;  // the picture of the whole area
    std::string placements;      // CSV: each tile's offset in the mosaic

    // One tile: the file and the deliverable asked for it (empty: the densest one).
    std::string file;
    std::string deliverable;
};

// The geometry options, with the run's one vertical exaggeration.
inline geometry_options geometry_of(const tool_options& options) {
    geometry_options geometry = options.geometry;
    geometry.vertical_exaggeration = options.vertical_exaggeration;
    return geometry;
}

// Whether the options ask for the run over many tiles rather than one file's import:
// more than one input or a folder, a list, or any output that only a batch writes.
bool asks_for_batch(const tool_options& options);

}  // namespace terrain
