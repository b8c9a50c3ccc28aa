#pragma once
// Many output files in one folder, all or none: each is written completely to a hidden
// temporary file as soon as it is made (so no output needs to stay in memory), and only
// when every one is written do they take their names, together. If a rename fails, the
// files already replaced are put back. Temporary files are the tool's own (see
// temporary_files.h): an interrupted run removes them too.
#include "tools/tool_support/expected.h"

#include <string>
#include <vector>

namespace terrain {

class staged_folder {
public:
    explicit staged_folder(std::string folder);
    ~staged_folder();
    staged_folder(const staged_folder&) = delete;
    staged_folder& operator=(const staged_folder&) = delete;

    // Writes one file under a temporary name.
    expected<void> stage(const std::string& name, const std::string& bytes);
    // Gives every staged file its name; on failure the folder is as it was.
    expected<void> commit();

    std::size_t staged_count() const { return staged_.size(); }

private:
    struct staged_file {
        std::string target;
        std::string temporary;
        std::string backup;  // the replaced file, kept until the whole commit is done
    };

    std::string folder_;
    std::vector<staged_file> staged_;
};

}  // namespace terrain
