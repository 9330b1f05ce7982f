#include "engine/math/gradient.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/time_keys.h"

namespace engine {

namespace {
// Index of the first key at or after t, and the blend factor from the key before it.
template <class Key>
std::pair<std::size_t, float> Locate(const std::vector<Key>& keys, float t) {
    auto next = keys.begin();
    if (keys.size() == 2) {
        // The two comparisons the binary search makes over two keys, in its order.
        next += keys[1].time < t ? 2 : (keys[0].time < t ? 1 : 0);
    } else {
        next = std::lower_bound(keys.begin(), keys.end(), t,
                                [](const Key& k, float value) { return k.time < value; });
    }
    if (next == keys.begin()) return {0, 1};
    if (next == keys.end()) return {keys.size() - 1, 1};
    const Key& a = *(next - 1);
    const float span = next->time - a.time;
    return {static_cast<std::size_t>(next - keys.begin()), span > 0 ? (t - a.time) / span : 1};
}

// Whether a + (b - a) k is a, to the bit, for every blend factor the keys can give: with finite
// key times k is finite and at least 0, so (a - a) k is +0, and a + 0 is a unless a is -0.
bool BlendsBackToItself(float a) {
    return std::isfinite(a) && !(a == 0 && std::signbit(a));
}

bool OneColor(const std::vector<GradientColorKey>& keys) {
    if (keys.empty()) return false;
    const Color c = keys.front().color;
    if (!BlendsBackToItself(c.r) || !BlendsBackToItself(c.g) || !BlendsBackToItself(c.b))
        return false;
    return std::all_of(keys.begin(), keys.end(), [c](const GradientColorKey& k) {
        return std::isfinite(k.time) && std::memcmp(&k.color.r, &c.r, sizeof(float)) == 0 &&
               std::memcmp(&k.color.g, &c.g, sizeof(float)) == 0 &&
               std::memcmp(&k.color.b, &c.b, sizeof(float)) == 0;
    });
}
}  // namespace

Gradient::Gradient() {
    SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    SortByTime(colorKeys);
    SortByTime(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    oneColor_ = OneColor(colorKeys_);
    color_ = oneColor_ ? colorKeys_.front().color : Color::white();
}

Color Gradient::Evaluate(float time) const {
    const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    // A moved-from gradient has no keys but may still hold the kept colour.
    Color rgb = colorKeys_.empty() ? Color::white() : color_;
    if (!oneColor_ && !colorKeys_.empty()) {
        const auto [i, k] = Locate(colorKeys_, t);
        const Color b = colorKeys_[i].color;
        rgb = (mode == GradientMode::Fixed || i == 0 || k >= 1)
                  ? b
                  : Color::LerpUnclamped(colorKeys_[i - 1].color, b, k);
    }
    float alpha = 1;
    if (!alphaKeys_.empty()) {
        const auto [i, k] = Locate(alphaKeys_, t);
        const float b = alphaKeys_[i].alpha;
        alpha = (mode == GradientMode::Fixed || i == 0 || k >= 1)
                    ? b
                    : alphaKeys_[i - 1].alpha + (b - alphaKeys_[i - 1].alpha) * k;
    }
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
