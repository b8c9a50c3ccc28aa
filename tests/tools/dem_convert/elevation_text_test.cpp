// The 5-character fields of converted files: their numbers and their text.
#include "tools/dem_convert/dem_tile.h"
#include "tools/dem_convert/elevation_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

namespace terrain {
namespace {

struct field_case {
    float metres;
    const char* field;
};

TEST(elevation_field, holds_tenths_of_a_metre_or_minus_9999) {
    const field_case cases[] = {
        {0.0f, "    0"},       {360.97f, " 3610"},    {-0.04f, "    0"},     {-0.06f, "   -1"},
        {-999.8f, "-9998"},    {-999.86f, "-9999"},   {9999.9f, "99999"},    {9999.96f, "-9999"},
        {missing_metres, "-9999"}, {std::numeric_limits<float>::quiet_NaN(), "-9999"},
        {std::numeric_limits<float>::infinity(), "-9999"}, {12.25f, "  123"},
    };
    for (const field_case& c : cases) {
        std::string text;
        append_elevation_field(text, elevation_field_value(c.metres));
        EXPECT_EQ(text, c.field) << c.metres;
    }
}

// Every number a field can hold comes out as printf's "%5d" writes it.
TEST(elevation_field, agrees_with_printf_for_every_number_a_field_holds) {
    for (int value = -9999; value <= 99999; ++value) {
        char expected[8];
        std::snprintf(expected, sizeof expected, "%5d", value);
        std::string text = "x";
        append_elevation_field(text, value);
        ASSERT_EQ(text, "x" + std::string(expected)) << value;
    }
}

}  // namespace
}  // namespace terrain
