// Finding DEM files in ZIPs (ZIPs inside ZIPs too) and folders, and refusing damaged ones.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tools/dem_convert/dem_index.h"
#include "tools/dem_convert/dem_sources.h"
#include "tools/sample_generator/zip_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace terrain {
namespace {

using namespace testing_support;

double flat(double, double) { return 42; }

std::string zip_file(const dem_folder& folder, const std::string& name, const std::vector<zip_member>& members) {
    std::string error;
    EXPECT_TRUE(write_zip(folder.file(name), members, error)) << error;
    return folder.file(name);
}

// "SUBJECT: MESSAGE", as the user reads it, or "" for a result.
std::string problem_of(const expected<std::vector<indexed_dem>>& result) {
    if (result) return "";
    return result.error().subject.empty() ? result.error().message
                                          : result.error().subject + ": " + result.error().message;
}

TEST(dem_sources, finds_dems_in_zips_inside_zips_and_passes_over_other_files) {
    dem_folder folder;
    const std::string a = dem_file_text("DEM5A", "53394500", flat);
    dem_xml_options in_shift_jis;
    in_shift_jis.shift_jis = true;
    const std::string b = dem_file_text("DEM5B", "53394501", flat, in_shift_jis);
    const std::string inner = zip_bytes({{"FG-GML-5339-45-00-DEM5A.xml", a}, {"sub/FG-GML-5339-45-01-DEM5B.XML", b}});
    const std::string path =
        zip_file(folder, "outer.zip",
                 {{"FG-GML-5339-45-DEM5A.zip", inner},
                  {"FG-GML-5339-45-meta.xml", "<?xml version=\"1.0\"?><metadata xmlns=\"urn:x\"/>"},
                  {"readme.txt", "not a DEM"}});
    dem_source_reader reader;
    const auto index = index_dem_files({path}, reader);
    ASSERT_TRUE(index.has_value()) << problem_of(index);
    const auto& dems = *index;
    ASSERT_EQ(dems.size(), 2u);
    EXPECT_EQ(dems[0].header.mesh_code, "53394500");
    EXPECT_EQ(dems[1].header.mesh_code, "53394501");
    EXPECT_EQ(dems[1].header.type, "5mメッシュ（数値地形）");  // decoded from Shift_JIS
    EXPECT_EQ(dems[1].source.name(), path + " » FG-GML-5339-45-DEM5A.zip » sub/FG-GML-5339-45-01-DEM5B.XML");
    // Read back in any order through the kept archives: the same bytes.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i : {1u, 0u}) {
            auto bytes = reader.read(dems[i].source);
            ASSERT_TRUE(bytes.has_value());
            EXPECT_EQ(*bytes, i == 0 ? a : b);
        }
    }
}

TEST(dem_sources, searches_folders_for_xml_and_zip_files_in_any_letter_case) {
    dem_folder folder;
    std::filesystem::create_directories(folder.file("deep/er"));
    folder.write("deep/er/ONE.XML", dem_file_text("DEM5A", "53394500", flat));
    zip_file(folder, "deep/Two.Zip", {{"two.xml", dem_file_text("DEM5A", "53394501", flat)}});
    folder.write("deep/notes.txt", "ignored");
    dem_source_reader reader;
    const auto index = index_dem_files({folder.path()}, reader);
    ASSERT_EQ(problem_of(index), "");
    EXPECT_EQ(index->size(), 2u);
}

// ZIPs inside ZIPs up to four deep, counting the file named: the DEM in the fourth is
// found, and a fifth is refused.
TEST(dem_sources, takes_archives_nested_four_deep_and_refuses_five) {
    const auto nested = [](const dem_folder& folder, int archives) {
        std::string bytes = zip_bytes({{"a.xml", dem_file_text("DEM5A", "53394500", flat)}});
        for (int level = 1; level < archives; ++level) bytes = zip_bytes({{"n" + std::to_string(level) + ".zip", bytes}});
        return folder.write("deep" + std::to_string(archives) + ".zip", bytes);
    };
    dem_folder folder;
    dem_source_reader reader;
    const std::string four = nested(folder, 4);
    const auto found = index_dem_files({four}, reader);
    ASSERT_EQ(problem_of(found), "");
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ((*found)[0].source.name(), four + " » n3.zip » n2.zip » n1.zip » a.xml");
    EXPECT_EQ((*found)[0].header.mesh_code, "53394500");

    const std::string five = nested(folder, 5);
    const std::string message = problem_of(index_dem_files({five}, reader));
    EXPECT_TRUE(message.starts_with(five)) << message;
    EXPECT_NE(message.find("archives nested deeper than 4"), std::string::npos) << message;
}

struct refusal_case {
    const char* name;
    std::function<std::string(const dem_folder&)> make;  // the input path
    const char* message_part;
};

class dem_source_refusals : public testing::TestWithParam<refusal_case> {};

TEST_P(dem_source_refusals, name_the_input_and_the_reason) {
    dem_folder folder;
    const std::string input = GetParam().make(folder);
    dem_source_reader reader;
    const std::string message = problem_of(index_dem_files({input}, reader));
    EXPECT_NE(message.find(GetParam().message_part), std::string::npos) << message;
    EXPECT_TRUE(message.starts_with(input)) << message;
}

std::string valid_zip(const dem_folder& folder) {
    return zip_file(folder, "good.zip", {{"a.xml", dem_file_text("DEM5A", "53394500", flat)}});
}

INSTANTIATE_TEST_SUITE_P(
    cases, dem_source_refusals,
    testing::Values(
        refusal_case{"missing", [](const dem_folder& f) { return f.file("nothing.zip"); }, "no such file"},
        refusal_case{"zip_without_dem",
                     [](const dem_folder& f) { return zip_file(f, "empty.zip", {{"readme.txt", "hello"}}); },
                     "no DEM file inside"},
        refusal_case{"zip_with_other_xml_only",
                     [](const dem_folder& f) {
                         return zip_file(f, "meta.zip", {{"meta.xml", "<?xml version=\"1.0\"?><m xmlns=\"urn:x\"/>"}});
                     },
                     "no DEM file inside"},
        refusal_case{"folder_without_dem", [](const dem_folder& f) { return f.path(); }, "no DEM file inside"},
        refusal_case{"truncated_zip",
                     [](const dem_folder& f) {
                         std::ostringstream all;
                         all << std::ifstream(valid_zip(f), std::ios::binary).rdbuf();
                         return f.write("cut.zip", all.str().substr(0, all.str().size() / 2));
                     },
                     "ZIP"},
        refusal_case{"corrupted_entry",
                     [](const dem_folder& f) {
                         std::ostringstream all;
                         all << std::ifstream(valid_zip(f), std::ios::binary).rdbuf();
                         std::string bytes = all.str();
                         for (std::size_t i = 100; i < 400; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
                         return f.write("bad.zip", bytes);
                     },
                     "damaged"},
        refusal_case{"directly_named_xml_that_is_not_a_dem",
                     [](const dem_folder& f) { return f.write("x.xml", "<?xml version=\"1.0\"?><x/>"); },
                     "not a DEM"},
        refusal_case{"directly_named_text", [](const dem_folder& f) { return f.write("x.xml", "just text"); },
                     "not XML"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace terrain
