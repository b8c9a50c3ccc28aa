/*
 * Checks that the importer's interface id equals a fixed sixteen-byte array, and that the matcher
 * accepts only an exact copy of it: another interface's id, a null pointer and every one-bit
 * change are all refused.
 */
#include "host/interface_id.h"

#include <gtest/gtest.h>

namespace terrain {

namespace {

TEST(interface_id, importer_id_lies_in_memory_in_the_platforms_layout) {
    const interface_id expected = {0x61, 0x7D, 0xE4, 0x50, 0x22, 0x89, 0xD1, 0x11,
                                   0x9A, 0x00, 0x00, 0xC0, 0x4F, 0xCC, 0x9C, 0x26};
    EXPECT_EQ(importer_interface_id, expected);
}

TEST(interface_id, only_all_sixteen_bytes_match) {
    EXPECT_TRUE(is_importer_interface_id(importer_interface_id.data()));
    EXPECT_FALSE(is_importer_interface_id(iunknown_interface_id.data()));
    EXPECT_FALSE(is_importer_interface_id(nullptr));
    for (std::size_t i = 0; i < importer_interface_id.size(); ++i) {
        interface_id changed = importer_interface_id;
        // Flipping the lowest bit of one byte at a time shows that every one of the sixteen
        // positions takes part in the comparison.
        changed[i] ^= 0x01;
        EXPECT_FALSE(is_importer_interface_id(changed.data())) << "byte " << i;
    }
}

}  // namespace

}  // namespace terrain
