// The value list's tuples: type words of every length, changing or repeated.
#include "tools/dem_convert/dem_tile.h"
#include "tools/dem_convert/tuple_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terrain {
namespace {

// A value of -9999 comes back as this missing mark, as the "changing" case shows, so the expected
// cells use it.
constexpr float nd = missing_metres;

// One reading case: `name` labels a failure, and `text` is a value list separated by newlines,
// spaces or CR LF pairs.
struct tuple_case {
    const char* name;
    std::string text;
    std::vector<float> cells;  // after reading into 4 cells from the first
};

// Between them the cases cover type words that repeat, change, are empty, or differ in only one
// byte, with lengths on both sides of 16 bytes, and numbers with a leading plus, an exponent or a
// leading dot.
TEST(tuple_list, reads_each_value_whatever_the_type_words_before_it) {
    const tuple_case cases[] = {
        {"repeated", "地表面,1.5\n地表面,2\n地表面,-3.25\n地表面,4.", {1.5f, 2, -3.25f, 4}},
        {"changing", "地表面,1\nデータなし,-9999.\n海水面,-9999.\n地表面,7.5", {1, nd, nd, 7.5f}},
        {"short_words", "a,1 a,2 ab,3 a,4", {1, 2, 3, 4}},
        {"empty_word", ",1 ,2 x,3 ,4", {1, 2, 3, 4}},
        {"word_then_a_longer_one", "abcd,1 abcde,2 abcd,3 abcdefgh,4", {1, 2, 3, 4}},
        {"sixteen_and_more", "abcdefghijklmno,1 abcdefghijklmnop,2 abcdefghijklmnopq,3 abcdefghijklmnop,4",
         {1, 2, 3, 4}},
        {"one_byte_apart", "abcdefghi,1 abcdefghj,2 bbcdefghj,3 bbcdefghj,4", {1, 2, 3, 4}},
        {"shift_jis", "\x92\x6e\x95\x5c\x96\xca,1\r\n\x92\x6e\x95\x5c\x96\xca,2\r\n\x8a\x43,3\r\n\x92\x6e\x95\x5c\x96\xca,4",
         {1, 2, 3, 4}},
        {"other_number_forms", "a,+1 a,1e1 a,.5 a,-0", {1, 10, 0.5f, -0.0f}},
    };
    for (const tuple_case& c : cases) {
        // Each cell starts at 123, so a cell the reader never writes cannot pass as an expected
        // value. The -0 case still compares equal to 0.
        std::vector<float> cells(4, 123.0f);
        // The last argument is the first cell to fill, here cell 0. The returned count is the
        // number of tuples read.
        const auto count = read_tuple_list(c.text, cells, 0);
        ASSERT_TRUE(count.has_value()) << c.name << ": " << count.error().message;
        EXPECT_EQ(*count, 4) << c.name;
        EXPECT_EQ(cells, c.cells) << c.name;
    }
}

// Tuple 1 of each case is whole, and tuple 2 keeps its type word but breaks the comma-and-number
// shape. The message names the tuple by its place counted from 1. A comma followed by no number is
// "holds no decimal number"; a missing comma is "is not".
TEST(tuple_list, refuses_a_tuple_that_repeats_the_type_word_but_not_the_shape) {
    const struct {
        const char* text;
        const char* message_part;
    } cases[] = {
        {"地表面,1 地表面,2x", "tuple 2 of the value list holds no decimal number"},
        {"地表面,1 地表面,,2", "tuple 2 of the value list holds no decimal number"},
        {"地表面,1 地表面", "tuple 2 of the value list is not"},
        {"地表面,1 地表面,", "tuple 2 of the value list holds no decimal number"},
        {"地表面,1 地表面 2", "tuple 2 of the value list is not"},
    };
    for (const auto& c : cases) {
        std::vector<float> cells(4);
        const auto count = read_tuple_list(c.text, cells, 0);
        ASSERT_FALSE(count.has_value()) << c.text;
        // Only part of the message is matched, so the rest of its wording may change freely.
        EXPECT_NE(count.error().message.find(c.message_part), std::string::npos) << c.text << ": " << count.error().message;
    }
}

}  // namespace
}  // namespace terrain
