/*
 * Records the calls an importer makes on the scene into a captured_terrain, checking their
 * nesting: creation holds parts, parts hold lines, and lines hold points. A state machine allows
 * each call only in one state. The first call made out of order, or without a required pointer, is
 * written to call_order_fault, and from then on every call is ignored. Parts, lines and points are
 * stored in the order they arrive, so each part's lines and each line's points form contiguous
 * runs.
 */
#include "tools/terrain_import/import/capturing_scene.h"

#include <string>

namespace terrain {

capturing_scene::capturing_scene(std::size_t expected_points) { terrain_.points.reserve(expected_points); }

bool capturing_scene::expect(state required, const char* operation) {
    // Once a fault is recorded, later calls are refused without overwriting it, so the fault
    // always names the first bad call.
    if (!terrain_.call_order_fault.empty()) return false;
    if (state_ == required) return true;
    terrain_.call_order_fault = std::string(operation) + " called out of order";
    return false;
}

void capturing_scene::open_creation(std::int32_t) {
    if (!expect(state::before_creation, "open_creation")) return;
    terrain_.creation_opened = true;
    state_ = state::in_creation;
}

void capturing_scene::open_part(const char* name, std::int32_t) {
    if (!expect(state::in_creation, "open_part")) return;
    // A missing name stops the capture like a call made out of order; the state stays in_creation,
    // but the fault blocks every later call.
    if (name == nullptr) {
        terrain_.call_order_fault = "open_part called without a name";
        return;
    }
    // The part's lines start at the current end of the line list; lines are only appended, so they
    // stay contiguous.
    terrain_.parts.push_back({name, terrain_.lines.size(), 0, false});
    state_ = state::in_part;
}

void capturing_scene::open_line(const char* shape_name, std::int32_t, std::int32_t) {
    if (!expect(state::in_part, "open_line")) return;
    // A missing shape name is stored as the empty string rather than refused.
    terrain_.lines.push_back({shape_name ? shape_name : "", terrain_.points.size(), 0, false});
    // The state in_part can only follow open_part, so parts.back() exists here.
    ++terrain_.parts.back().line_count;
    state_ = state::in_line;
}

void capturing_scene::add_line_point(const math::vec3* position, std::int32_t, std::int32_t, std::int32_t,
                                     std::int32_t, std::int32_t) {
    if (!expect(state::in_line, "add_line_point")) return;
    if (position == nullptr) {
        terrain_.call_order_fault = "add_line_point called without a position";
        return;
    }
    terrain_.points.push_back(*position);
    ++terrain_.lines.back().point_count;
}

void capturing_scene::close_line(std::int32_t) {
    if (!expect(state::in_line, "close_line")) return;
    terrain_.lines.back().closed = true;
    state_ = state::in_part;
}

void capturing_scene::close_part(std::int32_t) {
    if (!expect(state::in_part, "close_part")) return;
    terrain_.parts.back().closed = true;
    state_ = state::in_creation;
}

void capturing_scene::close_creation(std::int32_t) {
    if (!expect(state::in_creation, "close_creation")) return;
    terrain_.creation_closed = true;
    state_ = state::after_creation;
}

}  // namespace terrain
