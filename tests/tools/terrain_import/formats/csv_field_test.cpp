// A name in a CSV field stays one field of one row, whatever it holds.
#include "tools/terrain_import/formats/csv_field.h"

#include <gtest/gtest.h>

#include <string>

namespace terrain {
namespace {

TEST(csv_field, keeps_separators_quotes_and_line_ends_inside_the_field) {
    const struct {
        std::string text, field;
    } cases[] = {
        {"", "\"\""},
        {"533945.mem", "\"533945.mem\""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"line\r\nend", "\"line\r\nend\""},
    };
    for (const auto& c : cases) {
        std::string out = "x,";
        append_csv_field(out, c.text);
        EXPECT_EQ(out, "x," + c.field) << c.text;
    }
}

}  // namespace
}  // namespace terrain
