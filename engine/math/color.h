/*
 * Two colour value types, float components for arithmetic and bytes for compact storage, convert
 * into each other implicitly through constructors defined out of line. A byte colour turned to
 * float and back gives the same bytes, while the way from float to byte clamps and rounds.
 */
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Declared ahead because Color's converting constructor names it by value; an incomplete type is
// enough for a declaration, not for the definition.
struct Color32;

// Linear colour with components in [0, 1] (not clamped on arithmetic).
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    Color(Color32 c);

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }

    // Clamps t to [0, 1] before blending; LerpUnclamped extrapolates outside it.
    static Color Lerp(Color a, Color b, float t);
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: opaque white times 0.5 is half transparent.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
    std::string ToString() const;
};

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Rounds each component of a float colour after clamping to [0, 1].
    Color32(Color c);
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
