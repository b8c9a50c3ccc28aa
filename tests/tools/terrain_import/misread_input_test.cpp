// Files the host's importer will misread, though they look fine in an editor: the tool
// imports them exactly as the host would, and says on standard error (and in --info)
// what the host will make of them.
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace terrain {

namespace {

constexpr const char* byte_order_mark = "\xEF\xBB\xBF";

std::string lem_text() {
    synthetic_terrain_options options;
    options.rows = 10;
    options.columns = 12;
    return synthetic_lem_text(options);
}

std::string mem_text() {
    synthetic_terrain_options options;
    options.rows = 10;
    options.columns = 12;
    return synthetic_mem_text(options);
}

// Erases every line feed and leaves carriage returns where they are, so lines that end in CR LF
// are left ending in CR alone; a text whose lines end in a bare LF would run together into one
// line instead.
std::string carriage_returns_only(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

struct misread_case {
    const char* label;
    const char* file_name;
    std::string (*text)();
    const char* warning;  // empty: none
    // Lets GoogleTest print a row by its label in failure messages instead of dumping the struct's
    // bytes.
    friend void PrintTo(const misread_case& c, std::ostream* out) { *out << c.label; }
};

// Each row builds its text afresh when called; capture-free lambdas convert to the plain function
// pointer that the text field holds.
const misread_case misread[] = {
    {"lem with a byte order mark", "marked.lem", [] { return byte_order_mark + lem_text(); },
     "starts with a UTF-8 byte order mark: the host will read it as part of the first line"},
    {"mem with a byte order mark", "marked.mem", [] { return byte_order_mark + mem_text(); },
     "starts with a UTF-8 byte order mark: the host will read it as part of the header"},
    {"lem with CR-only line ends", "oldmac.lem", [] { return carriage_returns_only(lem_text()); },
     "uses CR-only line ends: the host will see one line"},
    {"mem with CR-only line ends", "oldmac.mem", [] { return carriage_returns_only(mem_text()); },
     "uses CR-only line ends: the host will see one line"},
    {"lem as written", "fine.lem", lem_text, ""},
    {"mem as written", "fine.mem", mem_text, ""},
};

class misread_input : public testing::TestWithParam<misread_case> {};

TEST_P(misread_input, is_imported_as_the_host_reads_it_with_a_warning) {
    const misread_case& c = GetParam();
    scratch_folder folder;
    const std::string file = folder.write(c.file_name, c.text());
    const std::string warning = c.warning;

    // With a warning expected, only the exact line of the form "terrain-import: <path>: warning:
    // <text>" is looked for, and other messages may surround it; with none expected, standard
    // error must be empty.
    const tool_result trace = run_tool({file, "--format", "trace"});
    EXPECT_EQ(trace.exit_code, 0) << trace.errors;
    if (warning.empty()) {
        EXPECT_EQ(trace.errors, "");
    } else {
        EXPECT_NE(trace.errors.find("terrain-import: " + file + ": warning: " + warning + "\n"), std::string::npos)
            << trace.errors;
    }

    // --info reports the same warning on standard output, after a label padded to the width of the
    // other fields, and a clean file's report must not contain the word at all.
    const tool_result info = run_tool({file, "--info"});
    EXPECT_EQ(info.exit_code, 0) << info.errors;
    if (warning.empty()) {
        EXPECT_EQ(info.out.find("warning:"), std::string::npos) << info.out;
    } else {
        EXPECT_NE(info.out.find("warning:       " + warning + "\n"), std::string::npos) << info.out;
    }
}

// GoogleTest names allow only letters, digits and underscores, so spaces and hyphens become
// underscores: "lem with CR-only line ends" becomes lem_with_CR_only_line_ends.
INSTANTIATE_TEST_SUITE_P(rows, misread_input, testing::ValuesIn(misread),
                         [](const testing::TestParamInfo<misread_case>& info) {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace

}  // namespace terrain
