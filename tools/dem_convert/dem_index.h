#pragma once
// The first pass of a conversion: where every input file lies, from the head of each
// file only, so that the second pass can read just the files under one output.
#include "tools/dem_convert/dem_sources.h"
#include "tools/dem_convert/dem_tile.h"

#include <vector>

namespace terrain {

struct indexed_dem {
    dem_source source;
    dem_header header;
};

// The DEM files of the inputs with their headers. An XML file named directly must be
// a DEM; inside archives and folders other XML files are passed over, but an input
// that holds no DEM at all is a problem, as is a DEM whose head cannot be read.
expected<std::vector<indexed_dem>> index_dem_files(const std::vector<std::string>& inputs, dem_source_reader& reader);

}  // namespace terrain
