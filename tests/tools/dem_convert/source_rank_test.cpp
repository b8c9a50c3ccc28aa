// What a file's name and head tell of its product and survey, and which of two files
// wins a cell.
#include "tools/dem_convert/source_rank.h"

#include <gtest/gtest.h>

namespace terrain {
namespace {

dem_header header_of(std::string type, std::string registered) {
    dem_header h;
    h.type = std::move(type);
    h.registered = std::move(registered);
    return h;
}

TEST(source_rank, names_and_heads_tell_the_product_and_survey) {
    struct row {
        const char* name;
        const char* type;
        const char* registered;
        const char* product;
        const char* survey;
        const char* name_date;
    };
    const row rows[] = {
        {"FG-GML-5339-45-00-DEM5A-20161001.xml", "5mメッシュ（標高）", "2016-10-01", "DEM5A", "2016-10-01", "2016-10-01"},
        // The registration date before the name's; a time after the date is ignored.
        {"FG-GML-5339-45-00-DEM5C-20161001.xml", "5mメッシュ（数値地形）", "2019-03-04T00:00:00", "DEM5C", "2019-03-04",
         "2016-10-01"},
        // A mesh code of eight digits is no date; the date after the product is.
        {"d.zip \xc2\xbb FG-GML-53393596-DEM1A-20250822.xml", "1mメッシュ（標高）", "", "DEM1A", "2025-08-22", "2025-08-22"},
        {"folder/fg-gml-5339-45-dem10b-20090401.xml", "10mメッシュ（標高）", "", "DEM10B", "2009-04-01", "2009-04-01"},
        // No product in the name: the type text tells, 5 m photogrammetry as the better DEM5B.
        {"x.xml", "5mメッシュ（数値地形）", "", "DEM5B", "", ""},
        {"x.xml", "10mメッシュ（火山標高）", "bad", "DEM10A", "", ""},
        {"x.xml", "5mメッシュ（標高）", "", "DEM5A", "", ""},
        // DEM50 is no product of ours: the type text decides.
        {"DEM50-20100101.xml", "1mメッシュ（標高）", "", "DEM1A", "2010-01-01", "2010-01-01"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const source_rank rank = rank_of(header_of(r.type, r.registered), r.name);
        EXPECT_EQ(rank.kind.product, r.product);
        EXPECT_EQ(rank.kind.survey, r.survey);
        EXPECT_EQ(rank.name_date, r.name_date);
    }
}

TEST(source_rank, finer_then_newer_then_the_name_wins) {
    const auto rank = [](const char* name, const char* registered) {
        return rank_of(header_of("", registered), name);
    };
    struct pair_case {
        source_rank winner, loser;
    };
    const pair_case cases[] = {
        {rank("a-DEM1A-20100101.xml", ""), rank("a-DEM5A-20240101.xml", "")},
        {rank("a-DEM5A-20100101.xml", ""), rank("a-DEM5B-20240101.xml", "")},
        {rank("a-DEM5B-20100101.xml", ""), rank("a-DEM5C-20240101.xml", "")},
        {rank("a-DEM5C-20100101.xml", ""), rank("a-DEM10B-20240101.xml", "")},
        // The two 10 m products are alike: the newer wins.
        {rank("a-DEM10B-20240101.xml", ""), rank("a-DEM10A-20100101.xml", "")},
        {rank("a-DEM5A-20100101.xml", "2020-01-01"), rank("a-DEM5A-20200101.xml", "2019-12-31")},
        // A date beats none.
        {rank("a-DEM5A-20100101.xml", ""), rank("b-DEM5A.xml", "")},
        {rank("a-DEM5A-20100101.xml", "2016-10-01"), rank("b-DEM5A-20090101.xml", "2016-10-01")},
        {rank("a-DEM5A.xml", ""), rank("b-DEM5A.xml", "")},
    };
    for (const pair_case& c : cases) {
        SCOPED_TRACE(c.winner.name + " over " + c.loser.name);
        EXPECT_TRUE(better(c.winner, c.loser));
        EXPECT_FALSE(better(c.loser, c.winner));
    }
}

}  // namespace
}  // namespace terrain
