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

float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// The value with its sign flipped when `flip` is 1, as unary minus flips it.
float FlipSign(float value, std::uint32_t flip) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(value) ^ (flip << 31));
}

// Dot product of the point's offset with one of eight gradient directions: x + y, -x + y,
// x - y, -x - y, x, -x, y, -y. Picked without branches, as the hashes are random, by the same
// operations as written out (a - b is a + -b), so to the same values.
float Gradient(int hash, float x, float y) {
    const auto h = static_cast<std::uint32_t>(hash) & 7u;
    const float diagonal = FlipSign(x, h & 1u) + FlipSign(y, (h >> 1) & 1u);
    const float axes[2] = {x, y};
    const float straight[2] = {diagonal, FlipSign(axes[(h >> 1) & 1u], h & 1u)};
    return straight[h >> 2];
}
}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx, fy;
    int ix, iy;
    if (std::abs(x) < 1e6f && std::abs(y) < 1e6f) {
        fx = Floor(x);
        fy = Floor(y);
        ix = static_cast<int>(fx) & 255;
        iy = static_cast<int>(fy) & 255;
    } else {
        // Far out, the cell is picked in double so that it still finds its lattice point.
        const double dx = std::floor(static_cast<double>(x));
        const double dy = std::floor(static_cast<double>(y));
        ix = static_cast<int>(static_cast<std::int64_t>(std::fmod(dx, 256.0) + 256.0) & 255);
        iy = static_cast<int>(static_cast<std::int64_t>(std::fmod(dy, 256.0) + 256.0) & 255);
        fx = static_cast<float>(dx);
        fy = static_cast<float>(dy);
    }
    const float rx = x - fx;
    const float ry = y - fy;
    const float u = Fade(rx);
    const float v = Fade(ry);
    const float n00 = Gradient(Hash(ix, iy), rx, ry);
    const float n10 = Gradient(Hash(ix + 1, iy), rx - 1, ry);
    const float n01 = Gradient(Hash(ix, iy + 1), rx, ry - 1);
    const float n11 = Gradient(Hash(ix + 1, iy + 1), rx - 1, ry - 1);
    const float nx0 = n00 + (n10 - n00) * u;
    const float nx1 = n01 + (n11 - n01) * u;
    const float n = nx0 + (nx1 - nx0) * v;
    // The diagonal gradients reach about ±1 at most.
    const float value = 0.5f + 0.5f * n;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace engine::Mathf
