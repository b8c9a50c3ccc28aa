// Bytes written through rooms and appends come out whole and in order, whether they
// pass straight to a sink or wait in a spool, in memory or in its temporary file.
#include "tools/terrain_import/formats/byte_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace terrain {

namespace {

using terrain::byte_writer;

// Writes about `total` bytes of varied pieces (small rooms, appends of any size, some
// larger than a block) to `out` and to the returned string alike.
std::string write_pieces(byte_writer& out, std::size_t total) {
    std::mt19937 random(7);
    std::string expected;
    while (expected.size() < total) {
        const std::size_t size = random() % 3 == 0 ? random() % (3 * byte_writer::block_size) : random() % 200;
        std::string piece(size, '\0');
        for (char& c : piece) c = static_cast<char>(random());
        if (size > 0 && size <= byte_writer::most_room && random() % 2 == 0) {
            char* at = out.room(size);
            std::memcpy(at, piece.data(), size);
            out.advance(at + size);
        } else {
            out.append(piece.data(), piece.size());
        }
        expected += piece;
    }
    out.append_value(std::uint32_t{0x04030201});
    expected += "\x01\x02\x03\x04";
    return expected;
}

TEST(byte_writer, a_streaming_writer_passes_every_byte_on_in_order) {
    std::string got;
    terrain::string_sink sink(got);
    terrain::streaming_writer out(sink);
    const std::string expected = write_pieces(out, 5 * byte_writer::block_size);
    out.flush();
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
}

class spool_limit : public testing::TestWithParam<std::size_t> {};

// A limit of 0 sends every block to the temporary file; one of three blocks keeps
// moving a few at a time; the default keeps all in memory.
TEST_P(spool_limit, gives_back_what_was_written_in_order_and_is_empty_afterwards) {
    terrain::spool kept(GetParam());
    const std::string expected = write_pieces(kept, 7 * byte_writer::block_size + 123);
    EXPECT_EQ(kept.size(), expected.size());
    std::string got;
    terrain::string_sink sink(got);
    EXPECT_TRUE(kept.copy_to(sink));
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected);
    EXPECT_EQ(kept.size(), 0u);

    // The spool can be used again.
    const std::string again = write_pieces(kept, 1000);
    got.clear();
    EXPECT_TRUE(kept.copy_to(sink));
    EXPECT_TRUE(got == again);
}

INSTANTIATE_TEST_SUITE_P(limits, spool_limit,
                         testing::Values(std::size_t{0}, 3 * byte_writer::block_size,
                                         terrain::spool::default_memory_limit));

}  // namespace

}  // namespace terrain
