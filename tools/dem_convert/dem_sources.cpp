#include "tools/dem_convert/dem_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

namespace terrain {
namespace {

namespace fs = std::filesystem;

using visitor = std::function<expected<void>(dem_source&&)>;

bool ends_with_any_case(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Up to `limit` bytes of a file on disk. One byte beyond the largest DEM file tells a
// file that is larger (or a device that never ends) without reading more of it.
expected<std::string> read_file(const std::string& path, std::uint64_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return bad_input("cannot read the file");
    const std::uint64_t most = std::min(limit, largest_dem_file + 1);
    // Read straight into the text, whose room is taken once when the file's size is
    // known (a device that says nothing or gives more grows it as it goes).
    std::string bytes;
    std::error_code size_unknown;
    const std::uint64_t size = fs::file_size(path, size_unknown);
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

// Visits the XML entries of the archive that `at` leads to and, in turn, those of the
// archives inside it.
expected<void> list_archive(dem_source_reader& reader, const dem_source& at, int depth, const visitor& visit) {
    auto archive = reader.archive(at.file, at.entries);
    if (!archive) return archive.error();
    // A copy: visiting may make the reader drop archives (never this one, which is an
    // ancestor of every archive extracted below it).
    const std::vector<zip_entry> entries = (*archive)->entries();
    for (const zip_entry& entry : entries) {
        dem_source inner = at;
        inner.entries.push_back(entry);
        if (ends_with_any_case(entry.name, ".xml")) {
            if (auto visited = visit(std::move(inner)); !visited) return visited;
        } else if (ends_with_any_case(entry.name, ".zip")) {
            if (depth + 1 > deepest_nesting) {
                return bad_input("archives nested deeper than " + std::to_string(deepest_nesting));
            }
            if (auto listed = list_archive(reader, inner, depth + 1, visit); !listed) return listed;
        }
    }
    return {};
}

expected<void> list_file(dem_source_reader& reader, const std::string& path, std::size_t input, bool named,
                         const visitor& visit) {
    dem_source source{path, {}, input, nullptr};
    std::error_code unknown;
    if (!fs::is_regular_file(path, unknown)) {
        // A pipe (or a device) gives its bytes once: they are read now, and kept.
        auto bytes = read_file(path, UINT64_MAX);
        if (!bytes) return bytes.error();
        if (looks_like_zip(*bytes)) return bad_input("a ZIP file can only be read from a file, not from a pipe");
        source.bytes = std::make_shared<const std::string>(std::move(*bytes));
        return visit(std::move(source));
    }
    const auto start = read_file(path, 4);
    if (!start) return start.error();
    if (looks_like_zip(*start) || (!named && ends_with_any_case(path, ".zip"))) {
        return list_archive(reader, source, 1, visit);
    }
    return visit(std::move(source));
}

}  // namespace

std::string dem_source::name() const {
    std::string text = file;
    for (const zip_entry& entry : entries) text += " » " + entry.name;
    return text;
}

expected<void> for_each_dem_source(const std::vector<std::string>& inputs, dem_source_reader& reader,
                                   const visitor& visit) {
    // A failure of the visitor names its source already; one of the walk is said of the
    // file it met it in.
    std::optional<problem> visit_failure;
    const visitor visit_once = [&](dem_source&& source) {
        auto visited = visit(std::move(source));
        if (!visited) visit_failure = visited.error();
        return visited;
    };
    const auto failure = [&](const std::string& file, const problem& met) {
        return visit_failure ? *visit_failure : about(file, met);
    };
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
                if (auto listed = list_file(reader, file, input, false, visit_once); !listed) {
                    return failure(file, listed.error());
                }
            }
        } else if (auto listed = list_file(reader, path, input, true, visit_once); !listed) {
            return failure(path, listed.error());
        }
    }
    return {};
}

expected<std::string> dem_source_reader::read(const dem_source& source, std::uint64_t limit) {
    auto bytes = read_through_cache(source, limit);
    if (!bytes) forget();
    return bytes;
}

expected<const zip_archive*> dem_source_reader::archive(const std::string& file, const std::vector<zip_entry>& chain) {
    auto found = archive_through_cache(file, chain);
    if (!found) forget();
    return found;
}

// After a failure the open archives may not match what was remembered of them.
void dem_source_reader::forget() {
    file_.clear();
    outer_.clear();
    nested_.clear();
    extracted_bytes_ = 0;
}

expected<std::string> dem_source_reader::read_through_cache(const dem_source& source, std::uint64_t limit) {
    if (source.bytes) {
        return source.bytes->substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(limit, SIZE_MAX)));
    }
    if (!source.in_archive()) return read_file(source.file, limit);
    const std::vector<zip_entry> archives(source.entries.begin(), source.entries.end() - 1);
    auto archive = archive_through_cache(source.file, archives);
    if (!archive) return archive.error();
    return (*archive)->read(source.entries.back(), limit);
}

expected<const zip_archive*> dem_source_reader::archive_through_cache(const std::string& file,
                                                                      const std::vector<zip_entry>& chain) {
    if (file_ != file || outer_.empty()) {
        forget();
        auto archive = zip_archive::open_file(file);
        if (!archive) return archive.error();
        outer_.push_back(std::move(*archive));
        file_ = file;
    }
    return nested_archive(chain, chain.size());
}

// The archive that the first `depth` entries of the chain lead to: the file's own for
// depth 0, else one extracted from the archive above it (kept for later reads).
expected<const zip_archive*> dem_source_reader::nested_archive(const std::vector<zip_entry>& chain, std::size_t depth) {
    if (depth == 0) return &outer_.front();
    std::vector<std::uint64_t> path;
    for (std::size_t i = 0; i < depth; ++i) path.push_back(chain[i].index);
    ++clock_;
    for (nested& kept : nested_) {
        if (kept.path == path) {
            kept.last_used = clock_;
            return &kept.archive;
        }
    }
    auto parent = nested_archive(chain, depth - 1);
    if (!parent) return parent.error();
    const zip_entry& entry = chain[depth - 1];
    // "outer.zip » inner.zip", for messages.
    std::string name = chain.front().name;
    for (std::size_t i = 1; i < depth; ++i) name += " » " + chain[i].name;
    if (!make_room(path, entry.size)) {
        const std::string bound = std::to_string(most_extracted_ >> 20) + " MiB";
        return about(name, bad_input(entry.size > most_extracted_
                                         ? "an archive inside an archive of more than " + bound + "; not unpacked"
                                         : "archives inside archives that unpack to more than " + bound +
                                               " at once; not unpacked"));
    }
    auto file = (*parent)->extract_to_temporary(entry);
    if (!file) return about(name, file.error());
    auto archive = zip_archive::open_temporary(*file);
    if (!archive) return about(name, archive.error());
    nested_.push_back({path, std::move(*archive), entry.size, clock_});
    extracted_bytes_ += entry.size;
    return &nested_.back().archive;
}

// Drops the least recently used archives that are not ancestors of the one at `path`
// until it fits beside the rest; false when it cannot.
bool dem_source_reader::make_room(const std::vector<std::uint64_t>& path, std::uint64_t size) {
    const auto too_much = [&] {
        return nested_.size() >= kept_nested_archives || extracted_bytes_ + size > most_extracted_;
    };
    while (too_much()) {
        auto oldest = nested_.end();
        for (auto it = nested_.begin(); it != nested_.end(); ++it) {
            const bool ancestor =
                it->path.size() < path.size() && std::equal(it->path.begin(), it->path.end(), path.begin());
            if (!ancestor && (oldest == nested_.end() || it->last_used < oldest->last_used)) oldest = it;
        }
        if (oldest == nested_.end()) break;
        extracted_bytes_ -= oldest->size;
        nested_.erase(oldest);
    }
    return extracted_bytes_ + size <= most_extracted_;
}

}  // namespace terrain
