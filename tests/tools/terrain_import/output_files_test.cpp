/*
 * These tests check that each geometry writer keeps the imported points exactly. Text OBJ, PLY and
 * CSV must parse back to the same floats, and binary PLY must hold the same bits. CSV rows must
 * number part, line and point, and a trace built from any prefix of a capture must match the
 * recording host's. The helpers import or capture a sample once, and point_lines with read_float
 * cut each format's point lines down to three numbers. The atomic_file tests check that the
 * target's name changes only at commit, that an abandoned write leaves nothing behind, and that
 * devices are written in place.
 */
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "native_host/trace_format.h"
#include "tools/safe_output/atomic_file.h"
#include "tools/terrain_import/import/capturing_scene.h"
#include "tools/terrain_import/import/elevation_file.h"
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/import/tile_import.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <sys/stat.h>

namespace terrain {

namespace {

// Reads and imports in one step, unwrapping both results with value(), so it is only given sample
// files that read and import.
imported_tile imported(const std::string& path, const deliverable& d) {
    return import_tile(path, d, read_elevation_file(path).value()).value();
}

// Runs the importer against a capturing_scene and hands back the terrain the scene collected.
captured_terrain capture(const std::string& path, const deliverable& d) {
    capturing_scene scene;
    text_stream stream(file_bytes(path), host_file_path(path));
    import_terrain(d.kind, d.sample_step, scene, stream);
    return scene.take_terrain();
}

// Parses one float at at with from_chars, then moves past it and any spaces or commas that follow,
// so three calls read either "x y z" or "x,y,z". On a parse error the test records up to 20
// characters and value stays 0.
float read_float(const char*& at, const char* end) {
    float value = 0;
    const auto result = std::from_chars(at, end, value);
    EXPECT_EQ(result.ec, std::errc()) << std::string(at, std::min<std::size_t>(20, end - at));
    at = result.ptr;
    while (at < end && (*at == ' ' || *at == ',')) ++at;
    return value;
}

// The lines of a written file that hold one point each, cut to where x starts.
std::vector<std::string> point_lines(const std::string& text, std::string_view format, std::size_t count) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    // PLY points start after "end_header\n", 11 characters, and CSV points start after the header
    // row.
    if (format == "ply") at = text.find("end_header\n") + 11;
    if (format == "csv") at = text.find('\n') + 1;
    // Stopping at count keeps later lines, such as faces or edges, out of the list.
    while (at < text.size() && lines.size() < count) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (format == "obj") {
            // Lines other than vertices are skipped, and the "v " prefix is dropped.
            if (line.rfind("v ", 0) != 0) continue;
            line.erase(0, 2);
        }
        if (format == "csv") {
            // The part name is quoted, so the search starts at its closing quote. Three commas on,
            // past the name, the line and the point, is x: "\"p\",1,1,-247.5,..." leaves
            // "-247.5,...".
            std::size_t x = line.rfind('"');  // after the quoted part name: line, point, then x
            for (int field = 0; field < 3; ++field) x = line.find(',', x) + 1;
            line.erase(0, x);
        }
        lines.push_back(line);
    }
    return lines;
}

// Every text format writes each point so that it reads back as exactly the same float.
TEST(geometry_formats, obj_ply_and_csv_read_back_to_the_exact_imported_points) {
    const deliverable& d = *find_deliverable("qelmar10");
    const reference_import expected("samples/coastal.lem", d);
    const imported_tile tile = imported("samples/coastal.lem", d);
    geometry_options as_text;
    as_text.ascii = true;
    for (const std::string_view format : {"obj", "ply", "csv"}) {
        std::string text;
        // PLY is written as text only when ascii is set; by default it is binary, as the next test
        // reads it.
        ASSERT_TRUE(write_geometry(tile, format == "ply" ? as_text : geometry_options{}, format, text));
        const std::vector<std::string> lines = point_lines(text, format, expected.points.size());
        ASSERT_EQ(lines.size(), expected.points.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const char* at = lines[k].data();
            const char* end = at + lines[k].size();
            const math::vec3 read{read_float(at, end), read_float(at, end), read_float(at, end)};
            // Reaching end exactly shows each line holds three numbers and nothing more.
            ASSERT_EQ(at, end) << lines[k];
            ASSERT_EQ(read.x, expected.points[k].x) << lines[k];
            ASSERT_EQ(read.y, expected.points[k].y) << lines[k];
            ASSERT_EQ(read.z, expected.points[k].z) << lines[k];
        }
    }
}

// Binary PLY holds each point's three floats as the importer made them, bit for bit.
TEST(geometry_formats, binary_ply_holds_the_imported_points_bit_for_bit) {
    const deliverable& d = *find_deliverable("vantor50");
    const reference_import expected("samples/533946-gaps.mem", d);
    std::string bytes;
    ASSERT_TRUE(write_geometry(imported("samples/533946-gaps.mem", d), {}, "ply", bytes));
    ASSERT_EQ(bytes.rfind("ply\nformat binary_little_endian 1.0\n", 0), 0u);
    const std::size_t body = bytes.find("end_header\n") + 11;
    // Each vertex takes 12 bytes (three 4-byte floats), starting straight after the header.
    ASSERT_GE(bytes.size(), body + 12 * expected.points.size());
    for (std::size_t k = 0; k < expected.points.size(); ++k) {
        float xyz[3];
        std::memcpy(xyz, bytes.data() + body + 12 * k, sizeof xyz);
        // Comparing bytes rather than values would catch a -0 written as 0, which == would accept.
        ASSERT_EQ(std::memcmp(xyz, &expected.points[k], sizeof xyz), 0) << k;
    }
}

// CSV numbers lines and points from 1 within their part and line, after the part's name.
TEST(geometry_formats, csv_rows_name_part_line_and_point) {
    const captured_terrain terrain = capture("samples/533946-gaps.mem", *find_deliverable("vantor200"));
    std::string text;
    write_csv(terrain, text);
    EXPECT_EQ(text.rfind("part,line,point,x,y,z\n\"533946 \u898b\u672c\u5c71\u5730\",1,1,-247.5,", 0), 0u)
        << text.substr(0, 80);
    EXPECT_NE(text.find("\n\"533946 \u898b\u672c\u5c71\u5730\",25,25,232.5,"), std::string::npos);
    // One header line plus one row for each of the 25 x 25 points.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 25 * 25);
}

// The trace writer rebuilds the calls from the capture, also of an import that stopped
// half-way and left its openings unclosed.
TEST(geometry_formats, trace_of_any_prefix_of_an_import_equals_the_recording_hosts) {
    // The part name and line label are raw byte strings, passed to both hosts unchanged.
    const char* const name = "533945 \x8c\xa9\x96\x7b";
    const math::vec3 a{-2.5f, 0.125f, 7.0f}, b{1e-7f, -12345.678f, 3.0f};
    auto drive = [&](scene_builder_interface& s, int calls) {
        int n = 0;
        auto next = [&] { return n++ < calls; };
        if (next()) s.open_creation(0);
        if (next()) s.open_part(name, 0);
        for (int line = 0; line < 2; ++line) {
            if (next()) s.open_line("\x8a\x4a", 0, 0);
            if (next()) s.add_line_point(&a, 0, 0, 0, 0, 0);
            if (next()) s.add_line_point(&b, 0, 0, 0, 0, 0);
            if (next()) s.close_line(0);
        }
        if (next()) s.close_part(0);
        if (next()) s.close_creation(0);
    };
    // The full drive makes 12 calls (2 openings, 4 per line for two lines, 2 closings), so 0 to 12
    // covers every prefix, the empty one included.
    for (int calls = 0; calls <= 12; ++calls) {
        recording_scene recorded;
        capturing_scene captured;
        drive(recorded, calls);
        drive(captured, calls);
        std::string trace;
        write_trace(captured.terrain(), trace);
        EXPECT_EQ(trace, format_trace(recorded.calls())) << calls << " calls";
    }
}

// Empty on success, so it can be streamed after any assertion.
std::string message(const expected<void>& result) { return result ? "" : result.error().message; }

TEST(atomic_file, takes_its_name_only_when_committed) {
    scratch_folder folder;
    const std::string target = folder.write("terrain.obj", "old");
    {
        atomic_file file(target);
        const expected<void> opened = file.open();
        ASSERT_TRUE(opened) << message(opened);
        ASSERT_TRUE(file.write("new"));
        // The data goes to a temporary file beside the target until the commit.
        EXPECT_EQ(file_bytes(target), "old") << "the name keeps the old file until the commit";
        EXPECT_EQ(folder.entries().size(), 2u) << "old file and the hidden temporary one";
        const expected<void> committed = file.commit();
        ASSERT_TRUE(committed) << message(committed);
    }
    EXPECT_EQ(file_bytes(target), "new");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"terrain.obj"});
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    // umask can only be read by setting it, so it is set to 0 and then put back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask) << "the permissions of any new file, not mkstemp's 0600";

    {
        // Destroyed without a commit, so its temporary file must disappear.
        atomic_file abandoned(folder / "other.obj");
        ASSERT_TRUE(abandoned.open());
        ASSERT_TRUE(abandoned.write("partial"));
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"terrain.obj"}) << "nothing of an abandoned file";
}

TEST(atomic_file, fails_cleanly_on_a_folder_and_writes_devices_in_place) {
    scratch_folder folder;
    std::filesystem::create_directory(folder / "taken.obj");
    atomic_file over_folder(folder / "taken.obj");
    // Opening and writing succeed because they use the temporary file. Only the commit, which
    // renames it over the folder, is refused.
    ASSERT_TRUE(over_folder.open());
    ASSERT_TRUE(over_folder.write("x"));
    const expected<void> refused = over_folder.commit();
    EXPECT_FALSE(refused);
    EXPECT_NE(message(refused).find("cannot replace the file"), std::string::npos) << message(refused);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"taken.obj"});

    // A character device is written directly rather than replaced by a renamed file.
    atomic_file null_device("/dev/null");
    const expected<void> opened = null_device.open();
    ASSERT_TRUE(opened) << message(opened);
    ASSERT_TRUE(null_device.write("discarded"));
    const expected<void> committed = null_device.commit();
    ASSERT_TRUE(committed) << message(committed);
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode)) << "/dev/null must stay the device";
}

}  // namespace

}  // namespace terrain
