#include "tools/terrain_import/formats/greedy_triangulation.h"

#include "tools/terrain_import/formats/delaunay_mesh.h"

#include <algorithm>
#include <cmath>

namespace terrain {
namespace {

constexpr std::uint32_t no_point = std::numeric_limits<std::uint32_t>::max();
constexpr std::int32_t not_queued = -1;

std::int64_t floor_divide(std::int64_t n, std::int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// w(x, y) = a x + b y + c: twice the area of (u, v, (x, y)), positive left of u -> v.
struct edge_function {
    std::int64_t a, b, c;
    edge_function(lattice_point u, lattice_point v)
        : a(u.y - v.y), b(v.x - u.x), c(std::int64_t(u.x) * (v.y - u.y) - std::int64_t(u.y) * (v.x - u.x)) {}
    std::int64_t at(std::int64_t x, std::int64_t y) const { return a * x + b * y + c; }
    // Narrows [low, high] to the x of row y where w >= 0.
    void clip(std::int64_t y, std::int64_t& low, std::int64_t& high) const {
        const std::int64_t k = b * y + c;
        if (a > 0) {
            low = std::max(low, -floor_divide(k, a));  // ceil(-k / a)
        } else if (a < 0) {
            high = std::min(high, floor_divide(k, -a));
        } else if (k < 0) {
            high = low - 1;
        }
    }
};

// Greedy insertion over one grid. Only triangles over kept cells are measured and
// refined: the outline between kept cells and the others is made of vertices before
// the first measurement, so that no triangle straddles it.
class greedy_run {
public:
    greedy_run(const elevation_grid_view& grid, const greedy_limits& limits)
        : grid_(grid), limits_(limits), mesh_(grid.columns, grid.rows) {}

    void pin(std::span<const std::uint32_t> points) {
        std::uint32_t from = 0;
        for (const std::uint32_t k : points) {
            const lattice_point p = point_of(k);
            const std::int32_t t = mesh_.locate(p, from);
            if (t == delaunay_mesh::no_edge) continue;
            mesh_.insert(p, static_cast<std::uint32_t>(t), changed_);
            from = mesh_.triangle_count() - 1;
        }
        changed_.clear();
    }

    void refine() {
        const std::uint32_t count = mesh_.triangle_count();
        grow();
        // Every triangle so far, the only time the whole grid is visited at once.
        for (std::uint32_t t = 0; t < count; ++t) measure(t);
        while (!queue_.empty() && kept_count_ + 2 <= limits_.max_triangles) {
            const std::uint32_t t = queue_.front();
            if (mesh_.insert(point_of(candidate_[t]), t, changed_) == 0) {
                unqueue(t);  // cannot happen: a corner's error is exactly 0
                continue;
            }
            grow();
            for (const std::uint32_t c : changed_) {
                if (stamp_[c] == round_) continue;
                stamp_[c] = round_;
                measure(c);
            }
            changed_.clear();
            ++round_;
        }
    }

    greedy_surface result() const {
        greedy_surface surface;
        surface.triangles.reserve(3 * kept_count_);
        for (std::uint32_t t = 0; t < mesh_.triangle_count(); ++t) {
            if (!kept_[t]) continue;
            for (int k = 0; k < 3; ++k) surface.triangles.push_back(index_of(mesh_.corner(t, k)));
            surface.largest_error = std::max(surface.largest_error, error_[t]);
        }
        return surface;
    }

private:
    lattice_point point_of(std::uint32_t k) const {
        return {static_cast<std::int32_t>(k % static_cast<std::uint32_t>(grid_.columns)),
                static_cast<std::int32_t>(k / static_cast<std::uint32_t>(grid_.columns))};
    }
    std::uint32_t index_of(lattice_point p) const {
        return static_cast<std::uint32_t>(p.y) * static_cast<std::uint32_t>(grid_.columns) + static_cast<std::uint32_t>(p.x);
    }

    void grow() {
        const std::size_t n = mesh_.triangle_count();
        error_.resize(n, 0.0);
        candidate_.resize(n, no_point);
        place_.resize(n, not_queued);
        kept_.resize(n, 0);
        stamp_.resize(n, 0);
    }

    // Whether triangle t lies over kept cells: its interior lies wholly on one side of
    // the outline, and so does its centroid's cell.
    bool over_kept_cells(std::uint32_t t) const {
        const lattice_point a = mesh_.corner(t, 0), b = mesh_.corner(t, 1), c = mesh_.corner(t, 2);
        const std::int64_t x = std::clamp<std::int64_t>(floor_divide(a.x + b.x + c.x, 3), 0, grid_.columns - 2);
        const std::int64_t y = std::clamp<std::int64_t>(floor_divide(a.y + b.y + c.y, 3), 0, grid_.rows - 2);
        return grid_.kept_cells[static_cast<std::size_t>(y * (grid_.columns - 1) + x)] != 0;
    }

    // The triangle's worst grid point and its error, found by visiting every grid point
    // in it, row by row. With the barycentric weights wa, wb (integers: twice the areas
    // of the sub-triangles), the height over a point is zc + (wa (za - zc) + wb (zb - zc))
    // / area; the error is carried times the area, so that it is exactly 0 at the corners.
    void measure(std::uint32_t t) {
        unqueue(t);
        kept_count_ -= kept_[t];
        kept_[t] = over_kept_cells(t);
        kept_count_ += kept_[t];
        error_[t] = 0;
        candidate_[t] = no_point;
        if (!kept_[t]) return;
        const lattice_point a = mesh_.corner(t, 0), b = mesh_.corner(t, 1), c = mesh_.corner(t, 2);
        const edge_function wa(b, c), wb(c, a), wc(a, b);
        const double area = static_cast<double>(orientation(a, b, c));
        const std::span<const float> z = grid_.elevations;
        const double zc = z[index_of(c)], rise_a = z[index_of(a)] - zc, rise_b = z[index_of(b)] - zc;
        const std::int64_t left = std::min({a.x, b.x, c.x}), right = std::max({a.x, b.x, c.x});
        const std::int32_t top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
        const double step_a = static_cast<double>(wa.a), step_b = static_cast<double>(wb.a);
        double worst = 0;
        std::uint32_t at = no_point;
        for (std::int32_t y = top; y <= bottom; ++y) {
            std::int64_t low = left, high = right;
            wa.clip(y, low, high);
            wb.clip(y, low, high);
            wc.clip(y, low, high);
            if (low > high) continue;
            const float* row = z.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(grid_.columns);
            // The weights step by whole numbers, exact in doubles; so are their products
            // with the rises, and the corners come out at 0.
            double ua = static_cast<double>(wa.at(low, y)), ub = static_cast<double>(wb.at(low, y));
            std::int64_t worst_x = -1;
            double row_worst = worst;
            for (std::int64_t x = low; x <= high; ++x) {
                const double e = std::fabs((row[x] - zc) * area - (ua * rise_a + ub * rise_b));
                if (e > row_worst) {
                    row_worst = e;
                    worst_x = x;
                }
                ua += step_a;
                ub += step_b;
            }
            if (worst_x >= 0) {
                worst = row_worst;
                at = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(grid_.columns) +
                     static_cast<std::uint32_t>(worst_x);
            }
        }
        error_[t] = worst / area;
        candidate_[t] = at;
        if (error_[t] > limits_.max_error) enqueue(t);
    }

    // A binary heap of triangles, the largest error first; equal errors by triangle
    // number, so that the order never depends on the heap's history alone.
    bool before(std::uint32_t s, std::uint32_t t) const {
        return error_[s] > error_[t] || (error_[s] == error_[t] && s < t);
    }
    void put(std::size_t i, std::uint32_t t) {
        queue_[i] = t;
        place_[t] = static_cast<std::int32_t>(i);
    }
    void rise(std::size_t i) {
        const std::uint32_t t = queue_[i];
        while (i > 0 && before(t, queue_[(i - 1) / 2])) {
            put(i, queue_[(i - 1) / 2]);
            i = (i - 1) / 2;
        }
        put(i, t);
    }
    void sink(std::size_t i) {
        const std::uint32_t t = queue_[i];
        for (;;) {
            std::size_t child = 2 * i + 1;
            if (child >= queue_.size()) break;
            if (child + 1 < queue_.size() && before(queue_[child + 1], queue_[child])) ++child;
            if (!before(queue_[child], t)) break;
            put(i, queue_[child]);
            i = child;
        }
        put(i, t);
    }
    void enqueue(std::uint32_t t) {
        queue_.push_back(t);
        rise(queue_.size() - 1);
    }
    void unqueue(std::uint32_t t) {
        if (place_[t] == not_queued) return;
        const auto i = static_cast<std::size_t>(place_[t]);
        place_[t] = not_queued;
        const std::uint32_t last = queue_.back();
        queue_.pop_back();
        if (i == queue_.size()) return;
        put(i, last);
        rise(i);
        sink(static_cast<std::size_t>(place_[last]));
    }

    const elevation_grid_view& grid_;
    greedy_limits limits_;
    delaunay_mesh mesh_;
    std::vector<double> error_;
    std::vector<std::uint32_t> candidate_;
    std::vector<std::int32_t> place_;  // in queue_, or not_queued
    std::vector<std::uint8_t> kept_;
    std::vector<std::uint32_t> stamp_;  // the round a triangle was last measured in
    std::vector<std::uint32_t> queue_;
    std::vector<std::uint32_t> changed_;
    std::size_t kept_count_ = 0;
    std::uint32_t round_ = 1;
};

// Points where a kept cell meets one that is not kept: with them all vertices, every
// side between the two kinds of cell is an edge of the triangulation (the circle on a
// side of one cell holds no other grid point, so Delaunay keeps it).
std::vector<std::uint32_t> outline_points(const elevation_grid_view& grid) {
    std::vector<std::uint32_t> points;
    const int cell_columns = grid.columns - 1, cell_rows = grid.rows - 1;
    for (int i = 0; i < grid.rows; ++i) {
        for (int j = 0; j < grid.columns; ++j) {
            bool kept = false, dropped = false;
            for (int ci = i - 1; ci <= i; ++ci) {
                for (int cj = j - 1; cj <= j; ++cj) {
                    if (ci < 0 || cj < 0 || ci >= cell_rows || cj >= cell_columns) continue;
                    (grid.kept_cells[static_cast<std::size_t>(ci) * cell_columns + cj] ? kept : dropped) = true;
                }
            }
            if (kept && dropped) points.push_back(static_cast<std::uint32_t>(i * grid.columns + j));
        }
    }
    return points;
}

}  // namespace

greedy_surface greedy_triangulation(const elevation_grid_view& grid, std::span<const std::uint32_t> pinned,
                                    const greedy_limits& limits) {
    if (grid.columns < 2 || grid.rows < 2) return {};
    const std::size_t kept = static_cast<std::size_t>(std::count(grid.kept_cells.begin(), grid.kept_cells.end(), 1));
    if (kept == 0) return {};
    greedy_run run(grid, limits);
    run.pin(pinned);
    if (kept < grid.kept_cells.size()) run.pin(outline_points(grid));
    run.refine();
    return run.result();
}

std::vector<std::uint32_t> outer_border_points(int columns, int rows) {
    std::vector<std::uint32_t> points;
    if (columns < 1 || rows < 1) return points;
    auto add = [&](int i, int j) { points.push_back(static_cast<std::uint32_t>(i * columns + j)); };
    for (int j = 0; j < columns; ++j) add(0, j);
    for (int i = 1; i < rows; ++i) add(i, columns - 1);
    if (rows > 1) {
        for (int j = columns - 2; j >= 0; --j) add(rows - 1, j);
    }
    if (columns > 1) {
        for (int i = rows - 2; i >= 1; --i) add(i, 0);
    }
    return points;
}

}  // namespace terrain
