#include "tools/dem_convert/dem_sources.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

namespace terrain {
namespace {

namespace fs = std::filesystem;

bool ends_with_any_case(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

outcome<std::string> file_start(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return problem{"cannot read the file"};
    char start[4] = {};
    file.read(start, sizeof start);
    return std::string(start, static_cast<std::size_t>(file.gcount()));
}

// Adds the XML entries of an archive and, recursively, of the archives inside it.
std::optional<problem> list_archive(const zip_archive& archive, const dem_source& at, int depth,
                                    std::vector<dem_source>& found) {
    for (const zip_entry& entry : archive.entries()) {
        dem_source inner = at;
        inner.entries.push_back(entry);
        if (ends_with_any_case(entry.name, ".xml")) {
            found.push_back(inner);
        } else if (ends_with_any_case(entry.name, ".zip")) {
            if (depth + 1 > deepest_nesting) return problem{"archives nested deeper than " + std::to_string(deepest_nesting)};
            auto file = archive.extract_to_temporary(entry);
            if (auto* p = std::get_if<problem>(&file)) return *p;
            auto nested = zip_archive::open_temporary(std::get<std::FILE*>(file));
            if (auto* p = std::get_if<problem>(&nested)) return problem{entry.name + ": " + p->message};
            if (auto p = list_archive(std::get<zip_archive>(nested), inner, depth + 1, found)) return p;
        }
    }
    return std::nullopt;
}

std::optional<problem> list_file(const std::string& path, std::size_t input, bool named,
                                 std::vector<dem_source>& found) {
    const auto start = file_start(path);
    if (auto* p = std::get_if<problem>(&start)) return *p;
    const dem_source source{path, {}, input};
    if (looks_like_zip(std::get<std::string>(start)) || (!named && ends_with_any_case(path, ".zip"))) {
        auto archive = zip_archive::open_file(path);
        if (auto* p = std::get_if<problem>(&archive)) return *p;
        return list_archive(std::get<zip_archive>(archive), source, 1, found);
    }
    found.push_back(source);
    return std::nullopt;
}

}  // namespace

std::string dem_source::name() const {
    std::string text = file;
    for (const zip_entry& entry : entries) text += " » " + entry.name;
    return text;
}

outcome<std::vector<dem_source>> find_dem_sources(const std::vector<std::string>& inputs) {
    std::vector<dem_source> found;
    for (std::size_t input = 0; input < inputs.size(); ++input) {
        const std::string& path = inputs[input];
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error || !fs::exists(status)) return problem{path + ": no such file or folder"};
        if (fs::is_directory(status)) {
            std::vector<std::string> files;
            for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
                 !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                const std::string name = it->path().string();
                if (it->is_regular_file() && (ends_with_any_case(name, ".xml") || ends_with_any_case(name, ".zip"))) {
                    files.push_back(name);
                }
            }
            if (error) return problem{path + ": " + error.message()};
            std::sort(files.begin(), files.end());
            for (const std::string& file : files) {
                if (auto p = list_file(file, input, false, found)) return problem{file + ": " + p->message};
            }
        } else if (auto p = list_file(path, input, true, found)) {
            return problem{path + ": " + p->message};
        }
    }
    return found;
}

outcome<std::string> dem_source_reader::read(const dem_source& source, std::uint64_t limit) {
    auto bytes = read_through_cache(source, limit);
    // After a failure the open archives may not match what was remembered of them.
    if (std::holds_alternative<problem>(bytes)) file_.clear();
    return bytes;
}

outcome<std::string> dem_source_reader::read_through_cache(const dem_source& source, std::uint64_t limit) {
    if (!source.in_archive()) {
        std::ifstream file(source.file, std::ios::binary);
        if (!file) return problem{"cannot read the file"};
        std::string bytes;
        char buffer[1 << 16];
        while (bytes.size() < limit && file.read(buffer, sizeof buffer).gcount() > 0) {
            bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
        }
        if (file.bad()) return problem{"cannot read the file"};
        if (bytes.size() > limit) bytes.resize(static_cast<std::size_t>(limit));
        return bytes;
    }
    // Keep the archives this source shares with the last one.
    if (file_ != source.file) {
        chain_.clear();
        opened_.clear();
        auto archive = zip_archive::open_file(source.file);
        if (auto* p = std::get_if<problem>(&archive)) return *p;
        chain_.push_back(std::move(std::get<zip_archive>(archive)));
        file_ = source.file;
    }
    const std::size_t nested = source.entries.size() - 1;
    std::size_t kept = 0;
    while (kept < nested && kept < opened_.size() && opened_[kept] == source.entries[kept].index) ++kept;
    chain_.resize(kept + 1);
    opened_.resize(kept);
    for (std::size_t level = kept; level < nested; ++level) {
        auto file = chain_.back().extract_to_temporary(source.entries[level]);
        if (auto* p = std::get_if<problem>(&file)) return *p;
        auto archive = zip_archive::open_temporary(std::get<std::FILE*>(file));
        if (auto* p = std::get_if<problem>(&archive)) return *p;
        chain_.push_back(std::move(std::get<zip_archive>(archive)));
        opened_.push_back(source.entries[level].index);
    }
    return chain_.back().read(source.entries.back(), limit);
}

}  // namespace terrain
