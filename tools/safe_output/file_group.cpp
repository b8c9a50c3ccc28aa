/*
 * Writes each file of a group in full on add and renames them all in commit, putting back the ones
 * already renamed if a later one fails.
 */
#include "tools/safe_output/file_group.h"

#include "tools/safe_output/temporary_files.h"

namespace terrain {

expected<void> file_group::add(const std::string& path, std::string_view bytes) {
    auto file = std::make_unique<atomic_file>(path);
    // On any failure the atomic_file is destroyed with its unique_ptr, which removes its temporary
    // file and leaves the group unchanged.
    if (expected<void> opened = file->open(); !opened) return opened;
    if (expected<void> written = file->write(bytes.data(), bytes.size()); !written) return written;
    if (expected<void> closed = file->close(); !closed) return closed;
    files_.push_back(std::move(file));
    return {};
}

expected<void> file_group::commit() {
    // Not interrupted half way: a signal waits until the group is done or undone.
    const auto hold = temporary_files::hold();
    for (std::size_t k = 0; k < files_.size(); ++k) {
        if (expected<void> replaced = files_[k]->replace(); !replaced) {
            // Restores only the files before k, last first.
            for (std::size_t j = k; j-- > 0;) files_[j]->restore();
            return replaced;
        }
    }
    // Old files are removed only once every target holds its new file, so an earlier failure still
    // has every old file to put back.
    for (const auto& file : files_) file->keep();
    return {};
}

}  // namespace terrain
