#include "tools/terrain_import/pictures/preview_views.h"
#include "tools/terrain_import/formats/relief_palette.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace terrain {

namespace {

constexpr double pi = 3.14159265358979323846;
// The camera looks from the low-z side, turned toward low x, from above.
constexpr double camera_azimuth = 32 * pi / 180;
constexpr double camera_elevation = 28 * pi / 180;
// Distance from the terrain's centre in terrain radii: far enough for a mild perspective.
constexpr double camera_distance = 2.6;

struct v3 {
    double x, y, z;
};
v3 operator-(v3 a, v3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(v3 a, v3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
v3 cross(v3 a, v3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
v3 normalised(v3 a) {
    const double l = std::sqrt(dot(a, a));
    return {a.x / l, a.y / l, a.z / l};
}

struct screen_point {
    double x, y;
};

// A pinhole camera. Screen x grows with world x when looking toward +z, screen y
// grows downward; the caller scales the result to the panel.
class camera {
public:
    camera(v3 target, double radius) {
        const v3 offset{-std::sin(camera_azimuth) * std::cos(camera_elevation), std::sin(camera_elevation),
                        -std::cos(camera_azimuth) * std::cos(camera_elevation)};
        eye_ = {target.x + offset.x * radius * camera_distance, target.y + offset.y * radius * camera_distance,
                target.z + offset.z * radius * camera_distance};
        forward_ = normalised(target - eye_);
        right_ = normalised(cross({0, 1, 0}, forward_));
        up_ = cross(forward_, right_);
    }

    double depth(v3 p) const { return dot(p - eye_, forward_); }

    screen_point project(v3 p) const {
        const v3 q = p - eye_;
        const double d = dot(q, forward_);
        return {dot(q, right_) / d, -dot(q, up_) / d};
    }

private:
    v3 eye_{}, forward_{}, right_{}, up_{};
};

void set_colour(cairo_t* cr, rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The box in world coordinates that the view shows: the grid's points (heights
// exaggerated) with half a spacing of room around them, and the level of the ground
// below them that the curtains reach down to.
struct world_box {
    double x0, x1, y0, y1, z0, z1;
    double base;
    double radius;

    v3 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2}; }
};

v3 world_point(const preview_terrain& t, const math::vec3& p) { return {p.x, p.y * t.vertical_exaggeration, p.z}; }

world_box box_around(const preview_terrain& t) {
    world_box b{};
    b.x0 = b.y0 = b.z0 = std::numeric_limits<double>::infinity();
    b.x1 = b.y1 = b.z1 = -b.x0;
    for (const math::vec3& p : t.grid.points) {
        const v3 w = world_point(t, p);
        b.x0 = std::min(b.x0, w.x), b.x1 = std::max(b.x1, w.x);
        b.y0 = std::min(b.y0, w.y), b.y1 = std::max(b.y1, w.y);
        b.z0 = std::min(b.z0, w.z), b.z1 = std::max(b.z1, w.z);
    }
    const double half = t.spacing / 2;  // a lone point or line still gets some room
    b.x0 -= half, b.x1 += half, b.z0 -= half, b.z1 += half;
    b.radius = 0.5 * std::sqrt((b.x1 - b.x0) * (b.x1 - b.x0) + (b.z1 - b.z0) * (b.z1 - b.z0) +
                               (b.y1 - b.y0) * (b.y1 - b.y0));
    b.base = b.y0 - 0.015 * b.radius;
    return b;
}

// Every point of the grid and of the ground frame projected, and the scaling that fits
// all of it into the panel.
class projected_view {
public:
    projected_view(const preview_terrain& t, const world_box& b, const panel_box& panel)
        : view_(b.centre(), b.radius), top_(t.grid.points.size()), bottom_(t.grid.points.size()) {
        double sx0 = std::numeric_limits<double>::infinity(), sx1 = -sx0, sy0 = sx0, sy1 = -sx0;
        auto grow = [&](screen_point s) {
            sx0 = std::min(sx0, s.x), sx1 = std::max(sx1, s.x), sy0 = std::min(sy0, s.y), sy1 = std::max(sy1, s.y);
        };
        for (std::size_t k = 0; k < t.grid.points.size(); ++k) {
            const v3 w = world_point(t, t.grid.points[k]);
            top_[k] = view_.project(w);
            bottom_[k] = view_.project({w.x, b.base, w.z});
            grow(top_[k]);
            grow(bottom_[k]);
        }
        const v3 corners[4] = {{b.x0, b.base, b.z0}, {b.x1, b.base, b.z0}, {b.x1, b.base, b.z1}, {b.x0, b.base, b.z1}};
        for (int c = 0; c < 4; ++c) grow(frame_[c] = view_.project(corners[c]));
        const double margin = 28;
        scale_ = std::min((panel.width - 2 * margin) / std::max(sx1 - sx0, 1e-9),
                          (panel.height - 2 * margin) / std::max(sy1 - sy0, 1e-9));
        ox_ = panel.x + panel.width / 2 - scale_ * (sx0 + sx1) / 2;
        oy_ = panel.y + panel.height / 2 - scale_ * (sy0 + sy1) / 2;
    }

    const camera& view() const { return view_; }
    screen_point top(std::size_t k) const { return to_panel(top_[k]); }
    screen_point bottom(std::size_t k) const { return to_panel(bottom_[k]); }
    screen_point frame(int corner) const { return to_panel(frame_[corner]); }
    screen_point project(v3 p) const { return to_panel(view_.project(p)); }

private:
    screen_point to_panel(screen_point s) const { return {ox_ + scale_ * s.x, oy_ + scale_ * s.y}; }

    camera view_;
    std::vector<screen_point> top_, bottom_;
    screen_point frame_[4]{};
    double scale_ = 1, ox_ = 0, oy_ = 0;
};

// The ground frame under the whole grid, drawn first so the terrain covers it, with
// arrows along its two near edges that tell which way x and z run.
void draw_ground_frame(cairo_t* cr, const world_box& b, const projected_view& v) {
    cairo_set_line_width(cr, 1);
    set_colour(cr, frame_colour);
    for (int c = 0; c < 4; ++c) {
        const screen_point p = v.frame(c);
        c == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    cairo_stroke(cr);

    const double arrow = 0.14 * std::min(b.x1 - b.x0, b.z1 - b.z0) + 0.06 * std::max(b.x1 - b.x0, b.z1 - b.z0);
    const struct {
        v3 end;
        const char* label;
    } axes[2] = {{{b.x0 + arrow, b.base, b.z0}, "x"}, {{b.x0, b.base, b.z0 + arrow}, "z"}};
    const screen_point origin = v.frame(0);
    set_colour(cr, text_colour);
    cairo_set_line_width(cr, 1.5);
    for (const auto& axis : axes) {
        const screen_point tip = v.project(axis.end);
        const double dx = tip.x - origin.x, dy = tip.y - origin.y, l = std::max(std::hypot(dx, dy), 1e-9);
        const double ux = dx / l, uy = dy / l;
        cairo_move_to(cr, origin.x, origin.y);
        cairo_line_to(cr, tip.x, tip.y);
        cairo_stroke(cr);
        cairo_move_to(cr, tip.x + ux * 8, tip.y + uy * 8);
        cairo_line_to(cr, tip.x - uy * 4, tip.y + ux * 4);
        cairo_line_to(cr, tip.x + uy * 4, tip.y - ux * 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_move_to(cr, tip.x + ux * 14 - 4, tip.y + uy * 14 + 5);
        cairo_show_text(cr, axis.label);
    }
}

// The grid's lines, farthest first. Every line has one z, and the camera is on the
// low-z side, so depth order is z order.
std::vector<int> far_to_near(const preview_terrain& t, const camera& view) {
    const sampled_grid& g = t.grid;
    std::vector<int> order(static_cast<std::size_t>(g.rows));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return view.depth(world_point(t, g.point(a, 0))) > view.depth(world_point(t, g.point(b, 0)));
    });
    return order;
}

// A line's curtain, filled with a shade just darker than the background: it hides what
// lies behind it, so the terrain reads as a body.
void draw_curtain(cairo_t* cr, const sampled_grid& g, const projected_view& v, int i) {
    for (int j = 0; j < g.columns; ++j) {
        const screen_point p = v.top(g.index(i, j));
        j == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
    }
    for (int j = g.columns - 1; j >= 0; --j) {
        const screen_point p = v.bottom(g.index(i, j));
        cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    set_colour(cr, terrain_body);
    cairo_fill(cr);
}

// The colour of a point: its elevation quantised to 48 steps, or -1 for a cell without
// an elevation in the file.
int colour_key(const preview_terrain& t, int i, int j) {
    const std::size_t k = t.grid.index(i, j);
    if (t.grid.marks[k] != cell_census::given) return -1;
    return static_cast<int>(std::clamp(t.share(t.metres(t.grid.points[k])), 0.0, 1.0) * 47 + 0.5);
}

void set_key_colour(cairo_t* cr, int key) { set_colour(cr, key < 0 ? missing_line : line_tint(key / 47.0)); }

// The line itself, in runs of segments of one colour; a segment takes the key of its
// higher end, or "missing" if either end is. A line of one point is a dot.
void draw_line(cairo_t* cr, const preview_terrain& t, const projected_view& v, int i, double line_width) {
    const sampled_grid& g = t.grid;
    if (g.columns == 1) {
        const screen_point p = v.top(g.index(i, 0));
        set_key_colour(cr, colour_key(t, i, 0));
        cairo_arc(cr, p.x, p.y, line_width * 1.5, 0, 2 * pi);
        cairo_fill(cr);
        return;
    }
    auto segment_key = [&](int s) {
        const int a = colour_key(t, i, s), b = colour_key(t, i, s + 1);
        return a < 0 || b < 0 ? -1 : std::max(a, b);
    };
    int j = 0;
    while (j < g.columns - 1) {
        const int key = segment_key(j);
        const screen_point start = v.top(g.index(i, j));
        cairo_move_to(cr, start.x, start.y);
        while (j < g.columns - 1 && segment_key(j) == key) {
            const screen_point p = v.top(g.index(i, j + 1));
            cairo_line_to(cr, p.x, p.y);
            ++j;
        }
        set_key_colour(cr, key);
        cairo_stroke(cr);
    }
}

}  // namespace

void draw_perspective_view(cairo_t* cr, const preview_terrain& t, const panel_box& box) {
    const world_box world = box_around(t);
    const projected_view view(t, world, box);

    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    draw_ground_frame(cr, world, view);

    const double line_width = std::clamp(box.height / std::max(t.grid.rows, 1) / 2.5, 0.6, 1.8);
    cairo_set_line_width(cr, line_width);
    for (const int i : far_to_near(t, view.view())) {
        if (t.grid.columns > 1) draw_curtain(cr, t.grid, view, i);
        draw_line(cr, t, view, i, line_width);
    }
    cairo_restore(cr);
}

}  // namespace terrain
