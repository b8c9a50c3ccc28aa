/*
 * Drives a loaded plug-in module through raw calls and records each outcome with
 * report::check(passed, what, observed, wanted). Exports are called stdcall, component table
 * positions thiscall, and the IUnknown positions stdcall with the object first. Each result is
 * judged by its value and by whether the stack pointer moved. run_checks goes through exports, the
 * information record, every table position, reference counting and finally imports. Components
 * come from the create export, and each check releases the ones it makes through table position 2.
 * Arguments a callee must ignore carry a fixed filler, and out pointers or buffers start with
 * known contents, so any write shows.
 */
#include "testing/win_test_host/driver.h"

#include "host/interface_id.h"
#include "testing/recording_host/recording_scene.h"
#include "native_host/text_stream.h"
#include "native_host/trace_format.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "testing/win_test_host/component_positions.h"
#include "testing/win_test_host/heap_probe.h"
#include "testing/win_test_host/host_objects.h"

#include <cstring>

namespace terrain {

namespace {

// An argument that the callee must ignore.
constexpr std::uintptr_t ignored = 0xA5A5A5A5;

// Pointers travel to the callee as raw argument words.
template <class T>
std::uintptr_t word(T* pointer) {
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Results are judged only by their low 32 bits, and low8 only by the low byte, so a value of 0x100
// reads as false.
std::uint32_t low32(const raw_call_result& r) { return static_cast<std::uint32_t>(r.value & 0xFFFFFFFF); }
bool low8(const raw_call_result& r) { return (r.value & 0xFF) != 0; }
// The result word read as a pointer to text owned by the plug-in.
const char* text_at(const raw_call_result& r) { return reinterpret_cast<const char*>(r.value); }

// The stack pointer's part of a check: nothing when it did not move.
std::string stack(const raw_call_result& r) {
    // E.g. a stack_change of -4 gives ", stack pointer moved by -4 bytes", appended to the
    // observed value.
    return r.stack_change == 0 ? "" : ", stack pointer moved by " + std::to_string(r.stack_change) + " bytes";
}

std::string decimal(long long value) { return std::to_string(value); }

// A small DEM XML file for the gmldem plug-ins: 11 x 9 cells of mesh 5339-45-99 (a
// 5 m product's square), one of them missing, the list ending one cell early.
std::string builtin_dem_xml_text() {
    // The header declares an 11 x 9 grid (low 0 0, high 10 8) that the tuple list below is
    // measured against.
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<Dataset xmlns=\"http://fgd.gsi.go.jp/spec/2008/FGD_GMLSchema\" xmlns:gml=\"http://www.opengis.net/gml/3.2\">\r\n"
        "<DEM><type>5m\xE3\x83\xA1\xE3\x83\x83\xE3\x82\xB7\xE3\x83\xA5\xEF\xBC\x88\xE6\xA8\x99\xE9\xAB\x98\xEF\xBC\x89</type>"
        "<mesh>53394599</mesh>\r\n<coverage><gml:boundedBy><gml:Envelope srsName=\"fguuid:jgd2011.bl\">\r\n"
        "<gml:lowerCorner>35.741666667 139.7375</gml:lowerCorner><gml:upperCorner>35.75 139.75</gml:upperCorner>\r\n"
        "</gml:Envelope></gml:boundedBy>\r\n"
        "<gml:gridDomain><gml:Grid><gml:limits><gml:GridEnvelope><gml:low>0 0</gml:low><gml:high>10 8</gml:high>"
        "</gml:GridEnvelope></gml:limits></gml:Grid></gml:gridDomain>\r\n<gml:rangeSet><gml:DataBlock>\r\n<gml:tupleList>\r\n";
    // k runs from 0 to 97, giving 98 tuples for the 99 cells, one short. Tuple 40 has the -9999.
    // value; every other tuple is 100 + (k * 7) % 23 followed by .25, e.g. k = 5 gives 35 % 23 =
    // 12, so "112.25".
    for (int k = 0; k + 1 < 11 * 9; ++k) {
        text += k == 40 ? "\xE6\xB5\xB7\xE6\xB0\xB4\xE9\x9D\xA2,-9999.\r\n"  // 海水面 (sea)
                        : "\xE5\x9C\xB0\xE8\xA1\xA8\xE9\x9D\xA2," + decimal(100 + k * 7 % 23) + ".25\r\n";  // 地表面 (ground)
    }
    text += "</gml:tupleList>\r\n</gml:DataBlock></gml:rangeSet>\r\n<gml:coverageFunction><gml:GridFunction>"
            "<gml:startPoint>0 0</gml:startPoint></gml:GridFunction></gml:coverageFunction>\r\n"
            "</coverage></DEM></Dataset>\r\n";
    return text;
}

std::string yes_no(bool value) { return value ? "true" : "false"; }

// The information record as the host lends it: ten fields, then words it owns.
struct info_record {
    // The six numbers and four strings are the ten fields; after holds four guard words that
    // check_info fills with a pattern, so a write past the tenth field shows there.
    std::int32_t numbers[6];
    const char* strings[4];
    std::uint32_t after[4];
};
// A marker put where a write is expected not to happen, so that a changed value shows the callee
// wrote there.
constexpr std::int32_t untouched_word = 0x5EA1ED;

// The reference count lies in the word after the table pointer.
std::uint32_t reference_count(void* component) {
    // The word is copied out with memcpy rather than read through a cast pointer; it sits
    // sizeof(void*) bytes into the object, i.e. 4 bytes on a 32-bit build.
    std::uint32_t count;
    std::memcpy(&count, static_cast<char*>(component) + sizeof(void*), sizeof count);
    return count;
}

}  // namespace

// The export's address comes from the loaded module's table, indexed by export_index, and the
// words go to call_stdcall in order.
raw_call_result plugin_driver::call_export(export_index which, std::initializer_list<std::uintptr_t> arguments) {
    return call_stdcall(module_.exports[which], {arguments.begin(), arguments.size()});
}

void* plugin_driver::create_component() {
    void* component = nullptr;
    // The component is returned through the third argument; the other four are filler. If the
    // export writes nothing, component stays null.
    call_export(create_interface_export, {ignored, ignored, word(&component), ignored, ignored});
    return component;
}

raw_call_result plugin_driver::call_position(void* component, int position,
                                             std::initializer_list<std::uintptr_t> arguments) {
    // table_entry gives the function at that position; the component goes in as this and the words
    // go on the stack.
    return call_thiscall(table_entry(component, position), component, {arguments.begin(), arguments.size()});
}

// QueryInterface, AddRef and Release: stdcall with the object first on the stack.
raw_call_result plugin_driver::call_unknown(void* component, int position,
                                            std::initializer_list<std::uintptr_t> arguments) {
    // The object is put in front of the other words, e.g. a QueryInterface with {id, out} is
    // called with {component, id, out}.
    std::vector<std::uintptr_t> with_object{word(component)};
    with_object.insert(with_object.end(), arguments);
    return call_stdcall(table_entry(component, position), with_object);
}

// Exports come first because every later check creates its components through the create export.
void plugin_driver::run_checks(report& out) {
    check_exports(out);
    check_info(out);
    check_positions(out);
    check_lifetime(out);
    check_imports(out);
}

void plugin_driver::check_exports(report& out) {
    const auto version = call_export(get_interface_version_export, {ignored});
    // Passing needs both the value 25 and an unmoved stack pointer; every later check combines its
    // value test with stack_change == 0 the same way.
    out.check(low32(version) == 25 && version.stack_change == 0, "export _get_interface_version@4",
              "= " + decimal(low32(version)) + stack(version), "25");

    interface_id changed = importer_interface_id;
    // Only the last of the ID's bytes differs, so a match here would show that the comparison
    // stops before the end of the ID.
    changed[15] ^= 0xFF;
    struct id_case {
        const char* what;
        const interface_id* id;
        bool matches;
    };
    const id_case ids[] = {{"importer ID", &importer_interface_id, true},
                           {"IUnknown ID", &iunknown_interface_id, false},
                           {"importer ID with its last byte changed", &changed, false}};
    for (const id_case& c : ids) {
        const std::string with = std::string(" with the ") + c.what;
        const auto has = call_export(has_interface_export, {word(c.id), ignored});
        // Only the importer's ID may match; the IUnknown ID and the changed ID must both answer 0.
        out.check(low32(has) == (c.matches ? 1u : 0u) && has.stack_change == 0, "export _has_interface@8" + with,
                  "= " + decimal(low32(has)) + stack(has), c.matches ? "1" : "0");

        const auto id = call_export(get_id_export, {word(c.id), ignored, ignored});
        const std::uint32_t expected_id = c.matches ? expected_.importer_id : 0;
        out.check(low32(id) == expected_id && id.stack_change == 0, "export _get_id@12" + with,
                  "= " + hex32(low32(id)) + stack(id), hex32(expected_id));

        const auto name = call_export(get_name_export, {word(c.id), ignored, ignored, ignored});
        // A non-matching ID must give a result that quoted renders as null; a matching one must
        // give the display name.
        const std::string expected_name = c.matches ? quoted(std::string(expected_.display_name).c_str()) : "null";
        out.check(quoted(text_at(name)) == expected_name && name.stack_change == 0, "export _get_name@16" + with,
                  "= " + quoted(text_at(name)) + stack(name), expected_name);
        if (c.matches) {
            // The filler words 1, 2, 3 replace the usual ones, and the same pointer must come
            // back, so the name must not depend on those arguments.
            const auto again = call_export(get_name_export, {word(c.id), 1, 2, 3});
            out.check(again.value == name.value && again.stack_change == 0, "export _get_name@16 called again",
                      (again.value == name.value ? "= the same pointer" : "= another pointer") + stack(again),
                      "the same pointer");
        }
    }

    const auto resident = call_export(is_resident_export, {ignored, ignored, ignored});
    out.check(low8(resident) && resident.stack_change == 0, "export _is_resident@12",
              "= " + yes_no(low8(resident)) + stack(resident), "true");
    const auto separate = call_export(has_separate_interfaces_export, {ignored});
    out.check(!low8(separate) && separate.stack_change == 0, "export _has_separate_interfaces@4",
              "= " + yes_no(low8(separate)) + stack(separate), "false");

    for (const bool japanese : {true, false}) {
        language_host host(japanese);
        // The host goes in as its host_interface base address, which is what the export sees;
        // language_host counts how often it was asked.
        const auto encoding = call_export(get_text_encoding_export, {word(static_cast<host_interface*>(&host)), ignored});
        // A Japanese host must give 932 and any other host 0, and the host must be asked exactly
        // once.
        const std::uint32_t expected = japanese ? 932 : 0;
        out.check(low32(encoding) == expected && host.times_asked() == 1 && encoding.stack_change == 0,
                  std::string("export _get_text_encoding@8 with a ") + (japanese ? "Japanese" : "non-Japanese") + " host",
                  "= " + decimal(low32(encoding)) + ", host asked " + decimal(host.times_asked()) + " time(s)" +
                      stack(encoding),
                  decimal(expected) + ", host asked 1 time");
    }

    void* first = nullptr;
    // second starts at the marker, so an export that writes nothing can be told from one that
    // writes null.
    void* second = reinterpret_cast<void*>(untouched_word);
    const auto created = call_export(create_interface_export, {ignored, ignored, word(&first), ignored, ignored});
    // A new component must start at a reference count of 1.
    const bool made = first != nullptr && reference_count(first) == 1;
    out.check(made && created.stack_change == 0, "export _create_interface@20",
              (made ? "= a component holding 1 reference" : std::string("= no component")) + stack(created),
              "a component holding 1 reference");
    // The host's interface ID (argument 2 or any other) is not looked at.
    call_export(create_interface_export, {word(&iunknown_interface_id), 0, word(&second), 0, 0});
    const bool distinct = second != reinterpret_cast<void*>(untouched_word) && second != nullptr && second != first &&
                          reference_count(second) == 1;
    out.check(distinct, "export _create_interface@20 called again",
              distinct ? "= another component holding 1 reference" : "= no new component",
              "another component holding 1 reference");
    // Position 2 is Release: each component made here is released once, from 1 reference to none.
    if (first != nullptr) call_unknown(first, 2, {});
    if (distinct) call_unknown(second, 2, {});
}

void plugin_driver::check_info(report& out) {
    // Indexed by the bool japanese, so [0] keeps the non-Japanese host's pointers and [1] the
    // Japanese host's, three string pointers each.
    const char* pointers[2][3] = {};
    for (const bool japanese : {true, false}) {
        language_host host(japanese);
        info_record record{};
        // numbers[0] starts at the marker, and host.watch is given the record and that marker, so
        // record_untouched_when_asked can report whether any field was written before the host was
        // asked.
        record.numbers[0] = untouched_word;
        for (std::uint32_t& w : record.after) w = 0xDEADBEEF;
        host.watch(&record, untouched_word);
        const auto call = call_export(get_info_export, {word(&record), word(static_cast<host_interface*>(&host)), ignored});

        std::string observed = "=";
        for (const std::int32_t n : record.numbers) observed += ' ' + decimal(n);
        for (const char* s : record.strings) observed += ' ' + quoted(s);
        observed += "; host asked " + decimal(host.times_asked()) + " time(s)";
        if (!host.record_untouched_when_asked()) observed += " after a field was written";
        bool tail = true;
        for (const std::uint32_t w : record.after) tail = tail && w == 0xDEADBEEF;
        observed += tail ? "; words after the record untouched" : "; words after the record changed";

        const std::string description(japanese ? expected_.description_japanese : expected_.description_english);
        // The four numbers after the two version values must be 1, 0, 0, 0. Strings are compared
        // through quoted, so a null string and an empty string stay distinct.
        const bool values = record.numbers[0] == expected_sdk_version &&
                            record.numbers[1] == expected_sdk_version_base && record.numbers[2] == 1 &&
                            record.numbers[3] == 0 && record.numbers[4] == 0 && record.numbers[5] == 0 &&
                            quoted(record.strings[0]) == quoted(std::string(expected_.name).c_str()) &&
                            quoted(record.strings[1]) == quoted(std::string(expected_author_name).c_str()) &&
                            quoted(record.strings[2]) == quoted(std::string(expected_author_name_katakana).c_str()) &&
                            quoted(record.strings[3]) == quoted(description.c_str());
        out.check(values && tail && host.times_asked() == 1 && host.record_untouched_when_asked() &&
                      call.stack_change == 0,
                  std::string("export _get_info@12 with a ") + (japanese ? "Japanese" : "non-Japanese") + " host",
                  observed + stack(call),
                  "the ten values, asked once before any field was written, nothing after them written");
        // Only the name and the two author strings are kept; the description is expected to differ
        // by language.
        for (int i = 0; i < 3; ++i) pointers[japanese][i] = record.strings[i];
    }
    // Compares pointer values rather than the texts: the three strings must be the very same
    // pointers for both hosts.
    const bool same = std::memcmp(pointers[0], pointers[1], sizeof pointers[0]) == 0;
    out.check(same, "export _get_info@12 name and author pointers",
              same ? "= the same for both hosts" : "= different by language", "the same for both hosts");
}

void plugin_driver::check_positions(report& out) {
    // One component serves every position except the destructor row, which works on a component of
    // its own so this one stays usable.
    void* component = create_component();
    if (!out.check(component != nullptr, "component", component ? "= created" : "= not created", "created")) return;

    // Expanded at compile time; the rows were already checked to cover positions 0 to 404 without
    // gap or overlap.
    constexpr auto positions = expected_positions();
    for (int p = 0; p < component_position_count; ++p) {
        const expected_position expected = positions[p];
        const std::string what = "position " + decimal(p);

        if (expected.behaviour == expected_behaviour::query_interface) {
            const interface_id* ids[] = {&iunknown_interface_id, &importer_interface_id};
            for (const interface_id* id : ids) {
                // The out pointer starts at the marker so that any write by QueryInterface, even
                // of null, shows.
                void* out_pointer = reinterpret_cast<void*>(untouched_word);
                const auto r = call_unknown(component, p, {word(id), word(&out_pointer)});
                const bool untouched = out_pointer == reinterpret_cast<void*>(untouched_word);
                // Both IDs, the importer's included, must be refused with this code, leaving the
                // out pointer alone.
                out.check(low32(r) == 0x80004002u && untouched && r.stack_change == 0,
                          what + " QueryInterface with the " + (id == ids[0] ? "IUnknown" : "importer") + " ID",
                          "= " + hex32(low32(r)) + (untouched ? ", out pointer untouched" : ", out pointer written") +
                              stack(r),
                          "0x80004002, out pointer untouched");
            }
            continue;
        }
        if (expected.behaviour == expected_behaviour::add_ref || expected.behaviour == expected_behaviour::release) {
            const bool add = expected.behaviour == expected_behaviour::add_ref;
            const auto r = call_unknown(component, p, {});
            // The expected counts are fixed, 2 for AddRef and 1 for Release, so each Release row
            // must meet a component that the AddRef before it raised to 2.
            const std::uint32_t expected_count = add ? 2 : 1;
            out.check(low32(r) == expected_count && r.stack_change == 0, what + (add ? " AddRef" : " Release"),
                      "= " + decimal(low32(r)) + stack(r), decimal(expected_count));
            continue;
        }
        if (expected.behaviour == expected_behaviour::destructor) {
            // Flags 1 asks the scalar deleting destructor to free the block as well.
            // heap_block_is_live before and after the call tells whether that happened, and the
            // call must return the object's own address.
            void* second = create_component();
            const bool live_before = second != nullptr && heap_block_is_live(second);
            raw_call_result r;
            // The call runs inside observe, so an exception from the plug-in is caught there and
            // reported rather than unwinding through the driver.
            const call_ending ending = observe([&] { r = call_position(second, p, {1}); });
            const bool freed = live_before && !ending.raised && !heap_block_is_live(second);
            out.check(freed && low32(r) == static_cast<std::uint32_t>(word(second)) && r.stack_change == 0,
                      what + " scalar deleting destructor with flags 1 on a second component",
                      std::string(freed ? "= destroyed and freed" : "= block not freed") +
                          (low32(r) == static_cast<std::uint32_t>(word(second)) ? ", returned its address" : "") +
                          stack(r),
                      "destroyed and freed, returned its address");
            continue;
        }

        // Seven letters and a NUL. If the callee treats its first argument as a text and writes
        // only a NUL at [0], the text counts as cleared; any other write counts as changed.
        char buffer[8] = "abcdefg";
        // The row gives the number of argument words, all filler; the first, when there is one,
        // points at buffer.
        std::vector<std::uintptr_t> arguments(static_cast<std::size_t>(expected.arguments), ignored);
        if (!arguments.empty()) arguments[0] = word(buffer);
        recording_scene scene;
        // An empty file under the plug-in's own extension; leaves_null is the failure style set on
        // it, the same as in import_on.
        text_stream empty("", "C:\\terrain\\empty." + std::string(expected_.extension));
        empty.set_failure_style(text_stream::failure_style::leaves_null);
        // do_import instead gets the scene at the first word and the stream at the third, each
        // cast to the interface the plug-in expects.
        if (expected.behaviour == expected_behaviour::do_import) {
            arguments = {word(static_cast<scene_builder_interface*>(&scene)), ignored,
                         word(static_cast<source_stream_interface*>(&empty)), ignored};
        }

        raw_call_result r;
        const call_ending ending = observe(
            [&] { r = call_thiscall(table_entry(component, p), component, {arguments.data(), arguments.size()}); });
        const bool untouched = std::memcmp(buffer, "abcdefg", 8) == 0;
        // E.g. "\0bcdefg" counts as cleared, while "xbcdefg" is neither untouched nor cleared.
        const bool cleared = buffer[0] == '\0' && std::memcmp(buffer + 1, "bcdefg", 7) == 0;
        const std::string buffer_note = untouched ? "" : (cleared ? ", text cleared" : ", buffer changed");

        // A reserved position passes only by raising a C++ exception; returning at all counts as a
        // failure.
        if (expected.behaviour == expected_behaviour::reserved) {
            out.check(ending.raised && ending.exception == "C++ exception", what,
                      ending.raised ? "= raises a " + ending.exception : "= returned" + buffer_note + stack(r),
                      "raises a C++ exception");
            continue;
        }
        // Every other behaviour must return normally, so any exception fails the position.
        if (ending.raised) {
            out.check(false, what, "= raises a " + ending.exception, "no exception");
            continue;
        }
        std::string observed;
        std::string wanted;
        bool passed = true;
        switch (expected.behaviour) {
            case expected_behaviour::returns_zero:
            case expected_behaviour::returns_one:
            case expected_behaviour::returns_spaces: {
                // The spaces value 0x20202020 is shown in hex, 0 and 1 in decimal.
                const std::uint32_t value = expected.behaviour == expected_behaviour::returns_zero  ? 0
                                            : expected.behaviour == expected_behaviour::returns_one ? 1
                                                                                                    : 0x20202020;
                passed = low32(r) == value && untouched;
                observed = "= " + (value > 1 ? hex32(low32(r)) : decimal(low32(r))) + buffer_note;
                wanted = value > 1 ? hex32(value) : decimal(value);
                break;
            }
            case expected_behaviour::returns_true:
            case expected_behaviour::returns_false: {
                const bool value = expected.behaviour == expected_behaviour::returns_true;
                passed = low8(r) == value && untouched;
                observed = "= " + yes_no(low8(r)) + buffer_note;
                wanted = yes_no(value);
                break;
            }
            case expected_behaviour::does_nothing:
                passed = untouched;
                // substr(1) drops the comma, so ", buffer changed" is shown as "= buffer changed".
                observed = untouched ? "= nothing done" : "=" + buffer_note.substr(1);
                wanted = "nothing done";
                break;
            case expected_behaviour::clears_text:
                passed = cleared;
                observed = cleared ? "= text cleared" : (untouched ? "= text left as it was" : "= buffer changed");
                wanted = "text cleared";
                break;
            case expected_behaviour::plugin_id:
                passed = low32(r) == expected_.importer_id;
                observed = "= " + hex32(low32(r));
                wanted = hex32(expected_.importer_id);
                break;
            case expected_behaviour::sdk_version:
                passed = static_cast<std::int32_t>(low32(r)) == expected_sdk_version;
                observed = "= " + decimal(static_cast<std::int32_t>(low32(r)));
                wanted = decimal(expected_sdk_version);
                break;
            case expected_behaviour::file_extension: {
                // A second call with other filler words must return the very same pointer to the
                // extension text.
                const auto again = call_position(component, p, {1, 2});
                passed = quoted(text_at(r)) == quoted(std::string(expected_.extension).c_str()) &&
                         again.value == r.value && again.stack_change == 0;
                observed = "= " + quoted(text_at(r)) +
                           (again.value == r.value ? ", the same pointer again" : ", another pointer the next time");
                wanted = quoted(std::string(expected_.extension).c_str()) + ", the same pointer again";
                break;
            }
            case expected_behaviour::do_import: {
                // An empty file: no line at all.
                const std::size_t calls = expected_.extension == "lem" ? 4 : 0;
                passed = scene.calls().size() == calls;
                observed = "do_import over an empty file = " + decimal(static_cast<long long>(scene.calls().size())) +
                           " scene calls";
                wanted = decimal(static_cast<long long>(calls)) + " scene calls";
                break;
            }
            default:
                break;
        }
        out.check(passed && r.stack_change == 0, what, observed + stack(r), wanted);
    }
    // Releases the component shared by all positions, from 1 reference to none.
    call_unknown(component, 2, {});
}

void plugin_driver::check_lifetime(report& out) {
    void* component = create_component();
    if (component == nullptr) return;
    std::string counts = "=";
    bool stack_kept = true;
    // Positions 1, 1, 2, 2 are called in turn, from 1 reference: AddRef to 2 and 3, then Release
    // to 2 and 1.
    const std::uint32_t expected_counts[] = {2, 3, 2, 1};
    bool counted = true;
    for (int i = 0; i < 4; ++i) {
        const auto r = call_unknown(component, i < 2 ? 1 : 2, {});
        counts += ' ' + decimal(low32(r));
        counted = counted && low32(r) == expected_counts[i];
        stack_kept = stack_kept && r.stack_change == 0;
    }
    out.check(counted && stack_kept, "lifetime AddRef, AddRef, Release, Release", counts, "= 2 3 2 1");

    // The fifth call, a last Release from 1, must answer 0 and free the heap block that was live
    // before it.
    const bool live_before = heap_block_is_live(component);
    const auto last = call_unknown(component, 2, {});
    const bool freed = live_before && !heap_block_is_live(component);
    out.check(low32(last) == 0 && freed && last.stack_change == 0, "lifetime last Release",
              "= " + decimal(low32(last)) + (freed ? ", block freed" : ", block not freed") + stack(last),
              "0, block freed");
}

// Creates a component, imports on it and releases it again, so each call starts with a new
// component; a null component skips both import and release.
import_result plugin_driver::import(const import_request& request) {
    void* component = create_component();
    import_result result = import_on(component, request);
    if (component != nullptr) call_unknown(component, 2, {});
    return result;
}

// Position 212 is the import call: the scene as the first word, the stream as the third, filler at
// the second and fourth.
import_result plugin_driver::import_on(void* component, const import_request& request) {
    import_result result;
    result.component_created = component != nullptr;
    if (component == nullptr) return result;
    text_stream stream(request.text, request.path);
    stream.set_failure_style(text_stream::failure_style::leaves_null);
    recording_scene scene;

    result.ending = observe([&] {
        result.do_import = call_position(component, 212, {word(static_cast<scene_builder_interface*>(&scene)), ignored,
                                                          word(static_cast<source_stream_interface*>(&stream)),
                                                          ignored});
    });
    // Calls are copied even when the import raised, so the calls made before the exception stay in
    // the result.
    result.calls = scene.calls();
    return result;
}

void plugin_driver::check_imports(report& out) {
    synthetic_terrain_options options;
    // A 5 x 7 sample for the mem and lem plug-ins; any other extension gets the built-in DEM XML
    // text.
    options.rows = 5;
    options.columns = 7;
    import_request request;
    if (expected_.extension == "mem") {
        request.text = synthetic_mem_text(options);
    } else if (expected_.extension == "lem") {
        request.text = synthetic_lem_text(options);
    } else {
        request.text = builtin_dem_xml_text();
    }
    request.path = "C:\\terrain\\builtin-sample." + std::string(expected_.extension);

    const import_result full = import(request);
    const std::string full_trace = format_trace(full.calls);
    const std::string calls = decimal(static_cast<long long>(full.calls.size())) + " scene calls";
    // The import must return without raising, make more than 4 scene calls and leave the stack
    // pointer in place.
    out.check(!full.ending.raised && full.calls.size() > 4 && full.do_import.stack_change == 0,
              "import of the built-in file", "= " + calls + stack(full.do_import), "more than 4 calls");

    void* component = create_component();
    if (component != nullptr) {
        // Two imports on one component must each give the same trace as the import on a new
        // component, so no state from the first import may change the second.
        const import_result first = import_on(component, request);
        const import_result second = import_on(component, request);
        call_unknown(component, 2, {});
        const bool same = format_trace(first.calls) == full_trace && format_trace(second.calls) == full_trace;
        out.check(same, "import twice on one component",
                  same ? "= the calls of an import on a new component, both times" : "= other calls",
                  "the calls of an import on a new component, both times");
    }
}

}  // namespace terrain
