#pragma once
// Choosing one of the six deliverables (their constants are the plug-ins' own) and the
// facts about their kinds that people need to read an import.
#include "plugin/deliverables.h"
#include "tools/tool_support/expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace terrain {

// nullptr when no deliverable has that name.
const deliverable* find_deliverable(std::string_view name);

// The deliverable that samples every grid point of files with this extension
// (compared without regard to case, as the host's file system does); nullptr when
// no deliverable reads such files.
const deliverable* densest_deliverable_for_extension(std::string_view extension);

// Metres per host unit of a kind: one host unit is 10 m in mem grids and 1 m in lem grids.
double metres_per_host_unit(elevation_file_kind kind);

// Where both kinds come from: "50 m mesh" or "5 m mesh".
std::string_view kind_description(elevation_file_kind kind);

// The deliverable that imports `file`: the one called `requested`, or when that is empty
// the densest one for the file's extension. A problem when the extension is not one
// that any deliverable reads, or the requested one reads the other kind.
expected<const deliverable*> choose_deliverable(const std::string& file, const std::string& requested);

// The name of the deliverable asked for one file's import: the one of the file's kind
// among those asked for; when only the other kind's was asked for, that one, so that
// the import says why it cannot be; empty when none was asked for.
std::string deliverable_asked_for_one_file(const std::string& file, const std::vector<std::string>& asked);

// The deliverable among those asked for (--deliverable, at most one per kind) that reads
// `file`'s kind, else the densest one for it.
expected<const deliverable*> deliverable_among(const std::string& file, const std::vector<std::string>& asked);

}  // namespace terrain
