#pragma once
// A ZIP file opened for reading with libzip: from a path, from bytes in memory or from
// an open temporary file (how an archive inside an archive is read without holding it
// in memory).
#include "tools/tool_support/expected.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;
struct zip_error;

namespace terrain {

struct zip_entry {
    std::uint64_t index = 0;
    std::string name;        // as stored; used to recognise kinds, never as a path
    std::uint64_t size = 0;  // uncompressed, as the directory says
    bool encrypted = false;  // then it cannot be read
};

class zip_archive {
public:
    static expected<zip_archive> open_file(const std::string& path);
    static expected<zip_archive> open_memory(const std::string& bytes);  // bytes must outlive it
    static expected<zip_archive> open_temporary(std::FILE* file);        // takes the file

    // Files in the archive (folders left out), in directory order.
    const std::vector<zip_entry>& entries() const { return entries_; }

    // Up to `limit` bytes from the start of an entry (all of it by default); a damaged
    // entry (bad compressed data, wrong checksum, fewer bytes than the directory says),
    // an encrypted one or one larger than largest_dem_file is a problem.
    expected<std::string> read(const zip_entry& entry, std::uint64_t limit = UINT64_MAX) const;
    // The whole entry, an archive inside this one, into a new temporary file (in TMPDIR,
    // else /tmp; gone once closed), rewound. An entry that does not start like a ZIP is
    // refused before anything is written, as is one larger than largest_nested_archive.
    expected<std::FILE*> extract_to_temporary(const zip_entry& entry) const;

private:
    struct closer {
        void operator()(struct zip* archive) const;
    };
    static expected<zip_archive> open_source(struct zip_source* source, struct zip_error* error, std::uint64_t size);
    static expected<zip_archive> adopt(struct zip* archive, std::uint64_t size);
    std::unique_ptr<struct zip, closer> archive_;
    std::vector<zip_entry> entries_;
};

// The most read of one DEM file, inside an archive or not, so that a hostile input
// cannot exhaust memory: the largest product file holds about 20 MB.
inline constexpr std::uint64_t largest_dem_file = 64ull << 20;
// The most an archive inside an archive may unpack to on disk, and the most the
// temporary files of one run hold at once (dem_source_reader): far above the largest
// archive of any product inside a bulk download, far below what fills a disk.
inline constexpr std::uint64_t largest_nested_archive = 512ull << 20;

// The one-line reason for a file beyond largest_dem_file.
problem larger_than_any_dem_file();

// Whether bytes start like a ZIP file (a local header or an empty archive's directory).
bool looks_like_zip(std::string_view start);

}  // namespace terrain
