/*
 * Hands out fixed-size blocks from 64 KiB slabs, with a linked list of slabs for each 16-byte step
 * of size up to 4096, and sends larger requests to the global heap. Allocate starts at the class's
 * room slab and takes the lowest clear bit; Free finds the slab from the address, clears the bit,
 * and moves room and firstFreeWord back if the gap lies earlier. Those two hints must never point
 * past a free block, or it would be passed over. The functions at the end put one shared pool
 * behind object allocation, or the plain heap under the address sanitizer.
 */
#include "engine/runtime/slab_pool.h"

#include <bit>
#include <cstdlib>
#include <new>

#if defined(STARSQUAD_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define POISON(block, size) ((void)(block), (void)(size))
#define UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine {

// A slab is kSlabBytes aligned to its own size, so a block finds its slab by masking its
// address; the header holds a bit per block in use.
struct SlabPool::Slab {
    // Enough bits for the smallest blocks: 65536 / 16 / 64 = 64 words, or 4096 bits, of which 4060
    // stand for blocks once the header has taken its 576 bytes.
    static constexpr std::size_t kWords = kSlabBytes / kGranule / 64;
    static constexpr std::size_t kBlocksAt = 576;  // past the header, a multiple of 64

    Slab* next = nullptr;
    std::uint32_t order = 0;  // place in its class's list, to find the lowest slab with room
    std::uint32_t blockSize = 0;
    std::uint32_t capacity = 0;
    std::uint32_t used = 0;
    std::uint32_t firstFreeWord = 0;  // no word before it has a free bit
    std::uint64_t inUse[kWords] = {};

    unsigned char* blocks() { return reinterpret_cast<unsigned char*>(this) + kBlocksAt; }
};

SlabPool::~SlabPool() {
    for (SizeClass& sizeClass : classes_) {
        for (Slab* slab = sizeClass.first; slab;) {
            Slab* next = slab->next;
            // The block area may still be poisoned, and that must not outlast the slab in memory
            // that goes back to the heap.
            UNPOISON(slab, kSlabBytes);
            slab->~Slab();
            std::free(slab);
            slab = next;
        }
    }
}

void* SlabPool::Allocate(std::size_t size) {
    static_assert(sizeof(Slab) <= Slab::kBlocksAt);
    if (size > kLargest) return ::operator new(size);
    // Sizes 1 to 16 give index 0 and 17 to 32 give index 1; size 0 is taken apart because size - 1
    // would wrap around.
    const std::size_t index = size == 0 ? 0 : (size - 1) / kGranule;
    SizeClass& sizeClass = classes_[index];
    Slab* slab = sizeClass.room;
    while (slab && slab->used == slab->capacity)
        slab = slab->next;
    if (!slab) {
        void* memory = std::aligned_alloc(kSlabBytes, kSlabBytes);
        if (!memory) throw std::bad_alloc();
        slab = new (memory) Slab;
        slab->order = sizeClass.slabs++;
        slab->blockSize = static_cast<std::uint32_t>((index + 1) * kGranule);
        slab->capacity =
            static_cast<std::uint32_t>((kSlabBytes - Slab::kBlocksAt) / slab->blockSize);
        POISON(slab->blocks(), kSlabBytes - Slab::kBlocksAt);
        (sizeClass.last ? sizeClass.last->next : sizeClass.first) = slab;
        sizeClass.last = slab;
    }
    sizeClass.room = slab;
    // With a block free, the lowest clear bit lies before the capacity.
    std::uint32_t word = slab->firstFreeWord;
    while (slab->inUse[word] == ~std::uint64_t{0})
        ++word;
    slab->firstFreeWord = word;
    const auto bit = static_cast<std::uint32_t>(std::countr_one(slab->inUse[word]));
    slab->inUse[word] |= std::uint64_t{1} << bit;
    ++slab->used;
    ++live_;
    void* block = slab->blocks() + (std::size_t{word} * 64 + bit) * slab->blockSize;
    UNPOISON(block, slab->blockSize);
    return block;
}

void SlabPool::Free(void* block, std::size_t size) {
    if (!block) return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    // The class is read from the slab's header; size merely chose between heap and pool above, so
    // it must fall on the same side of kLargest as it did at allocation.
    auto* slab = reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) &
                                         ~static_cast<std::uintptr_t>(kSlabBytes - 1));
    const auto place = static_cast<std::uint32_t>(
        static_cast<std::size_t>(static_cast<unsigned char*>(block) - slab->blocks()) /
        slab->blockSize);
    // Block 70 is bit 6 of word 1.
    const std::uint32_t word = place / 64;
    slab->inUse[word] &= ~(std::uint64_t{1} << (place % 64));
    if (word < slab->firstFreeWord) slab->firstFreeWord = word;
    --slab->used;
    --live_;
    SizeClass& sizeClass = classes_[(slab->blockSize / kGranule) - 1];
    // room is set by now, since a block of this class has been handed out before.
    if (slab->order < sizeClass.room->order) sizeClass.room = slab;
    POISON(block, slab->blockSize);
}

#if !defined(STARSQUAD_ADDRESS_SANITIZER)
namespace {
SlabPool& SharedPool() {
    // Never destroyed: objects may be freed after the statics are gone.
    static auto* pool = new SlabPool;
    return *pool;
}
}  // namespace
#endif

void* AllocateObject(std::size_t size) {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
    return ::operator new(size);
#else
    return SharedPool().Allocate(size);
#endif
}

void FreeObject(void* block, std::size_t size) noexcept {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
    (void)size;
    ::operator delete(block);
#else
    SharedPool().Free(block, size);
#endif
}

std::size_t PooledObjects() {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
    return 0;
#else
    return SharedPool().liveBlocks();
#endif
}

}  // namespace engine
