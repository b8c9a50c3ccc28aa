#pragma once
// A scene that records every call in order, or throws a host_error instead of recording
// call number `failing_call` (counting from 1; 0: none fails).
#include "testing/msvc_test_host/host_interfaces.h"
#include "testing/msvc_test_host/text.h"

namespace terrain {

class recording_scene final : public host_scene {
public:
    explicit recording_scene(int failing_call) : failing_call_(failing_call) {}
    recording_scene(const recording_scene&) = delete;
    recording_scene& operator=(const recording_scene&) = delete;
    ~recording_scene();

    void open_creation(int reserved) override;
    void open_part(const char* name, int reserved) override;
    void open_line(const char* shape_name, int reserved1, int reserved2) override;
    void add_line_point(const point_position* position, int reserved1, int reserved2, int reserved3, int reserved4,
                        int reserved5) override;
    void close_line(int reserved) override;
    void close_part(int reserved) override;
    void close_creation(int reserved) override;

    int count() const { return count_; }
    // True when the first `count` calls of both scenes are the same, bytes and bits.
    bool same_first_calls(const recording_scene& other, int count) const;
    // The calls in the trace format, one line each.
    void append_trace(text& out) const;

private:
    enum operation : unsigned char {
        opened_creation,
        opened_part,
        opened_line,
        added_point,
        closed_line,
        closed_part,
        closed_creation,
    };
    struct call {
        operation what;
        unsigned name_offset;  // into names_, with name_size bytes
        unsigned name_size;
        point_position position;
    };

    void record(operation what, const char* name, const point_position* position);
    bool same_call(const call& a, const recording_scene& other, const call& b) const;

    int failing_call_;
    int seen_ = 0;
    call* calls_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
    text names_;
};

}  // namespace terrain
