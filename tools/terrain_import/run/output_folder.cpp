/*
 * Makes the output folder and records each folder it had to create. The destructor removes them
 * again unless keep was called first.
 */
#include "tools/terrain_import/run/output_folder.h"

#include "tools/safe_output/writable_target.h"

namespace terrain {
namespace fs = std::filesystem;

output_folder::~output_folder() {
    // Innermost first: fs::remove deletes only empty folders, so each parent goes after its child.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        std::error_code ignored;
        fs::remove(*it, ignored);  // only while empty
    }
}

expected<void> output_folder::make(const std::string& folder) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return check_writable_folder(folder);
    if (fs::exists(folder, error)) return problem{exit_bad_input, folder, "is not a folder (--output-dir)"};
    std::vector<fs::path> missing;
    // Walks up to the first existing ancestor, collecting the missing folders outermost first. For
    // example, out/a/b with only out present gives out/a, then out/a/b.
    for (fs::path p = fs::absolute(folder, error); !p.empty() && !fs::exists(p, error); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // At the root the parent is the path itself, so the loop stops there.
        if (p == p.parent_path()) break;
    }
    // create_directories returning false without an error is not a failure.
    if (!fs::create_directories(folder, error) && error) {
        return problem{exit_output_failed, folder, "cannot make the folder: " + error.message()};
    }
    made_ = std::move(missing);
    return {};
}

}  // namespace terrain
