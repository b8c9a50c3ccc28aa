/*
 * Runs one import the way the host does and keeps what came out of it. run_import creates a
 * component, wraps the request's bytes in a line_stream, and calls do_import with the outcome's
 * recording scene inside a try/catch. It then stores the host_error counts and the number of
 * reads, and releases the component. ended_cleanly and describe judge and print that stored
 * outcome afterwards.
 */
#include "testing/msvc_test_host/import_run.h"

#include "testing/msvc_test_host/line_stream.h"

namespace terrain {

bool import_outcome::ended_cleanly() const {
    // All the count conditions must hold: a clean run may still have thrown and caught host errors
    // inside the plug-in, as long as each one was made, thrown and destroyed exactly once.
    return created && escaped == nullptr && errors.made == errors.thrown && errors.destroyed == errors.made &&
           errors.destroyed_again == 0;
}

void import_outcome::describe(text& out) const {
    if (!created) {
        out.append("; no component created");
        return;
    }
    if (escaped != nullptr) {
        out.append_format("; %s left do_import", escaped);
    } else {
        out.append("; do_import returned");
    }
    out.append_format("; %d host_error thrown, destroyed %d time(s)", errors.thrown, errors.destroyed);
    if (errors.made != errors.thrown) out.append_format(", %d made in all", errors.made);
    if (errors.destroyed_again != 0) out.append_format(", destroyed again %d time(s)", errors.destroyed_again);
}

void run_import(const plugin_library& library, const import_request& request, import_outcome& outcome) {
    void* object = library.create_component();
    // With no component, created stays false, do_import is never called and there is nothing to
    // release.
    if (object == nullptr) return;
    outcome.created = true;
    const plugin_component component(object);
    line_stream stream(request.bytes, request.size, request.path, request.failing_read);

    // The counts are a difference from this snapshot, so host errors from earlier imports in the
    // same process are left out. The handlers below fall inside the window, so destroying a caught
    // host_error is counted.
    const host_error_counts before = counted_host_errors();
    try {
        component.do_import(&outcome.scene, &stream);
    } catch (const host_error&) {
        outcome.escaped = "host_error";
    } catch (int) {
        outcome.escaped = "an int";
    } catch (...) {
        outcome.escaped = "an exception of another type";
    }
    outcome.errors = counted_host_errors() - before;
    outcome.reads = stream.reads();
    component.release();
}

}  // namespace terrain
