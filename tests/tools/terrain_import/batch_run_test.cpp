// terrain-import over many files: failing tiles reported and skipped, outputs that do
// not depend on the number of jobs, outputs that never replace an input, inputs from
// folders and lists.
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace terrain {

namespace {

// The mesh code goes into the tile's header, and the seed makes each tile's heights differ so that
// mixed-up outputs would not compare equal.
std::string small_mem(const std::string& code, std::uint32_t seed) {
    synthetic_terrain_options options;
    options.rows = 24;
    options.columns = 30;
    options.seed = seed;
    options.mesh_code = code;
    return synthetic_mem_text(options);
}

// A lem tile gets no mesh code, and its size differs from the mem tiles', so the two kinds give
// different point counts.
std::string small_lem(std::uint32_t seed) {
    synthetic_terrain_options options;
    options.rows = 20;
    options.columns = 26;
    options.seed = seed;
    return synthetic_lem_text(options);
}

// A file in a sub-folder of the scratch folder, the sub-folders made as needed.
std::string put(const scratch_folder& folder, const std::string& name, const std::string& bytes) {
    // create_directories does nothing for folders that already exist, so several files may share a
    // sub-folder. The full path that write returns is passed on.
    std::filesystem::create_directories((folder.path() / name).parent_path());
    return folder.write(name, bytes);
}

// Counts the points the reference importer reads from the file for the named deliverable, whose
// lookup result is dereferenced unchecked.
std::size_t points_of(const std::string& path, const char* deliverable_name) {
    return reference_import(path, *find_deliverable(deliverable_name)).points.size();
}

// Every file below a folder with its bytes, by path relative to the folder.
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), folder).string()] = file_bytes(entry.path().string());
        }
    }
    return files;
}

// Two good tiles among four that fail in four different ways, given in an interleaved order.
TEST(batch_run, reports_each_failing_tile_by_name_writes_the_others_and_exits_3) {
    const scratch_folder folder;
    const std::string mem = folder.write("hills.mem", small_mem("533945", 3));
    const std::string lem = folder.write("coast.lem", small_lem(4));
    const std::string empty = folder.write("empty.lem", "");
    const std::string binary = folder.write("binary.mem", std::string("\x01\x02\x03\x04", 4));
    const std::string missing = folder / "missing.mem";
    const std::string foreign = folder.write("notes.txt", "a note\n");
    const std::string out = folder / "out";

    const tool_result result =
        run_tool({mem, empty, binary, lem, missing, foreign, "--output-dir", out, "--format", "csv"});
    EXPECT_EQ(result.exit_code, 3) << result.errors;
    // The total in the summary line is the mem tile read as vantor50 plus the lem tile read as
    // qelmar5, the deliverables whose names appear in the expected output files.
    const std::size_t points = points_of(mem, "vantor50") + points_of(lem, "qelmar5");
    // The whole of standard error is compared: one line per failing tile in the order given, then
    // a summary counting 2 imported and 4 skipped out of 6.
    EXPECT_EQ(result.errors,
              "terrain-import: " + empty + ": empty file\n"
              "terrain-import: " + binary + ": binary data, not an elevation text (byte 0x01 at offset 0)\n"
              "terrain-import: " + missing + ": no such file\n"
              "terrain-import: " + foreign +
                  ": unknown extension \".txt\": elevation files end in .mem (50 m mesh) or .lem (5 m mesh)\n"
              "terrain-import: 2 of 6 tiles imported, 4 skipped; " + std::to_string(points) + " points written\n");
    // Only the two imported tiles leave a file, each named stem-deliverable.csv.
    // directory_iterator has no set order, hence the sort.
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(out)) written.push_back(entry.path().filename());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"coast-qelmar5.csv", "hills-vantor50.csv"}));
    // A tile written in a batch holds the same bytes as that tile printed alone to standard
    // output.
    EXPECT_EQ(file_bytes(out + "/hills-vantor50.csv"), run_tool({mem, "--format", "csv"}).out);
}

TEST(batch_run, exits_2_when_no_tile_could_be_imported_or_the_arguments_do_not_make_a_batch) {
    const scratch_folder folder;
    const std::string empty = folder.write("empty.lem", "");
    const std::string mem = folder.write("hills.mem", small_mem("533945", 3));
    const std::string link_to_input = folder / "hills.obj";
    // The link is named like an output geometry but points at the mem input, so refusing it means
    // looking through the link.
    std::filesystem::create_symlink(mem, link_to_input);
    struct refused {
        std::vector<std::string> arguments;
        std::string says;
    };
    // Every row must be refused with exit code 2 and the quoted phrase somewhere on standard
    // error.
    for (const refused& r :
         {refused{{empty, folder / "missing.mem", "--output-dir", folder / "out"}, "0 of 2 tiles imported"},
          refused{{mem, empty}, "say what to write"},
          refused{{mem, empty, "-o", folder / "x.obj"}, "-o: writes the geometry of one file"},
          refused{{mem, empty, "--previews"}, "give --output-dir DIR too"},
          refused{{mem, empty, "--mosaic", folder / "m.png"}, "a mosaic is written as .obj, .ply, .glb, .stl or .csv"},
          refused{{mem, empty, "--mosaic", folder / "m.stl"}, "stl files hold triangles only: add --surface"},
          refused{{mem, "--mosaic", link_to_input}, "is an input of this run (--mosaic)"},
          refused{{mem, empty, "--mosaic", folder / "m.obj", "--placements", folder / "./m.obj"},
                  "is given to both --mosaic and --placements"},
          refused{{folder / "nothing-here", "--info"}, "no such file"},
          refused{{"--deliverable", "vantor50", "--deliverable", "vantor100", mem, empty, "--info"},
                  "both vantor50 and vantor100 read .mem files"}}) {
        const tool_result result = run_tool(r.arguments);
        EXPECT_EQ(result.exit_code, 2) << r.says;
        EXPECT_NE(result.errors.find(r.says), std::string::npos) << result.errors;
    }
    // No row that names m.obj as a mosaic may have written it before being refused.
    EXPECT_FALSE(std::filesystem::exists(folder / "m.obj"));
}

// The same run with 1, 2 and 5 jobs writes the same bytes everywhere, standard output and
// standard error included.
TEST(batch_run, outputs_reports_and_info_do_not_depend_on_the_number_of_jobs) {
    const scratch_folder inputs;
    // Eight mesh-coded tiles, plus two that differ: broken.mem holds four bytes that are no
    // elevation text and fails, while nowhere.mem imports but has no place in the mosaic.
    const char* codes[] = {"533945", "533946", "533947", "533955", "533956", "533957", "534040", "534050"};
    std::uint32_t seed = 1;
    for (const char* code : codes) put(inputs, std::string("tiles/") + code + ".mem", small_mem(code, seed++));
    put(inputs, "tiles/broken.mem", std::string("\x7f\x45\x4c\x46", 4));
    put(inputs, "tiles/nowhere.mem", small_mem("ABCDEF", 9));

    std::map<std::string, std::string> first;
    std::string first_out, first_errors;
    for (const int jobs : {1, 2, 5}) {
        const scratch_folder outputs;
        const tool_result result = run_tool(
            {inputs / "tiles", "--output-dir", outputs / "each", "--format", "obj", "--mosaic", outputs / "all.ply",
             "--mosaic-preview", outputs / "all.png", "--placements", outputs / "all.csv", "--info", "--jobs",
             std::to_string(jobs)});
        // Exit 3 because broken.mem is skipped while the other tiles are written.
        EXPECT_EQ(result.exit_code, 3) << result.errors;
        std::map<std::string, std::string> written = contents(outputs.path());
        std::string errors = result.errors;
        // Each run writes into a new scratch folder, so its path is replaced by OUT before the
        // errors are compared across job counts.
        for (std::size_t at; (at = errors.find(outputs.path().string())) != std::string::npos;) {
            errors.replace(at, outputs.path().string().size(), "OUT");
        }
        if (jobs == 1) {
            first = written;
            first_out = result.out;
            first_errors = errors;
            // The 9 comes from eight coded tiles and nowhere.mem, each writing an OBJ. The 3 are
            // the mosaic geometry, its picture and the placements.
            EXPECT_EQ(written.size(), 9u + 3u) << "nine tiles' OBJ files and the three mosaic outputs";
            continue;
        }
        EXPECT_EQ(result.out, first_out) << jobs << " jobs";
        EXPECT_EQ(errors, first_errors) << jobs << " jobs";
        ASSERT_EQ(written.size(), first.size());
        // Sizes are already equal, so a name missing from `written` shows up as an empty entry
        // that differs from the bytes of the first run.
        for (const auto& [name, bytes] : first) EXPECT_TRUE(written[name] == bytes) << name << ", " << jobs << " jobs";
    }
    EXPECT_NE(first_errors.find("nowhere.mem: left out of the mosaic: its header does not start with a six-digit "
                                "mesh code (\"ABCDEF\")"),
              std::string::npos)
        << first_errors;
}

// No output may replace an input: here the CSV of x.lem would take the name of the
// companion of another input.
TEST(batch_run, outputs_never_replace_an_input_or_each_other) {
    const scratch_folder folder;
    const std::string companion_text = "区画左下X座標,-4050000\n";
    // x-qelmar5.csv is at once the companion of x-qelmar5.lem, sharing its stem, and the name the
    // CSV of x.lem would take in the output folder.
    const std::string companion = folder.write("x-qelmar5.csv", companion_text);
    const std::string other = folder.write("x-qelmar5.lem", small_lem(1));
    const std::string lem = folder.write("x.lem", small_lem(2));
    // Both hills.mem files would write hills-vantor50.csv in the one output folder: the first
    // named keeps it and the second is refused.
    const std::string first = put(folder, "a/hills.mem", small_mem("533945", 1));
    const std::string second = put(folder, "b/hills.mem", small_mem("533946", 2));

    const tool_result result =
        run_tool({lem, other, first, second, "--output-dir", folder.path().string(), "--format", "csv"});
    EXPECT_EQ(result.exit_code, 3);
    EXPECT_NE(result.errors.find(lem + ": its output " + (folder / "x-qelmar5.csv") + " is an input of this run"),
              std::string::npos)
        << result.errors;
    EXPECT_NE(result.errors.find(second + ": its output " + (folder / "hills-vantor50.csv") +
                                 " would replace that of " + first),
              std::string::npos)
        << result.errors;
    // The companion keeps its bytes and the first hills tile keeps its output, so neither refusal
    // touched an existing file.
    EXPECT_EQ(file_bytes(companion), companion_text);
    EXPECT_EQ(file_bytes(folder / "hills-vantor50.csv"), run_tool({first, "--format", "csv"}).out);
}

TEST(batch_run, takes_folders_in_any_letter_case_and_lists_of_paths) {
    const scratch_folder folder;
    // The upper-case extension is still taken as a tile, while readme.txt and coast.csv are passed
    // over without a report, as "2 of 2" shows.
    const std::string upper = put(folder, "deep/er/HILLS.MEM", small_mem("533945", 1));
    const std::string lower = put(folder, "deep/coast.lem", small_lem(2));
    put(folder, "deep/readme.txt", "not a tile\n");
    put(folder, "deep/coast.csv", "not a tile either\n");

    tool_result result = run_tool({folder / "deep", "--info"});
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_NE(result.errors.find("terrain-import: 2 of 2 tiles imported;"), std::string::npos) << result.errors;
    // Sorted by path: deep/coast.lem before deep/er/HILLS.MEM.
    EXPECT_LT(result.out.find("coast.lem"), result.out.find("HILLS.MEM"));

    // The list mixes CRLF line ends, a blank line, a repeated path and a last line with no
    // newline: the blanks are ignored and the repeat is imported once with a warning.
    const std::string list = folder.write("list.txt", lower + "\r\n\r\n" + upper + "\n" + lower);
    result = run_tool({"--list", list, "--info"});
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_NE(result.errors.find(lower + ": warning: named more than once: imported once"), std::string::npos);
    EXPECT_NE(result.errors.find("2 of 2 tiles imported"), std::string::npos) << result.errors;

    // "-" reads the list from standard input, and one tile gives the singular "tile" in the
    // summary.
    result = run_tool_with_input({"--list", "-", "--info"}, upper + "\n");
    EXPECT_EQ(result.exit_code, 0) << result.errors;
    EXPECT_NE(result.out.find("HILLS.MEM"), std::string::npos);
    EXPECT_NE(result.errors.find("1 of 1 tile imported"), std::string::npos) << result.errors;
}

}  // namespace

}  // namespace terrain
