/*
 * Opens a ZIP archive with libzip from a path, a caller's buffer or an open FILE, and lists its
 * file entries for reading. Every opener ends in adopt, which takes ownership of the handle,
 * refuses an archive whose entries claim more compressed data than the archive's size, and keeps
 * the entries that are not folders. read copies at most the smallest of the limit, the entry size
 * and largest_dem_file into a string. extract_to_temporary checks the first four bytes, then
 * streams a nested archive to an unlinked temporary file that open_temporary can open. Both go
 * through read_entry, which reads in 64 KiB pieces and turns short, long or corrupt data into
 * problems.
 */
#include "tools/dem_convert/zip_archive.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace terrain {
namespace {

// The libzip error's text is copied into the message before the error is finalised here, so
// callers must not use or finalise it again.
problem zip_problem(const char* what, zip_error_t* error) {
    problem p = bad_input(std::string(what) + ": " + zip_error_strerror(error));
    zip_error_fini(error);
    return p;
}

constexpr const char* damaged = "a damaged ZIP file";

}  // namespace

// zip_discard closes the handle without writing anything back, which suits an archive that is only
// ever opened read-only.
void zip_archive::closer::operator()(struct zip* archive) const { zip_discard(archive); }

// The shift turns bytes into whole MiB: 64 << 20 shifted right by 20 gives 64.
problem larger_than_any_dem_file() {
    return bad_input("larger than any DEM file (more than " + std::to_string(largest_dem_file >> 20) + " MiB); not read");
}

// Only the four-byte signatures are checked, so a shorter start never matches, including the empty
// string start_of_file returns for a file it cannot open.
bool looks_like_zip(std::string_view start) {
    return start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06");
}

// Entries whose compressed data add up to more than the archive holds share their data:
// a few bytes would then unpack, entry after entry, to any amount.
expected<zip_archive> zip_archive::adopt(struct zip* archive, std::uint64_t size) {
    // The handle is owned before the loop, so each early return below frees it through closer.
    zip_archive result;
    result.archive_.reset(archive);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t compressed = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t status;
        zip_stat_init(&status);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &status) != 0) {
            return bad_input(std::string(damaged) + ": " + zip_strerror(archive));
        }
        // Example: a 1,000-byte archive whose entries each claim 600 compressed bytes is refused
        // at the second entry, since 1,200 exceeds 1,000. A size of UINT64_MAX, given when the
        // size is unknown, never trips this check.
        if (status.valid & ZIP_STAT_COMP_SIZE) compressed += status.comp_size;
        if (compressed > size) return bad_input(std::string(damaged) + ": its entries overlap one another");
        // Entries without a name or size are skipped, as are names ending in '/', which mark
        // folders; their compressed sizes still count toward the total above.
        if (!(status.valid & ZIP_STAT_NAME) || !(status.valid & ZIP_STAT_SIZE)) continue;
        const std::string name = status.name;
        if (name.empty() || name.back() == '/') continue;
        const bool encrypted =
            (status.valid & ZIP_STAT_ENCRYPTION_METHOD) && status.encryption_method != ZIP_EM_NONE;
        result.entries_.push_back({static_cast<std::uint64_t>(i), name, status.size, encrypted});
    }
    return result;
}

namespace {

// Why libzip would not open an archive whose bytes start as `start`, in words about the file.
problem open_problem(zip_error_t* error, std::string_view start) {
    // libzip reports NOZIP when it finds no end-of-central-directory record. If the file still
    // starts with a ZIP signature, its ending was lost and it is not some other kind of file.
    const int code = zip_error_code_zip(error);
    if (code == ZIP_ER_NOZIP && looks_like_zip(start)) {
        zip_error_fini(error);
        return bad_input("a ZIP file cut short: the directory at its end is missing");
    }
    if (code == ZIP_ER_NOZIP) return zip_problem("not a ZIP file", error);
    if (code == ZIP_ER_EXISTS) {
        zip_error_fini(error);
        return bad_input(std::string(damaged) + ": two of its entries have the same name");
    }
    return zip_problem(damaged, error);
}

// Reads at most four bytes, which is all looks_like_zip needs. The result is empty when the file
// cannot be opened, and open_problem then reports "not a ZIP file".
std::string start_of_file(const std::string& path) {
    char start[4] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    const std::size_t got = std::fread(start, 1, sizeof start, file);
    std::fclose(file);
    return std::string(start, got);
}

}  // namespace

expected<zip_archive> zip_archive::open_file(const std::string& path) {
    int code = 0;
    struct zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        return open_problem(&error, start_of_file(path));
    }
    std::error_code unknown;
    // When the size cannot be learnt, UINT64_MAX switches off the overlap check in adopt instead
    // of failing the open.
    const std::uint64_t size = std::filesystem::file_size(path, unknown);
    return adopt(archive, unknown ? UINT64_MAX : size);
}

expected<zip_archive> zip_archive::open_memory(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // A freep of 0 leaves the bytes owned by the caller, which is why they must outlive the
    // archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) return zip_problem(damaged, &error);
    return open_source(source, &error, bytes.size());
}

expected<zip_archive> zip_archive::open_temporary(std::FILE* file) {
    zip_error_t error;
    zip_error_init(&error);
    // UINT64_MAX stays when seeking or ftell fails, so adopt's overlap check is then skipped.
    std::uint64_t size = UINT64_MAX;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (end >= 0) size = static_cast<std::uint64_t>(end);
    }
    // The size measurement moved the position to the end; rewind puts it back at the start.
    std::rewind(file);
    // A start of 0 and a length of -1 make the source span the whole file. The file is closed here
    // on failure because this function takes it over.
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    if (source == nullptr) {
        std::fclose(file);
        return zip_problem(damaged, &error);
    }
    return open_source(source, &error, size);
}

// The archive takes the source; a source that is not an archive is freed here. Its
// bytes start like a ZIP (the caller saw to that).
expected<zip_archive> zip_archive::open_source(struct zip_source* source, struct zip_error* error, std::uint64_t size) {
    struct zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (archive == nullptr) {
        zip_source_free(source);
        // The caller has already checked the signature, so a NOZIP error here is reported as an
        // archive cut short.
        return open_problem(error, "PK\x03\x04");
    }
    zip_error_fini(error);
    return adopt(archive, size);
}

namespace {

// Reads an entry in pieces, handing each to `take`; stops after `limit` bytes.
template <typename Take>
expected<void> read_entry(struct zip* archive, const zip_entry& entry, std::uint64_t limit, Take take) {
    // Encrypted entries are refused before any entry is opened.
    if (entry.encrypted) return bad_input("encrypted; it cannot be read without its password");
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (file == nullptr) {
        return bad_input(std::string(damaged) + ": " + zip_strerror(archive));
    }
    // The 64 KiB buffer sits on the stack. Each read asks for no more than what is left below the
    // limit, so done never passes it.
    char buffer[1 << 16];
    std::uint64_t done = 0;
    expected<void> failure;
    while (done < limit) {
        const zip_int64_t got =
            zip_fread(file, buffer, static_cast<zip_uint64_t>(std::min<std::uint64_t>(sizeof buffer, limit - done)));
        if (got < 0) {
            failure = bad_input(std::string(damaged) + ": " + zip_file_strerror(file));
            break;
        }
        if (got == 0) break;
        // A false return from take means a write failed. errno still describes that failure, so
        // the problem is reported as an output failure, not as bad input.
        if (!take(buffer, static_cast<std::size_t>(got))) {
            failure =
                problem{exit_output_failed, "", std::string("cannot write a temporary file: ") + std::strerror(errno)};
            break;
        }
        done += static_cast<std::uint64_t>(got);
    }
    // Read to its end, an entry is checked against its checksum by one more read.
    if (failure && done == entry.size) {
        // This check runs only when the entry was read to its full size. A partial read such as
        // read(entry, 4) stops early and skips it.
        const zip_int64_t more = zip_fread(file, buffer, 1);
        if (more != 0) {
            failure = bad_input(std::string(damaged) + ": " +
                                (more < 0 ? zip_file_strerror(file) : "an entry longer than its directory says"));
        }
    }
    zip_fclose(file);
    // The data ended before the size the directory gave.
    if (failure && done < limit) {
        return bad_input(std::string(damaged) + ": an entry shorter than its directory says");
    }
    return failure;
}

// A new temporary file in TMPDIR (else /tmp), already unlinked: it goes when closed.
expected<std::FILE*> temporary_file() {
    // An empty TMPDIR counts as unset.
    const char* folder = std::getenv("TMPDIR");
    const std::string in = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    std::string pattern = in + "/terrain-import-XXXXXX";
    // mkstemp replaces the XXXXXX in place and creates the file exclusively. The name is unlinked
    // at once, so the data lives only as long as the descriptor.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        return problem{exit_output_failed, "", "cannot make a temporary file in " + in + ": " + std::strerror(errno)};
    }
    ::unlink(pattern.c_str());
    // If fdopen fails, nothing else owns the descriptor, so it is closed by hand.
    std::FILE* file = ::fdopen(descriptor, "w+b");
    if (file == nullptr) {
        ::close(descriptor);
        return problem{exit_output_failed, "", std::string("cannot make a temporary file: ") + std::strerror(errno)};
    }
    return file;
}

}  // namespace

expected<std::string> zip_archive::read(const zip_entry& entry, std::uint64_t limit) const {
    // An explicit small limit bypasses the size refusal: read(entry, 4) on a 300 MiB entry gives
    // its first 4 bytes instead of a problem.
    const bool whole = limit >= entry.size;
    if (whole && entry.size > largest_dem_file) return larger_than_any_dem_file();
    std::string bytes;
    // Never more than the directory promised, whatever the compressed data holds.
    const std::uint64_t most = std::min(limit, std::min(entry.size, largest_dem_file));
    bytes.reserve(static_cast<std::size_t>(most));
    if (auto done = read_entry(archive_.get(), entry, most, [&](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        });
        !done) {
        return done.error();
    }
    return bytes;
}

expected<std::FILE*> zip_archive::extract_to_temporary(const zip_entry& entry) const {
    // The size is checked before anything is read, so an oversized nested archive costs no
    // unpacking.
    if (entry.size > largest_nested_archive) {
        return bad_input("an archive inside an archive of more than " + std::to_string(largest_nested_archive >> 20) +
                         " MiB; not unpacked");
    }
    // The first bytes are decompressed in a separate pass, so an entry that is not a ZIP is
    // refused before any temporary file exists.
    auto start = read(entry, 4);
    if (!start) return start.error();
    if (!looks_like_zip(*start)) return bad_input("named like a ZIP file, but it is none");
    auto file = temporary_file();
    if (!file) return file.error();
    // The limit is the directory's size, so an entry whose data runs longer is caught by
    // read_entry's extra one-byte read.
    if (auto done = read_entry(archive_.get(), entry, entry.size, [&](const char* data, std::size_t size) {
            return std::fwrite(data, 1, size, *file) == size;
        });
        !done) {
        std::fclose(*file);
        return done.error();
    }
    // Flushing brings out buffered write errors, and the seek rewinds the file for open_temporary.
    // The caller owns the returned FILE and must close it.
    if (std::fflush(*file) != 0 || std::fseek(*file, 0, SEEK_SET) != 0) {
        std::fclose(*file);
        return problem{exit_output_failed, "", std::string("cannot write a temporary file: ") + std::strerror(errno)};
    }
    return *file;
}

}  // namespace terrain
