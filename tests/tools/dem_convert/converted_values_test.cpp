// Which value a converted cell gets where products overlap, and what becomes of a
// value the 5-character fields cannot hold.
#include "tests/tools/dem_convert/conversion_fixture.h"

#include <gtest/gtest.h>

namespace terrain {
namespace {

using namespace testing_support;

// Third-level square 5339-45-44 in the mem grid of 533945 (200 x 200 cells of 2.25" x
// 1.5", row 0 the northern one): its 45" x 30" lie 4 x 45" east and 4 x 30" north of the
// square's south-west corner, so in columns 80 to 99 and rows 100 to 119. The cell
// centres nearest its edges are 1.125" or 0.75" from them, beyond the half 5 m cell
// (0.1") within which the 5 m data still give a value.
constexpr int first_row = 100, end_row = 120, first_column = 80, end_column = 100;

bool in_5_m_square(int row, int column) {
    return row >= first_row && row < end_row && column >= first_column && column < end_column;
}

conversion_request mem_request(std::vector<std::string> inputs) {
    conversion_request request;
    request.inputs = std::move(inputs);
    request.to = converted_kind::mem;
    return request;
}

// A DEM10B file at 100 m over the whole square and a DEM5A file at 50 m over one third-
// level square in it, named in either order: the 5 m values fill that square and
// nothing of the 10 m data mixes in; everywhere else the 10 m values stand.
TEST(converted_values, five_metre_data_win_over_ten_metre_data_where_both_lie) {
    dem_folder folder;
    const std::string ten = folder.write("FG-GML-5339-45-DEM10B.xml", dem_file_text("DEM10B", "533945", [](double, double) { return 100.0; }));
    const std::string five =
        folder.write("FG-GML-5339-45-44-DEM5A.xml", dem_file_text("DEM5A", "53394544", [](double, double) { return 50.0; }));
    for (const auto& inputs : {std::vector<std::string>{five, ten}, std::vector<std::string>{ten, five}}) {
        SCOPED_TRACE(inputs.front() == five ? "5 m file first" : "10 m file first");
        const auto outputs = convert(mem_request(inputs));
        ASSERT_EQ(outputs.size(), 1u);
        const auto rows = fields_of(outputs.at("533945.mem"), 9, true);
        ASSERT_EQ(rows.size(), 200u);
        for (int r = 0; r < 200; ++r) {
            ASSERT_EQ(rows[r].size(), 200u);
            for (int c = 0; c < 200; ++c) ASSERT_EQ(rows[r][c], in_5_m_square(r, c) ? 500 : 1000) << r << "," << c;
        }
    }
}

// Three bands west to east across the 5 m square, their edges on mem cell edges: 7
// columns of -1500 m, which a field of tenths cannot hold; 7 of -999.8 m, the lowest
// it holds; 6 of 20 m. The first band is written as -9999 and counted, 7 x 20 cells;
// the cells no file reaches are -9999 too, and are not counted.
TEST(converted_values, values_below_the_fields_range_become_minus_9999_and_are_counted) {
    dem_folder folder;
    const degree_box square = mesh_bounds("53394544");
    const auto banded = [&](double, double longitude) {
        const double seconds_east = (longitude - square.west) * 3600;
        return seconds_east < 7 * 2.25 ? -1500.0 : seconds_east < 14 * 2.25 ? -999.8 : 20.0;
    };
    folder.write("FG-GML-5339-45-44-DEM5A.xml", dem_file_text("DEM5A", "53394544", banded));
    conversion_summary summary;
    const auto outputs = convert(mem_request({folder.path()}), &summary);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(summary.values_out_of_range, 7 * 20);
    const auto rows = fields_of(outputs.at("533945.mem"), 9, true);
    ASSERT_EQ(rows.size(), 200u);
    for (int r = 0; r < 200; ++r) {
        for (int c = 0; c < 200; ++c) {
            int expected = -9999;
            if (in_5_m_square(r, c) && c >= first_column + 7) expected = c < first_column + 14 ? -9998 : 200;
            ASSERT_EQ(rows[r][c], expected) << r << "," << c;
        }
    }
}

}  // namespace
}  // namespace terrain
