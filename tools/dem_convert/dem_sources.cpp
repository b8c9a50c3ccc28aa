#include "tools/dem_convert/dem_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace terrain {
namespace {

namespace fs = std::filesystem;

bool ends_with_any_case(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

expected<std::string> file_start(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return bad_input("cannot read the file");
    char start[4] = {};
    file.read(start, sizeof start);
    return std::string(start, static_cast<std::size_t>(file.gcount()));
}

// Adds the XML entries of an archive and, recursively, of the archives inside it.
expected<void> list_archive(const zip_archive& archive, const dem_source& at, int depth,
                                    std::vector<dem_source>& found) {
    for (const zip_entry& entry : archive.entries()) {
        dem_source inner = at;
        inner.entries.push_back(entry);
        if (ends_with_any_case(entry.name, ".xml")) {
            found.push_back(inner);
        } else if (ends_with_any_case(entry.name, ".zip")) {
            if (depth + 1 > deepest_nesting) {
                return bad_input("archives nested deeper than " + std::to_string(deepest_nesting));
            }
            auto file = archive.extract_to_temporary(entry);
            if (!file) return file.error();
            auto nested = zip_archive::open_temporary(*file);
            if (!nested) return about(entry.name, nested.error());
            if (auto listed = list_archive(*nested, inner, depth + 1, found); !listed) return listed;
        }
    }
    return {};
}

expected<void> list_file(const std::string& path, std::size_t input, bool named,
                                 std::vector<dem_source>& found) {
    const auto start = file_start(path);
    if (!start) return start.error();
    const dem_source source{path, {}, input};
    if (looks_like_zip(*start) || (!named && ends_with_any_case(path, ".zip"))) {
        auto archive = zip_archive::open_file(path);
        if (!archive) return archive.error();
        return list_archive(*archive, source, 1, found);
    }
    found.push_back(source);
    return {};
}

}  // namespace

std::string dem_source::name() const {
    std::string text = file;
    for (const zip_entry& entry : entries) text += " » " + entry.name;
    return text;
}

expected<std::vector<dem_source>> find_dem_sources(const std::vector<std::string>& inputs) {
    std::vector<dem_source> found;
    for (std::size_t input = 0; input < inputs.size(); ++input) {
        const std::string& path = inputs[input];
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status)) return problem{exit_bad_input, path, "no such file or folder"};
        if (fs::is_directory(status)) {
            std::vector<std::string> files;
            for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                const std::string name = it->path().string();
                if (it->is_regular_file() && (ends_with_any_case(name, ".xml") || ends_with_any_case(name, ".zip"))) {
                    files.push_back(name);
                }
            }
            if (error) return problem{exit_bad_input, path, error.message()};
            std::sort(files.begin(), files.end());
            for (const std::string& file : files) {
                if (auto listed = list_file(file, input, false, found); !listed) return about(file, listed.error());
            }
        } else if (auto listed = list_file(path, input, true, found); !listed) {
            return about(path, listed.error());
        }
    }
    return found;
}

expected<std::string> dem_source_reader::read(const dem_source& source, std::uint64_t limit) {
    auto bytes = read_through_cache(source, limit);
    // After a failure the open archives may not match what was remembered of them.
    if (!bytes) {
        file_.clear();
        outer_.clear();
        nested_.clear();
    }
    return bytes;
}

expected<std::string> dem_source_reader::read_through_cache(const dem_source& source, std::uint64_t limit) {
    if (!source.in_archive()) {
        std::ifstream file(source.file, std::ios::binary);
        if (!file) return bad_input("cannot read the file");
        // One byte beyond the largest DEM file tells a file that is larger (or a device
        // that never ends) without reading more of it.
        const std::uint64_t most = std::min(limit, largest_dem_file + 1);
        // Read straight into the text, whose room is taken once when the file's size is
        // known (a device that says nothing or gives more grows it as it goes).
        std::string bytes;
        std::error_code size_unknown;
        const std::uint64_t size = fs::file_size(source.file, size_unknown);
        if (!size_unknown) bytes.reserve(static_cast<std::size_t>(std::min(size + 1, most)));
        while (bytes.size() < most) {
            const std::size_t before = bytes.size();
            const std::size_t room = std::max<std::size_t>(bytes.capacity() - before, std::size_t{1} << 16);
            bytes.resize(before + static_cast<std::size_t>(std::min<std::uint64_t>(room, most - before)));
            const auto wanted = static_cast<std::streamsize>(bytes.size() - before);
            file.read(bytes.data() + before, wanted);
            bytes.resize(before + static_cast<std::size_t>(file.gcount()));
            if (file.gcount() < wanted) break;  // the end of the file
        }
        if (file.bad()) return bad_input("cannot read the file");
        if (bytes.size() > largest_dem_file && limit > largest_dem_file) return larger_than_any_dem_file();
        if (bytes.size() > limit) bytes.resize(static_cast<std::size_t>(limit));
        return bytes;
    }
    if (file_ != source.file || outer_.empty()) {
        outer_.clear();
        nested_.clear();
        auto archive = zip_archive::open_file(source.file);
        if (!archive) return archive.error();
        outer_.push_back(std::move(*archive));
        file_ = source.file;
    }
    auto archive = nested_archive(source, source.entries.size() - 1);
    if (!archive) return archive.error();
    return (*archive)->read(source.entries.back(), limit);
}

// The archive holding the entry at `depth` of the source's chain: the file's own for
// depth 0, else one extracted from the archive above it (kept for later reads).
expected<const zip_archive*> dem_source_reader::nested_archive(const dem_source& source, std::size_t depth) {
    if (depth == 0) return &outer_.front();
    std::vector<std::uint64_t> path;
    for (std::size_t i = 0; i < depth; ++i) path.push_back(source.entries[i].index);
    ++clock_;
    for (nested& kept : nested_) {
        if (kept.path == path) {
            kept.last_used = clock_;
            return &kept.archive;
        }
    }
    auto parent = nested_archive(source, depth - 1);
    if (!parent) return parent.error();
    auto file = (*parent)->extract_to_temporary(source.entries[depth - 1]);
    if (!file) return file.error();
    auto archive = zip_archive::open_temporary(*file);
    if (!archive) return about(source.entries[depth - 1].name, archive.error());
    if (nested_.size() >= kept_nested_archives) {
        // Drop the least recently used one that is not an ancestor of this one.
        auto oldest = nested_.end();
        for (auto it = nested_.begin(); it != nested_.end(); ++it) {
            const bool ancestor = it->path.size() < path.size() && std::equal(it->path.begin(), it->path.end(), path.begin());
            if (!ancestor && (oldest == nested_.end() || it->last_used < oldest->last_used)) oldest = it;
        }
        if (oldest != nested_.end()) nested_.erase(oldest);
    }
    nested_.push_back({path, std::move(*archive), clock_});
    return &nested_.back().archive;
}

}  // namespace terrain
