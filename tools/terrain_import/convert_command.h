#pragma once
#include <cstdio>

namespace terrain {

// terrain-import convert INPUT... --to lem|mem --output-dir DIR [--zone N]
int run_convert_command(int argc, char** argv, std::FILE* out, std::FILE* errors);

}  // namespace terrain
