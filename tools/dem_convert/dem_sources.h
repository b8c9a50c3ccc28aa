#pragma once
// Where the DEM files of a conversion are: XML files named on the command line, ZIP
// files (ZIPs inside ZIPs too) and folders searched for both.
#include "tools/tool_support/expected.h"
#include "tools/dem_convert/zip_archive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace terrain {

// One XML file, on disk or inside archives. Entry names are shown to the user only:
// nothing from an archive is ever used as a path.
struct dem_source {
    std::string file;                       // on disk
    std::vector<zip_entry> entries;         // the chain of entries, outermost first
    std::size_t input = 0;                  // which of the inputs it was found in

    bool in_archive() const { return !entries.empty(); }
    // "a.zip » inner.zip » x.xml", for messages.
    std::string name() const;
};

// The XML files of the inputs, in the order given (folders sorted by name). Inside
// folders and archives, files ending in .xml or .zip in any letter case are taken; a
// file named directly is taken whatever its name (a ZIP is known by its first bytes).
// A missing input, a damaged ZIP and archives nested deeper than four are problems.
expected<std::vector<dem_source>> find_dem_sources(const std::vector<std::string>& inputs);

// Reads sources one after another, keeping the last file's archive open and the last
// few archives found inside it extracted, so that reading the files of one archive
// inside another in any order does not extract it each time.
class dem_source_reader {
public:
    // The bytes of the source, or its first `limit` bytes.
    expected<std::string> read(const dem_source& source, std::uint64_t limit = UINT64_MAX);

    static constexpr std::size_t kept_nested_archives = 8;

private:
    expected<std::string> read_through_cache(const dem_source& source, std::uint64_t limit);
    expected<const zip_archive*> nested_archive(const dem_source& source, std::size_t depth);

    struct nested {
        std::vector<std::uint64_t> path;  // entry indexes from the file's archive down to this one
        zip_archive archive;
        std::uint64_t last_used = 0;
    };
    std::string file_;
    std::vector<zip_archive> outer_;  // none or one
    std::vector<nested> nested_;
    std::uint64_t clock_ = 0;
};

inline constexpr int deepest_nesting = 4;

}  // namespace terrain
