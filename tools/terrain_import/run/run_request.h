#pragma once
// Everything the command line asks of one import run, read once and never changed after:
// what to import with which deliverables, and what to write of it.
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/formats/geometry_options.h"

#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct run_request {
    std::vector<std::string> inputs;          // elevation files, DEM XML files and ZIPs, folders
    std::string list;                         // --list: a file of paths ("-": standard input)
    std::vector<std::string> deliverables;    // --deliverable, at most one per kind
    std::optional<int> zone;                  // DEM XML to lem: the plane zone; none: the one they lie in
    const geometry_format* format = nullptr;  // none: from the output's extension (one file), else the default
    geometry_options geometry;                // its vertical exaggeration is the pictures' too
    bool info = false;                        // the summary, on standard output

    // One file's outputs.
    std::string output;   // "-": standard output; empty: not given
    std::string preview;  // the PNG picture, if any ("-": standard output)

    // Many tiles' outputs.
    std::string output_dir;      // per-tile outputs go here as <stem>-<deliverable>.<ext>
    bool previews = false;       // a picture per tile in output_dir
    std::string mosaic;          // one geometry output of every tile placed where it belongs
    std::string mosaic_preview;  // the picture of the whole area
    std::string placements;      // CSV: each tile's offset in the mosaic
    int jobs = 0;                // 0: as many as the machine has cores
    bool quiet = false;          // no progress bar

    // Whether this is one input's import rather than a run over many tiles: one input that
    // is no folder, and neither a list nor an output that only many tiles have.
    bool one_file() const;
};

}  // namespace terrain
