#pragma once

#include <cstddef>

namespace game {

// Asks for the cache lines of the first `bytes` (at least one) from `start`, so that a walk
// over objects scattered through memory need not wait on each in turn. Only timing changes:
// nothing is read.
inline void FetchLines(const void* start, std::size_t bytes) {
    const char* const first = static_cast<const char*>(start);
    for (std::size_t at = 0; at < bytes; at += 64)
        __builtin_prefetch(first + at);
    __builtin_prefetch(first + bytes - 1);
}

}  // namespace game
