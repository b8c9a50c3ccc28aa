// A user's file is never destroyed: no output may replace the input or another output
// of the same run, a run that fails leaves every target as it was, every name that
// fits can be written, and a replaced file keeps its permissions.
#include "tests/tools/terrain_import/reference_import.h"
#include "tests/tools/terrain_import/scratch_folder.h"
#include "tests/tools/terrain_import/tool_process.h"
#include "tools/sample_generator/synthetic_terrain.h"
#include "tools/safe_output/output_transaction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace terrain {

namespace {

// Builds a 12-row, 16-column synthetic lem text. The same-file rows check the input afterwards
// against a second call, so those checks assume each call gives the same text.
std::string small_lem() {
    synthetic_terrain_options options;
    options.rows = 12;
    options.columns = 16;
    return synthetic_lem_text(options);
}

// An 8 by 8 mem text, used as the second input of the same-file rows and compared against a fresh
// call in the same way.
std::string small_mem() {
    synthetic_terrain_options options;
    options.rows = 8;
    options.columns = 8;
    return synthetic_mem_text(options);
}

// Counts newline characters, so a single error line ending in a newline counts as 1 and a message
// with no final newline counts as 0.
std::size_t line_count(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// Every row names the outputs of one run in a folder holding terrain.lem and terrain.mem.
struct same_file_case {
    const char* label;
    const char* input;  // terrain.lem or terrain.mem
    // Builds the output arguments for the row and may first make links, files or folders inside
    // the scratch folder, so it must run after both inputs are written.
    std::vector<std::string> (*outputs)(const scratch_folder& f);
    // Text that the one error line must contain; it tells which pair of names was found to be the
    // same file.
    const char* said;
    // Lets gtest print the label in failure messages instead of the raw bytes of the struct.
    friend void PrintTo(const same_file_case& c, std::ostream* out) { *out << c.label; }
};

const same_file_case same_files[] = {
    {"-o is the input", "terrain.lem", [](const scratch_folder& f) -> std::vector<std::string> {
         return {"-o", f / "terrain.lem"};
     }, "-o names the input file"},
    {"--preview is the input", "terrain.mem", [](const scratch_folder& f) -> std::vector<std::string> {
         return {"--preview", f / "terrain.mem"};
     }, "--preview names the input file"},
    {"-o is the input spelt with ./ and ..", "terrain.lem", [](const scratch_folder& f) -> std::vector<std::string> {
         // The folder is created so that sub/.. also resolves on disk, which keeps the case about
         // spelling rather than about a missing folder.
         std::filesystem::create_directory(f / "sub");
         return {"-o", f / "sub/.././terrain.lem"};
     }, "-o names the input file"},
    {"-o is a hard link to the input", "terrain.lem", [](const scratch_folder& f) -> std::vector<std::string> {
         ::link((f / "terrain.lem").c_str(), (f / "linked.obj").c_str());
         // A hard link shares the input's file but has another name and extension, so the tool
         // cannot tell them apart by comparing strings.
         return {"-o", f / "linked.obj"};
     }, "-o names the input file"},
    {"-o is a symbolic link to the input", "terrain.mem", [](const scratch_folder& f) -> std::vector<std::string> {
         ::symlink("terrain.mem", (f / "link.ply").c_str());
         // The link's target is relative, so it resolves against the link's own folder to
         // terrain.mem.
         return {"-o", f / "link.ply"};
     }, "-o names the input file"},
    {"-o is the companion of the lem input", "terrain.lem", [](const scratch_folder& f) -> std::vector<std::string> {
         // Only the name matters here: a .csv with the lem input's stem sits beside it. Its bytes
         // are kept exactly as written so the later byte comparison can see any change.
         f.write("terrain.csv", "\x8b\xe6\x89\xe6\x8d\xb6\x89\xba\x58\x8d\xc0\x95\x57,-4050000\r\n");
         return {"-o", f / "terrain.csv"};
     }, "-o names the input's companion"},
    {"-o and --preview name one new file", "terrain.lem", [](const scratch_folder& f) -> std::vector<std::string> {
         // Neither name exists yet, so the clash must be found from the paths alone, before any
         // file is created.
         return {"-o", f / "same.obj", "--preview", f / "same.obj"};
     }, "-o and --preview name the same file"},
    {"-o and --preview name one new file two ways", "terrain.lem",
     [](const scratch_folder& f) -> std::vector<std::string> {
         std::filesystem::create_directory(f / "sub");
         // One spelling goes through sub/.., so equal targets are found only if the paths are
         // resolved before they are compared.
         return {"-o", f / "sub/../same.obj", "--preview", f / "same.obj"};
     }, "-o and --preview name the same file"},
    {"--preview is a symbolic link to -o", "terrain.lem", [](const scratch_folder& f) -> std::vector<std::string> {
         // old.obj is created first so the link old.png points at a file that exists.
         f.write("old.obj", "old");
         ::symlink("old.obj", (f / "old.png").c_str());
         return {"-o", f / "old.obj", "--preview", f / "old.png"};
     }, "-o and --preview name the same file"},
};

class same_file : public testing::TestWithParam<same_file_case> {};

TEST_P(same_file, is_refused_with_exit_code_2_before_anything_is_written) {
    const same_file_case& c = GetParam();
    scratch_folder folder;
    folder.write("terrain.lem", small_lem());
    folder.write("terrain.mem", small_mem());
    std::vector<std::string> arguments = {folder / c.input};
    // Called after both inputs are written, so links made by the row point to real files.
    const std::vector<std::string> outputs = c.outputs(folder);
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    // Both snapshots are taken after the row has made its links and folders, so those count as
    // already there and only new writes show up as changes.
    const std::vector<std::string> before = folder.entries();
    const std::map<std::string, std::string> bytes_before = folder.files();

    const tool_result result = run_tool(arguments);

    EXPECT_EQ(result.exit_code, 2) << result.errors;
    EXPECT_NE(result.errors.find(c.said), std::string::npos) << result.errors;
    // Exactly one line: the refusal must not be followed by further messages.
    EXPECT_EQ(line_count(result.errors), 1u) << result.errors;
    EXPECT_TRUE(file_bytes(folder / "terrain.lem") == small_lem()) << "the lem input was changed";
    EXPECT_TRUE(file_bytes(folder / "terrain.mem") == small_mem()) << "the mem input was changed";
    EXPECT_EQ(folder.entries(), before);
    EXPECT_TRUE(folder.files() == bytes_before) << "a file was changed";
}

INSTANTIATE_TEST_SUITE_P(rows, same_file, testing::ValuesIn(same_files),
                         [](const testing::TestParamInfo<same_file_case>& info) {
                             std::string name = info.param.label;
                             for (char& c : name) {
                                 // Test names may hold only letters, digits and underscores, so
                                 // "-o is the input" becomes "_o_is_the_input".
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

// One output that cannot be written fails the whole run, and the files that could be
// written do not replace anything: the geometry file keeps its old content, and
// standard output gets nothing, because every file target is checked and written
// before anything goes to standard output.
TEST(failed_run, replaces_no_output_and_writes_nothing_to_standard_output) {
    scratch_folder folder;
    const std::string input = folder.write("terrain.lem", small_lem());
    folder.write("out.obj", "old geometry");
    // A folder named like the preview makes that one output impossible to write while the geometry
    // output stays writable.
    std::filesystem::create_directory(folder / "p.png");
    const struct {
        const char* label;
        std::vector<std::string> arguments;
    } rows[] = {
        {"geometry to a file", {input, "-o", folder / "out.obj", "--preview", folder / "p.png"}},
        {"geometry to standard output", {input, "--format", "trace", "--preview", folder / "p.png"}},
    };
    for (const auto& row : rows) {
        const tool_result result = run_tool(row.arguments);
        // A write failure exits 1, unlike the argument refusals above, which exit 2.
        EXPECT_EQ(result.exit_code, 1) << row.label;
        // rfind at position 0 is a starts-with check: the one line must begin with the tool's name
        // and the failing path.
        EXPECT_EQ(result.errors.rfind("terrain-import: " + folder / "p.png" + ": ", 0), 0u) << result.errors;
        EXPECT_EQ(line_count(result.errors), 1u) << result.errors;
        EXPECT_TRUE(result.out.empty()) << row.label << ": " << result.out.size() << " bytes on standard output";
        EXPECT_EQ(file_bytes(folder / "out.obj"), "old geometry") << row.label;
        // No temporary file is left and no other name appears.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"out.obj", "p.png", "terrain.lem"})) << row.label;
    }
}

// The commit itself can fail half-way (here a target becomes a folder while the run
// writes): the files already replaced are put back.
TEST(output_transaction, puts_back_every_replaced_file_when_a_later_one_fails) {
    scratch_folder folder;
    const std::string first = folder.write("a.obj", "old a"), second = folder.write("b.obj", "old b");
    output_transaction outputs(stdout);
    outputs.add(first, [](std::FILE* out) -> expected<void> {
        std::fputs("new a", out);
        return {};
    });
    outputs.add(second, [&](std::FILE* out) -> expected<void> {
        std::fputs("new b", out);
        // The second target is swapped for a folder only while the run is writing, so the first
        // file has already been prepared when this commit fails.
        std::filesystem::remove(second);
        std::filesystem::create_directory(second);
        // A file inside keeps the folder non-empty, so it cannot be replaced by the new b.obj.
        folder.write("b.obj/inside", "keeps the folder from being replaced");
        return {};
    });

    const expected<void> result = outputs.run();

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().exit_code, 1);
    // The error names the target that failed, not the first one.
    EXPECT_EQ(result.error().subject, second);
    EXPECT_EQ(file_bytes(first), "old a");
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a.obj", "b.obj"})) << "no temporary file is left";
}

TEST(output_transaction, replaces_every_file_when_all_can_be_written) {
    scratch_folder folder;
    // b.obj does not exist yet, so the transaction must create new files as well as replace old
    // ones.
    const std::string first = folder.write("a.obj", "old a"), second = folder / "b.obj";
    output_transaction outputs(stdout);
    for (const std::string& path : {first, second}) {
        // path is captured by value because the callback runs later, inside run(), after this loop
        // variable is gone.
        outputs.add(path, [path](std::FILE* out) -> expected<void> {
            std::fputs(("new " + path).c_str(), out);
            return {};
        });
    }
    ASSERT_TRUE(outputs.run());
    EXPECT_EQ(file_bytes(first), "new " + first);
    EXPECT_EQ(file_bytes(second), "new " + second);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a.obj", "b.obj"}));
}

// Names up to the longest a folder allows can be written, however long the hidden
// temporary name would be.
TEST(output_names, of_every_length_that_fits_can_be_written) {
    scratch_folder folder;
    const std::string input = folder.write("terrain.lem", small_lem());
    std::string mountains;  // 山, three bytes in UTF-8: a cut must not split one
    // 83 three-byte characters give 249 bytes; with ".obj" the name is 253 bytes. The other names
    // are 244, 250 and 255 bytes long, the last being 255, the common NAME_MAX.
    for (int k = 0; k < 83; ++k) mountains += "\u5c71";
    for (const std::string& name : {std::string(240, 'x') + ".obj", std::string(246, 'y') + ".ply",
                                    std::string(251, 'z') + ".csv", mountains + ".obj"}) {
        const tool_result result = run_tool({input, "-o", folder / name});
        EXPECT_EQ(result.exit_code, 0) << name.size() << " bytes: " << result.errors;
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"terrain.lem", name})) << name.size() << " bytes";
        // Removed so the next name's entries check sees only the input and that name.
        std::filesystem::remove(folder / name);
    }
}

mode_t permissions(const std::string& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    // The mask drops the file-type bits and keeps permission, setuid, setgid and sticky bits, for
    // example 0100644 becomes 0644.
    return status.st_mode & 07777;
}

// Replacing a file keeps its permissions, as editors do; a symbolic link given as the
// output is replaced by a regular file, and the file it pointed to is left alone.
TEST(replaced_file, keeps_its_permissions_and_a_symbolic_link_is_replaced_not_followed) {
    scratch_folder folder;
    const std::string input = folder.write("terrain.lem", small_lem());
    // 0444 is a file its owner cannot write to, yet it must still be replaced and keep that mode.
    for (const mode_t mode : {0600, 0640, 0755, 0444}) {
        const std::string target = folder.write("kept.obj", "old");
        ::chmod(target.c_str(), mode);
        const tool_result result = run_tool({input, "-o", target});
        ASSERT_EQ(result.exit_code, 0) << result.errors;
        EXPECT_NE(file_bytes(target), "old");
        EXPECT_EQ(permissions(target), mode) << std::oct << mode;
        // Removed so each mode starts from a new file made by write().
        std::filesystem::remove(target);
    }

    const std::string elsewhere = folder.write("elsewhere.obj", "not ours");
    ::symlink("elsewhere.obj", (folder / "link.obj").c_str());
    const tool_result result = run_tool({input, "-o", folder / "link.obj"});
    ASSERT_EQ(result.exit_code, 0) << result.errors;
    // symlink_status does not follow links, so this checks that link.obj itself is now a regular
    // file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "link.obj")));
    // The file the link pointed to keeps its old bytes.
    EXPECT_EQ(file_bytes(elsewhere), "not ours");
}

}  // namespace

}  // namespace terrain
