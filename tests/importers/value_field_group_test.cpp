#include "importers/value_field_group.h"

#include "importers/number_field.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

namespace {

constexpr std::size_t lead = 3;          // bytes before the first field that are read too
constexpr std::size_t group_width = 20;  // four fields

std::array<std::int32_t, 4> lanes(__m128i values) {
    std::array<std::int32_t, 4> out;
    std::memcpy(out.data(), &values, sizeof out);
    return out;
}

// The 23 bytes a group reads, in a heap block of exactly that size, so that the
// sanitizers see any read past either end.
class group_bytes {
public:
    group_bytes() : bytes_(std::make_unique<char[]>(lead + group_width)) {}
    char* lead_bytes() { return bytes_.get(); }
    char* fields() { return bytes_.get() + lead; }

private:
    std::unique_ptr<char[]> bytes_;
};

struct group_case {
    std::string lead;    // 3 bytes
    std::string fields;  // 20 bytes
    bool usual;
    std::array<std::int32_t, 4> values;
};

void PrintTo(const group_case& c, std::ostream* out) { *out << testing::PrintToString(c.lead + c.fields); }

class value_field_group : public testing::TestWithParam<group_case> {};

TEST_P(value_field_group, reads_four_fields_as_the_general_parser_does) {
    const group_case& c = GetParam();
    ASSERT_EQ(c.lead.size(), lead);
    ASSERT_EQ(c.fields.size(), group_width);
    group_bytes bytes;
    std::memcpy(bytes.lead_bytes(), c.lead.data(), lead);
    std::memcpy(bytes.fields(), c.fields.data(), group_width);

    const usual_value_fields group = parse_usual_value_fields(bytes.fields());
    EXPECT_EQ(group.usual, c.usual) << '"' << c.fields << '"';
    if (c.usual) {
        EXPECT_EQ(lanes(group.values), c.values) << '"' << c.fields << '"';
    }
    EXPECT_EQ(lanes(parse_four_value_fields(bytes.fields())), c.values) << '"' << c.fields << '"';
}

INSTANTIATE_TEST_SUITE_P(
    cases, value_field_group,
    testing::Values(
        group_case{"999", "  123-0012 2477-9999", true, {123, -12, 2477, -9999}},
        group_case{"---", "99999    0    7   -7", true, {99999, 0, 7, -7}},
        // Blanks only, and a sign with no digit after it, read as 0.
        group_case{"123", "     " "    -" "   -9" "    -", true, {0, 0, -9, 0}},
        // A negative zero is 0, not a float -0.
        group_case{"   ", "-0000   -0-0000-0000", true, {0, 0, 0, 0}},
        // Digits of a neighbouring field or of the prefix never join a field.
        group_case{"111", "11111" "22222" "33333" "-4444", true, {11111, 22222, 33333, -4444}},
        // Other shapes: the general parser decides.
        group_case{"   ", "12a45  123  123  123", false, {12, 123, 123, 123}},
        group_case{"   ", "  123  +42  123  123", false, {123, 42, 123, 123}},
        group_case{"   ", "  123  123 1 2   123", false, {123, 123, 1, 123}},
        group_case{"   ", "  123" "  123" "  123" "--5  ", false, {123, 123, 123, 0}},
        group_case{"   ", "\t\r\n\v1" "  -  " "- 5  " " -5 6", false, {1, 0, 0, -5}},
        group_case{"   ", std::string("12\0""45", 5) + "  123  123  1-3", false, {12, 123, 123, 1}}));

// Checks the group in `bytes` against the general parser, field by field; returns
// whether the group took the usual path.
bool agrees_with_the_general_parser(group_bytes& bytes) {
    const usual_value_fields group = parse_usual_value_fields(bytes.fields());
    const auto values = lanes(parse_four_value_fields(bytes.fields()));
    for (int k = 0; k < 4; ++k) {
        const char* field = bytes.fields() + k * value_field_width;
        const std::int32_t expected = parse_number_field(field, value_field_width);
        EXPECT_EQ(values[k], expected) << testing::PrintToString(std::string(field, value_field_width));
        if (group.usual) {
            EXPECT_EQ(lanes(group.values)[k], expected);
        }
    }
    return group.usual;
}

// Every 5-byte field over an alphabet holding each kind of byte that matters, in each of
// the four positions of a group: once beside usual fields (so the usual path decides
// whenever the field itself is usual), once beside arbitrary fields of the alphabet;
// the lead bytes before the group come from the alphabet too.
TEST(value_field_group_agreement, every_field_of_a_mixed_alphabet_in_every_position) {
    constexpr char alphabet[] = {' ', '\t', '+', '-', '0', '1', '5', '9', 'a', '\0', '\xff'};
    constexpr long symbols = sizeof alphabet;
    constexpr long field_count = symbols * symbols * symbols * symbols * symbols;
    const auto write_field = [&](long code, char* out) {
        for (std::size_t i = 0; i < value_field_width; ++i, code /= symbols) out[i] = alphabet[code % symbols];
    };
    const std::string usual_neighbours[] = {"  123", "-9999", "99999", "    0", "   -7", "     ", "    -", "-0012"};
    constexpr long usual_neighbour_count = sizeof usual_neighbours / sizeof usual_neighbours[0];

    group_bytes bytes;
    long usual_groups = 0;
    for (long code = 0; code < field_count; ++code) {
        for (int position = 0; position < 4; ++position) {
            for (std::size_t i = 0; i < lead; ++i) bytes.lead_bytes()[i] = alphabet[(code + position + i) % symbols];
            for (int k = 0; k < 4; ++k) {
                char* field = bytes.fields() + k * value_field_width;
                if (k == position) {
                    write_field(code, field);
                } else {
                    const std::string& usual = usual_neighbours[(code + k) % usual_neighbour_count];
                    std::memcpy(field, usual.data(), value_field_width);
                }
            }
            usual_groups += agrees_with_the_general_parser(bytes);

            // Arbitrary neighbours: a fixed scramble of the codes.
            for (int k = 0; k < 4; ++k) {
                const long neighbour = (code * 7919 + k * 104729) % field_count;
                write_field(k == position ? code : neighbour, bytes.fields() + k * value_field_width);
            }
            agrees_with_the_general_parser(bytes);
        }
        if (testing::Test::HasFailure()) return;  // the first field that disagrees is enough
    }
    // Fields of the usual shape are common enough in the alphabet to take the usual path often.
    EXPECT_GT(usual_groups, 4 * 1000);
}

}  // namespace
