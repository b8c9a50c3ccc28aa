/*
 * Turns each builder call into a scene_call through record, which counts every call, the refused
 * one included. At the configured number, record throws host_failure instead of storing the call.
 * Null names are kept as empty strings, and a point's position is copied out of the pointer. All
 * other arguments are dropped.
 */
#include "testing/recording_host/recording_scene.h"

#include <utility>

namespace terrain {

using operation = scene_call::operation;

void recording_scene::record(scene_call call) {
    ++calls_seen_;
    // The counter is already 1 at the first call, so a failing_call_ of 0 never matches and no
    // call fails.
    if (calls_seen_ == failing_call_) {
        throw host_failure("scene operation refused by the test host");
    }
    calls_.push_back(std::move(call));
}

void recording_scene::open_creation(std::int32_t) { record({operation::open_creation, {}}); }

void recording_scene::open_part(const char* name, std::int32_t) {
    record({operation::open_part, name ? name : ""});
}

void recording_scene::open_line(const char* shape_name, std::int32_t, std::int32_t) {
    record({operation::open_line, shape_name ? shape_name : ""});
}

void recording_scene::add_line_point(const math::vec3* position, std::int32_t, std::int32_t, std::int32_t,
                                     std::int32_t, std::int32_t) {
    record({operation::add_line_point, {}, *position});
}

void recording_scene::close_line(std::int32_t) { record({operation::close_line, {}}); }
void recording_scene::close_part(std::int32_t) { record({operation::close_part, {}}); }
void recording_scene::close_creation(std::int32_t) { record({operation::close_creation, {}}); }

}  // namespace terrain
