#pragma once
// The tools users check meshes with, run as programs: the Khronos glTF Validator (with
// Node) and admesh.
#include <string>
#include <vector>

namespace terrain {

struct program_result {
    int exit_code = -1;
    std::string output;  // standard output and standard error together
};

program_result run_program(const std::vector<std::string>& arguments);

// The validator's report of each file: a summary line per file ("FILE: 0 errors,
// 0 warnings, ...") and a line per message. Exit code 0 when no file has an error or a
// warning.
program_result validate_gltf(const std::vector<std::string>& files);

// What admesh says about an STL file, by the names it prints them under.
struct admesh_report {
    std::string output;
    int facets = -1;
    int disconnected_facets = -1;  // facets with 1, 2 or 3 disconnected edges
    int parts = -1;
    double volume = 0;
    int edges_fixed = -1, facets_removed = -1, facets_added = -1, facets_reversed = -1, backwards_edges = -1,
        normals_fixed = -1, degenerate_facets = -1;
};

admesh_report run_admesh(const std::string& stl_file);

}  // namespace terrain
