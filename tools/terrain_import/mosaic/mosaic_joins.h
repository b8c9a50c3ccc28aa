#pragma once
// The surface between the tiles of a mosaic. Each tile's surface ends at its outermost
// grid points, half a cell or more in from its edge, so two tiles that share an edge
// leave a strip between them, and four that meet at a corner a little square. The
// mosaic keeps each tile's rim (small beside the tile) and, after the last tile,
// triangulates each strip from the points on both its sides and each square from its
// four corners: the tiles and their joins make one surface, every edge inside it shared
// by exactly two triangles. A solid's walls then run along the border of that whole
// surface, and its bottom lies under the joins as under the tiles.
#include "tools/terrain_import/formats/mesh_writer.h"
#include "tools/terrain_import/formats/surface_rim.h"
#include "tools/terrain_import/import/tile_location.h"

#include <cstddef>
#include <string>
#include <vector>

namespace terrain {

struct join_census {
    std::size_t triangles = 0;          // between the tiles, a solid's walls and bottom not counted
    std::size_t dropped_triangles = 0;  // with a corner the files gave no elevation for
    std::size_t borders = 0;            // strips between two tiles
    std::size_t corners = 0;            // squares where four tiles meet
};

// The line --info gives for a mosaic's joins.
std::string describe_joins(const join_census& census);

inline constexpr const char* joins_part_name = "joins between tiles";

class mosaic_joins {
public:
    // A tile's rim as its surface was written: `where` it lies, and the `offset` the
    // writer added to its positions.
    void add_tile(const tile_location& where, surface_rim rim, const part_offset& offset);

    // The joins as one part, in the tiles' units and places, named joins_part_name:
    // normals (and colours) as the tiles gave their points. Tiles join where they share a
    // whole edge (the same corners at both ends) and each side reaches its edge; two tiles
    // at one place join nothing. A triangle with a corner the file gave no elevation for
    // is left out, as the tiles leave out such cells. With a solid base in the rims, the
    // walls along the whole surface's border (around the tiles' outer sides too) and the
    // joins' bottom. No triangles when nothing joins and no solid is asked for.
    mesh_part make_part(bool colours, join_census& census) const;

private:
    struct placed_rim {
        tile_location where;
        surface_rim rim;
        part_offset offset;
    };
    std::vector<placed_rim> tiles_;
};

}  // namespace terrain
