#pragma once
// The output folder of a run over many tiles: made when it does not exist yet, and
// taken away again (with the folders made above it) when the run is refused before
// anything is written in it.
#include "tools/tool_support/expected.h"

#include <filesystem>
#include <string>
#include <vector>

namespace terrain {

class output_folder {
public:
    output_folder() = default;
    output_folder(const output_folder&) = delete;
    output_folder& operator=(const output_folder&) = delete;
    ~output_folder();

    // A problem (exit code 2) when a file is in the way, (exit code 1) when the folder
    // cannot be made or written in.
    expected<void> make(const std::string& folder);

    // The run goes ahead: what was made stays.
    void keep() { made_.clear(); }

private:
    std::vector<std::filesystem::path> made_;  // outermost first
};

}  // namespace terrain
