/*
 * Checks the companion text of a LEM sheet: the text formatted for sheet 09LD351 must match the
 * expected Shift-JIS lines byte for byte and parse back to the same fields. The parser must also
 * accept re-saved variants, and each missing or bad field must fail with a message naming it.
 */
#include "tools/geography/lem_companion.h"

#include "tests/support/shift_jis.h"

#include <gtest/gtest.h>

#include <string>

namespace terrain {

namespace {

using terrain::lem_companion;

// A parse failure becomes a non-fatal test failure carrying the parser's message, and a default
// companion is returned, so the checks that follow still run and report zero fields.
lem_companion parsed(const std::string& text) {
    auto result = terrain::parse_lem_companion(text);
    if (!result) {
        ADD_FAILURE() << result.error().message;
        return {};
    }
    return *result;
}

TEST(lem_companion, is_written_in_shift_jis_with_the_keys_of_the_old_product) {
    const lem_companion sheet = terrain::companion_of_sheet(*terrain::parse_base_map_sheet_code("09LD351"));
    const std::string text = terrain::format_lem_companion(sheet);
    EXPECT_EQ(utf8_from_shift_jis(text),
              "東西方向の点数,400\r\n"
              "南北方向の点数,300\r\n"
              "東西方向のデータ間隔,5.00\r\n"
              "南北方向のデータ間隔,5.00\r\n"
              "区画左下X座標,-4050000\r\n"
              "区画左下Y座標,-2000000\r\n"
              "区画右上X座標,-3900000\r\n"
              "区画右上Y座標,-1800000\r\n"
              "平面直角座標系番号,9\r\n");

    // The X keys carry south and north and the Y keys carry west and east, each written at 100
    // times the corner value: -4050000 reads back as a south edge of -40'500.
    const lem_companion back = parsed(text);
    EXPECT_EQ(back.columns, 400);
    EXPECT_EQ(back.rows, 300);
    EXPECT_EQ(back.spacing_east, 5);
    EXPECT_EQ(back.spacing_north, 5);
    EXPECT_EQ(back.corners.south, -40'500);
    EXPECT_EQ(back.corners.north, -39'000);
    EXPECT_EQ(back.corners.west, -20'000);
    EXPECT_EQ(back.corners.east, -18'000);
    EXPECT_EQ(back.zone, 9);
}

// Re-saved by an editor: UTF-8 with a byte order mark, LF line ends, the full-width
// X and Y, the short zone key, blanks and quotes around fields, keys we do not use.
TEST(lem_companion, reads_the_variants_seen_in_deliveries) {
    const lem_companion c = parsed(
        "\xEF\xBB\xBF図名,\"見本\"\n"
        "区画左下Ｘ座標, -4050000.0\n"
        "区画左下Ｙ座標,-2000000\n"
        "区画右上Ｘ座標,\"-3900000\"\n"
        "区画右上Ｙ座標,-1800000\n"
        "座標系番号,9\n"
        "測量年,2004\n");
    EXPECT_EQ(c.zone, 9);
    EXPECT_EQ(c.corners.south, -40'500);
    EXPECT_EQ(c.corners.west, -20'000);
    EXPECT_EQ(c.corners.north, -39'000);
    EXPECT_EQ(c.corners.east, -18'000);
    // Only the corners and the zone are required; keys that are absent leave their fields at zero
    // rather than failing the parse.
    EXPECT_EQ(c.columns, 0) << "not given";
}

TEST(lem_companion, says_what_is_missing_or_wrong) {
    const std::string corners =
        "区画左下X座標,-4050000\n区画左下Y座標,-2000000\n区画右上X座標,-3900000\n区画右上Y座標,-1800000\n";
    struct bad {
        std::string text;
        std::string says;
    };
    // Each text must fail with a message holding the given words. A fractional zone is reported as
    // out of range, while a zone that is no number gets its own message. South equal to north
    // (both -3900000) is caught at the north edge, and an empty text reports the first corner key
    // as missing.
    for (const bad& b : {bad{corners, "no 平面直角座標系番号"},
                         bad{corners + "平面直角座標系番号,20\n", "zone other than 1 to 19"},
                         bad{corners + "平面直角座標系番号,9.5\n", "zone other than 1 to 19"},
                         bad{corners + "平面直角座標系番号,nine\n", "no number for 平面直角座標系番号"},
                         bad{"区画左下Y座標,-2000000\n平面直角座標系番号,9\n", "no 区画左下X座標"},
                         bad{"区画左下X座標,-3900000\n区画左下Y座標,-2000000\n区画右上X座標,-3900000\n"
                             "区画右上Y座標,-1800000\n平面直角座標系番号,9\n",
                             "north edge"},
                         bad{"", "no 区画左下X座標"}}) {
        const auto result = terrain::parse_lem_companion(b.text);
        // ASSERT stops the test at the first text that parses, before its absent error is read.
        ASSERT_FALSE(result) << b.text;
        EXPECT_NE(result.error().message.find(b.says), std::string::npos) << result.error().message;
    }
}

}  // namespace

}  // namespace terrain
