#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The permutation twice over, so that a lattice index plus a hash (up to 511) needs no mask.
constexpr std::array<std::uint8_t, 512> kPermutation2 = [] {
    std::array<std::uint8_t, 512> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = kPermutation[i & 255];
    return table;
}();

// Two neighbours of the doubled table, table[i] low and table[i + 1] high (i up to 510).
int Pair(int i) {
    std::uint16_t pair;
    std::memcpy(&pair, &kPermutation2[static_cast<std::size_t>(i)], sizeof pair);
    return pair;
}

// Floor of four coordinates below 1e6 in size, as Floor does each; `index` gets the lattice
// indices (0 to 255).
__m128 Floor4(__m128 x, __m128i& index) {
    const __m128i whole = _mm_cvttps_epi32(x);
    const __m128 truncated = _mm_cvtepi32_ps(whole);
    const __m128 same = _mm_cmpeq_ps(truncated, x);
    const __m128 above = _mm_cmpgt_ps(truncated, x);
    // truncated - 0 is truncated to the bit, so the step down needs no select.
    const __m128 down = _mm_sub_ps(truncated, _mm_and_ps(above, _mm_set1_ps(1.0f)));
    // An all-ones mask is -1: the integer floor is the truncation, one lower where it is above.
    index = _mm_and_si128(_mm_add_epi32(whole, _mm_castps_si128(above)), _mm_set1_epi32(255));
    return _mm_or_ps(_mm_and_ps(same, x), _mm_andnot_ps(same, down));
}

__m128 Fade4(__m128 t) {
    const __m128 inner =
        _mm_add_ps(_mm_mul_ps(t, _mm_sub_ps(_mm_mul_ps(t, _mm_set1_ps(6.0f)), _mm_set1_ps(15.0f))),
                   _mm_set1_ps(10.0f));
    return _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(t, t), t), inner);
}

// Gradient of four hashes at once, each lane with the same operations; the shifts pick the
// hash's three low bits, so the hashes need no mask.
__m128 Gradient4(__m128i hash, __m128 x, __m128 y) {
    const __m128 flipX = _mm_castsi128_ps(_mm_slli_epi32(hash, 31));
    const __m128i bit1 = _mm_slli_epi32(hash, 30);
    const __m128 flipY = _mm_castsi128_ps(_mm_and_si128(bit1, _mm_set1_epi32(INT32_MIN)));
    const __m128 alongY = _mm_castsi128_ps(_mm_srai_epi32(bit1, 31));
    const __m128 straightOnly = _mm_castsi128_ps(_mm_srai_epi32(_mm_slli_epi32(hash, 29), 31));
    const __m128 diagonal = _mm_add_ps(_mm_xor_ps(x, flipX), _mm_xor_ps(y, flipY));
    const __m128 axis = _mm_or_ps(_mm_and_ps(alongY, y), _mm_andnot_ps(alongY, x));
    const __m128 straight = _mm_xor_ps(axis, flipX);
    return _mm_or_ps(_mm_and_ps(straightOnly, straight), _mm_andnot_ps(straightOnly, diagonal));
}

// Four samples whose coordinates are all below 1e6 in size (so finite).
__m128 NearNoise4(__m128 x, __m128 y) {
    __m128i cellX, cellY;
    const __m128 rx = _mm_sub_ps(x, Floor4(x, cellX));
    const __m128 ry = _mm_sub_ps(y, Floor4(y, cellY));
    // Each lane's four corner hashes as the bytes of one word, Hash(ix, iy) lowest, then
    // (ix, iy + 1), (ix + 1, iy), (ix + 1, iy + 1): neighbours in the doubled table sit side by
    // side, so a pair comes in one load.
    const __m128i cells = _mm_or_si128(cellX, _mm_slli_epi32(cellY, 16));
    auto corners = [&](int ix, int iy) {
        const int pair = Pair(ix);
        return _mm_cvtsi32_si128(Pair((pair & 255) + iy) | Pair((pair >> 8) + iy) << 16);
    };
    const __m128i lane0 = corners(_mm_extract_epi16(cells, 0), _mm_extract_epi16(cells, 1));
    const __m128i lane1 = corners(_mm_extract_epi16(cells, 2), _mm_extract_epi16(cells, 3));
    const __m128i lane2 = corners(_mm_extract_epi16(cells, 4), _mm_extract_epi16(cells, 5));
    const __m128i lane3 = corners(_mm_extract_epi16(cells, 6), _mm_extract_epi16(cells, 7));
    const __m128i h00 =
        _mm_unpacklo_epi64(_mm_unpacklo_epi32(lane0, lane1), _mm_unpacklo_epi32(lane2, lane3));
    // Gradient4 reads only the three low bits, so the bytes above need no clearing.
    const __m128i h01 = _mm_srli_epi32(h00, 8);
    const __m128i h10 = _mm_srli_epi32(h00, 16);
    const __m128i h11 = _mm_srli_epi32(h00, 24);
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 u = Fade4(rx);
    const __m128 v = Fade4(ry);
    const __m128 rx1 = _mm_sub_ps(rx, one);
    const __m128 ry1 = _mm_sub_ps(ry, one);
    const __m128 n00 = Gradient4(h00, rx, ry);
    const __m128 n10 = Gradient4(h10, rx1, ry);
    const __m128 n01 = Gradient4(h01, rx, ry1);
    const __m128 n11 = Gradient4(h11, rx1, ry1);
    const __m128 nx0 = _mm_add_ps(n00, _mm_mul_ps(_mm_sub_ps(n10, n00), u));
    const __m128 nx1 = _mm_add_ps(n01, _mm_mul_ps(_mm_sub_ps(n11, n01), u));
    const __m128 n = _mm_add_ps(nx0, _mm_mul_ps(_mm_sub_ps(nx1, nx0), v));
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 value = _mm_add_ps(half, _mm_mul_ps(half, n));
    // value < 0 ? 0 : (value > 1 ? 1 : value), zero being all clear bits.
    const __m128 high = _mm_cmpgt_ps(value, one);
    const __m128 belowOne = _mm_or_ps(_mm_and_ps(high, one), _mm_andnot_ps(high, value));
    return _mm_andnot_ps(_mm_cmplt_ps(value, _mm_setzero_ps()), belowOne);
}
#endif

// Four samples: near ones in one pass, otherwise each alone.
void Noise4(const float* x, const float* y, float* out) {
#if defined(__SSE2__)
    const __m128 px = _mm_loadu_ps(x);
    const __m128 py = _mm_loadu_ps(y);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(INT32_MAX));
    const __m128 limit = _mm_set1_ps(1e6f);
    // std::abs(v) < 1e6f for every coordinate; false for NaN.
    const __m128 near = _mm_and_ps(_mm_cmplt_ps(_mm_and_ps(px, magnitude), limit),
                                   _mm_cmplt_ps(_mm_and_ps(py, magnitude), limit));
    if (_mm_movemask_ps(near) == 15) {
        _mm_storeu_ps(out, NearNoise4(px, py));
        return;
    }
#endif
    for (int i = 0; i < 4; ++i)
        out[i] = PerlinNoise(x[i], y[i]);
}
}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx, fy;
    int ix, iy;
    Cell(x, ix, fx);
    Cell(y, iy, fy);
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

void PerlinNoise(std::span<const float> x, std::span<const float> y, std::span<float> out) {
    const std::size_t count = out.size();
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4)
        Noise4(&x[i], &y[i], &out[i]);
    if (i == count) return;
    // The last few padded with the origin, which is near.
    const std::size_t left = count - i;
    float px[4], py[4], n[4];
    for (std::size_t k = 0; k < 4; ++k) {
        px[k] = k < left ? x[i + k] : 0.0f;
        py[k] = k < left ? y[i + k] : 0.0f;
    }
    Noise4(px, py, n);
    for (std::size_t k = 0; k < left; ++k)
        out[i + k] = n[k];
}

}  // namespace engine::Mathf
