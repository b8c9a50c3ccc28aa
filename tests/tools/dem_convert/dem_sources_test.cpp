// Finding DEM files in ZIPs (ZIPs inside ZIPs too) and folders, and refusing damaged ones.
#include "tests/tools/dem_convert/conversion_fixture.h"
#include "tools/dem_convert/dem_index.h"
#include "tools/dem_convert/dem_sources.h"
#include "tools/sample_generator/zip_writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <random>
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

std::string file_bytes(const std::string& path) {
    std::ostringstream all;
    all << std::ifstream(path, std::ios::binary).rdbuf();
    return all.str();
}

// Little-endian fields of ZIP headers, for archives damaged on purpose.
std::uint32_t field(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
void set_field(std::string& bytes, std::size_t at, int size, std::uint32_t value) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Where each entry's central directory record and local header start (an archive
// without comment, as the generator writes them).
struct zip_layout {
    std::vector<std::size_t> central, local;
};
zip_layout layout_of(const std::string& bytes) {
    const std::size_t end = bytes.size() - 22;
    zip_layout layout;
    std::size_t at = field(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < field(bytes, end + 10, 2); ++i) {
        layout.central.push_back(at);
        layout.local.push_back(field(bytes, at + 42, 4));
        at += 46 + field(bytes, at + 28, 2) + field(bytes, at + 30, 2) + field(bytes, at + 32, 2);
    }
    return layout;
}

// The uncompressed size of entry `i` as both of its headers give it.
void declare_size(std::string& zip, std::size_t i, std::uint32_t size) {
    const zip_layout layout = layout_of(zip);
    set_field(zip, layout.local[i] + 22, 4, size);
    set_field(zip, layout.central[i] + 24, 4, size);
}

std::uint32_t crc32_of(std::string_view data) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : data) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// Two stored entries whose data overlap: the first's data hold the second's header and
// data, as a ZIP bomb's entries share theirs.
std::string overlapping_zip(const std::string& data) {
    const auto local = [](const std::string& name, std::string_view stored) {
        std::string header(30, '\0');
        set_field(header, 0, 4, 0x04034b50);
        set_field(header, 4, 2, 20);
        set_field(header, 14, 4, crc32_of(stored));
        set_field(header, 18, 4, static_cast<std::uint32_t>(stored.size()));
        set_field(header, 22, 4, static_cast<std::uint32_t>(stored.size()));
        set_field(header, 26, 2, static_cast<std::uint32_t>(name.size()));
        return header + name;
    };
    const auto central = [](const std::string& local_header, std::uint32_t offset) {
        std::string record(46, '\0');
        set_field(record, 0, 4, 0x02014b50);
        set_field(record, 4, 2, 20);
        set_field(record, 6, 2, 20);
        record.replace(10, 20, local_header.substr(8, 20));  // method ... name length
        set_field(record, 42, 4, offset);
        return record + local_header.substr(30);
    };
    const std::string second = local("b.xml", data) + data;
    const std::string first = local("a.xml", second);
    std::string zip = first + second;
    const std::string directory =
        central(first, 0) + central(local("b.xml", data), static_cast<std::uint32_t>(first.size()));
    std::string end(22, '\0');
    set_field(end, 0, 4, 0x06054b50);
    set_field(end, 8, 2, 2);
    set_field(end, 10, 2, 2);
    set_field(end, 12, 4, static_cast<std::uint32_t>(directory.size()));
    set_field(end, 16, 4, static_cast<std::uint32_t>(zip.size()));
    return zip + directory + end;
}

// Bytes that no compression shrinks.
std::string noise(std::size_t size) {
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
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
    EXPECT_EQ(message.find(input, 1), std::string::npos) << "named twice: " << message;
}

// A pipe holding `bytes`, and the path that opens it, as a process substitution
// gives one: its bytes can be read once.
std::string pipe_holding(const std::string& bytes) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("no pipe");
    ::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);
    EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    return "/proc/self/fd/" + std::to_string(ends[0]);  // left open until the test program ends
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
                         const std::string all = file_bytes(valid_zip(f));
                         return f.write("cut.zip", all.substr(0, all.size() / 2));
                     },
                     "a ZIP file cut short"},
        refusal_case{"not_a_zip_in_a_folder", [](const dem_folder& f) { return f.write("x.zip", "hello"), f.path(); },
                     "x.zip: not a ZIP file"},
        refusal_case{"two_entries_of_one_name",
                     [](const dem_folder& f) {
                         const std::string dem = dem_file_text("DEM5A", "53394500", flat);
                         std::string zip = zip_bytes({{"a.xml", dem}, {"b.xml", dem}});
                         const zip_layout layout = layout_of(zip);
                         zip[layout.local[1] + 30] = 'a';
                         zip[layout.central[1] + 46] = 'a';
                         return f.write("twice.zip", zip);
                     },
                     "two of its entries have the same name"},
        refusal_case{"encrypted_entry",
                     [](const dem_folder& f) {
                         std::string zip = file_bytes(valid_zip(f));
                         const zip_layout layout = layout_of(zip);
                         set_field(zip, layout.local[0] + 6, 2, 1);
                         set_field(zip, layout.central[0] + 8, 2, 1);
                         return f.write("secret.zip", zip);
                     },
                     "a.xml: encrypted; it cannot be read without its password"},
        // The XML cut after 900 bytes, its directory giving the whole file's size.
        refusal_case{"entry_shorter_than_its_directory_says",
                     [](const dem_folder& f) {
                         const std::string dem = dem_file_text("DEM5A", "53394500", flat);
                         std::string zip = zip_bytes({{"a.xml", dem.substr(0, 900)}});
                         declare_size(zip, 0, static_cast<std::uint32_t>(dem.size()));
                         return f.write("short.zip", zip);
                     },
                     "a.xml: a damaged ZIP file: an entry shorter than its directory says"},
        refusal_case{"entries_that_overlap",
                     [](const dem_folder& f) {
                         return f.write("overlap.zip", overlapping_zip(dem_file_text("DEM5A", "53394500", flat)));
                     },
                     "its entries overlap one another"},
        // 64 MiB of zeros (64 KiB deflated) named like an archive: refused from its
        // first bytes, before anything is unpacked.
        refusal_case{"nested_archive_that_is_none",
                     [](const dem_folder& f) {
                         return zip_file(f, "zeros.zip", {{"inner.zip", std::string(64u << 20, '\0')}});
                     },
                     "inner.zip: named like a ZIP file, but it is none"},
        refusal_case{"nested_archive_larger_than_the_bound",
                     [](const dem_folder& f) {
                         std::string zip = zip_bytes({{"inner.zip", zip_bytes({{"a.xml", "<x/>"}})}});
                         declare_size(zip, 0, 600u << 20);
                         return f.write("large.zip", zip);
                     },
                     "inner.zip: an archive inside an archive of more than 512 MiB; not unpacked"},
        refusal_case{"zip_from_a_pipe",
                     [](const dem_folder& f) { return pipe_holding(file_bytes(valid_zip(f))); },
                     "a ZIP file can only be read from a file, not from a pipe"},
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

namespace terrain {
namespace {

using namespace testing_support;

// A process substitution (`<(cat a.xml)`) gives its bytes once: they are read once and
// kept, and the conversion reads what the index read.
TEST(dem_sources, reads_an_xml_file_from_a_pipe_once) {
    const std::string dem = dem_file_text("DEM5A", "53394500", flat);
    const std::string path = pipe_holding(dem);
    dem_source_reader reader;
    const auto index = index_dem_files({path}, reader);
    ASSERT_EQ(problem_of(index), "");
    ASSERT_EQ(index->size(), 1u);
    EXPECT_EQ(index->front().header.mesh_code, "53394500");
    const auto again = reader.read(index->front().source);
    ASSERT_TRUE(again.has_value()) << again.error().message;
    EXPECT_EQ(*again, dem);

    conversion_request request;
    request.inputs = {pipe_holding(dem)};
    request.to = converted_kind::mem;
    EXPECT_EQ(convert(request).count("533945.mem"), 1u);
}

// Archives inside archives of 600 KiB each (noise that no compression shrinks), read
// with room for 1 MiB of them at once: one is dropped for the next, and one that would
// not fit beside its own ancestor is refused.
TEST(dem_sources, keeps_extracted_archives_within_the_bound) {
    dem_folder folder;
    const std::string dem = dem_file_text("DEM10B", "533945", flat);
    const auto inner = [&](const std::string& name) {
        std::vector<zip_member> members{{name, dem}, {"noise.bin", noise(600u << 10)}};
        return zip_bytes(members);
    };
    const std::string side_by_side =
        zip_file(folder, "side.zip", {{"a.zip", inner("a.xml")}, {"b.zip", inner("b.xml")}});
    dem_source_reader reader(1u << 20);
    const auto index = index_dem_files({side_by_side}, reader);
    ASSERT_EQ(problem_of(index), "");
    ASSERT_EQ(index->size(), 2u);
    for (int round = 0; round < 2; ++round) {
        for (const indexed_dem& found : *index) {
            const auto bytes = reader.read(found.source);
            ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
            EXPECT_EQ(*bytes, dem);
            EXPECT_LE(reader.extracted_bytes(), 1u << 20);
        }
    }

    const std::string outer = zip_bytes({{"b.zip", inner("b.xml")}, {"c.bin", noise(200u << 10)}});
    const std::string nested = zip_file(folder, "nested.zip", {{"outer.zip", outer}});
    dem_source_reader small(1u << 20);
    const std::string message = problem_of(index_dem_files({nested}, small));
    EXPECT_NE(message.find("outer.zip » b.zip: archives inside archives that unpack to more than 1 MiB at once"),
              std::string::npos)
        << message;
}

// Archives inside archives are unpacked where TMPDIR says.
TEST(dem_sources, unpacks_archives_inside_archives_in_tmpdir) {
    dem_folder folder;
    const std::string path = zip_file(
        folder, "outer.zip", {{"inner.zip", zip_bytes({{"a.xml", dem_file_text("DEM5A", "53394500", flat)}})}});
    const char* before = std::getenv("TMPDIR");
    const std::string kept = before != nullptr ? before : "";
    ::setenv("TMPDIR", folder.file("missing").c_str(), 1);
    dem_source_reader reader;
    const auto index = index_dem_files({path}, reader);
    if (before != nullptr) {
        ::setenv("TMPDIR", kept.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    ASSERT_FALSE(index.has_value());
    EXPECT_EQ(index.error().exit_code, exit_output_failed);
    const std::string& message = index.error().message;
    EXPECT_NE(message.find("cannot make a temporary file in " + folder.file("missing")), std::string::npos) << message;
}

}  // namespace
}  // namespace terrain
