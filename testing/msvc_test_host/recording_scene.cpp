/*
 * Records each host_scene call as a fixed-size entry in a growable array, with all names kept
 * together in one text buffer addressed by offset and size. Every call goes through record, which
 * counts it first and throws on the configured call number, so a failing call is never recorded.
 * same_first_calls compares two recordings entry by entry, and append_trace prints them in the
 * trace format.
 */
#include "testing/msvc_test_host/recording_scene.h"

#include "testing/msvc_test_host/host_error.h"
#include "testing/msvc_test_host/runtime.h"

namespace terrain {

recording_scene::~recording_scene() { free(calls_); }

void recording_scene::record(operation what, const char* name, const point_position* position) {
    // seen_ counts every call, the failing one included, while count_ counts only recorded calls.
    // With failing_call 3, calls 1 and 2 are stored before the third throws.
    if (++seen_ == failing_call_) throw_host_error(seen_);
    if (count_ == capacity_) {
        // Capacity doubles from 256 (256, 512, 1024, ...). A failed realloc ends the program with
        // code 4 and leaves calls_ as it was.
        const int capacity = capacity_ == 0 ? 256 : capacity_ * 2;
        auto* grown = static_cast<call*>(realloc(calls_, sizeof(call) * static_cast<size_t>(capacity)));
        if (grown == nullptr) exit(4);
        calls_ = grown;
        capacity_ = capacity;
    }
    call& c = calls_[count_++];
    c.what = what;
    // Names are kept by offset, not by pointer, because names_ may move its storage as it grows. A
    // null name gets size 0, so it compares equal to "".
    c.name_offset = static_cast<unsigned>(names_.size());
    c.name_size = 0;
    if (name != nullptr) {
        c.name_size = static_cast<unsigned>(strlen(name));
        names_.append(name, c.name_size);
    }
    // A missing position is stored as zeros, so calls without one still compare equal on that
    // field.
    c.position = position != nullptr ? *position : point_position{0, 0, 0};
}

void recording_scene::open_creation(int) { record(opened_creation, nullptr, nullptr); }
void recording_scene::open_part(const char* name, int) { record(opened_part, name, nullptr); }
void recording_scene::open_line(const char* shape_name, int, int) { record(opened_line, shape_name, nullptr); }
void recording_scene::add_line_point(const point_position* position, int, int, int, int, int) {
    record(added_point, nullptr, position);
}
void recording_scene::close_line(int) { record(closed_line, nullptr, nullptr); }
void recording_scene::close_part(int) { record(closed_part, nullptr, nullptr); }
void recording_scene::close_creation(int) { record(closed_creation, nullptr, nullptr); }

bool recording_scene::same_call(const call& a, const recording_scene& other, const call& b) const {
    return a.what == b.what && a.name_size == b.name_size &&
           memcmp(names_.data() + a.name_offset, other.names_.data() + b.name_offset, a.name_size) == 0 &&
           memcmp(&a.position, &b.position, sizeof a.position) == 0;
}

bool recording_scene::same_first_calls(const recording_scene& other, int count) const {
    // Asking for more calls than either scene holds gives false, not a shorter comparison.
    if (count > count_ || count > other.count_) return false;
    for (int i = 0; i < count; ++i) {
        if (!same_call(calls_[i], other, other.calls_[i])) return false;
    }
    return true;
}

void recording_scene::append_trace(text& out) const {
    // The words follow the order of the operation enumerators, since each call's what indexes this
    // array.
    static const char* const words[] = {"open_creation", "open_part", "open_line", "point",
                                        "close_line",    "close_part", "close_creation"};
    text name;
    for (int i = 0; i < count_; ++i) {
        const call& c = calls_[i];
        out.append(words[c.what]);
        if (c.what == opened_part || c.what == opened_line) {
            name.clear();
            name.append(names_.data() + c.name_offset, c.name_size);
            out.append(" ");
            out.append_quoted(name.c_str());
        } else if (c.what == added_point) {
            const float coordinates[3] = {c.position.x, c.position.y, c.position.z};
            for (const float coordinate : coordinates) {
                out.append(" ");
                out.append_float(coordinate);
            }
        }
        out.append("\n");
    }
}

}  // namespace terrain
