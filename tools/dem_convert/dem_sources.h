#pragma once
// Where the DEM files of a conversion are: XML files named on the command line, ZIP
// files (ZIPs inside ZIPs too) and folders searched for both.
#include "tools/tool_support/expected.h"
#include "tools/dem_convert/zip_archive.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace terrain {

// One XML file, on disk or inside archives. Entry names are shown to the user only:
// nothing from an archive is ever used as a path.
struct dem_source {
    std::string file;                       // on disk
    std::vector<zip_entry> entries;         // the chain of entries, outermost first
    std::size_t input = 0;                  // which of the inputs it was found in
    // The whole file when it can be read only once (a pipe, a process substitution, a
    // device): kept, so that every read gives these bytes.
    std::shared_ptr<const std::string> bytes;

    bool in_archive() const { return !entries.empty(); }
    // "a.zip » inner.zip » x.xml", for messages.
    std::string name() const;
};

class dem_source_reader;

// Hands each XML file of the inputs to `visit`, in the order given (folders sorted by
// name), while the reader still holds the archive it lies in. Inside folders and
// archives, files ending in .xml or .zip in any letter case are taken; a file named
// directly is taken whatever its name (a ZIP is known by its first bytes). A missing
// input, a damaged ZIP, archives nested deeper than four and a failure of `visit` stop
// the walk with that problem.
expected<void> for_each_dem_source(const std::vector<std::string>& inputs, dem_source_reader& reader,
                                   const std::function<expected<void>(dem_source&&)>& visit);

// Reads sources one after another, keeping the last file's archive open and the last
// few archives found inside it extracted, so that reading the files of one archive
// inside another in any order does not extract it each time. The extracted archives
// it keeps, with the one it extracts, never take more temporary space than its bound
// (largest_nested_archive): the least recently used are dropped first, and an archive
// that does not fit beside its own ancestors is refused.
class dem_source_reader {
public:
    // `most_extracted`: the temporary space its extracted archives may take at once.
    explicit dem_source_reader(std::uint64_t most_extracted = largest_nested_archive)
        : most_extracted_(most_extracted) {}

    // The bytes of the source, or its first `limit` bytes.
    expected<std::string> read(const dem_source& source, std::uint64_t limit = UINT64_MAX);

    // The archive that a chain of entries (archives inside archives, outermost first)
    // leads to inside `file`: the file's own archive for an empty chain.
    expected<const zip_archive*> archive(const std::string& file, const std::vector<zip_entry>& chain);

    // The temporary space the extracted archives kept now take.
    std::uint64_t extracted_bytes() const { return extracted_bytes_; }

    static constexpr std::size_t kept_nested_archives = 8;

private:
    expected<std::string> read_through_cache(const dem_source& source, std::uint64_t limit);
    expected<const zip_archive*> archive_through_cache(const std::string& file, const std::vector<zip_entry>& chain);
    expected<const zip_archive*> nested_archive(const std::vector<zip_entry>& chain, std::size_t depth);
    bool make_room(const std::vector<std::uint64_t>& path, std::uint64_t size);
    void forget();

    struct nested {
        std::vector<std::uint64_t> path;  // entry indexes from the file's archive down to this one
        zip_archive archive;
        std::uint64_t size = 0;           // on disk
        std::uint64_t last_used = 0;
    };
    std::string file_;
    std::vector<zip_archive> outer_;  // none or one
    std::list<nested> nested_;        // a list: an archive stays where it is while others come and go
    std::uint64_t most_extracted_;
    std::uint64_t extracted_bytes_ = 0;
    std::uint64_t clock_ = 0;
};

inline constexpr int deepest_nesting = 4;

}  // namespace terrain
