/*
 * Builds the one mesh part that fills the strips and corner squares between a mosaic's tiles from
 * the rims the tiles left, and optionally closes the whole surface into a solid. joins_builder
 * finds neighbours by matching north-west corners, then zips each east-west and north-south strip
 * and splits each four-tile square. Every triangle goes through add_triangle, which drops
 * triangles with an unkept corner, turns the rest to face up and records their keys in top_.
 * close_into_solid then compares those triangles' edges with the tiles' own rim edges to find
 * where walls go. Each grid point gets a single vertex through vertex_of_, so triangles on both
 * sides of a shared edge use the same indices.
 */
#include "tools/terrain_import/mosaic/mosaic_joins.h"

#include "tools/terrain_import/formats/elevation_tints.h"
#include "tools/terrain_import/formats/solid_closer.h"
#include "tools/terrain_import/mosaic/strip_zipper.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace terrain {
namespace {

// A grid point of a tile: the tile's number, its row and its column.
using point_key = std::uint64_t;

// Packs a rim point into one key: the column in the low 21 bits, the row in the next 21, and the
// tile number above bit 42; point() unpacks it the same way.
point_key key_of(std::size_t tile, int row, int column) {
    return (static_cast<std::uint64_t>(tile) << 42) | (static_cast<std::uint64_t>(row) << 21) |
           static_cast<std::uint64_t>(column);
}

struct edge_hash {
    std::size_t operator()(const std::pair<point_key, point_key>& e) const {
        // The first key is multiplied before the xor, so an edge and its reverse usually hash
        // apart; close_into_solid looks up both directions.
        return std::hash<point_key>{}(e.first * 0x9E3779B97F4A7C15ull ^ e.second);
    }
};

// Seen from above (+y), counter-clockwise is positive: the tiles' cells face up so.
double turn(const math::vec3& p, const math::vec3& q, const math::vec3& r) {
    // The y component of (q - p) x (r - p). For p = (0,0,0), q = (1,0,0), r = (0,0,1), that is
    // going east and then south, the result is -1, which is clockwise.
    return (double(q.z) - p.z) * (double(r.x) - p.x) - (double(q.x) - p.x) * (double(r.z) - p.z);
}

template <typename Tile>
class joins_builder {
public:
    explicit joins_builder(const std::vector<Tile>& tiles) : tiles_(tiles) {}

    // Builds the joins in one pass and leaves mesh_ moved out, so each builder serves one call;
    // make_part makes a fresh one each time.
    mesh_part build(bool colours, join_census& census) {
        census = {};
        // emplace keeps the first tile at a corner; at_corner counts all of them, so that find can
        // refuse a corner that two tiles share.
        std::map<std::pair<double, double>, std::size_t> by_corner;  // north-west corner
        std::map<std::pair<double, double>, int> at_corner;
        for (std::size_t t = 0; t < tiles_.size(); ++t) {
            const tile_location& w = tiles_[t].where;
            by_corner.emplace(std::pair(w.west, w.north), t);
            ++at_corner[{w.west, w.north}];
        }
        const auto find = [&](double west, double north) -> std::optional<std::size_t> {
            const auto it = by_corner.find({west, north});
            // Only a tile that has a rim of at least 2 x 2 points and is alone at its corner can
            // be a neighbour.
            if (it == by_corner.end() || at_corner[{west, north}] > 1 || !has_rim(it->second)) return std::nullopt;
            return it->second;
        };
        const auto east_of = [&](std::size_t t) -> std::optional<std::size_t> {
            const tile_location& w = tiles_[t].where;
            const std::optional<std::size_t> e = find(w.east, w.north);
            // The east neighbour starts at this tile's north-east corner. It must also end at the
            // same south edge, and both facing rims must reach their edges.
            if (!e || tiles_[*e].where.south != w.south || !tiles_[t].rim.east.reaches_edge ||
                !tiles_[*e].rim.west.reaches_edge) {
                return std::nullopt;
            }
            return e;
        };
        const auto south_of = [&](std::size_t t) -> std::optional<std::size_t> {
            const tile_location& w = tiles_[t].where;
            const std::optional<std::size_t> s = find(w.west, w.south);
            // The south neighbour starts at this tile's south-west corner and must end at the same
            // east edge.
            if (!s || tiles_[*s].where.east != w.east || !tiles_[t].rim.south.reaches_edge ||
                !tiles_[*s].rim.north.reaches_edge) {
                return std::nullopt;
            }
            return s;
        };
        for (std::size_t t = 0; t < tiles_.size(); ++t) {
            if (!has_rim(t) || at_corner[{tiles_[t].where.west, tiles_[t].where.north}] > 1) continue;
            const std::optional<std::size_t> e = east_of(t), s = south_of(t);
            if (e) join_east_west(t, *e, census);
            if (s) join_north_south(t, *s, census);
            // A corner square needs the tile diagonally south-east to be both the east neighbour
            // of the south tile and the south neighbour of the east tile.
            if (e && s) {
                const std::optional<std::size_t> d = east_of(*s);
                if (d && south_of(*e) == d) join_corner(t, *e, *d, *s, census);
            }
        }
        // Counted before the solid is added, so walls and bottom stay out of the census.
        census.triangles = mesh_.triangles.size() / 3;
        std::optional<float> base;
        // Takes the first tile whose rim has a solid base; later tiles' bases are ignored.
        for (const Tile& tile : tiles_) base = base ? base : tile.rim.solid_base;
        // Vertices below this index are the top surface; the solid's vertices come after it.
        const std::size_t top_vertices = mesh_.positions.size();
        if (base) close_into_solid(*base);
        if (colours) {
            // Every vertex starts in the body colour. Top vertices then take the colour their tile
            // gave that point.
            mesh_.colours.resize(mesh_.positions.size(), colour_of(terrain_body));
            for (const auto& [key, vertex] : vertex_of_) {
                if (vertex < top_vertices) mesh_.colours[vertex] = point(key).colour;
            }
        }
        mesh_.name = joins_part_name;
        mesh_.surface = true;
        return std::move(mesh_);
    }

private:
    // With fewer than two rows or columns, the rim has no cells to join along.
    bool has_rim(std::size_t t) const { return tiles_[t].rim.rows >= 2 && tiles_[t].rim.columns >= 2; }

    const rim_point& point(point_key key) const {
        const Tile& tile = tiles_[key >> 42];
        // The key must name a point on the rim. The north and south rows hold the corners, and the
        // west and east columns are indexed by row.
        const int row = static_cast<int>((key >> 21) & 0x1FFFFF), column = static_cast<int>(key & 0x1FFFFF);
        if (row == 0) return tile.rim.north.points[column];
        if (row == tile.rim.rows - 1) return tile.rim.south.points[column];
        if (column == 0) return tile.rim.west.points[row];
        return tile.rim.east.points[row];
    }
    math::vec3 position(point_key key) const { return tiles_[key >> 42].offset.move(point(key).position); }

    std::uint32_t vertex(point_key key) {
        // Reuses the vertex if this point was already added by another strip or corner, so that
        // shared edges share indices.
        const auto [it, added] = vertex_of_.emplace(key, static_cast<std::uint32_t>(mesh_.positions.size()));
        if (added) {
            mesh_.positions.push_back(position(key));
            mesh_.normals.push_back(point(key).normal);
        }
        return it->second;
    }

    // Facing up; left out when a corner has no elevation.
    void add_triangle(point_key a, point_key b, point_key c, join_census& census) {
        if (!point(a).kept || !point(b).kept || !point(c).kept) {
            ++census.dropped_triangles;
            return;
        }
        const double facing = turn(position(a), position(b), position(c));
        // A flat (zero-area) triangle is skipped without being counted as dropped.
        if (facing == 0) return;
        // Swapping two corners reverses the winding, so every triangle is counter-clockwise from
        // above.
        if (facing < 0) std::swap(b, c);
        mesh_.triangles.insert(mesh_.triangles.end(), {vertex(a), vertex(b), vertex(c)});
        // Keys are kept in their final winding; close_into_solid reads edge directions from them.
        top_.push_back({a, b, c});
    }

    // The strip between two rows of points, `first` and `second`, each a list of keys.
    template <typename Along>
    void zip(const std::vector<point_key>& first, const std::vector<point_key>& second, Along along,
             join_census& census) {
        std::vector<double> a, b;
        // Each point is reduced to one coordinate along the strip. zip_strip triangulates from
        // these, and its results name a row (0 for `first`) and an index into it.
        for (const point_key k : first) a.push_back(along(position(k)));
        for (const point_key k : second) b.push_back(along(position(k)));
        for (const auto& triangle : zip_strip(a, b)) {
            std::array<point_key, 3> keys;
            for (int c = 0; c < 3; ++c) keys[c] = (triangle[c].row == 0 ? first : second)[triangle[c].index];
            add_triangle(keys[0], keys[1], keys[2], census);
        }
    }

    // West tile `w`'s east column and east tile `e`'s west column, north to south.
    void join_east_west(std::size_t w, std::size_t e, join_census& census) {
        std::vector<point_key> west, east;
        // The last column of the west tile, from row 0 (north) down.
        for (int i = 0; i < tiles_[w].rim.rows; ++i) west.push_back(key_of(w, i, tiles_[w].rim.columns - 1));
        for (int i = 0; i < tiles_[e].rim.rows; ++i) east.push_back(key_of(e, i, 0));
        // The columns run north to south, so z orders the points along them.
        zip(west, east, [](const math::vec3& p) { return double(p.z); }, census);
        ++census.borders;
    }

    // North tile `n`'s south row and south tile `s`'s north row, west to east.
    void join_north_south(std::size_t n, std::size_t s, join_census& census) {
        std::vector<point_key> north, south;
        for (int j = 0; j < tiles_[n].rim.columns; ++j) north.push_back(key_of(n, tiles_[n].rim.rows - 1, j));
        for (int j = 0; j < tiles_[s].rim.columns; ++j) south.push_back(key_of(s, 0, j));
        // The rows run west to east, so x orders the points along them.
        zip(north, south, [](const math::vec3& p) { return double(p.x); }, census);
        ++census.borders;
    }

    // The square between the north-west tile's south-east point, the north-east tile's
    // south-west point, and so on round: split along its north-west to south-east
    // diagonal, as the cells are, unless the square is bent so that only the other fits.
    void join_corner(std::size_t nw, std::size_t ne, std::size_t se, std::size_t sw, join_census& census) {
        const point_key p0 = key_of(nw, tiles_[nw].rim.rows - 1, tiles_[nw].rim.columns - 1);
        const point_key p1 = key_of(ne, tiles_[ne].rim.rows - 1, 0);
        const point_key p2 = key_of(se, 0, 0);
        const point_key p3 = key_of(sw, 0, tiles_[sw].rim.columns - 1);
        // p0 to p3 go round the square as NW, NE, SE, SW. If both halves on the p0-p2 diagonal
        // turn the same way, that diagonal lies inside the square; otherwise the split uses p1-p3.
        const double one = turn(position(p0), position(p1), position(p2));
        const double other = turn(position(p0), position(p2), position(p3));
        if ((one > 0) == (other > 0)) {
            add_triangle(p0, p1, p2, census);
            add_triangle(p0, p2, p3, census);
        } else {
            add_triangle(p0, p1, p3, census);
            add_triangle(p1, p2, p3, census);
        }
        ++census.corners;
    }

    // Walls under every edge that only one side has: the joins' triangles and the cells
    // along each tile's rim, as they run round (the tile left of the edge); then the
    // joins' bottom.
    void close_into_solid(float base) {
        std::vector<std::pair<point_key, point_key>> edges;
        // Each triangle adds its three edges in winding order.
        for (const auto& [a, b, c] : top_) edges.insert(edges.end(), {{a, b}, {b, c}, {c, a}});
        for (std::size_t t = 0; t < tiles_.size(); ++t) {
            if (!has_rim(t)) continue;
            const surface_rim& rim = tiles_[t].rim;
            const int last_row = rim.rows - 1, last_column = rim.columns - 1;
            for (int j = 0; j < last_column; ++j) {
                // Rim cells add their outer edges running counter-clockwise round the tile: west
                // along the north row, south down the west column, east along the south row and
                // north up the east column. A join triangle on the same edge runs the other way.
                if (rim.north.cell_kept[j]) edges.emplace_back(key_of(t, 0, j + 1), key_of(t, 0, j));
                if (rim.south.cell_kept[j]) edges.emplace_back(key_of(t, last_row, j), key_of(t, last_row, j + 1));
            }
            for (int i = 0; i < last_row; ++i) {
                if (rim.west.cell_kept[i]) edges.emplace_back(key_of(t, i, 0), key_of(t, i + 1, 0));
                if (rim.east.cell_kept[i]) {
                    edges.emplace_back(key_of(t, i + 1, last_column), key_of(t, i, last_column));
                }
            }
        }
        const std::unordered_set<std::pair<point_key, point_key>, edge_hash> present(edges.begin(), edges.end());
        const std::size_t top_indices = mesh_.triangles.size(), top_vertices = mesh_.positions.size();
        solid_closer solid(mesh_, base);
        for (const auto& [u, v] : edges) {
            // An edge whose reverse is present lies between two triangles. Only edges without a
            // reverse are on the border and get a wall.
            if (!present.contains({v, u})) solid.add_wall(position(u), position(v));
        }
        // The bottom is built from the top's vertex and index counts as they were before the walls
        // were added.
        solid.add_bottom(top_vertices, top_indices);
    }

    const std::vector<Tile>& tiles_;
    mesh_part mesh_;
    std::unordered_map<point_key, std::uint32_t> vertex_of_;
    std::vector<std::array<point_key, 3>> top_;
};

}  // namespace

std::string describe_joins(const join_census& census) {
    const auto count = [](std::size_t n, const char* one, const char* many) {
        // Only exactly one takes the singular, so zero reads as "0 corners".
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    std::string text = "joins:         " + count(census.triangles, "triangle", "triangles") + " between the tiles, along " +
                       count(census.borders, "border", "borders") + " and " + count(census.corners, "corner", "corners");
    if (census.dropped_triangles > 0) {
        text += ", " + std::to_string(census.dropped_triangles) +
                " dropped (a corner the files gave no elevation for; --fill-missing keeps them)";
    }
    return text + "\n";
}

void mosaic_joins::add_tile(const tile_location& where, surface_rim rim, const part_offset& offset) {
    // The rim is moved into the mosaic and kept until make_part, together with the place and
    // offset needed to position its points.
    tiles_.push_back({where, std::move(rim), offset});
}

mesh_part mosaic_joins::make_part(bool colours, join_census& census) const {
    return joins_builder<placed_rim>(tiles_).build(colours, census);
}

}  // namespace terrain
