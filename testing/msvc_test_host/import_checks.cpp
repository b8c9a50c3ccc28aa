/*
 * Checks a plug-in's import of one file, first with nothing failing and then with host failures
 * injected. The clean run supplies the number of reads and the scene calls. For every read count,
 * the import is rerun with read_line throwing on the following read, and the result is compared
 * with a clean import of the file cut after that many lines. For a spread of scene calls, the
 * import is rerun with that call throwing, and the result is compared with the clean run's first
 * calls. Every failing run must see do_import return, with exactly one host_error thrown and
 * destroyed once.
 */
#include "testing/msvc_test_host/import_checks.h"

#include "testing/msvc_test_host/failure_spread.h"
#include "testing/msvc_test_host/import_run.h"
#include "testing/msvc_test_host/line_stream.h"

namespace terrain {

namespace {

constexpr const char* destroyed_once = "do_import returned; 1 host_error thrown, destroyed 1 time(s)";

void check_failing_read(const plugin_library& library, const import_request& clean, int lines, report& out) {
    import_request failing = clean;
    // Read number lines + 1 throws, so exactly `lines` lines are delivered; with 0, the very first
    // read throws.
    failing.failing_read = lines + 1;
    import_outcome outcome(0);
    run_import(library, failing, outcome);

    import_request cut = clean;
    // Reference: the same bytes cut after `lines` lines and imported without failure; the failing
    // run must make exactly its scene calls.
    cut.size = length_of_first_lines(clean.bytes, clean.size, lines);
    import_outcome reference(0);
    run_import(library, cut, reference);

    const int calls = outcome.scene.count();
    const bool same = calls == reference.scene.count() && outcome.scene.same_first_calls(reference.scene, calls);
    text what;
    what.append_format("import with read_line throwing after %d lines", lines);
    text observed;
    observed.append_format("= %d scene calls, %s", calls, same ? "those of the file cut there" : "not those of the file cut there");
    outcome.describe(observed);
    text expected;
    expected.append_format("the calls of the file cut there; %s", destroyed_once);
    out.check(same && outcome.ended_cleanly() && outcome.errors.thrown == 1, what, observed, expected.c_str());
}

void check_failing_call(const plugin_library& library, const import_request& clean, const import_outcome& full,
                        int call, report& out) {
    import_request failing = clean;
    failing.failing_call = call;
    import_outcome outcome(call);
    run_import(library, failing, outcome);

    const int calls = outcome.scene.count();
    // The throwing call is not recorded, so exactly call - 1 calls must match the clean run's
    // first ones; failing call 3 leaves calls 1 and 2.
    const bool same = calls == call - 1 && outcome.scene.same_first_calls(full.scene, calls);
    text what;
    what.append_format("import with scene call %d throwing", call);
    text observed;
    observed.append_format("= %d scene calls, %s", calls, same ? "the ones before it" : "not the ones before it");
    outcome.describe(observed);
    text expected;
    expected.append_format("the calls before it; %s", destroyed_once);
    out.check(same && outcome.ended_cleanly() && outcome.errors.thrown == 1, what, observed, expected.c_str());
}

}  // namespace

void check_imports(const plugin_library& library, const text& file, const char* path, report& out) {
    const import_request clean{file.data(), file.size(), path};
    import_outcome full(0);
    run_import(library, clean, full);
    text what;
    what.append("import of the file");
    text observed;
    observed.append_format("= %d scene calls, %d reads", full.scene.count(), full.reads);
    full.describe(observed);
    const bool imported = full.ended_cleanly() && full.errors.thrown == 0 && full.scene.count() > 0;
    // When the clean import fails, the failure checks are skipped, because their references come
    // from the clean run.
    if (!out.check(imported, what, observed, "scene calls; do_import returned; 0 host_error thrown")) return;

    // One check for each read the clean run made, from 0 lines delivered up to reads - 1.
    for (int lines = 0; lines < full.reads; ++lines) check_failing_read(library, clean, lines, out);

    int calls[most_calls_to_fail];
    const int count = scene_calls_to_fail(full.scene.count(), calls);
    for (int i = 0; i < count; ++i) check_failing_call(library, clean, full, calls[i], out);
}

}  // namespace terrain
