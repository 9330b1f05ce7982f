// The lone Perlin sample's steps on many samples at once, for engine/math/noise.cpp alone: it
// includes this once for each processor build of the lanes (inside its own namespace, after the
// standard headers), so there is no include guard.

// Floats in lanes, with their bits as signed and unsigned words: each operation acts on every
// lane alone, with the rounding of one float's, so a lane gives what the lone sample gives.
template <int N>
struct Lanes {
    using F = float __attribute__((vector_size(4 * N)));
    using I = std::int32_t __attribute__((vector_size(4 * N)));
    using U = std::uint32_t __attribute__((vector_size(4 * N)));
};

// a where the mask is set, b elsewhere.
template <class F, class I>
[[gnu::always_inline]] inline F Select(I mask, F a, F b) {
    return reinterpret_cast<F>((reinterpret_cast<I>(a) & mask) | (reinterpret_cast<I>(b) & ~mask));
}

// Floor of coordinates below 1e6 in size, as Floor does each; `index` gets the lattice indices
// (0 to 255).
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::F FloorLanes(typename Lanes<N>::F x,
                                                              typename Lanes<N>::I& index) {
    using F = typename Lanes<N>::F;
    using I = typename Lanes<N>::I;
    const I whole = __builtin_convertvector(x, I);
    const F truncated = __builtin_convertvector(whole, F);
    const I above = truncated > x;
    // An all-ones mask is -1: the integer floor is the truncation, one lower where it is above.
    index = (whole + above) & 255;
    // truncated - 0 is truncated to the bit, so the step down needs no select.
    const F down = truncated - reinterpret_cast<F>(above & reinterpret_cast<I>(F{} + 1.0f));
    return Select(truncated == x, x, down);
}

template <class F>
[[gnu::always_inline]] inline F FadeLanes(F t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

// Gradient of a hash in each lane, with the operations of Gradient; the shifts pick the hash's
// three low bits, so the hashes need no mask.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::F GradientLanes(typename Lanes<N>::U hash,
                                                                 typename Lanes<N>::F x,
                                                                 typename Lanes<N>::F y) {
    using F = typename Lanes<N>::F;
    using I = typename Lanes<N>::I;
    using U = typename Lanes<N>::U;
    const U flipX = hash << 31;
    const U bit1 = hash << 30;
    const U flipY = bit1 & 0x80000000u;
    const I alongY = reinterpret_cast<I>(bit1) >> 31;
    const I straightOnly = reinterpret_cast<I>(hash << 29) >> 31;
    const F diagonal = reinterpret_cast<F>(reinterpret_cast<U>(x) ^ flipX) +
                       reinterpret_cast<F>(reinterpret_cast<U>(y) ^ flipY);
    const F straight = reinterpret_cast<F>(reinterpret_cast<U>(Select(alongY, y, x)) ^ flipX);
    return Select(straightOnly, straight, diagonal);
}

// One coordinate of samples below 1e6 in size: its lattice cells, the offsets in them from the
// lattice points below and above, and the fade of the offset.
template <int N>
struct Axis {
    typename Lanes<N>::I cell;
    typename Lanes<N>::F offset, offsetAbove, fade;
};

template <int N>
[[gnu::always_inline]] inline Axis<N> AxisOf(typename Lanes<N>::F x) {
    Axis<N> axis;
    axis.offset = x - FloorLanes<N>(x, axis.cell);
    axis.offsetAbove = axis.offset - 1;
    axis.fade = FadeLanes(axis.offset);
    return axis;
}

// Samples at coordinates below 1e6 in size (so finite), as PerlinNoise takes each. `corners`
// gives each lane's four corner hashes as the bytes of one word, Hash(ix, iy) lowest, then
// (ix, iy + 1), (ix + 1, iy), (ix + 1, iy + 1).
template <int N, class Corners>
[[gnu::always_inline]] inline typename Lanes<N>::F NearNoise(const Axis<N>& x, const Axis<N>& y,
                                                             Corners corners) {
    using F = typename Lanes<N>::F;
    using I = typename Lanes<N>::I;
    using U = typename Lanes<N>::U;
    // GradientLanes reads only the three low bits, so the bytes above need no clearing.
    const U h00 = corners(x.cell, y.cell);
    const U h01 = h00 >> 8;
    const U h10 = h00 >> 16;
    const U h11 = h00 >> 24;
    const F n00 = GradientLanes<N>(h00, x.offset, y.offset);
    const F n10 = GradientLanes<N>(h10, x.offsetAbove, y.offset);
    const F n01 = GradientLanes<N>(h01, x.offset, y.offsetAbove);
    const F n11 = GradientLanes<N>(h11, x.offsetAbove, y.offsetAbove);
    const F nx0 = n00 + (n10 - n00) * x.fade;
    const F nx1 = n01 + (n11 - n01) * x.fade;
    const F n = nx0 + (nx1 - nx0) * y.fade;
    const F value = 0.5f + 0.5f * n;
    // value < 0 ? 0 : (value > 1 ? 1 : value), zero being all clear bits.
    const F belowOne = Select(value > 1.0f, F{} + 1.0f, value);
    return reinterpret_cast<F>(reinterpret_cast<I>(belowOne) & ~(value < 0.0f));
}

// std::abs(v) < 1e6f in each lane; false for NaN.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::I Near(typename Lanes<N>::F v) {
    using F = typename Lanes<N>::F;
    using I = typename Lanes<N>::I;
    return reinterpret_cast<F>(reinterpret_cast<I>(v) & INT32_MAX) < 1e6f;
}

template <class V>
[[gnu::always_inline]] inline V LoadLanes(const void* from) {
    V lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

template <class V>
[[gnu::always_inline]] inline void StoreLanes(float* to, V lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}

// A run of samples in passes of N, the last few padded with the origin, which is near.
template <int N, class Pass>
[[gnu::always_inline]] inline void Passes(std::span<const float> x, std::span<const float> y,
                                          std::span<float> out, Pass pass) {
    const std::size_t count = out.size();
    std::size_t i = 0;
    for (; i + N <= count; i += N)
        pass(&x[i], &y[i], &out[i]);
    if (i == count) return;
    const std::size_t left = count - i;
    float px[N], py[N], n[N];
    for (std::size_t k = 0; k < N; ++k) {
        px[k] = k < left ? x[i + k] : 0.0f;
        py[k] = k < left ? y[i + k] : 0.0f;
    }
    pass(px, py, n);
    for (std::size_t k = 0; k < left; ++k)
        out[i + k] = n[k];
}

// For a pass starting at each of the three places of a point's floats, the lanes that fall on a
// point's first float, and those on its last.
template <int N>
struct PointLanes {
    static constexpr auto Where(int which) {
        std::array<std::array<std::int32_t, N>, 3> lanes{};
        for (int start = 0; start < 3; ++start)
            for (int l = 0; l < N; ++l)
                lanes[static_cast<std::size_t>(start)][static_cast<std::size_t>(l)] =
                    (start + l) % 3 == which ? -1 : 0;
        return lanes;
    }
    static constexpr auto firsts = Where(0), lasts = Where(2);
};

// The most points FieldPasses takes at once.
constexpr std::size_t kFieldPoints = 64;

// The noise field of points, three floats each: with q = point / divisor - shift (coordinate by
// coordinate), the three samples of a point read the planes (q.z, q.y), (q.x, q.z) and
// (q.y, q.x), and each becomes (2 n - 1) amplitude, written where the point's coordinates stand
// in `out`, for up to kFieldPoints points. The samples run in passes of N straight along the
// floats, so that a pass holds samples of several points. `noise` takes a pass's coordinates to its
// samples, `storeTail` writes the first few lanes of the last pass.
template <int N, class Noise, class StoreTail>
[[gnu::always_inline]] inline void FieldPasses(const float* points, std::size_t count,
                                               typename Lanes<4>::F divisor,
                                               typename Lanes<4>::F shift, float amplitude,
                                               float* out, Noise noise, StoreTail storeTail) {
    using F = typename Lanes<N>::F;
    using F4 = typename Lanes<4>::F;
    using I = typename Lanes<N>::I;
    if constexpr (N == 8) {
        // One or two points, the most common fields, fill one pass: its lanes are put together
        // from the points' q in registers, not read back from the stack just after their
        // stores, which the processor cannot forward to reads that span them.
        if (count <= 2) {
            if (count == 0) return;
            F4 p{};
            std::memcpy(&p, points, 3 * sizeof(float));
            const F4 first = p / divisor - shift;
            F4 second{};
            if (count == 2) {
                std::memcpy(&p, points + 3, 3 * sizeof(float));
                second = p / divisor - shift;
            }
            // The lanes of the two points' q side by side (a fourth, zero, lane each), and the
            // planes each sample reads, as the pattern of a pass from a point's start has them;
            // the lanes past the samples read a zero.
            const F both = __builtin_shufflevector(first, second, 0, 1, 2, 3, 4, 5, 6, 7);
            const F x = __builtin_shufflevector(both, both, 2, 0, 1, 6, 4, 5, 3, 3);
            const F y = __builtin_shufflevector(both, both, 1, 2, 0, 5, 6, 4, 3, 3);
            storeTail(out, (2 * noise(x, y) - 1) * amplitude, 3 * count);
            return;
        }
    }
    // The points' q, with two floats before and two passes after kept near (zero), so that every
    // pass reads inside. Each point's four lanes are written whole, the fourth overwritten by
    // the next point or by the zeros after the last.
    constexpr std::size_t kBefore = 2;
    float q[kBefore + 3 * kFieldPoints + 2 * N];
    float* const at = q + kBefore;
    q[0] = q[1] = 0;
    for (std::size_t i = 0; i < count; ++i) {
        F4 p{};
        std::memcpy(&p, points + 3 * i, 3 * sizeof(float));
        StoreLanes(at + 3 * i, p / divisor - shift);
    }
    const std::size_t floats = 3 * count;
    StoreLanes(at + floats, F{});
    StoreLanes(at + floats + N, F{});
    // A pass's first coordinate is the point's next but one (q.z, for a point's first sample) or
    // its last (q.x, q.y); its second the point's next (q.y, q.z) or its last but one (q.x).
    constexpr std::size_t kStep = N % 3;
    for (std::size_t i = 0, start = 0; i < floats;
         i += N, start = start + kStep >= 3 ? start + kStep - 3 : start + kStep) {
        const float* s = at + i;
        const F x = Select(LoadLanes<I>(PointLanes<N>::firsts[start].data()), LoadLanes<F>(s + 2),
                           LoadLanes<F>(s - 1));
        const F y = Select(LoadLanes<I>(PointLanes<N>::lasts[start].data()), LoadLanes<F>(s - 2),
                           LoadLanes<F>(s + 1));
        const F t = (2 * noise(x, y) - 1) * amplitude;
        if (floats - i >= N) {
            StoreLanes(out + i, t);
        } else {
            storeTail(out + i, t, floats - i);
        }
    }
}
