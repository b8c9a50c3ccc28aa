/*
 * Checks two text conversions: readable_part_name drops only trailing blanks and keeps leading and
 * inner ones, and host_file_path resolves a path against the working directory, folds away . and
 * .. steps and writes characters out in Shift JIS.
 */
#include "tools/terrain_import/formats/geometry_formats.h"
#include "tools/terrain_import/import/host_file_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace terrain {

namespace {

TEST(readable_part_name, drops_only_the_padding_blanks_at_the_end) {
    EXPECT_EQ(readable_part_name("533945 \x8c\xa9\x96\x7b\x8e\x52\x92\x6e            "),
              "533945 \u898b\u672c\u5c71\u5730");
    EXPECT_EQ(readable_part_name("  a b  "), "  a b");
    EXPECT_EQ(readable_part_name("      "), "");
}

TEST(host_file_path, is_absolute_and_in_shift_jis_where_it_can_be) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(host_file_path("samples/coastal.lem"), cwd + "/samples/coastal.lem");
    EXPECT_EQ(host_file_path("./samples/../samples/coastal.lem"), cwd + "/samples/coastal.lem");
    EXPECT_EQ(host_file_path("/data/\u5c71\u5730.lem"), "/data/\x8e\x52\x92\x6e.lem");
    // A character with no Shift JIS form is passed through as its own UTF-8 bytes, so the whole
    // path still converts.
    EXPECT_EQ(host_file_path("/data/\U0001F5FB.lem"), "/data/\U0001F5FB.lem") << "lent as its own bytes";
}

}  // namespace

}  // namespace terrain
