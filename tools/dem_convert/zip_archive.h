#pragma once
// A ZIP file opened for reading with libzip: from a path, from bytes in memory or from
// an open temporary file (how an archive inside an archive is read without holding it
// in memory).
#include "tools/dem_convert/problem.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace terrain {

struct zip_entry {
    std::uint64_t index = 0;
    std::string name;        // as stored; used to recognise kinds, never as a path
    std::uint64_t size = 0;  // uncompressed, as the directory says
};

class zip_archive {
public:
    static outcome<zip_archive> open_file(const std::string& path);
    static outcome<zip_archive> open_memory(const std::string& bytes);  // bytes must outlive it
    static outcome<zip_archive> open_temporary(std::FILE* file);        // takes the file

    // Files in the archive (folders left out), in directory order.
    const std::vector<zip_entry>& entries() const { return entries_; }

    // Up to `limit` bytes from the start of an entry (all of it by default); a damaged
    // entry (bad compressed data, wrong checksum) or one larger than `largest` is a problem.
    outcome<std::string> read(const zip_entry& entry, std::uint64_t limit = UINT64_MAX) const;
    // The whole entry into a new temporary file, rewound; no size limit but the disk's.
    outcome<std::FILE*> extract_to_temporary(const zip_entry& entry) const;

    // The most an XML entry may hold (the largest product file is about 17 MB).
    static constexpr std::uint64_t largest = 256ull << 20;

private:
    struct closer {
        void operator()(struct zip* archive) const;
    };
    static outcome<zip_archive> adopt(struct zip* archive);
    std::unique_ptr<struct zip, closer> archive_;
    std::vector<zip_entry> entries_;
};

// Whether bytes start like a ZIP file (a local header or an empty archive's directory).
bool looks_like_zip(std::string_view start);

}  // namespace terrain
