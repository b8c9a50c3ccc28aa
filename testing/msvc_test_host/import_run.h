#pragma once
// One import as the host runs it: a new component, do_import with a recording scene and
// a stream over the file inside the host's own try/catch, then Release.
#include "testing/msvc_test_host/host_error.h"
#include "testing/msvc_test_host/plugin_component.h"
#include "testing/msvc_test_host/recording_scene.h"

#include <stddef.h>

namespace terrain {

struct import_request {
    const char* bytes;
    size_t size;
    const char* path;       // what get_file_path answers
    int failing_read = 0;   // read_line number that throws (from 1; 0: none)
    int failing_call = 0;   // scene call number that throws (from 1; 0: none)
};

struct import_outcome {
    explicit import_outcome(int failing_call) : scene(failing_call) {}

    recording_scene scene;
    bool created = false;
    int reads = 0;
    const char* escaped = nullptr;  // what left do_import and reached the host's handler
    host_error_counts errors;       // host errors during do_import and the handler

    // Nothing left do_import and every host_error made was destroyed exactly once.
    bool ended_cleanly() const;
    // "; do_import returned; 1 host_error thrown, destroyed 1 time(s)" and the like.
    void describe(text& out) const;
};

void run_import(const plugin_library& library, const import_request& request, import_outcome& outcome);

}  // namespace terrain
