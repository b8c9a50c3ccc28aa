// The fast number text must be exactly std::to_chars's text, so that every number reads
// back as the same float: checked over every value of the fast path's range that terrain
// has, and over arbitrary floats that take the general path.
#include "tools/terrain_import/formats/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string_view>

namespace terrain {

namespace {

using terrain::write_count;
using terrain::write_float;

// The first value whose text differs from to_chars's or does not read back, if any.
struct checker {
    explicit checker(int decimals_) : decimals(decimals_) {}
    int decimals;
    long long checked = 0;
    std::string first_fault;

    void check(float value) {
        ++checked;
        if (!first_fault.empty()) return;
        char fast[terrain::float_text_room], reference[terrain::float_text_room];
        const std::string_view ours(fast, static_cast<std::size_t>(write_float(fast, value, decimals) - fast));
        const std::string_view theirs(reference, static_cast<std::size_t>(
                                                     std::to_chars(reference, reference + sizeof reference, value).ptr -
                                                     reference));
        float back = 0;
        const auto read = std::from_chars(ours.data(), ours.data() + ours.size(), back);
        const bool same_bits = std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value);
        if (ours != theirs || (!std::isnan(value) && (read.ec != std::errc() || !same_bits))) {
            first_fault = "value bits " + std::to_string(std::bit_cast<std::uint32_t>(value)) + ": wrote \"" +
                          std::string(ours) + "\", to_chars \"" + std::string(theirs) + "\"";
        }
    }
};

// Every decimal of at most `decimals` decimals that the fast path may take, and a
// little beyond (three decimals never take it: a few thousand suffice).
class every_short_decimal : public testing::TestWithParam<int> {};

TEST_P(every_short_decimal, is_written_as_to_chars_writes_it) {
    const int decimals = GetParam();
    const long long unit = static_cast<long long>(std::pow(10, decimals));
    const long long limit = (decimals == 3 ? 1000 : std::min(65536 * unit, 8388608LL)) + 1000;
    checker c(decimals);
    for (long long n = -limit; n <= limit; ++n) c.check(static_cast<float>(static_cast<double>(n) / unit));
    EXPECT_EQ(c.first_fault, "");
    EXPECT_EQ(c.checked, 2 * limit + 1);
}

INSTANTIATE_TEST_SUITE_P(decimals, every_short_decimal, testing::Values(0, 1, 2, 3, 4));

// The values terrain-import writes: positions (multiples of 2.5 or 0.5 host units, times
// 10 in metres), elevations as the importer computes them (a 5-character field times
// 0.01 or 0.1 in double, rounded once; times 10 in metres), normals kept to four decimals.
TEST(float_text, writes_every_position_elevation_and_normal_of_an_import_as_to_chars) {
    for (const int decimals : {2, 4}) {
        checker c(decimals);
        for (int field = -99999; field <= 99999; ++field) {
            for (const double scale : {0.01, 0.1}) {
                const float host = static_cast<float>(static_cast<double>(static_cast<float>(field)) * scale);
                c.check(host);
                c.check(static_cast<float>(static_cast<double>(host) * 10));
            }
        }
        for (int width = 1; width <= 400; ++width) {
            for (int j = 0; j < width; ++j) {
                const float x = static_cast<float>(5.0 * j - 2.5 * (width - 1));
                c.check(x);
                c.check(static_cast<float>(static_cast<double>(x) * 10));
            }
        }
        for (int n = -10000; n <= 10000; ++n) c.check(static_cast<float>(n / 1e4));
        EXPECT_EQ(c.first_fault, "") << "decimals " << decimals;
    }
}

// Anything else takes the general path and still comes out as to_chars writes it.
TEST(float_text, writes_arbitrary_floats_as_to_chars) {
    std::mt19937 random(13);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> near(-70000.0f, 70000.0f);
    for (int decimals = 0; decimals <= 4; ++decimals) {
        checker c(decimals);
        for (int k = 0; k < 300000; ++k) {
            c.check(std::bit_cast<float>(bits(random)));
            c.check(near(random));
        }
        for (const float special :
             {0.0f, -0.0f, 1e-4f, -3e-4f, 9e-4f, 1e-3f, 65535.99f, 65536.0f, -65536.0f, 100000.0f, 1e30f,
              std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
              std::numeric_limits<float>::lowest(), std::numeric_limits<float>::infinity(),
              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
            c.check(special);
        }
        EXPECT_EQ(c.first_fault, "") << "decimals " << decimals;
    }
}

TEST(float_text, counts_are_written_as_to_chars_writes_them) {
    std::vector<std::uint64_t> values;
    for (std::uint64_t p = 1; p != 0 && p <= std::numeric_limits<std::uint64_t>::max() / 10; p *= 10) {
        values.insert(values.end(), {p - 1, p, p + 1, 3 * p, 10 * p - 1});
    }
    values.push_back(std::numeric_limits<std::uint64_t>::max());
    for (std::uint64_t v = 0; v < 100000; ++v) values.push_back(v);
    for (const std::uint64_t v : values) {
        char ours[terrain::count_text_room], theirs[terrain::count_text_room];
        const std::string_view a(ours, static_cast<std::size_t>(write_count(ours, v) - ours));
        const std::string_view b(theirs, static_cast<std::size_t>(std::to_chars(theirs, theirs + 20, v).ptr - theirs));
        ASSERT_EQ(a, b);
    }
}

}  // namespace

}  // namespace terrain
