// An import reads at most 300 lines of 2,011 bytes (lem) or a header and 200 records
// (mem): the program keeps no more than that of a file, so that its memory does not
// grow with the file, and what it reports of a huge file is what it reports of the
// file's first lines.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <gtest/gtest.h>

#include <fstream>

namespace terrain {

namespace {

constexpr std::size_t large_file_bytes = 160u << 20;
constexpr long allowed_growth_kib = 16 << 10;

// The text, then its last line again and again until the file is `bytes` long.
void write_padded(const std::string& path, const std::string& text, std::size_t bytes) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    const std::size_t last = text.rfind('\n', text.size() - 2) + 1;
    std::string block;
    while (block.size() < (1u << 20)) block += text.substr(last);
    for (std::size_t written = text.size(); written < bytes; written += block.size()) file << block;
}

std::string without_file_facts(const std::string& info) {
    std::string kept;
    std::size_t at = 0;
    while (at < info.size()) {
        const std::size_t end = info.find('\n', at) + 1;
        const std::string line = info.substr(at, end - at);
        if (line.rfind("file", 0) != 0 && line.rfind("unread lines", 0) != 0) kept += line;
        at = end;
    }
    return kept;
}

TEST(large_input, keeps_the_memory_of_a_small_one_and_tells_the_same) {
    // Files of as many lines as the importer reads, then the same again and again.
    synthetic_terrain_options mem_options, lem_options;
    mem_options.rows = mem_options.columns = 200;
    lem_options.rows = 300;
    lem_options.columns = 400;
    const struct {
        const char* name;
        std::string text;
    } kinds[] = {{"terrain.mem", synthetic_mem_text(mem_options)}, {"terrain.lem", synthetic_lem_text(lem_options)}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        scratch_folder small_folder, large_folder;
        const std::string small = small_folder.write(kind.name, kind.text);
        const std::string large = large_folder / kind.name;
        write_padded(large, kind.text, large_file_bytes);

        const tool_result of_small = run_tool({small, "--info"});
        const tool_result of_large = run_tool({large, "--info"});
        ASSERT_EQ(of_small.exit_code, 0) << of_small.errors;
        ASSERT_EQ(of_large.exit_code, 0) << of_large.errors;
        EXPECT_LT(of_large.peak_memory_kib - of_small.peak_memory_kib, allowed_growth_kib)
            << of_small.peak_memory_kib << " KiB for the small file, " << of_large.peak_memory_kib
            << " KiB for the large one";
        EXPECT_EQ(without_file_facts(of_large.out), without_file_facts(of_small.out));
        EXPECT_NE(of_large.out.find("unread lines:"), std::string::npos) << of_large.out;
        EXPECT_EQ(of_small.out.find("unread lines:"), std::string::npos) << of_small.out;
    }
}

}  // namespace

}  // namespace terrain
