// What terrain-import says of arguments it refuses and of inputs that are not what a
// command reads: one line in the program's form, the exit code, nothing written. Numbers
// are checked in the type they are used in (a coordinate is a float, a count an int) and
// quoted as they were given; whole numbers are digits alone for every option alike.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace terrain {

namespace {

struct refusal {
    std::vector<std::string> arguments;  // "OUT" at the start stands for a fresh output folder
    int exit_code;
    std::string said;  // the whole of standard error
};

void expect_refusals(const std::vector<refusal>& rows) {
    for (const refusal& row : rows) {
        scratch_folder outputs;
        std::vector<std::string> arguments = row.arguments;
        for (std::string& argument : arguments) {
            if (argument.rfind("OUT", 0) == 0) argument.replace(0, 3, outputs.path().string());
        }
        const tool_result result = run_tool(arguments);
        EXPECT_EQ(result.exit_code, row.exit_code) << row.said;
        EXPECT_EQ(result.errors, row.said);
        EXPECT_EQ(outputs.files(), (std::map<std::string, std::string>{})) << row.said;
    }
}

const std::string tile = "samples/533945.mem";

TEST(numeric_options, are_checked_in_the_type_they_are_used_in_and_quoted_as_given) {
    expect_refusals({
        // -1e39 is a finite double but no float: it would have been an infinite vertex.
        {{tile, "--solid", "-1e39", "-o", "OUT/t.stl"}, 2,
         "terrain-import: --solid: -1e39 is beyond the elevations a mesh can hold (single-precision floats)\n"},
        {{tile, "--solid", "1e308", "-o", "OUT/t.stl"}, 2,
         "terrain-import: --solid: 1e308 is beyond the elevations a mesh can hold (single-precision floats)\n"},
        {{tile, "--solid", "nan", "-o", "OUT/t.stl"}, 2, "terrain-import: --solid: \"nan\" is not an elevation in metres\n"},
        {{tile, "--solid", "1e400", "-o", "OUT/t.stl"}, 2,
         "terrain-import: --solid: \"1e400\" is not an elevation in metres\n"},
        // A float, but not once steepened a thousand times in metres.
        {{tile, "--solid", "-3e38", "--units", "metres", "--vertical-exaggeration", "1000", "-o", "OUT/t.stl"}, 2,
         "terrain-import: samples/533945.mem: --solid -3e38: times the vertical exaggeration, the base is beyond "
         "the elevations a mesh can hold (single-precision floats)\n"},
        // Quoted as written, not as a long integer.
        {{tile, "--solid", "3e38", "-o", "OUT/t.stl"}, 2,
         "terrain-import: samples/533945.mem: --solid 3e38: the base must lie below the lowest elevation of the "
         "surface, 0 m\n"},
        {{tile, "--vertical-exaggeration", "1e400", "-o", "OUT/t.obj"}, 2,
         "terrain-import: --vertical-exaggeration: 1e400 is not in the range 0.01 to 1000\n"},
        {{tile, "--vertical-exaggeration", "inf", "-o", "OUT/t.obj"}, 2,
         "terrain-import: --vertical-exaggeration: inf is not in the range 0.01 to 1000\n"},
        // Beyond an int, and 2 or 9 again if taken modulo 2^32.
        {{"samples/mesh-block", "--output-dir", "OUT", "--jobs", "4294967298"}, 2,
         "terrain-import: --jobs: 4294967298 is not in the range 1 to 1024\n"},
        {{tile, "--zone", "4294967305", "--info"}, 2, "terrain-import: --zone: 4294967305 is not in the range 1 to 19\n"},
        {{tile, "--zone", "0", "--info"}, 2, "terrain-import: --zone: 0 is not in the range 1 to 19\n"},
    });
}

TEST(whole_number_options, take_digits_alone_whichever_option_or_command) {
    const std::string dem = "samples/absent.xml";  // refused before it is looked for
    expect_refusals({
        {{"samples/mesh-block", "--output-dir", "OUT", "--jobs", " 2"}, 2,
         "terrain-import: --jobs: \" 2\" is not a whole number\n"},
        {{tile, "--zone", " 9", "--info"}, 2, "terrain-import: --zone: \" 9\" is not a whole number\n"},
        {{tile, "--zone", "9x", "--info"}, 2, "terrain-import: --zone: \"9x\" is not a whole number\n"},
        {{tile, "--zone", "+9", "--info"}, 2, "terrain-import: --zone: \"+9\" is not a whole number\n"},
        {{"convert", dem, "--to", "lem", "--output-dir", "OUT", "--zone", " 9"}, 2,
         "terrain-import: --zone: \" 9\" is not a whole number\n"},
        {{"convert", dem, "--to", "lem", "--output-dir", "OUT", "--zone", "9x"}, 2,
         "terrain-import: --zone: \"9x\" is not a whole number\n"},
        {{"convert", dem, "--to", "lem", "--output-dir", "OUT", "--zone", "20"}, 2,
         "terrain-import: --zone: 20 is not in the range 1 to 19\n"},
        {{"convert", dem, "--to", "lem", "--output-dir", "OUT", "--jobs", " 2"}, 2,
         "terrain-import: --jobs: \" 2\" is not a whole number\n"},
    });
}

TEST(misplaced_inputs, are_named_for_what_they_are) {
    expect_refusals({
        {{"--list", "samples", "--output-dir", "OUT"}, 2,
         "terrain-import: samples: is a folder, not a list of paths (a folder given as an input stands for every "
         "tile below it)\n"},
        {{"convert", tile, "--to", "lem", "--output-dir", "OUT"}, 2,
         "terrain-import: samples/533945.mem: is a 50 m mesh (.mem) file, which the plug-ins import: convert reads "
         "DEM XML files and ZIPs of them\n"},
        {{"convert", "samples/coastal.lem", "--to", "mem", "--output-dir", "OUT"}, 2,
         "terrain-import: samples/coastal.lem: is a 5 m mesh (.lem) file, which the plug-ins import: convert reads "
         "DEM XML files and ZIPs of them\n"},
    });
}

TEST(convert_arguments, are_refused_in_one_line_of_the_program) {
    expect_refusals({
        {{"convert"}, 2, "terrain-import: INPUT is required\n"},
        {{"convert", "a.xml", "--output-dir", "OUT"}, 2, "terrain-import: --to is required\n"},
        {{"convert", "a.xml", "--to", "lem"}, 2, "terrain-import: --output-dir is required\n"},
        {{"convert", "a.xml", "--to", "tif", "--output-dir", "OUT"}, 2, "terrain-import: --to: tif not in {lem,mem}\n"},
        {{"convert", "a.xml", "--to", "lem", "--output-dir", "OUT", "--bogus"}, 2,
         "terrain-import: The following argument was not expected: --bogus\n"},
    });
}

// A mosaic that could not be written holds none of the points counted as they went in:
// the totals say what was imported, not what was written.
TEST(failed_mosaic, is_not_counted_as_written) {
    scratch_folder outputs;
    // A device is written in place, and this one is always full.
    const std::string mosaic = outputs / "block.glb";  // written whole at the end
    std::filesystem::create_symlink("/dev/full", mosaic);
    const tool_result result = run_tool({"samples/mesh-block", "--mosaic", mosaic, "--quiet"});
    EXPECT_EQ(result.exit_code, 1) << result.errors;
    EXPECT_EQ(result.errors.find("points written"), std::string::npos) << result.errors;
    EXPECT_EQ(result.errors.rfind("terrain-import: " + mosaic + ": ", 0), 0u) << result.errors;
    EXPECT_NE(result.errors.find("\nterrain-import: 4 of 4 tiles imported; 160000 points imported\n"), std::string::npos)
        << result.errors;
}

}  // namespace

}  // namespace terrain
