#pragma once

#include <vector>

#include "engine/math/color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // alpha unused
    float time = 0;
    constexpr bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode { Blend, Fixed };

// A colour over a position from 0 to 1, from colour keys and alpha keys kept apart. Blend
// interpolates between keys; Fixed takes the first key at or after the position. A new gradient
// is opaque white throughout.
class Gradient {
public:
    Gradient();
    // Keys are kept in time order; no colour keys read as white, no alpha keys as opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // The position is clamped to 0 to 1; one that is not a number reads position 0.
    Color Evaluate(float time) const;

    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode = GradientMode::Blend;

    // The keys and the mode; what is kept from the keys follows from them.
    bool operator==(const Gradient& other) const {
        return mode == other.mode && colorKeys_ == other.colorKeys_ &&
               alphaKeys_ == other.alphaKeys_;
    }

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    // Every colour key has this colour, and blending between such keys gives it back to the bit
    // at any position: kept so that a gradient over alpha alone skips the colour search.
    bool oneColor_ = false;
    Color color_;
};

}  // namespace engine
