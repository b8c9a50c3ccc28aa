#pragma once
// Reads the survey authority's DEM XML (JPGIS GML): UTF-8 or Shift_JIS as the XML
// declaration says, elements found by namespace URI whatever their prefixes.
#include "tools/dem_convert/dem_tile.h"
#include "tools/tool_support/expected.h"

#include <string>
#include <string_view>

namespace terrain {

// The whole file. `text` is parsed in place and left changed.
expected<dem_tile> read_dem_xml(std::string& text);

// Only what places the file (type, mesh code, datum, bounds, grid size). `text` may be
// the start of a file: everything before the value list is enough.
expected<dem_header> read_dem_xml_header(std::string_view text);

// Whether the start of a file names the survey authority's schema and a DEM: files
// inside archives and folders that do not (metadata, say) are passed over.
bool looks_like_dem(std::string_view start);

// Where the value list starts in the text of a DEM file: the header is complete in
// text.substr(0, header_length(text)) once that is less than text.size().
std::size_t header_length(std::string_view text);

// The finest grid any product has: 0.04" (the 1 m DEM) between values, and at most
// 1125 x 750 values in one file.
inline constexpr double finest_spacing_degrees = 0.04 / 3600.0;
inline constexpr int most_values = 1125 * 750;

}  // namespace terrain
