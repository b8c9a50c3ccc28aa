/*
 * Calls each reserved table position of one component under several catch patterns and records
 * every result in the report. check_reserved_positions walks the reserved rows of
 * expected_position_rows. Every position in a row gets by_int, and the two ends of each range also
 * get the four more_ways, all through check_one, which catches whatever else escapes. Finally the
 * same component is asked for its file extension and released. That shows it still works after all
 * those raises and that its last reference drops to zero.
 */
#include "testing/msvc_test_host/reserved_checks.h"

#include "testing/msvc_test_host/host_error.h"
#include "testing/msvc_test_host/runtime.h"
#include "testing/win_test_host/expected_position_rows.h"

namespace terrain {

namespace {

// Each way of catching calls the position and tells what happened in `observed`;
// returns true when the handler that should run ran with the int 0.

bool by_value(const plugin_component& component, int position, text& observed) {
    // "= returned" is appended only when the call comes back normally, and that path gives false.
    try {
        component.call_reserved(position);
        observed.append("= returned");
    } catch (int v) {
        observed.append_format("= handler ran with v = %d", v);
        // A raised int other than 0 is shown in observed but fails the check.
        return v == 0;
    }
    return false;
}

bool by_const_reference(const plugin_component& component, int position, text& observed) {
    try {
        component.call_reserved(position);
        observed.append("= returned");
    } catch (const int& v) {
        observed.append_format("= handler ran with v = %d", v);
        return v == 0;
    }
    return false;
}

// C++ handler matching does no integral conversion, so an int must pass the unsigned and long
// handlers. If any earlier handler runs, the check fails.
bool after_other_types(const plugin_component& component, int position, text& observed) {
    try {
        component.call_reserved(position);
        observed.append("= returned");
    } catch (unsigned) {
        observed.append("= the catch (unsigned) handler ran");
    } catch (long) {
        observed.append("= the catch (long) handler ran");
    } catch (const host_error&) {
        observed.append("= the catch (const host_error&) handler ran");
    } catch (int v) {
        observed.append_format("= handlers of other types skipped, catch (int v) ran with v = %d", v);
        return v == 0;
    }
    return false;
}

bool by_catch_all(const plugin_component& component, int position, text& observed) {
    try {
        component.call_reserved(position);
        observed.append("= returned");
    } catch (...) {
        observed.append("= handler ran");
        // Any exception counts here, and its value cannot be shown.
        return true;
    }
    return false;
}

struct counted_local {
    int* destroyed;
    // The count lives with the caller, so it can still be read after this frame has been unwound.
    ~counted_local() { ++*destroyed; }
};

// A frame between the raise and the handler: its handler for another type must be
// skipped and its local destroyed while the exception passes.
__declspec(noinline) void call_in_frame(const plugin_component& component, int position, int& locals_destroyed,
                                        bool& wrong_handler_ran) {
    // Unwinding must destroy this local exactly once on the way to the outer handler.
    counted_local local{&locals_destroyed};
    try {
        component.call_reserved(position);
    } catch (const host_error&) {
        wrong_handler_ran = true;
    }
}

bool through_frame(const plugin_component& component, int position, text& observed) {
    int locals_destroyed = 0;
    bool wrong_handler_ran = false;
    try {
        call_in_frame(component, position, locals_destroyed, wrong_handler_ran);
        // If host_error was caught inside, call_in_frame returns normally, and that outcome is
        // reported here as a failure.
        observed.append(wrong_handler_ran ? "= the inner catch (const host_error&) handler ran" : "= returned");
    } catch (int v) {
        observed.append_format("= inner handler skipped, local destroyed %d time(s), catch (int v) ran with v = %d",
                               locals_destroyed, v);
        // All three must hold: the value is 0, the local was destroyed once, and the inner handler
        // did not run.
        return v == 0 && locals_destroyed == 1 && !wrong_handler_ran;
    }
    return false;
}

struct way_of_catching {
    const char* name;
    bool (*run)(const plugin_component&, int, text&);
    const char* expected;
};

// by_int stands apart from more_ways because every position of a range gets it, while more_ways go
// only to the two ends.
const way_of_catching by_int{"catch (int v)", by_value, "handler ran with v = 0"};
const way_of_catching more_ways[] = {
    {"catch (const int& v)", by_const_reference, "handler ran with v = 0"},
    {"catch (unsigned), (long), (const host_error&), then (int v)", after_other_types,
     "handlers of other types skipped, catch (int v) ran with v = 0"},
    {"catch (...)", by_catch_all, "handler ran"},
    {"catch (int v) through a frame with catch (const host_error&) and a local", through_frame,
     "inner handler skipped, local destroyed 1 time(s), catch (int v) ran with v = 0"},
};

// Anything but an int that escaped the way of catching is named here, so a plug-in that
// raises something else gets a FAIL line instead of ending the program.
void check_one(const plugin_component& component, int position, const way_of_catching& way, report& out) {
    text what;
    what.append_format("position %d %s", position, way.name);
    text observed;
    bool passed = false;
    // If an exception escapes the way's own handlers, passed stays false and observed keeps
    // whatever the way appended before it escaped.
    try {
        passed = way.run(component, position, observed);
    } catch (...) {
        observed.append("= an exception that the handler did not take");
    }
    out.check(passed, what, observed, way.expected);
}

}  // namespace

void check_reserved_positions(const plugin_library& library, report& out) {
    void* object = library.create_component();
    text what;
    what.append("component");
    text observed;
    observed.append(object != nullptr ? "= created" : "= not created");
    // Without a component, no position is checked and no further lines are written.
    if (!out.check(object != nullptr, what, observed, "created")) return;
    const plugin_component component(object);

    for (const expected_position_row& row : expected_position_rows) {
        if (row.behaviour != expected_behaviour::reserved) continue;
        for (int position = row.first; position <= row.last; ++position) {
            check_one(component, position, by_int, out);
        }
        // A range of one position has equal ends, so that position gets each of more_ways twice.
        const int ends[2] = {row.first, row.last};
        for (const int position : ends) {
            for (const way_of_catching& way : more_ways) check_one(component, position, way, out);
        }
    }

    // The component still answers after all that, and goes away with its last reference.
    const char* extension = component.file_extension();
    // Release returns the count left, so 0 means the one reference from creation was the last.
    const unsigned long count = component.release();
    what.clear();
    what.append("component after the reserved positions");
    observed.clear();
    observed.append("= file extension ");
    observed.append_quoted(extension != nullptr ? extension : "");
    observed.append_format(", last Release %lu", count);
    // The null test comes first, so strcmp never receives a null extension.
    const bool answers = extension != nullptr &&
                         (strcmp(extension, "mem") == 0 || strcmp(extension, "lem") == 0 || strcmp(extension, "xml") == 0);
    out.check(answers && count == 0, what, observed, "file extension \"mem\", \"lem\" or \"xml\", last Release 0");
}

}  // namespace terrain
