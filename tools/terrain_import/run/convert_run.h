#pragma once
// terrain-import convert: DEM XML inputs converted to the files the plug-ins import,
// written into one folder all or nothing.
#include "tools/dem_convert/dem_conversion.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

struct convert_request {
    std::vector<std::string> inputs;  // DEM XML files, ZIP files, folders
    converted_kind to = converted_kind::lem;
    std::string output_dir;
    std::optional<int> zone;  // lem: the plane zone; none: the one the inputs lie in
    int jobs = 0;             // 0: as many as the machine has cores
};

// Exit code: 0 done; 1 an output could not be written; 2 bad input. Problems go to
// `errors` as one line each; the summary to `out`.
int run_convert(const convert_request& request, std::FILE* out, std::FILE* errors);

}  // namespace terrain
