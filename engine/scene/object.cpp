#include "engine/scene/object.h"

#include <new>

#include "engine/runtime/slab_pool.h"

namespace engine {
namespace {
int nextInstanceId = 1;

// Every object makes a life record and the last reference lets it go, about as often as
// objects come and go: the records lie in a pool of their own instead of the global heap.
// Built with the address sanitizer, the plain heap instead, so that late uses are caught.
#if !defined(STARSQUAD_ADDRESS_SANITIZER)
SlabPool& Pool() {
    // Never destroyed: references may outlive the statics.
    static auto* pool = new SlabPool;
    return *pool;
}
#endif
template <class T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <class U>
    LifeAllocator(const LifeAllocator<U>&) {}
    T* allocate(std::size_t count) {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
        return static_cast<T*>(::operator new(count * sizeof(T)));
#else
        return static_cast<T*>(Pool().Allocate(count * sizeof(T)));
#endif
    }
    void deallocate(T* block, std::size_t count) noexcept {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
        (void)count;
        ::operator delete(block);
#else
        Pool().Free(block, count * sizeof(T));
#endif
    }
    template <class U>
    bool operator==(const LifeAllocator<U>&) const {
        return true;
    }
};
}  // namespace

Object::Object(std::string name)
    : name_(std::move(name)),
      id_(nextInstanceId++),
      life_(std::allocate_shared<detail::Life>(LifeAllocator<detail::Life>{})) {
    life_->object = this;
}

Object::~Object() {
    MarkDead();
}

}  // namespace engine
