#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

// Puts keys in time order, keeping the order of keys at equal times. Keys that are already in
// order, with no time that is not a number, are already where a stable sort would leave them, so
// they are left alone without the sort's scratch buffer; any others take the stable sort.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
    auto byTime = [](const Key& a, const Key& b) { return a.time < b.time; };
    const bool anyNaN =
        std::any_of(keys.begin(), keys.end(), [](const Key& k) { return std::isnan(k.time); });
    if (anyNaN || !std::is_sorted(keys.begin(), keys.end(), byTime))
        std::stable_sort(keys.begin(), keys.end(), byTime);
}

}  // namespace engine
