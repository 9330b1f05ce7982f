#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/math/mathf.h"
#include "engine/math/vector.h"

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

// Samples of a pass that is not all near, each alone.
[[gnu::noinline]] void LoneSamples(const float* x, const float* y, float* out, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = PerlinNoise(x[i], y[i]);
}

namespace lanes {
#include "engine/math/noise_lanes.h"
}  // namespace lanes
using lanes::Lanes;

// The permutation twice over, so that a lattice index plus a hash (up to 511) needs no mask, and
// a few bytes more, so that a word read at any of those indices stays inside.
constexpr std::array<std::uint8_t, 516> kPermutation2 = [] {
    std::array<std::uint8_t, 516> table{};
    for (std::size_t i = 0; i < 512; ++i)
        table[i] = kPermutation[i & 255];
    return table;
}();

// Two neighbours of the doubled table, table[i] low and table[i + 1] high (i up to 510).
int Pair(int i) {
    std::uint16_t pair;
    std::memcpy(&pair, &kPermutation2[static_cast<std::size_t>(i)], sizeof pair);
    return pair;
}

// Neighbours in the doubled table sit side by side, so a pair comes in one load.
Lanes<4>::U Corners4(Lanes<4>::I cellX, Lanes<4>::I cellY) {
    auto corners = [](int ix, int iy) {
        const int pair = Pair(ix);
        return static_cast<std::uint32_t>(Pair((pair & 255) + iy) | Pair((pair >> 8) + iy) << 16);
    };
#if defined(__SSE2__)
    const __m128i cells = _mm_or_si128(reinterpret_cast<__m128i>(cellX),
                                       _mm_slli_epi32(reinterpret_cast<__m128i>(cellY), 16));
    return Lanes<4>::U{corners(_mm_extract_epi16(cells, 0), _mm_extract_epi16(cells, 1)),
                       corners(_mm_extract_epi16(cells, 2), _mm_extract_epi16(cells, 3)),
                       corners(_mm_extract_epi16(cells, 4), _mm_extract_epi16(cells, 5)),
                       corners(_mm_extract_epi16(cells, 6), _mm_extract_epi16(cells, 7))};
#else
    return Lanes<4>::U{corners(cellX[0], cellY[0]), corners(cellX[1], cellY[1]),
                       corners(cellX[2], cellY[2]), corners(cellX[3], cellY[3])};
#endif
}

// Four samples: near ones in one pass, otherwise each alone.
Lanes<4>::F NoiseLanes4(Lanes<4>::F x, Lanes<4>::F y) {
    const Lanes<4>::I near = lanes::Near<4>(x) & lanes::Near<4>(y);
    if (near[0] & near[1] & near[2] & near[3])
        return lanes::NearNoise<4>(lanes::AxisOf<4>(x), lanes::AxisOf<4>(y), Corners4);
    float xs[4], ys[4], ns[4];
    lanes::StoreLanes(xs, x);
    lanes::StoreLanes(ys, y);
    LoneSamples(xs, ys, ns, 4);
    return lanes::LoadLanes<Lanes<4>::F>(ns);
}

void Noise4(const float* x, const float* y, float* out) {
    using F = Lanes<4>::F;
    lanes::StoreLanes(out, NoiseLanes4(lanes::LoadLanes<F>(x), lanes::LoadLanes<F>(y)));
}

// Four samples a pass.
void PerlinNoise4(std::span<const float> x, std::span<const float> y, std::span<float> out) {
    lanes::Passes<4>(x, y, out, Noise4);
}

void StoreTail4(float* to, Lanes<4>::F v, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
        to[k] = v[k];
}

// The field of up to kFieldPoints points, four samples a pass.
[[gnu::noinline]] void PerlinNoiseField4(const float* points, std::size_t count,
                                         Lanes<4>::F divisor, Lanes<4>::F shift, float amplitude,
                                         float* out) {
    lanes::FieldPasses<4>(points, count, divisor, shift, amplitude, out, NoiseLanes4, StoreTail4);
}

#if defined(__x86_64__)
#define STARSQUAD_NOISE8 1
// The same steps built again for processors with eight lanes; the dispatch below runs them only
// where the processor has them.
namespace wide {
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
#include "engine/math/noise_lanes.h"

// Eight lanes' table look-ups as gathers: a word from each lane's index, of which the low bytes
// are the pair.
[[gnu::always_inline]] inline Lanes<8>::U Gather8(Lanes<8>::I index) {
    return reinterpret_cast<Lanes<8>::U>(_mm256_i32gather_epi32(
        reinterpret_cast<const int*>(kPermutation2.data()), reinterpret_cast<__m256i>(index), 1));
}

[[gnu::always_inline]] inline Lanes<8>::U Corners8(Lanes<8>::I cellX, Lanes<8>::I cellY) {
    using I = Lanes<8>::I;
    const Lanes<8>::U pair = Gather8(cellX);
    const Lanes<8>::U low = Gather8(reinterpret_cast<I>(pair & 255) + cellY);
    const Lanes<8>::U high = Gather8(reinterpret_cast<I>((pair >> 8) & 255) + cellY);
    return (low & 0xffff) | high << 16;
}

// Eight samples: near ones in one pass, otherwise each alone.
[[gnu::always_inline]] inline Lanes<8>::F NoiseLanes8(Lanes<8>::F x, Lanes<8>::F y) {
    if (_mm256_movemask_ps(reinterpret_cast<__m256>(Near<8>(x) & Near<8>(y))) == 255)
        return NearNoise<8>(AxisOf<8>(x), AxisOf<8>(y), Corners8);
    float xs[8], ys[8], ns[8];
    StoreLanes(xs, x);
    StoreLanes(ys, y);
    LoneSamples(xs, ys, ns, 8);
    return LoadLanes<Lanes<8>::F>(ns);
}

[[gnu::always_inline]] inline void Noise8(const float* x, const float* y, float* out) {
    using F = Lanes<8>::F;
    StoreLanes(out, NoiseLanes8(LoadLanes<F>(x), LoadLanes<F>(y)));
}

// Eight samples a pass, where the processor has the lanes for them.
void PerlinNoise8(std::span<const float> x, std::span<const float> y, std::span<float> out) {
    Passes<8>(x, y, out, Noise8);
}

// The lanes below `count` (up to 8) set.
[[gnu::always_inline]] inline __m256i First8(std::size_t count) {
    const Lanes<8>::I lane = {0, 1, 2, 3, 4, 5, 6, 7};
    return reinterpret_cast<__m256i>(lane < static_cast<int>(count));
}

[[gnu::always_inline]] inline void StoreTail8(float* to, Lanes<8>::F v, std::size_t count) {
    _mm256_maskstore_ps(to, First8(count), reinterpret_cast<__m256>(v));
}

void PerlinNoiseField8(const float* points, std::size_t count, Lanes<4>::F divisor,
                       Lanes<4>::F shift, float amplitude, float* out) {
    FieldPasses<8>(points, count, divisor, shift, amplitude, out, NoiseLanes8, StoreTail8);
}
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
}  // namespace wide
#endif

// Found once as the program starts, so that each run of samples only reads a flag. (Read before
// that, it says four lanes, which give the same values.)
#if defined(STARSQUAD_NOISE8)
const bool kEightLanes = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
#else
constexpr bool kEightLanes = false;
#endif

bool HasEightLanes() {
    return kEightLanes;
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

int PerlinNoiseWidestPass() {
    return HasEightLanes() ? 8 : 4;
}

void PerlinNoise(std::span<const float> x, std::span<const float> y, std::span<float> out) {
#if defined(STARSQUAD_NOISE8)
    if (HasEightLanes()) {
        wide::PerlinNoise8(x, y, out);
        return;
    }
#endif
    PerlinNoise4(x, y, out);
}

void PerlinNoise(std::span<const float> x, std::span<const float> y, std::span<float> out,
                 int widest) {
    if (widest >= 8) {
        PerlinNoise(x, y, out);
    } else {
        PerlinNoise4(x, y, out);
    }
}

namespace {
static_assert(sizeof(Vector3) == 3 * sizeof(float), "points are read as runs of floats");

// The field of up to kFieldPoints points.
void FieldPart(const float* points, std::size_t count, Lanes<4>::F divisor, Lanes<4>::F shift,
               float amplitude, float* out, bool eightLanes) {
#if defined(STARSQUAD_NOISE8)
    if (eightLanes) {
        wide::PerlinNoiseField8(points, count, divisor, shift, amplitude, out);
        return;
    }
#endif
    (void)eightLanes;
    PerlinNoiseField4(points, count, divisor, shift, amplitude, out);
}

// More points, a stack's worth at a time.
[[gnu::noinline]] void FieldParts(const float* points, std::size_t count, Lanes<4>::F divisor,
                                  Lanes<4>::F shift, float amplitude, float* out, bool eightLanes) {
    for (std::size_t done = 0; done < count; done += lanes::kFieldPoints)
        FieldPart(points + 3 * done, std::min(lanes::kFieldPoints, count - done), divisor, shift,
                  amplitude, out + 3 * done, eightLanes);
}

void Field(std::span<const Vector3> points, Vector3 divisor, Vector3 shift, float amplitude,
           std::span<Vector3> out, bool eightLanes) {
    const Lanes<4>::F d = {divisor.x, divisor.y, divisor.z, 1};
    const Lanes<4>::F s = {shift.x, shift.y, shift.z, 0};
    const auto* from = reinterpret_cast<const float*>(points.data());
    auto* to = reinterpret_cast<float*>(out.data());
    if (points.size() <= lanes::kFieldPoints) {
        FieldPart(from, points.size(), d, s, amplitude, to, eightLanes);
    } else {
        FieldParts(from, points.size(), d, s, amplitude, to, eightLanes);
    }
}
}  // namespace

void PerlinNoiseField(std::span<const Vector3> points, Vector3 divisor, Vector3 shift,
                      float amplitude, std::span<Vector3> out) {
    Field(points, divisor, shift, amplitude, out, HasEightLanes());
}

void PerlinNoiseField(std::span<const Vector3> points, Vector3 divisor, Vector3 shift,
                      float amplitude, std::span<Vector3> out, int widest) {
    Field(points, divisor, shift, amplitude, out, widest >= 8 && HasEightLanes());
}

}  // namespace engine::Mathf
