// A run over many tiles keeps the promises of a run over one: no output may replace an
// input (the list of inputs included) or go where another goes, what cannot be written
// is found before any tile is read, the outputs of one tile appear together or not at
// all, and no input (a list, a companion, a pipe among the tiles) makes the program
// hold more than what it reads of a tile or wait for ever.
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace terrain {

namespace {

// A rejected list or companion may cost a little memory, never the size of the file.
constexpr long allowed_growth_kib = 16 << 10;
constexpr std::uintmax_t huge_file_bytes = std::uintmax_t{100} << 20;

std::string small_mem(const std::string& code, std::uint32_t seed) {
    synthetic_terrain_options options;
    options.rows = 12;
    options.columns = 16;
    options.seed = seed;
    options.mesh_code = code;
    return synthetic_mem_text(options);
}

std::string small_lem(std::uint32_t seed) {
    synthetic_terrain_options options;
    options.rows = 12;
    options.columns = 16;
    options.seed = seed;
    return synthetic_lem_text(options);
}

std::size_t line_count(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// The value of "key:" in the text --info prints, where values are aligned in a column.
std::string info_value(const std::string& info, const std::string& key) {
    const std::size_t at = info.find("\n" + key + ":");
    if (at == std::string::npos) return "(no " + key + ")";
    const std::size_t begin = info.find_first_not_of(' ', at + key.size() + 2);
    return info.substr(begin, info.find('\n', begin) - begin);
}

bool any_hidden_file(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().filename().string()[0] == '.') return true;
    }
    return false;
}

// Two neighbouring mem tiles in tiles/, a list naming both, a symbolic link to the list
// and a folder named like a picture.
struct batch_folder {
    scratch_folder folder;
    std::string tiles = folder / "tiles";
    std::string list = folder / "list.txt";
    batch_folder() {
        std::filesystem::create_directory(tiles);
        const std::string a = folder.write("tiles/533945.mem", small_mem("533945", 1));
        const std::string b = folder.write("tiles/533946.mem", small_mem("533946", 2));
        folder.write("list.txt", a + "\n" + b + "\n");
        std::filesystem::create_symlink(list, folder / "list-link.csv");
        std::filesystem::create_directory(folder / "taken.png");
    }
};

struct refused_batch {
    const char* label;
    std::vector<std::string> (*arguments)(const batch_folder& f);
    int exit_code;
    const char* said;
    friend void PrintTo(const refused_batch& r, std::ostream* out) { *out << r.label; }
};

const refused_batch refused_batches[] = {
    {"placements over the list", [](const batch_folder& f) -> std::vector<std::string> {
         return {"--list", f.list, "--placements", f.list};
     }, 2, "list.txt: is an input of this run (--placements)"},
    {"mosaic picture over a link to the list", [](const batch_folder& f) -> std::vector<std::string> {
         return {"--list", f.list, "--mosaic-preview", f.folder / "list-link.csv"};
     }, 2, "is an input of this run (--mosaic-preview)"},
    {"two outputs to standard output", [](const batch_folder& f) -> std::vector<std::string> {
         return {f.tiles, "--mosaic-preview", "-", "--placements", "-"};
     }, 2, "only one output can go to standard output"},
    {"mosaic in a missing folder", [](const batch_folder& f) -> std::vector<std::string> {
         return {f.tiles, "--output-dir", f.folder / "out", "--mosaic", f.folder / "missing/all.obj"};
     }, 1, "missing/all.obj: cannot create the file: No such file or directory"},
    {"mosaic picture where a folder is", [](const batch_folder& f) -> std::vector<std::string> {
         return {f.tiles, "--output-dir", f.folder / "out", "--mosaic", f.folder / "all.obj", "--mosaic-preview",
                 f.folder / "taken.png"};
     }, 1, "taken.png: cannot replace the file: Is a directory"},
    {"placements in a file for a folder", [](const batch_folder& f) -> std::vector<std::string> {
         return {f.tiles, "--output-dir", f.folder / "out/deeper", "--placements", f.list + "/all.csv"};
     }, 1, "list.txt/all.csv: cannot create the file: Not a directory"},
};

class refused_batch_run : public testing::TestWithParam<refused_batch> {};

TEST_P(refused_batch_run, writes_nothing_and_makes_no_folder) {
    const refused_batch& r = GetParam();
    const batch_folder f;
    const std::vector<std::string> entries = f.folder.entries();
    const std::map<std::string, std::string> files = f.folder.files();

    const tool_result result = run_tool(r.arguments(f));

    EXPECT_EQ(result.exit_code, r.exit_code) << result.errors;
    EXPECT_NE(result.errors.find(r.said), std::string::npos) << result.errors;
    EXPECT_EQ(line_count(result.errors), 1u) << result.errors;
    EXPECT_TRUE(result.out.empty()) << result.out.size() << " bytes on standard output";
    EXPECT_EQ(f.folder.entries(), entries);
    EXPECT_TRUE(f.folder.files() == files) << "a file was written or changed";
}

INSTANTIATE_TEST_SUITE_P(rows, refused_batch_run, testing::ValuesIn(refused_batches),
                         [](const testing::TestParamInfo<refused_batch>& info) {
                             std::string name = info.param.label;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// A tile's geometry and picture are one transaction: when its picture cannot take its
// name, its geometry does not replace the old one either; the next tile is written.
TEST(batch_outputs, of_one_tile_appear_together_or_not_at_all) {
    const batch_folder f;
    const std::string out = f.folder / "out";
    std::filesystem::create_directory(out);
    f.folder.write("out/533945-vantor50.obj", "old geometry");
    std::filesystem::create_directory(out + "/533945-vantor50.png");
    f.folder.write("out/533945-vantor50.png/inside", "keeps the folder in the way");

    const tool_result result = run_tool({f.tiles, "--output-dir", out, "--previews"});

    EXPECT_EQ(result.exit_code, 1) << result.errors;
    EXPECT_NE(result.errors.find(out + "/533945-vantor50.png: cannot replace the file"), std::string::npos)
        << result.errors;
    EXPECT_EQ(file_bytes(out + "/533945-vantor50.obj"), "old geometry");
    EXPECT_EQ(file_bytes(out + "/533946-vantor50.obj"),
              run_tool({f.tiles + "/533946.mem", "--format", "obj"}).out);
    EXPECT_EQ(file_bytes(out + "/533946-vantor50.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_FALSE(any_hidden_file(out));
}

void write_bytes(const std::string& path, const std::string& line, std::uintmax_t bytes) {
    std::ofstream file(path, std::ios::binary);
    for (std::uintmax_t written = 0; written < bytes; written += line.size()) file << line;
}

// A list is read whole before any tile: one that is no list of paths (binary, a huge
// file, an endless stream of short lines) is refused at once, in the memory of a small run.
TEST(batch_inputs, a_list_that_is_no_list_is_refused_without_filling_the_memory) {
    const batch_folder f;
    const tool_result small = run_tool({"--list", f.list, "--info"});
    ASSERT_EQ(small.exit_code, 0) << small.errors;

    const std::string zeros = f.folder / "zeros.txt";
    std::ofstream(zeros).close();
    std::filesystem::resize_file(zeros, std::uintmax_t{1} << 20);
    const std::string long_lines = f.folder / "long-lines.txt";
    write_bytes(long_lines, std::string(4000, 'a') + "\n", std::uintmax_t{65} << 20);
    const std::string long_path = f.folder.write("long-path.txt", f.list + "\n" + std::string(5000, 'b') + "\n");
    std::string endless;
    for (int k = 0; k < 1000001; ++k) endless += "y\n";

    const struct {
        tool_result result;
        const char* said;
    } rows[] = {
        {run_tool({"--list", zeros, "--info"}), "zeros.txt: holds a NUL byte at offset 0: not a list of paths"},
        {run_tool({"--list", long_lines, "--info"}), "long-lines.txt: is longer than any list of paths (64 MiB)"},
        {run_tool({"--list", long_path, "--info"}), "long-path.txt: line 2 is longer than any path (4096 bytes)"},
        {run_tool_with_input({"--list", "-", "--info"}, endless), "-: names more than 1000000 files"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.result.exit_code, 2) << row.said;
        EXPECT_NE(row.result.errors.find(row.said), std::string::npos) << row.result.errors;
        EXPECT_EQ(line_count(row.result.errors), 1u) << row.result.errors;
        EXPECT_LT(row.result.peak_memory_kib - small.peak_memory_kib, allowed_growth_kib)
            << row.said << ": " << row.result.peak_memory_kib << " KiB against " << small.peak_memory_kib;
    }
}

// A companion is a dozen short lines: a huge file beside a tile is not read whole, and
// the tile's place is unknown, in --info as in a mosaic.
TEST(batch_inputs, a_huge_companion_is_not_read_whole) {
    scratch_folder folder;
    const std::string tile = folder.write("09LD351.lem", small_lem(1));
    const std::string other = folder.write("09LD352.lem", small_lem(2));
    const tool_result small = run_tool({tile, "--info"});
    ASSERT_EQ(small.exit_code, 0) << small.errors;
    EXPECT_EQ(info_value(small.out, "placed by"), "the sheet code in its name") << small.out;

    const std::string companion = folder / "09LD351.csv";
    std::ofstream(companion).close();
    std::filesystem::resize_file(companion, huge_file_bytes);
    const char* said = "its companion 09LD351.csv is larger than any companion (more than 64 KiB)";

    const tool_result info = run_tool({tile, "--info"});
    EXPECT_EQ(info.exit_code, 0) << info.errors;
    EXPECT_EQ(info_value(info.out, "location"), std::string("unknown: ") + said) << info.out;
    EXPECT_LT(info.peak_memory_kib - small.peak_memory_kib, allowed_growth_kib) << info.peak_memory_kib << " KiB";

    const tool_result mosaic = run_tool({tile, other, "--placements", folder / "placements.csv"});
    EXPECT_EQ(mosaic.exit_code, 3) << mosaic.errors;
    EXPECT_NE(mosaic.errors.find(tile + ": left out of the mosaic: " + said), std::string::npos) << mosaic.errors;
    EXPECT_LT(mosaic.peak_memory_kib - small.peak_memory_kib, allowed_growth_kib) << mosaic.peak_memory_kib << " KiB";
}

// A pipe named like a tile is refused as the import refuses it, also where a mosaic
// looks for the tile's place first: nothing waits for a writer that never comes. (Should
// the run wait, a writer comes after a while, so that the test ends and fails.)
TEST(batch_inputs, a_pipe_among_the_tiles_is_refused_without_waiting) {
    const batch_folder f;
    const std::string fifo = f.folder / "pipe.mem";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    constexpr auto patience = std::chrono::seconds(30);
    std::thread writer([&] {
        const auto start = std::chrono::steady_clock::now();
        while (!done && std::chrono::steady_clock::now() - start < patience) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        while (!done) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const auto start = std::chrono::steady_clock::now();
    const tool_result result = run_tool({fifo, f.tiles, "--mosaic", f.folder / "all.obj"});
    const auto took = std::chrono::steady_clock::now() - start;
    done = true;
    writer.join();

    EXPECT_LT(took, patience) << "the run waited for the pipe";
    EXPECT_EQ(result.exit_code, 3) << result.errors;
    EXPECT_NE(result.errors.find(fifo + ": is not a regular file"), std::string::npos) << result.errors;
}

}  // namespace

}  // namespace terrain
