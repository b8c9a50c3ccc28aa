#pragma once
// The survey authority's DEM XML files (JPGIS GML), read through the host's read_line
// one line at a time: only the few elements that place and size the grid are taken,
// and the tuple list goes straight into the grid, the one block the reader allocates.
#include "host/source_stream_interface.h"
#include "importers/dem_mesh_square.h"

#include <cstdint>
#include <memory>

namespace terrain {

// One file's grid: row 0 is the northern row, each row west to east; values in metres.
// Every missing value has been filled (see read_dem_xml_grid).
struct dem_xml_grid {
    std::unique_ptr<float[]> cells;
    int columns = 0;
    int rows = 0;
    dem_mesh_square square;  // the file's square: its cells divide it evenly
    char part_name[9] = {};  // the mesh code, 6 or 8 digits

    float at(int row, int column) const { return cells[static_cast<std::int64_t>(row) * columns + column]; }
};

// Reads a whole DEM XML file from `stream` into `grid`. False, with nothing to emit, for
// a file that is no DEM of a known product, that is inconsistent (a mesh code that
// disagrees with the envelope, a grid larger than its product's, more tuples than
// cells), that breaks off before its tuple list ends, or that holds no value at all.
// Cells before the start point and after the last tuple, and tuples of -9999, are
// missing; each becomes the lowest elevation beside a gap in any row (a value whose
// left or right neighbour is missing), rounded toward zero to a whole metre, or 0 when
// no gap has such a neighbour.
bool read_dem_xml_grid(source_stream_interface& stream, dem_xml_grid& grid);

}  // namespace terrain
