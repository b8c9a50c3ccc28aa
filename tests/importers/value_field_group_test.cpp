#include "importers/value_field_group.h"

#include "importers/number_field.h"
#include "importers/record_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace terrain {

namespace {

constexpr std::size_t lead = 3;  // bytes before the first field that a group reads too
constexpr int group_size = value_field_group_size;
constexpr std::size_t group_width = value_field_width * group_size;

std::array<std::int32_t, group_size> values_of(const usual_value_fields& group) {
    std::array<std::int32_t, group_size> out;
    std::memcpy(out.data(), group.values, sizeof out);
    return out;
}

// The bytes a group reads, in a heap block of exactly that size, so that the sanitizers
// see any read past either end.
class group_bytes {
public:
    group_bytes() : bytes_(std::make_unique<char[]>(lead + group_width)) {}
    char* lead_bytes() { return bytes_.get(); }
    char* field(int k) { return bytes_.get() + lead + value_field_width * static_cast<std::size_t>(k); }
    void set_field(int k, const std::string& text) { std::memcpy(field(k), text.data(), value_field_width); }

private:
    std::unique_ptr<char[]> bytes_;
};

// Sixteen fields of the usual shape and their values.
const std::array<std::string, group_size> usual_fields = {
    "  100", "-2000", " 3003", "44444", "   -5", "    6", "-0007", "  808",
    "   99", "10000", " -111", "  -12", "    0", "-9999", "  250", "31415"};
constexpr std::array<std::int32_t, group_size> usual_values = {100, -2000, 3003, 44444, -5, 6, -7, 808,
                                                               99, 10000, -111, -12, 0, -9999, 250, 31415};

struct field_case {
    std::string field;  // 5 bytes
    std::int32_t value;
    bool usual;
};

void PrintTo(const field_case& c, std::ostream* out) { *out << testing::PrintToString(c.field); }

class value_field_group : public testing::TestWithParam<field_case> {};

// One field among fifteen usual ones, at either end and inside the group: a usual field
// leaves the group usual and reads as its number; any other shape makes the group fall
// back. The lead bytes are digits, which must not join the first field.
TEST_P(value_field_group, reads_a_field_among_usual_ones_or_falls_back) {
    const field_case& c = GetParam();
    ASSERT_EQ(c.field.size(), value_field_width);
    for (const int position : {0, 1, 7, 15}) {
        group_bytes bytes;
        std::memcpy(bytes.lead_bytes(), "999", lead);
        for (int k = 0; k < group_size; ++k) bytes.set_field(k, k == position ? c.field : usual_fields[k]);
        const usual_value_fields group = parse_usual_value_fields(bytes.field(0));
        EXPECT_EQ(group.usual, c.usual) << "at " << position;
        if (group.usual) {
            auto expected = usual_values;
            expected[position] = c.value;
            EXPECT_EQ(values_of(group), expected) << "at " << position;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, value_field_group,
    testing::Values(field_case{"  123", 123, true}, field_case{"-0012", -12, true}, field_case{"99999", 99999, true},
                    field_case{"-9999", -9999, true}, field_case{"   -7", -7, true}, field_case{"    0", 0, true},
                    // Blanks only, or a sign with no digit after it, read as 0; a negative
                    // zero is the integer 0.
                    field_case{"     ", 0, true}, field_case{"    -", 0, true}, field_case{"-0000", 0, true},
                    // Other shapes: the general parser decides.
                    field_case{"12a45", 12, false}, field_case{"  +42", 42, false}, field_case{"1 2  ", 1, false},
                    field_case{"--5  ", 0, false}, field_case{"\t  42", 42, false}, field_case{"- 5  ", 0, false},
                    field_case{"  -  ", 0, false}, field_case{std::string("12\0" "45", 5), 12, false},
                    field_case{"\xff 123", 0, false}, field_case{"123 -", 123, false}));

// Checks the group in `bytes` against the general parser, field by field; returns
// whether the group took the usual path.
bool agrees_with_the_general_parser(group_bytes& bytes) {
    const usual_value_fields group = parse_usual_value_fields(bytes.field(0));
    if (!group.usual) return false;
    const auto values = values_of(group);
    for (int k = 0; k < group_size; ++k) {
        const std::int32_t expected = parse_number_field(bytes.field(k), value_field_width);
        EXPECT_EQ(values[k], expected) << "field " << k << ' '
                                       << testing::PrintToString(std::string(bytes.field(k), value_field_width));
    }
    return true;
}

// Every 5-byte field over an alphabet holding each kind of byte that matters, in four
// positions of a group (each position taken by a quarter of the fields): once beside
// usual fields, so that the usual path decides whenever the field itself is usual, once
// beside arbitrary fields of the alphabet; the lead bytes come from the alphabet too.
// Whenever the group calls itself usual, every value is the general parser's.
TEST(value_field_group_agreement, every_field_of_a_mixed_alphabet) {
    constexpr char alphabet[] = {' ', '\t', '+', '-', '0', '1', '5', '9', 'a', '\0', '\xff'};
    constexpr long symbols = sizeof alphabet;
    constexpr long field_count = symbols * symbols * symbols * symbols * symbols;
    const auto write_field = [&](long code, char* out) {
        for (std::size_t i = 0; i < value_field_width; ++i, code /= symbols) out[i] = alphabet[code % symbols];
    };

    group_bytes bytes;
    long usual_fields_taken = 0, usual_alphabet_fields = 0;
    for (long code = 0; code < field_count; ++code) {
        char field[value_field_width];
        write_field(code, field);
        for (int turn = 0; turn < 4; ++turn) {
            const int position = static_cast<int>((code + 5 * turn) % group_size);
            for (std::size_t i = 0; i < lead; ++i) bytes.lead_bytes()[i] = alphabet[(code + turn + i) % symbols];
            for (int k = 0; k < group_size; ++k) bytes.set_field(k, usual_fields[(k + code) % group_size]);
            std::memcpy(bytes.field(position), field, value_field_width);
            const bool usual = agrees_with_the_general_parser(bytes);
            usual_fields_taken += usual;

            for (int k = 0; k < group_size; ++k) {
                if (k != position) write_field((code * 7919 + k * 104729 + turn) % field_count, bytes.field(k));
            }
            agrees_with_the_general_parser(bytes);
        }
        // Counted independently of the group: blanks, then an optional minus and digits.
        std::size_t i = 0;
        while (i < value_field_width && field[i] == ' ') ++i;
        if (i < value_field_width && field[i] == '-') ++i;
        while (i < value_field_width && field[i] >= '0' && field[i] <= '9') ++i;
        usual_alphabet_fields += i == value_field_width;
        if (testing::Test::HasFailure()) return;  // the first field that disagrees is enough
    }
    // Beside usual fields, exactly the usual fields of the alphabet take the usual path.
    EXPECT_EQ(usual_fields_taken, 4 * usual_alphabet_fields);
}

// Whole records of any length, of usual fields with other shapes mixed in: each value is
// the general parser's, no cell past the count is written, and the result says whether
// any value was the missing elevation.
TEST(record_values, agree_with_the_general_parser_for_every_count_and_mix) {
    const std::vector<std::string> usual = {"  123", "-9999", " 2477", "    -", "99999"};
    const std::vector<std::string> other = {"12a45", "\t  -4", "  +42"};
    for (int count = 0; count <= 3 * group_size + 3; ++count) {
        for (int odd_every = 1; odd_every <= 40; odd_every += 13) {
            std::string line = "0000000000";
            for (int j = 0; j < count; ++j) {
                // Usual fields, and one of another shape every `odd_every` fields.
                line += j % odd_every == odd_every - 1 ? other[j % other.size()] : usual[j % usual.size()];
            }
            const auto bytes = std::make_unique<char[]>(line.size());
            std::memcpy(bytes.get(), line.data(), line.size());

            float row[3 * group_size + 4];
            std::fill(std::begin(row), std::end(row), 0.5f);
            const bool any_missing = parse_record_values(bytes.get() + 10, count, row);
            bool missing = false;
            for (int j = 0; j < count; ++j) {
                const std::int32_t expected = parse_number_field(line.data() + 10 + 5 * j, value_field_width);
                ASSERT_EQ(row[j], static_cast<float>(expected)) << count << ' ' << odd_every << ' ' << j;
                missing |= expected == -9999;
            }
            for (int j = count; j < 3 * group_size + 4; ++j) ASSERT_EQ(row[j], 0.5f) << count;
            EXPECT_EQ(any_missing, missing) << count << ' ' << odd_every;
        }
    }
}

}  // namespace

}  // namespace terrain
