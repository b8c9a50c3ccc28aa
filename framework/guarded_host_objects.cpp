/*
 * Forwards each scene and stream operation unchanged to the wrapped host object from inside
 * call_host. On 32-bit Windows, a failure the host raises in its own exception format therefore
 * leaves these methods as host_call_failed, and everywhere else the call runs directly.
 */
#include "framework/guarded_host_objects.h"

#include "host_call_guard.h"

namespace terrain {

void guarded_scene::open_creation(std::int32_t reserved) {
    // Capturing by reference is sound because call_host runs the lambda before it returns.
    call_host([&] { host_.open_creation(reserved); });
}

void guarded_scene::open_part(const char* name, std::int32_t reserved) {
    call_host([&] { host_.open_part(name, reserved); });
}

void guarded_scene::open_line(const char* shape_name, std::int32_t reserved1, std::int32_t reserved2) {
    call_host([&] { host_.open_line(shape_name, reserved1, reserved2); });
}

void guarded_scene::add_line_point(const math::vec3* position, std::int32_t reserved1, std::int32_t reserved2,
                                   std::int32_t reserved3, std::int32_t reserved4, std::int32_t reserved5) {
    call_host([&] { host_.add_line_point(position, reserved1, reserved2, reserved3, reserved4, reserved5); });
}

void guarded_scene::close_line(std::int32_t reserved) {
    call_host([&] { host_.close_line(reserved); });
}

void guarded_scene::close_part(std::int32_t reserved) {
    call_host([&] { host_.close_part(reserved); });
}

void guarded_scene::close_creation(std::int32_t reserved) {
    call_host([&] { host_.close_creation(reserved); });
}

void guarded_stream::read_line(const char** line, std::int32_t reserved) {
    call_host([&] { host_.read_line(line, reserved); });
}

const char* guarded_stream::get_file_path() {
    const char* path = nullptr;
    // call_host takes a call that returns nothing, so the host's result leaves through a captured
    // local. If the host fails, call_host throws and this path is never returned.
    call_host([&] { path = host_.get_file_path(); });
    return path;
}

}  // namespace terrain
