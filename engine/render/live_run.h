#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Steps the live run of `items`, those from `first` on, in order, and drops the ones `step`
// says are spent (it steps an item and gives whether it lives on); the others keep their
// order. Gives where the live run now starts. Items that are spent first (the oldest, as a rule)
// are only left behind before the run, and the others move down only past a spent one further
// on. The live run moves to the front once it is no longer than what is left behind, so that
// each spent item costs at most one move.
template <class T, class Step>
std::size_t StepLiveRun(std::vector<T>& items, std::size_t first, Step step) {
    T* const data = std::to_address(items.begin());
    T* end = std::to_address(items.end());
    T* p = data + first;
    while (p != end && !step(*p))
        ++p;
    T* const live = p;
    if (p != end) {
        ++p;
        while (p != end && step(*p))
            ++p;
    }
    if (p != end) {
        T* kept = p;
        for (++p; p != end; ++p) {
            if (step(*p)) *kept++ = *p;
        }
        items.erase(items.begin() + (kept - data), items.end());
        end = kept;
    }
    if (live - data < end - live) return static_cast<std::size_t>(live - data);
    items.erase(items.begin(), items.begin() + (live - data));
    return 0;
}

}  // namespace engine
