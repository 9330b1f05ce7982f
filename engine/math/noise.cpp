#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/math/mathf.h"

namespace engine::Mathf {

namespace {
// Ken Perlin's reference permutation.
constexpr std::uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103,
    30,  69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,
    197, 62,  94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174,
    20,  125, 136, 171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231,
    83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143,
    54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196,
    135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124,
    123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,
    182, 189, 28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101,
    155, 167, 43,  172, 9,   129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185,
    112, 104, 218, 246, 97,  228, 251, 34,  242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,
    51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,  181, 199, 106, 157, 184, 84,  204, 176,
    115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114, 67,  29,  24,  72,  243,
    141, 128, 195, 78,  66,  215, 61,  156, 180};

int Hash(int x, int y) {
    return kPermutation[(kPermutation[x & 255] + y) & 255];
}

// std::floor for |x| < 1e6 (exactly representable as int), without a call to the library.
float Floor(float x) {
    const auto truncated = static_cast<float>(static_cast<int>(x));
    if (truncated == x) return x;  // whole, or a signed zero
    return truncated > x ? truncated - 1.0f : truncated;
}

// The cell of one coordinate: its lattice index (0 to 255) and the lattice point below it.
void Cell(float x, int& index, float& floor) {
    if (std::abs(x) < 1e6f) {
        floor = Floor(x);
        index = static_cast<int>(floor) & 255;
    } else {
        // Far out, the cell is picked in double so that it still finds its lattice point.
        const double d = std::floor(static_cast<double>(x));
        index = static_cast<int>(static_cast<std::int64_t>(std::fmod(d, 256.0) + 256.0) & 255);
        floor = static_cast<float>(d);
    }
}

// Four lanes of floats and of their bits: each operation acts on every lane alone, with the
// rounding of the same operation on one float.
using Floats = float __attribute__((vector_size(16)));
using Bits = std::uint32_t __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

Floats Fade(Floats t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The values with their signs flipped where `flip` is 1, as unary minus flips them.
Floats FlipSign(Floats value, Bits flip) {
    return std::bit_cast<Floats>(std::bit_cast<Bits>(value) ^ (flip << 31));
}

// Dot product of the point's offset with one of eight gradient directions: x + y, -x + y,
// x - y, -x - y, x, -x, y, -y. Picked without branches, as the hashes are random, by the same
// operations as written out (a - b is a + -b), so to the same values.
Floats Gradient(Bits hash, Floats x, Floats y) {
    const Bits h = hash & 7u;
    const Floats diagonal = FlipSign(x, h & 1u) + FlipSign(y, (h >> 1) & 1u);
    const Floats straight = FlipSign((h & 2u) != 0 ? y : x, h & 1u);
    return (h & 4u) != 0 ? straight : diagonal;
}
}  // namespace

std::array<float, 3> PerlinNoise3(const std::array<float, 3>& x, const std::array<float, 3>& y) {
    // The arithmetic of the three samples in one pass, the table look-ups lane by lane; the
    // fourth lane works on zeros and is dropped.
    const Floats px = {x[0], x[1], x[2], 0};
    const Floats py = {y[0], y[1], y[2], 0};
    Floats rx, ry;
    Bits h00, h10, h01, h11;
    bool finite[3] = {true, true, true};
    auto hashes = [&](int i, int ix, int iy) {
        h00[i] = static_cast<std::uint32_t>(Hash(ix, iy));
        h10[i] = static_cast<std::uint32_t>(Hash(ix + 1, iy));
        h01[i] = static_cast<std::uint32_t>(Hash(ix, iy + 1));
        h11[i] = static_cast<std::uint32_t>(Hash(ix + 1, iy + 1));
    };
    const Floats limit = Floats{} + 1e6f;
    const auto near = (px < limit) & (px > -limit) & (py < limit) & (py > -limit);
    if (near[0] && near[1] && near[2]) {
        // Floor and the cell index of every lane at once, as Floor and Cell do them.
        auto floor = [](Floats v) {
            const Floats truncated =
                __builtin_convertvector(__builtin_convertvector(v, Ints), Floats);
            return truncated == v ? v : (truncated > v ? truncated - 1.0f : truncated);
        };
        const Floats fx = floor(px), fy = floor(py);
        const Ints ix = __builtin_convertvector(fx, Ints) & 255;
        const Ints iy = __builtin_convertvector(fy, Ints) & 255;
        rx = px - fx;
        ry = py - fy;
        for (int i = 0; i < 3; ++i)
            hashes(i, ix[i], iy[i]);
        h00[3] = h10[3] = h01[3] = h11[3] = 0;
    } else {
        // Far or not finite somewhere: each lane as PerlinNoise picks its cell.
        rx = ry = Floats{};
        h00 = h10 = h01 = h11 = Bits{};
        for (int i = 0; i < 3; ++i) {
            finite[i] = std::isfinite(x[i]) && std::isfinite(y[i]);
            if (!finite[i]) continue;
            int ix, iy;
            float fx, fy;
            Cell(x[i], ix, fx);
            Cell(y[i], iy, fy);
            rx[i] = x[i] - fx;
            ry[i] = y[i] - fy;
            hashes(i, ix, iy);
        }
    }
    const Floats u = Fade(rx);
    const Floats v = Fade(ry);
    const Floats n00 = Gradient(h00, rx, ry);
    const Floats n10 = Gradient(h10, rx - 1.0f, ry);
    const Floats n01 = Gradient(h01, rx, ry - 1.0f);
    const Floats n11 = Gradient(h11, rx - 1.0f, ry - 1.0f);
    const Floats nx0 = n00 + (n10 - n00) * u;
    const Floats nx1 = n01 + (n11 - n01) * u;
    const Floats n = nx0 + (nx1 - nx0) * v;
    // The diagonal gradients reach about ±1 at most.
    const Floats value = 0.5f + 0.5f * n;
    const Floats zero{}, one = zero + 1.0f;
    const Floats clamped = value < zero ? zero : (value > one ? one : value);
    return {finite[0] ? clamped[0] : 0.5f, finite[1] ? clamped[1] : 0.5f,
            finite[2] ? clamped[2] : 0.5f};
}

float PerlinNoise(float x, float y) {
    return PerlinNoise3({x, 0, 0}, {y, 0, 0})[0];
}

}  // namespace engine::Mathf
