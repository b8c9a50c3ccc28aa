#pragma once
// Many output files, all or none: each is written completely as soon as it is made (so
// no output needs to stay in memory), as an atomic file beside its target, and only when
// every one is written do they take their names, together. If one cannot, the files
// already replaced are put back; at every moment each target holds its old file or its
// new one, whole. What an interrupted run leaves is removed (temporary_files.h); what a
// killed one leaves is named after its file, ".NAME.tmp-XXXXXX".
#include "tools/safe_output/atomic_file.h"
#include "tools/tool_support/expected.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace terrain {

class file_group {
public:
    // Writes `bytes` as the file `path` will hold once the group is committed.
    expected<void> add(const std::string& path, std::string_view bytes);
    // Gives every file its name; on failure every target is as it was.
    expected<void> commit();

    std::size_t size() const { return files_.size(); }

private:
    std::vector<std::unique_ptr<atomic_file>> files_;
};

}  // namespace terrain
