#pragma once
#include "tools/terrain_import/geometry_formats.h"

#include <string>

// Everything the command line can ask for.
struct tool_options {
    std::string file;
    std::string deliverable;                  // empty: the densest one for the file's extension
    const geometry_format* format = nullptr;  // nullptr: from the output's extension, else trace
    std::string output;                       // "-": standard output; empty: not given
    std::string preview;                      // PNG to draw, if any ("-": standard output)
    double vertical_exaggeration = 1.0;
    bool info = false;
};
