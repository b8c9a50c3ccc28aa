#pragma once
// One DEM file of the survey authority's XML (JPGIS GML) products, read into memory:
// a grid of elevations on a latitude/longitude lattice, rows north to south.
#include <string>
#include <vector>

namespace terrain {

// The elevation that marks a cell without a value, in every product and output.
inline constexpr float missing_metres = -9999.0f;

// The geodetic datum of a file's coordinates. Files of 2024 and later name JGD2024,
// whose horizontal coordinates are those of JGD2011 (it changed heights only).
enum class horizontal_datum { jgd2000, jgd2011 };

// A rectangle in decimal degrees on the file's datum.
struct degree_box {
    double south = 0, west = 0, north = 0, east = 0;
};

// What the head of a file says, before its values: enough to place it.
struct dem_header {
    std::string type;       // the product's type text in UTF-8, e.g. "5mメッシュ（標高）"
    std::string mesh_code;  // as written, possibly empty
    std::string registered; // the date the data were registered (lfSpanFr), "2016-10-01"; may be empty
    horizontal_datum datum = horizontal_datum::jgd2011;
    degree_box bounds;      // outer edges of the grid (cell edges, not centres)
    int columns = 0;        // west to east
    int rows = 0;           // north to south

    double column_spacing() const { return (bounds.east - bounds.west) / columns; }
    double row_spacing() const { return (bounds.north - bounds.south) / rows; }
};

struct dem_tile {
    dem_header header;
    // rows x columns elevations in metres, row 0 the northern row, each row west to
    // east; missing_metres where the file has no value.
    std::vector<float> metres;
    int first_value = 0;  // sequence position of the first tuple (startPoint)
    int value_count = 0;  // tuples in the file, missing ones included
};

}  // namespace terrain
