// Reference counting and destruction, watched through a replaced global allocator:
// the Release that reaches 0 must give back exactly the block the component came from.
#include "framework/importer_interface.h"
#include "tests/framework/test_component.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace terrain {

namespace {

// The blocks currently allocated through operator new, most recent last.
struct live_blocks {
    // A fixed array keeps recording free of allocation, since a growing container would itself
    // call the replaced operator new. Blocks past 4096 go unrecorded, and contains reports false
    // for them.
    static constexpr int capacity = 4096;
    void* blocks[capacity] = {};
    int count = 0;

    void add(void* p) {
        if (count < capacity) blocks[count++] = p;
    }
    void remove(void* p) {
        for (int i = 0; i < count; ++i) {
            if (blocks[i] == p) {
                // Removal moves the last entry into the hole, so order is not kept. A pointer that
                // was never recorded is ignored.
                blocks[i] = blocks[--count];
                return;
            }
        }
    }
    bool contains(const void* p) const {
        for (int i = 0; i < count; ++i) {
            if (blocks[i] == p) return true;
        }
        return false;
    }
};

live_blocks tracked;
// Recording runs only between SetUp and TearDown, so allocations made outside a test never enter
// the table.
bool tracking = false;

// A component whose destructor can be counted.
struct counted_component final : importer_interface {
    static inline int destructions = 0;
    ~counted_component() { ++destructions; }

    void* TERRAIN_THISCALL scalar_deleting_destructor(std::uint32_t flags) override {
        // Passes the flags on to destroy_and_free. The position 3 test below expects the block to
        // be freed only when bit 0 is set.
        return destroy_and_free(this, flags);
    }
    std::int32_t TERRAIN_THISCALL get_sdk_version() override { return 0; }
    const char* TERRAIN_THISCALL get_file_extension(std::uint32_t, std::uint32_t) override { return ""; }
    void TERRAIN_THISCALL do_import(scene_builder_interface*, std::uint32_t, source_stream_interface*,
                                    std::uint32_t) override {}
};

class component_lifetime : public testing::Test {
protected:
    void SetUp() override {
        counted_component::destructions = 0;
        // tracked is reset while tracking is still false from the last TearDown, and only then is
        // recording switched on.
        tracked = {};
        tracking = true;
    }
    void TearDown() override { tracking = false; }
};

TEST_F(component_lifetime, counts_from_zero_and_the_last_release_destroys_and_frees_once) {
    auto* component = new counted_component();
    ASSERT_TRUE(tracked.contains(component));
    EXPECT_EQ(component->ref_count, 0u);
    EXPECT_EQ(component->AddRef(), 1u);
    EXPECT_EQ(component->AddRef(), 2u);
    EXPECT_EQ(component->Release(), 1u);
    EXPECT_EQ(counted_component::destructions, 0);
    EXPECT_TRUE(tracked.contains(component));

    // Reaching 0 must run the destructor exactly once and remove the block from tracked, so this
    // Release both destroyed the object and freed the block that new gave.
    EXPECT_EQ(component->Release(), 0u);
    EXPECT_EQ(counted_component::destructions, 1);
    EXPECT_FALSE(tracked.contains(component));
}

TEST_F(component_lifetime, position_3_destroys_and_frees_only_when_bit_0_is_set) {
    struct case_ {
        std::uint32_t flags;
        bool frees;
    };
    // Flags 0 to 3 cover bit 0 clear and set, each with and without bit 1. Bit 0 alone must decide
    // the freeing.
    for (const case_ c : {case_{0, false}, case_{1, true}, case_{2, false}, case_{3, true}}) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        counted_component::destructions = 0;
        auto* component = new counted_component();
        unknown_interface* base = component;
        // The call goes through the base pointer, so the override is reached virtually. In every
        // case it must return the object's own address.
        EXPECT_EQ(base->scalar_deleting_destructor(c.flags), static_cast<void*>(component));
        EXPECT_EQ(counted_component::destructions, 1);
        EXPECT_EQ(tracked.contains(component), !c.frees);
        // When nothing was freed, the test frees the raw storage with operator delete. A delete
        // expression would run the destructor a second time.
        if (!c.frees) ::operator delete(static_cast<void*>(component));
    }
}

TEST_F(component_lifetime, the_importer_component_is_freed_by_its_last_release) {
    auto* component = new test_component();
    component->AddRef();
    EXPECT_TRUE(tracked.contains(component));
    EXPECT_EQ(component->Release(), 0u);
    EXPECT_FALSE(tracked.contains(component));
}

// Each component has its own count, so releasing the first must leave the second allocated.
TEST_F(component_lifetime, two_components_live_apart) {
    auto* first = new test_component();
    auto* second = new test_component();
    first->AddRef();
    second->AddRef();
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_FALSE(tracked.contains(first));
    EXPECT_TRUE(tracked.contains(second));
    EXPECT_EQ(second->AddRef(), 2u);
    second->Release();
    second->Release();
    EXPECT_FALSE(tracked.contains(second));
}

// Both operator delete forms use this. remove skips pointers it never recorded.
void release_block(void* p) noexcept {
    if (tracking) tracked.remove(p);
    std::free(p);
}

}  // namespace
}  // namespace terrain

void* operator new(std::size_t size) {
    // A size of 0 is raised to 1, so each zero-byte new still gets its own non-null block.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (terrain::tracking) terrain::tracked.add(p);
    return p;
}

void operator delete(void* p) noexcept { terrain::release_block(p); }
// The sized form ignores the size and frees exactly like the unsized one.
void operator delete(void* p, std::size_t) noexcept { terrain::release_block(p); }
