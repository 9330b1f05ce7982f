/*
 * Checks a pool that serves small blocks from slabs by size class and passes larger requests to
 * the heap. Blocks are compared by address to show their spacing and the order of reuse. Free() is
 * given the size that was allocated, and liveBlocks() must return to zero once the pooled blocks
 * are back.
 */
#include "engine/runtime/slab_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#if defined(STARSQUAD_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

std::uintptr_t At(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

TEST(SlabPoolTest, BlocksOfOneSizeClassLieSideBySideAndDoNotOverlapOthers) {
    SlabPool pool;
    struct Case {
        std::size_t size;
        std::size_t stride;
    };
    // The stride is the size rounded up to a multiple of 16: 17 gives 32, 200 gives 208, 1000
    // gives 1008.
    const Case cases[] = {{1, 16}, {16, 16}, {17, 32}, {200, 208}, {1000, 1008}, {4096, 4096}};
    std::vector<std::pair<unsigned char*, std::size_t>> all;
    for (const Case& c : cases) {
        std::vector<void*> blocks;
        for (int i = 0; i < 12; ++i)
            blocks.push_back(pool.Allocate(c.size));
        for (std::size_t i = 1; i < blocks.size(); ++i)
            EXPECT_EQ(At(blocks[i]) - At(blocks[i - 1]), c.stride) << c.size << ", block " << i;
        for (void* block : blocks) {
            EXPECT_EQ(At(block) % 16, 0u) << c.size;
            all.emplace_back(static_cast<unsigned char*>(block), c.size);
        }
    }
    // Each block filled with its own byte reads back whole once all are written.
    for (std::size_t i = 0; i < all.size(); ++i)
        std::memset(all[i].first, static_cast<int>(i), all[i].second);
    // Six sizes of 12 blocks make 72, so each index fits a byte and is unique; an overlap would
    // show as a foreign value.
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t b = 0; b < all[i].second; ++b)
            ASSERT_EQ(all[i].first[b], static_cast<unsigned char>(i)) << i;
    }
    EXPECT_EQ(pool.liveBlocks(), all.size());
    for (const auto& [block, size] : all)
        pool.Free(block, size);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

TEST(SlabPoolTest, FreedBlocksAreHandedOutAgainLowestFirstAcrossSlabs) {
    for (const std::size_t size : {16, 1000}) {
        SlabPool pool;
        // Enough for more than three slabs.
        const std::size_t count = 3 * SlabPool::kSlabBytes / size + 10;
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < count; ++i)
            blocks.push_back(pool.Allocate(size));
        // The order of freeing is mixed, so the sorted indexes, not that order, must predict what
        // Allocate() returns.
        const std::size_t freed[] = {count - 6, 3, count / 2, 64, 7, 130, count / 3};
        for (std::size_t i : freed)
            pool.Free(blocks[i], size);
        std::vector<std::size_t> lowestFirst(std::begin(freed), std::end(freed));
        std::sort(lowestFirst.begin(), lowestFirst.end());
        for (std::size_t expected : lowestFirst)
            EXPECT_EQ(pool.Allocate(size), blocks[expected]) << size << ", block " << expected;
        // With none free, a new block is none of those made so far.
        void* next = pool.Allocate(size);
        for (void* block : blocks)
            ASSERT_NE(next, block) << size;
        pool.Free(next, size);
        for (void* block : blocks)
            pool.Free(block, size);
        EXPECT_EQ(pool.liveBlocks(), 0u);
        // With everything back, reuse starts again at the lowest block, the first one made.
        EXPECT_EQ(pool.Allocate(size), blocks[0]) << size;
        pool.Free(blocks[0], size);
    }
}

TEST(SlabPoolTest, SizesAboveTheLargestClassGoToTheHeap) {
    SlabPool pool;
    void* large = pool.Allocate(SlabPool::kLargest + 1);
    std::memset(large, 1, SlabPool::kLargest + 1);
    // Heap blocks are not counted as live. Free() gets the same size here too, and a null block is
    // accepted.
    EXPECT_EQ(pool.liveBlocks(), 0u);
    pool.Free(large, SlabPool::kLargest + 1);
    pool.Free(nullptr, 16);
}

#if defined(STARSQUAD_ADDRESS_SANITIZER)
TEST(SlabPoolTest, FreedBlocksArePoisonedUntilHandedOutAgain) {
    SlabPool pool;
    void* kept = pool.Allocate(48);
    void* freed = pool.Allocate(48);
    // The third block is made before freed goes back, so getting freed again below is reuse and
    // not the next fresh block.
    EXPECT_EQ(__asan_address_is_poisoned(pool.Allocate(48)), 0);
    pool.Free(freed, 48);
    EXPECT_NE(__asan_address_is_poisoned(freed), 0);
    // Byte 47 is the last of the 48, so the end of the block is checked and not just its start.
    EXPECT_NE(__asan_address_is_poisoned(static_cast<char*>(freed) + 47), 0);
    EXPECT_EQ(__asan_address_is_poisoned(kept), 0);
    EXPECT_EQ(pool.Allocate(48), freed);
    EXPECT_EQ(__asan_address_is_poisoned(static_cast<char*>(freed) + 47), 0);
}
#endif

}  // namespace
}  // namespace engine
