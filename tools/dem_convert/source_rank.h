#pragma once
// Which file gives a cell its value where several cover it: the finer product first
// (DEM1A, DEM5A, DEM5B, DEM5C, then DEM10A and DEM10B alike), then the newer survey,
// then the file's name, so that the choice never depends on the order of the inputs.
#include "tools/dem_convert/dem_tile.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace terrain {

// A product and a survey: what the summaries count cells by.
struct source_kind {
    int product_rank = 0;  // 0 for the finest product; smaller is better
    std::string product;   // "DEM5A", ...; the type text when neither name nor type tells
    std::string survey;    // "2016-10-01": the registration date, else the name's date; may be empty

    auto operator<=>(const source_kind&) const = default;
    // "DEM5A of 2016-10-01", "DEM10B (no date)".
    std::string text() const;
};

// "DEM5A of 2016-10-01: 33750 cells", one line of a summary.
std::string cells_text(const source_kind& kind, std::int64_t cells);

struct source_rank {
    source_kind kind;
    std::string name_date;  // the date in the file's name, "2016-10-01"; may be empty
    std::string name;       // the file's name as the user sees it, the last tie-break
};

// The rank of a file from its header and its name ("FG-GML-5339-45-00-DEM5A-20161001.xml",
// possibly inside archives: "a.zip » b.xml").
source_rank rank_of(const dem_header& header, std::string_view name);

// Whether `a` gives a cell its value before `b`.
bool better(const source_rank& a, const source_rank& b);

}  // namespace terrain
