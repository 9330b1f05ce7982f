#pragma once

#include <cstddef>
#include <cstdint>

namespace game {

// Asks for the cache lines of the first `bytes` (at least one) from `start`, so that a walk
// over objects scattered through memory need not wait on each in turn. Only timing changes:
// nothing is read, and any address will do (none too), so the sums are made on the number.
inline void FetchLines(const void* start, std::size_t bytes) {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(start);
    for (std::size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(first + at));
    __builtin_prefetch(reinterpret_cast<const void*>(first + bytes - 1));
}

}  // namespace game
