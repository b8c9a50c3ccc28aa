#include "tools/dem_convert/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace terrain {
namespace {

problem zip_problem(const char* what, zip_error_t* error) {
    problem p = bad_input(std::string(what) + ": " + zip_error_strerror(error));
    zip_error_fini(error);
    return p;
}

problem zip_problem(const char* what, int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    return zip_problem(what, &error);
}

constexpr const char* damaged = "a damaged ZIP file";

}  // namespace

void zip_archive::closer::operator()(struct zip* archive) const { zip_discard(archive); }

problem larger_than_any_dem_file() {
    return bad_input("larger than any DEM file (more than " + std::to_string(largest_dem_file >> 20) + " MiB); not read");
}

bool looks_like_zip(std::string_view start) {
    return start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06");
}

expected<zip_archive> zip_archive::adopt(struct zip* archive) {
    zip_archive result;
    result.archive_.reset(archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t status;
        zip_stat_init(&status);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &status) != 0) {
            return bad_input(std::string(damaged) + ": " + zip_strerror(archive));
        }
        if (!(status.valid & ZIP_STAT_NAME) || !(status.valid & ZIP_STAT_SIZE)) continue;
        const std::string name = status.name;
        if (name.empty() || name.back() == '/') continue;
        result.entries_.push_back({static_cast<std::uint64_t>(i), name, status.size});
    }
    return result;
}

expected<zip_archive> zip_archive::open_file(const std::string& path) {
    int code = 0;
    struct zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) return zip_problem(code == ZIP_ER_NOZIP ? "not a ZIP file" : damaged, code);
    return adopt(archive);
}

expected<zip_archive> zip_archive::open_memory(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) return zip_problem(damaged, &error);
    return open_source(source, &error);
}

expected<zip_archive> zip_archive::open_temporary(std::FILE* file) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(file);
        return zip_problem(damaged, &error);
    }
    return open_source(source, &error);
}

// The archive takes the source; a source that is not an archive is freed here.
expected<zip_archive> zip_archive::open_source(struct zip_source* source, struct zip_error* error) {
    struct zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (archive == nullptr) {
        zip_source_free(source);
        return zip_problem(damaged, error);
    }
    zip_error_fini(error);
    return adopt(archive);
}

namespace {

// Reads an entry in pieces, handing each to `take`; stops after `limit` bytes.
template <typename Take>
expected<void> read_entry(struct zip* archive, const zip_entry& entry, std::uint64_t limit, Take take) {
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (file == nullptr) {
        return bad_input(std::string(damaged) + ": " + entry.name + ": " + zip_strerror(archive));
    }
    char buffer[1 << 16];
    std::uint64_t done = 0;
    expected<void> failure;
    while (done < limit) {
        const zip_int64_t got =
            zip_fread(file, buffer, static_cast<zip_uint64_t>(std::min<std::uint64_t>(sizeof buffer, limit - done)));
        if (got < 0) {
            failure = bad_input(std::string(damaged) + ": " + entry.name + ": " + zip_file_strerror(file));
            break;
        }
        if (got == 0) break;
        if (!take(buffer, static_cast<std::size_t>(got))) {
            failure = problem{exit_output_failed, "", "cannot write a temporary file for " + entry.name + ": " +
                                                          std::strerror(errno)};
            break;
        }
        done += static_cast<std::uint64_t>(got);
    }
    zip_fclose(file);
    return failure;
}

}  // namespace

expected<std::string> zip_archive::read(const zip_entry& entry, std::uint64_t limit) const {
    const bool whole = limit >= entry.size;
    if (whole && entry.size > largest_dem_file) return larger_than_any_dem_file();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min(limit, entry.size)));
    // Never more than the directory promised, whatever the compressed data holds.
    const std::uint64_t most = std::min(limit, std::min(entry.size, largest_dem_file));
    if (auto done = read_entry(archive_.get(), entry, most, [&](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        });
        !done) {
        return done.error();
    }
    if (whole && bytes.size() != entry.size) {
        return bad_input(std::string(damaged) + ": " + entry.name + " is short");
    }
    return bytes;
}

expected<std::FILE*> zip_archive::extract_to_temporary(const zip_entry& entry) const {
    if (entry.size > largest_nested_archive) {
        return problem{exit_bad_input, entry.name,
                       "an archive inside an archive of more than " + std::to_string(largest_nested_archive >> 30) +
                           " GiB"};
    }
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return problem{exit_output_failed, "", std::string("cannot make a temporary file: ") + std::strerror(errno)};
    }
    if (auto done = read_entry(archive_.get(), entry, entry.size, [&](const char* data, std::size_t size) {
            return std::fwrite(data, 1, size, file) == size;
        });
        !done) {
        std::fclose(file);
        return done.error();
    }
    if (std::fflush(file) != 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return problem{exit_output_failed, "", std::string("cannot write a temporary file: ") + std::strerror(errno)};
    }
    return file;
}

}  // namespace terrain
