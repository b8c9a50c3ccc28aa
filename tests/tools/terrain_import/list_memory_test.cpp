// A list of paths costs what its paths take, not a large object each: a list of
// 200,000 lines, half of them one file named again and again and half files that do not
// exist, runs in a bounded memory, and its repeats are said in a few lines and a count.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace terrain {

namespace {

constexpr std::size_t repeats = 100000, missing = 100000;

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(path_list, costs_what_its_paths_take_and_sums_up_its_repeats) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer pads every allocation and holds freed memory back: no bound of a plain build";
#endif
    scratch_folder folder;
    std::string listed;
    for (std::size_t k = 0; k < repeats; ++k) listed += "samples/533945.mem\n";
    for (std::size_t k = 0; k < missing; ++k) listed += "missing/tile-" + std::to_string(k) + ".mem\n";
    const std::string list = folder.write("tiles.txt", listed);
    const std::string one = folder.write("one.txt", "samples/533945.mem\n");

    const tool_result small = run_tool({"--list", one, "--output-dir", folder / "small", "--quiet"});
    const tool_result large = run_tool({"--list", list, "--output-dir", folder / "large", "--quiet"});
    ASSERT_EQ(small.exit_code, 0) << small.errors;
    ASSERT_EQ(large.signal, 0);
    EXPECT_EQ(large.exit_code, 3);  // the missing files are skipped

    // The repeats: the first few by name, then one line for the rest.
    EXPECT_EQ(count_of(large.errors, "named more than once"), 3u);
    EXPECT_NE(large.errors.find("terrain-import: warning: " + std::to_string(repeats - 1 - 3) +
                                " more paths name a file named before: each file imported once\n"),
              std::string::npos);
    // Each missing file is still named, once.
    EXPECT_EQ(count_of(large.errors, ": no such file\n"), missing);
    EXPECT_NE(large.errors.find("terrain-import: 1 of 100001 tiles imported, 100000 skipped;"), std::string::npos);

    // The list itself is some 3.7 MB; each path may cost a few hundred bytes of
    // bookkeeping (the line it is reported in, its place in the plan), not a kilobyte.
    const long growth_kib = large.peak_memory_kib - small.peak_memory_kib;
    EXPECT_LT(growth_kib, static_cast<long>((repeats + missing) * 400 / 1024))
        << small.peak_memory_kib << " KiB for one path, " << large.peak_memory_kib << " KiB for the list";
}

}  // namespace

}  // namespace terrain
