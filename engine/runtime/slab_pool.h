#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STARSQUAD_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(STARSQUAD_ADDRESS_SANITIZER)
#define STARSQUAD_ADDRESS_SANITIZER 1
#endif

namespace engine {

// Memory for many objects of a few sizes. Blocks of one size class lie side by side in slabs,
// so objects of one kind (whose size is nearly their kind) stay near each other instead of
// between every other allocation of the program; a freed block is handed out again before any
// new one, the lowest (oldest slab, then lowest place) first, so those made later fill the
// gaps at the front and the live ones stay packed. Sizes above kLargest go to the global heap.
// Main thread only. Freed blocks are poisoned for the address sanitizer.
class SlabPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kSlabBytes = std::size_t{64} << 10;

    SlabPool() = default;
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;
    // Returns the slabs, and with them any block still handed out.
    ~SlabPool();

    void* Allocate(std::size_t size);
    // `size` as it was allocated.
    void Free(void* block, std::size_t size);

    // Blocks handed out and not freed, of pooled sizes.
    std::size_t liveBlocks() const { return live_; }

private:
    struct Slab;
    struct SizeClass {
        Slab* first = nullptr;
        Slab* last = nullptr;
        Slab* room = nullptr;  // no slab before it has a free block
        std::uint32_t slabs = 0;
    };
    static constexpr std::size_t kClasses = kLargest / kGranule;

    SizeClass classes_[kClasses];
    std::size_t live_ = 0;
};

// Where scene objects and components are made: the one shared pool, kept to the end of the
// process so that objects outliving the statics can still be freed. Built with the address
// sanitizer, the plain global heap instead, so that its quarantine still catches late uses.
void* AllocateObject(std::size_t size);
void FreeObject(void* block, std::size_t size) noexcept;
// Objects drawn from the shared pool and not yet freed (none under the sanitizer), for checks.
std::size_t PooledObjects();

}  // namespace engine
