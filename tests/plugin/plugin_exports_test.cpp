// The nine exports of each of the nine deliverables, against the host's expectations.
#include "plugin/plugin_exports.h"
#include "tests/support/shift_jis.h"
#include "testing/recording_host/recording_scene.h"
#include "native_host/text_stream.h"
#include "native_host/trace_format.h"
#include "tools/sample_generator/dem_xml_text.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "testing/win_test_host/raw_call.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace terrain {

namespace {

// What the host expects of each deliverable, written out here on their own.
struct expectation {
    // Must equal the deliverable's own name, which expected_for matches it against.
    std::string name;
    std::uint32_t importer_id;
    std::string display_name_utf8;
    std::string description_japanese_utf8;
    std::string description_english;
    std::string extension;
    // Passed as the step to import_terrain; it matches the ratio in the display name, for example
    // 50m→200m gives 4.
    int sample_step;
};

// One row for each deliverable in all_nine; lookups go by name, so the row order does not matter.
const expectation expectations[] = {
    {"vantor200", 0x51800022, "mem(50m→200m)", "50mメッシュ(標高)memファイルを読み込み", "50mGrid(Elevation)import", "mem", 4},
    {"vantor100", 0x51800021, "mem(50m→100m)", "50mメッシュ(標高)memファイルを読み込み", "50mGrid(Elevation)import", "mem", 2},
    {"vantor50", 0x51800020, "mem(50m→50m)", "50mメッシュ(標高)memファイルを読み込み", "50mGrid(Elevation)import", "mem", 1},
    {"qelmar20", 0x51800012, "lem(5m→20m)", "5mメッシュ(標高)lemファイルを読み込み", "5mGrid(Elevation)import", "lem", 4},
    {"qelmar10", 0x51800011, "lem(5m→10m)", "5mメッシュ(標高)lemファイルを読み込み", "5mGrid(Elevation)import", "lem", 2},
    {"qelmar5", 0x51800010, "lem(5m→5m)", "5mメッシュ(標高)lemファイルを読み込み", "5mGrid(Elevation)import", "lem", 1},
    {"gmldem1", 0x51804701, "xml(DEM→1/1)", "基盤地図情報DEM(xml)ファイルを読み込み", "FGD DEM(xml)import", "xml", 1},
    {"gmldem2", 0x51804702, "xml(DEM→1/2)", "基盤地図情報DEM(xml)ファイルを読み込み", "FGD DEM(xml)import", "xml", 2},
    {"gmldem4", 0x51804704, "xml(DEM→1/4)", "基盤地図情報DEM(xml)ファイルを読み込み", "FGD DEM(xml)import", "xml", 4},
};

// Linear search by name; a name with no row throws out_of_range, and since the fixture calls this
// while it is being built, the test fails before it starts.
const expectation& expected_for(const char* name) {
    for (const expectation& e : expectations) {
        if (e.name == name) return e;
    }
    throw std::out_of_range(name);
}

// A host whose language the test chooses. It checks, when asked, that the record it
// lent has not been written yet.
struct test_host final : host_interface {
    explicit test_host(bool japanese_) : japanese(japanese_) {}
    bool japanese;
    // Counts the language queries, so tests can require exactly one or two of them.
    int asked = 0;
    // Optional; when set, each query checks that the record's sdk_version still holds the
    // sentinel.
    const plugin_info* record = nullptr;
    bool record_untouched_when_asked = true;

    bool TERRAIN_THISCALL is_japanese_ui(std::int32_t argument) override {
        ++asked;
        // The exports are expected to pass 0 as the argument.
        EXPECT_EQ(argument, 0);
        // Only sdk_version is watched; guarded_record seeds it with the sentinel, so a change
        // means get_info wrote it before asking for the language.
        if (record != nullptr && record->sdk_version != sentinel) record_untouched_when_asked = false;
        return japanese;
    }
    static constexpr std::int32_t sentinel = 0x5EA1ED;
};

// A record followed by words that must stay untouched.
struct guarded_record {
    plugin_info info;
    // Marker words right after the record; if any changes, something wrote past the end of
    // plugin_info.
    std::uint32_t after[4];

    guarded_record() {
        // Zeroes the record and the tail first, so every field starts in a known state before the
        // sentinel and markers go in.
        std::memset(this, 0, sizeof *this);
        info.sdk_version = test_host::sentinel;
        for (std::uint32_t& word : after) word = 0xDEADBEEF;
    }
    bool tail_untouched() const {
        for (const std::uint32_t word : after) {
            if (word != 0xDEADBEEF) return false;
        }
        return true;
    }
};

// Takes the deliverable object by reference as a template argument, giving one plugin_exports type
// for each deliverable.
template <const deliverable& d>
struct deliverable_case {
    using exports = plugin_exports<d>;
    static const deliverable& constants() { return d; }
};

template <class Case>
class plugin_exports_test : public testing::Test {
protected:
    using exports = typename Case::exports;
    // Filled in for each test object from the deliverable's name.
    const expectation& expected = expected_for(Case::constants().name);
};

using all_nine = testing::Types<deliverable_case<vantor200>, deliverable_case<vantor100>, deliverable_case<vantor50>,
                                deliverable_case<qelmar20>, deliverable_case<qelmar10>, deliverable_case<qelmar5>,
                                deliverable_case<gmldem1>, deliverable_case<gmldem2>, deliverable_case<gmldem4>>;

// Lets gtest name each typed instance after its deliverable instead of a number.
struct case_names {
    template <class Case>
    static std::string GetName(int) {
        return Case::constants().name;
    }
};
TYPED_TEST_SUITE(plugin_exports_test, all_nine, case_names);

// Differs from the importer ID only in its last byte, so a comparison that stopped before byte 15
// would wrongly accept it.
interface_id last_byte_changed() {
    interface_id id = importer_interface_id;
    id[15] ^= 0xFF;
    return id;
}

TYPED_TEST(plugin_exports_test, answer_only_for_the_importer_interface_id) {
    using exports = typename TestFixture::exports;
    const interface_id changed = last_byte_changed();
    // nullptr is included, so each export must also answer a missing ID with its "no" value.
    const interface_id* foreign[] = {&iunknown_interface_id, &changed, nullptr};

    EXPECT_EQ(exports::has_interface(&importer_interface_id, 0), 1);
    EXPECT_EQ(exports::get_id(&importer_interface_id, 0, 0), this->expected.importer_id);
    const char* name = exports::get_name(&importer_interface_id, 0, 0, 0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), shift_jis(this->expected.display_name_utf8));
    // Confirms that the arrow in the name comes out as the two-byte code page 932 form, not as
    // UTF-8.
    EXPECT_NE(std::string(name).find("\x81\xA8"), std::string::npos) << "no Shift_JIS arrow";
    // Different arguments must give back the same pointer, so the name's storage cannot be per
    // call.
    EXPECT_EQ(exports::get_name(&importer_interface_id, 1, 2, 3), name) << "not the same pointer every call";

    for (const interface_id* id : foreign) {
        EXPECT_EQ(exports::has_interface(id, 0), 0);
        EXPECT_EQ(exports::get_id(id, 0, 0), 0u);
        EXPECT_EQ(exports::get_name(id, 0, 0, 0), nullptr);
    }
}

TYPED_TEST(plugin_exports_test, fixed_answers_ignore_their_arguments) {
    using exports = typename TestFixture::exports;
    for (const std::uint32_t any : {0u, 1u, 0xFFFFFFFFu}) {
        // Each export must ignore its argument, including all bits set.
        EXPECT_EQ(exports::get_interface_version(any), 25);
        EXPECT_TRUE(exports::is_resident(any, any, any));
        EXPECT_FALSE(exports::has_separate_interfaces(any));
    }
}

TYPED_TEST(plugin_exports_test, text_encoding_follows_the_hosts_language_each_time) {
    using exports = typename TestFixture::exports;
    test_host host(true);
    EXPECT_EQ(exports::get_text_encoding(&host, 0), 932);
    host.japanese = false;
    EXPECT_EQ(exports::get_text_encoding(&host, 0), 0);
    // Two queries for two calls: the encoding is not cached between calls.
    EXPECT_EQ(host.asked, 2);
}

TYPED_TEST(plugin_exports_test, info_record_has_ten_fields_and_the_hosts_language) {
    using exports = typename TestFixture::exports;
    // Indexed by the bool, so row 1 holds the Japanese run and row 0 the other.
    const char* names[2][3];
    for (const bool japanese : {true, false}) {
        SCOPED_TRACE(japanese ? "Japanese host" : "other host");
        guarded_record record;
        test_host host(japanese);
        host.record = &record.info;
        // The record and the host are both lent; the host watches the record while it is asked.
        exports::get_info(&record.info, &host, 0);

        // Exactly one language query for each get_info call.
        EXPECT_EQ(host.asked, 1);
        EXPECT_TRUE(host.record_untouched_when_asked) << "a field was written before the host was asked";
        // Catches any write that runs past plugin_info into the marker words.
        EXPECT_TRUE(record.tail_untouched());
        const plugin_info& info = record.info;
        EXPECT_EQ(info.sdk_version, 380394);
        EXPECT_EQ(info.sdk_version_base, 380000);
        EXPECT_EQ(info.info_value_1, 1);
        EXPECT_EQ(info.info_value_2, 0);
        EXPECT_EQ(info.info_value_3, 0);
        EXPECT_EQ(info.info_value_4, 0);
        EXPECT_EQ(std::string(info.plugin_name), this->expected.name);
        EXPECT_STREQ(info.author_name, "Rin Aoki");
        EXPECT_EQ(std::string(info.author_name_katakana), shift_jis("リン・アオキ"));
        EXPECT_EQ(std::string(info.description), japanese ? shift_jis(this->expected.description_japanese_utf8)
                                                           : this->expected.description_english);
        names[japanese][0] = info.plugin_name;
        names[japanese][1] = info.author_name;
        names[japanese][2] = info.author_name_katakana;
    }
    // Only the description may depend on language; the other three strings must be the same
    // storage in both runs.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(names[0][i], names[1][i]) << "pointer " << i << " differs by language";
}

TYPED_TEST(plugin_exports_test, create_interface_hands_out_new_components_holding_one_reference) {
    using exports = typename TestFixture::exports;
    IUnknown* first = nullptr;
    IUnknown* second = nullptr;
    exports::create_interface(0, 0, &first, 0, 0);
    // The host's interface ID is not looked at: any arguments give a component.
    exports::create_interface(0xFFFFFFFF, 0x12345678, &second, 7, 8);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Reads the count through unknown_interface, so this needs the component to be that type; a
    // new component starts with one reference.
    EXPECT_EQ(static_cast<unknown_interface*>(first)->ref_count, 1u);

    const std::uintptr_t ignored[] = {0, 0};
    // Slot 5 takes one ignored argument; the low 32 bits are masked because the returned value is
    // wider than the ID.
    EXPECT_EQ(call_thiscall(table_entry(first, 5), first, {ignored, 1}).value & 0xFFFFFFFF,
              this->expected.importer_id);
    // Slot 209 gives back a pointer to the extension text.
    const auto extension = call_thiscall(table_entry(first, 209), first, ignored).value;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(extension)), this->expected.extension);

    // The one reference from creation is the only one, so a single Release brings it to zero.
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->AddRef(), 2u);
    EXPECT_EQ(second->Release(), 1u);
    EXPECT_EQ(second->Release(), 0u);
}

TYPED_TEST(plugin_exports_test, the_component_imports_its_kind_of_file_with_its_step) {
    using exports = typename TestFixture::exports;
    const std::string& extension = this->expected.extension;
    // Anything other than mem or lem is taken as the DEM XML kind.
    const elevation_file_kind kind = extension == "mem"   ? elevation_file_kind::mem
                                     : extension == "lem" ? elevation_file_kind::lem
                                                          : elevation_file_kind::dem_xml;
    synthetic_terrain_options options;
    options.rows = 9;
    options.columns = 11;
    std::string file;
    if (kind == elevation_file_kind::dem_xml) {
        // A DEM5A file of mesh 5339-45-99, whose edges are 35.741666.. to 35.75 N and
        // 139.7375 to 139.75 E.
        dem_xml_options xml;
        xml.mesh_code = "53394599";
        xml.bounds = {35.0 + 44.5 / 60, 139.7375, 35.75, 139.75};
        // 225 × 150 = 33,750 heights, all 12.5.
        file = dem_xml_text(xml, std::vector<float>(225 * 150, 12.5f));
    } else {
        file = kind == elevation_file_kind::mem ? synthetic_mem_text(options) : synthetic_lem_text(options);
    }
    const std::string path = "C:\\terrain\\sample-file." + this->expected.extension;

    IUnknown* component = nullptr;
    exports::create_interface(0, 0, &component, 0, 0);
    ASSERT_NE(component, nullptr);
    recording_scene scene;
    text_stream stream(file, path);
    // The stream signals its end with no line instead of an exception, set the same way for both
    // runs so that their traces can match.
    stream.set_failure_style(text_stream::failure_style::leaves_null);
    const std::uintptr_t arguments[] = {reinterpret_cast<std::uintptr_t>(&scene), 0,
                                        reinterpret_cast<std::uintptr_t>(&stream), 0};
    // Slot 212 gets the scene pointer, 0, the stream pointer and 0, and runs the import.
    call_thiscall(table_entry(component, 212), component, arguments);
    // Released only after the import, since the trace already lives in scene.
    component->Release();

    recording_scene expected_scene;
    text_stream expected_stream(file, path);
    expected_stream.set_failure_style(text_stream::failure_style::leaves_null);
    // A reference run straight through import_terrain with this deliverable's kind and step, over
    // fresh copies of the same text and path.
    import_terrain(kind, this->expected.sample_step, expected_scene, expected_stream);
    EXPECT_EQ(format_trace(scene.calls()), format_trace(expected_scene.calls()));
    // Guards against both runs making the same trivial trace, such as opens and closes with no
    // points.
    EXPECT_GT(scene.calls().size(), 4u);
}

TYPED_TEST(plugin_exports_test, null_pointers_from_the_host_are_not_followed) {
    using exports = typename TestFixture::exports;
    // A null out pointer must be skipped, not written through.
    exports::create_interface(0, 0, nullptr, 0, 0);
    exports::get_info(nullptr, nullptr, 0);
    guarded_record record;
    // With no host to ask, get_info still fills the record and takes the English description.
    exports::get_info(&record.info, nullptr, 0);
    EXPECT_EQ(std::string(record.info.description), this->expected.description_english);
    // With no host, the encoding falls back to 0, the answer for a host that is not Japanese.
    EXPECT_EQ(exports::get_text_encoding(nullptr, 0), 0);
}

}  // namespace

}  // namespace terrain
