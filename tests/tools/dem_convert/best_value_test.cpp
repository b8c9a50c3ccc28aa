// Which value a converted cell gets where files overlap: the finer product, then the
// newer survey, whatever the order of the inputs; a missing value never replaces one,
// and a cell whose neighbourhood the finer data do not fill takes the coarser data's.
#include "tests/tools/dem_convert/conversion_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace terrain {
namespace {

using namespace testing_support;

// Third-level square 5339-45-44 lies in columns 80 to 99 and rows 100 to 119 of the mem
// grid of 533945 (200 x 200 cells of 2.25" x 1.5", row 0 the northern one); a cell's
// centre is 1.125" from its west edge and 0.75" from its north edge.
constexpr int first_row = 100, first_column = 80, side = 20;

bool in_square(int row, int column) {
    return row >= first_row && row < first_row + side && column >= first_column && column < first_column + side;
}

conversion_request mem_request(std::vector<std::string> inputs) {
    conversion_request request;
    request.inputs = std::move(inputs);
    request.to = converted_kind::mem;
    return request;
}

// Seconds east of the 5 m square's west edge and south of its north edge.
struct in_seconds {
    double east, south;
};
in_seconds seconds_in_square(double latitude, double longitude) {
    const degree_box b = mesh_bounds("53394544");
    return {(longitude - b.west) * 3600, (b.north - latitude) * 3600};
}

double missing_value() { return missing_metres; }

// A mem cell's square-relative row and column from its centre's seconds.
std::vector<std::vector<int>> mem_fields(const std::map<std::string, std::string>& outputs) {
    EXPECT_EQ(outputs.size(), 1u);
    if (outputs.empty()) return {};
    auto rows = fields_of(outputs.begin()->second, 9, true);
    EXPECT_EQ(rows.size(), 200u);
    return rows;
}

// An old survey (100 m, a hole over the square's five western mem columns) and a new
// one (200 m, a hole over its five northern mem rows and ten western columns), both
// DEM5A of one mesh: the new values stand where it has them, the old fill its hole,
// cells in both holes stay missing, in either order. Which is new is told by the
// registration date when the files have one, else by the date in the name.
TEST(best_value, the_newer_survey_wins_and_the_older_fills_its_holes_in_any_order) {
    const auto old_values = [](double latitude, double longitude) {
        return seconds_in_square(latitude, longitude).east < 5 * 2.25 ? missing_value() : 100.0;
    };
    const auto new_values = [](double latitude, double longitude) {
        const in_seconds s = seconds_in_square(latitude, longitude);
        return s.south < 5 * 1.5 && s.east < 10 * 2.25 ? missing_value() : 200.0;
    };
    struct dates {
        const char* name;
        std::string new_registered, new_in_name, old_registered, old_in_name;
    };
    // The registration date decides before the name's.
    for (const dates& d : {dates{"registered dates", "2021-04-01", "20100101", "2014-01-01", "20200101"},
                           dates{"dates in the names", "", "20210401", "", "20140101"}}) {
        SCOPED_TRACE(d.name);
        dem_folder folder;
        dem_xml_options new_options, old_options;
        new_options.registered = d.new_registered;
        old_options.registered = d.old_registered;
        // The names sort the other way from the dates: the name is only the last tie-break.
        const std::string newer = folder.write("b-FG-GML-5339-45-44-DEM5A-" + d.new_in_name + ".xml",
                                               dem_file_text("DEM5A", "53394544", new_values, new_options));
        const std::string older = folder.write("a-FG-GML-5339-45-44-DEM5A-" + d.old_in_name + ".xml",
                                               dem_file_text("DEM5A", "53394544", old_values, old_options));
        std::string first_bytes;
        for (const auto& inputs : {std::vector<std::string>{newer, older}, std::vector<std::string>{older, newer}}) {
            conversion_summary summary;
            const auto outputs = convert(mem_request(inputs), &summary);
            const auto rows = mem_fields(outputs);
            ASSERT_EQ(rows.size(), 200u);
            for (int r = 0; r < 200; ++r) {
                for (int c = 0; c < 200; ++c) {
                    const int row = r - first_row, column = c - first_column;
                    int expected = -9999;
                    if (in_square(r, c)) {
                        const bool new_hole = row < 5 && column < 10, old_hole = column < 5;
                        expected = !new_hole ? 2000 : !old_hole ? 1000 : -9999;
                    }
                    ASSERT_EQ(rows[r][c], expected) << r << "," << c;
                }
            }
            // The new survey gives all but its 5 x 10 hole, the old half of that hole.
            ASSERT_EQ(summary.cells_by_kind.size(), 2u);
            for (const auto& [kind, cells] : summary.cells_by_kind) EXPECT_EQ(kind.product, "DEM5A");
            const auto& newest = *summary.cells_by_kind.rbegin();
            EXPECT_EQ(newest.second, 400 - 50) << newest.first.text();
            EXPECT_EQ(summary.cells_by_kind.begin()->second, 25) << summary.cells_by_kind.begin()->first.text();
            if (first_bytes.empty()) {
                first_bytes = outputs.begin()->second;
            } else {
                EXPECT_EQ(outputs.begin()->second, first_bytes);
            }
        }
    }
}

// A DEM10B square at 100 m and a DEM5A square at 50 m in it with a lake: the 5 m file
// has no value at the cell centres from 1.2" to 10.2" east of its west edge and from 1.2"
// to 10" south of its north edge. The mem cells whose centres lie in the lake take the
// 10 m value; so do those of the first and fifth columns there, whose centres (1.125"
// and 10.125" east) lie between a 5 m value on the shore (1.1", 10.3") and one in the
// lake (1.3", 10.1"), so that one of the four 5 m values around them is missing:
// the 10 m data, whole around them, give them their value rather than three 5 m values
// stretched. The rest of the square takes the 5 m value.
TEST(best_value, ten_metre_data_fill_a_lake_in_five_metre_data_and_its_shore_cells) {
    dem_folder folder;
    const std::string ten = folder.write("FG-GML-5339-45-DEM10B-20140101.xml",
                                         dem_file_text("DEM10B", "533945", [](double, double) { return 100.0; }));
    const std::string five =
        folder.write("FG-GML-5339-45-44-DEM5A-20161001.xml", dem_file_text("DEM5A", "53394544", [](double lat, double lon) {
                         const in_seconds s = seconds_in_square(lat, lon);
                         const bool lake = s.east > 1.2 && s.east < 10.2 && s.south > 1.2 && s.south < 10;
                         return lake ? missing_value() : 50.0;
                     }));
    for (const auto& inputs : {std::vector<std::string>{five, ten}, std::vector<std::string>{ten, five}}) {
        conversion_summary summary;
        const auto rows = mem_fields(convert(mem_request(inputs), &summary));
        ASSERT_EQ(rows.size(), 200u);
        int five_metre_cells = 0;
        for (int r = 0; r < 200; ++r) {
            for (int c = 0; c < 200; ++c) {
                const int row = r - first_row, column = c - first_column;
                // Rows 1 to 6 (centres 2.25" to 9.75" south), columns 0 to 4.
                const bool lake_or_shore = row >= 1 && row <= 6 && column >= 0 && column <= 4;
                const bool five_metre = in_square(r, c) && !lake_or_shore;
                five_metre_cells += five_metre;
                ASSERT_EQ(rows[r][c], five_metre ? 500 : 1000) << r << "," << c;
            }
        }
        ASSERT_EQ(summary.cells_by_kind.size(), 2u);
        EXPECT_EQ(summary.cells_by_kind.begin()->first.text(), "DEM5A of 2016-10-01");
        EXPECT_EQ(summary.cells_by_kind.begin()->second, five_metre_cells);
        EXPECT_EQ(summary.cells_by_kind.rbegin()->first.product, "DEM10B");
        EXPECT_EQ(summary.cells_by_kind.rbegin()->second, 200 * 200 - five_metre_cells);
    }
}

// Orders of a mixture, each input first in one of them, give the same bytes: two
// surveys of one mesh with holes, a DEM5B beside them, a DEM10B under all, to mem
// squares and to lem sheets.
TEST(best_value, every_order_of_the_inputs_gives_the_same_files) {
    dem_folder folder;
    const auto rough = [](double lat, double lon) { return 30 + 1000 * std::sin(lat * 500) * std::cos(lon * 300); };
    const auto holed = [&](int which) {
        return [=](double lat, double lon) {
            const in_seconds s = seconds_in_square(lat, lon);
            const bool hole = which == 0 ? s.east > 7 && s.east < 19 : s.south > 4 && s.south < 17;
            return hole ? missing_value() : rough(lat, lon) + 10 * which;
        };
    };
    dem_xml_options older, newer;
    older.registered = "2013-05-01";
    newer.registered = "2022-05-01";
    std::vector<std::string> inputs{
        folder.write("old-DEM5A.xml", dem_file_text("DEM5A", "53394544", holed(0), older)),
        folder.write("new-DEM5A.xml", dem_file_text("DEM5A", "53394544", holed(1), newer)),
        folder.write("FG-GML-5339-45-45-DEM5B-20161001.xml", dem_file_text("DEM5B", "53394545", rough)),
        folder.write("FG-GML-5339-45-DEM10B-20161001.xml", dem_file_text("DEM10B", "533945", [&](double lat, double lon) {
                         return rough(lat, lon) + 5;
                     })),
    };
    std::sort(inputs.begin(), inputs.end());
    for (converted_kind to : {converted_kind::mem, converted_kind::lem}) {
        // Each input first in one order, last in another.
        std::vector<std::vector<std::string>> orders{inputs, {inputs.rbegin(), inputs.rend()}};
        if (to == converted_kind::mem) {
            orders.push_back({inputs[2], inputs[0], inputs[3], inputs[1]});
            orders.push_back({inputs[1], inputs[3], inputs[0], inputs[2]});
        }
        std::map<std::string, std::string> first;
        for (std::size_t k = 0; k < orders.size(); ++k) {
            conversion_request request;
            request.inputs = orders[k];
            request.to = to;
            const auto outputs = convert(request);
            ASSERT_FALSE(outputs.empty());
            if (k == 0) {
                first = outputs;
            } else {
                ASSERT_TRUE(outputs == first) << "order " << k;
            }
        }
    }
}

}  // namespace
}  // namespace terrain
