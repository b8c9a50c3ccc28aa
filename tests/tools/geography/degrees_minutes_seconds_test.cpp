/*
 * Tests parse_dddmmss and format_dddmmss, which turn seven digits (three of degrees, two of
 * minutes, two of seconds) into decimal degrees and back. Formatting rounds to the nearest second.
 * Both return an empty optional for text or angles outside that form.
 */
#include "tools/geography/degrees_minutes_seconds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace terrain {

namespace {

TEST(degrees_minutes_seconds, reads_and_writes_the_corners_of_a_mesh_header) {
    struct angle {
        const char* text;
        double degrees;
    };
    // For example, 1393730 is 139° 37' 30", which is 139.625. 9995959 is the largest angle the
    // form holds.
    for (const angle& a : {angle{"0354000", 35 + 40 / 60.0}, angle{"1393730", 139.625}, angle{"0354500", 35.75},
                           angle{"1394500", 139.75}, angle{"0000000", 0}, angle{"0000001", 1 / 3600.0},
                           angle{"9995959", 999 + 59 / 60.0 + 59 / 3600.0}}) {
        const auto read = terrain::parse_dddmmss(a.text);
        ASSERT_TRUE(read.has_value()) << a.text;
        EXPECT_DOUBLE_EQ(*read, a.degrees) << a.text;
        EXPECT_EQ(terrain::format_dddmmss(a.degrees), a.text);
    }
    // The same double as the mesh code's corner: both are 107/3 rounded once.
    EXPECT_EQ(*terrain::parse_dddmmss("0354000"), 428 / 12.0);
}

TEST(degrees_minutes_seconds, rounds_to_the_nearest_second) {
    // 35.75° less 0.4" is 35° 44' 59.6", which rounds up to 45' 00".
    EXPECT_EQ(terrain::format_dddmmss(35.75 - 0.4 / 3600), "0354500");
    EXPECT_EQ(terrain::format_dddmmss(35.75 + 0.6 / 3600), "0354501");
    EXPECT_EQ(terrain::format_dddmmss(59.6 / 3600), "0000100");  // 59.6" carries into the minute
}

TEST(degrees_minutes_seconds, rejects_what_is_not_seven_digits_of_an_angle) {
    // Refused forms: six or eight digits, 60 minutes, 60 seconds, a letter, a leading space and a
    // sign. Formatting refuses negative angles, 1000° (which needs four degree digits) and NaN.
    for (const char* text : {"", "035400", "03540000", "0356000", "0354060", "03540a0", " 354000", "-354000"}) {
        EXPECT_FALSE(terrain::parse_dddmmss(text).has_value()) << '"' << text << '"';
    }
    EXPECT_FALSE(terrain::format_dddmmss(-1).has_value());
    EXPECT_FALSE(terrain::format_dddmmss(1000).has_value());
    EXPECT_FALSE(terrain::format_dddmmss(std::nan("")).has_value());
}

}  // namespace

}  // namespace terrain
