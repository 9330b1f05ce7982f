#include "engine/math/curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/gradient.h"
#include "engine/math/mathf.h"
#include "engine/math/time_keys.h"
#include "engine/math/vector.h"

namespace engine {
namespace {

// Keys in order, out of order, at equal times (told apart by their values, so that a change of
// their order shows), at ±0 and infinities, and with times that are not numbers: each comes out
// as the stable sort puts it, to the bit.
TEST(SortByTimeTest, PutsKeysWhereTheStableSortPutsThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<float>> cases = {
        {},
        {0.5f},
        {nan},
        {0, 1},
        {1, 0},
        {0, 0},
        {-0.0f, 0},
        {0, -0.0f},
        {0, 0.25f, 0.25f, 1},
        {1, 0.5f, 0.5f, 0},
        {-inf, 0, inf},
        {inf, 0, -inf},
        {0, nan, 1},
        {1, nan, 0},
        {nan, 1, 0},
        {0, 1, nan},
        {1, nan, 0, 0.5f},  // each next key is not before the one before it
        {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f},
        {0.1f, 0.2f, 0.3f, 0.4f, 0.3f, 0.6f, 0.7f, 0.8f, 0.9f},
        {0.1f, 0.2f, nan, 0.4f, 0.5f, 0.6f, nan, 0.8f, 0.9f, 0.2f},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<Keyframe> keys;
        for (std::size_t i = 0; i < cases[c].size(); ++i)
            keys.push_back({cases[c][i], static_cast<float>(i), 0, 0});
        std::vector<Keyframe> sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        SortByTime(keys);
        ASSERT_EQ(keys.size(), sorted.size()) << c;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(keys[i].time),
                      std::bit_cast<std::uint32_t>(sorted[i].time))
                << c << " " << i;
            EXPECT_EQ(keys[i].value, sorted[i].value) << c << " " << i;
        }
    }
}

TEST(AnimationCurveTest, EaseInOutIsHalfWayAtItsMiddleAndFlatAtItsEnds) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);  // 3t² - 2t³
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
    // Held before the first key and after the last.
    EXPECT_FLOAT_EQ(curve.Evaluate(-3), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(7), 1);
}

TEST(AnimationCurveTest, LinearAndConstantCurvesAndKeysOutOfOrder) {
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 1, 2, 3).Evaluate(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 4).Evaluate(0.3f), 4);
    const AnimationCurve sorted({{1, 10, 0, 0}, {0, 0, 0, 0}, {2, 10, 0, 0}});
    EXPECT_FLOAT_EQ(sorted.keys().front().time, 0);
    EXPECT_FLOAT_EQ(sorted.Evaluate(1.5f), 10);
}

TEST(AnimationCurveTest, EdgeInputsGiveFiniteValues) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{3, 7, 0, 0}}).Evaluate(0), 7);
    const AnimationCurve curve = AnimationCurve::Linear(0, 2, 1, 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(std::nanf("")), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(inf), 4);
    EXPECT_FLOAT_EQ(curve.Evaluate(-inf), 2);
    // Past the last key that has a time, a last key without one holds its value.
    const float nan = std::nanf("");
    EXPECT_FLOAT_EQ(AnimationCurve({{0, 1, 0, 0}, {1, 2, 0, 0}, {nan, 3, 0, 0}}).Evaluate(1.5f), 3);
    EXPECT_FLOAT_EQ(AnimationCurve({{0, 1, 0, 0}, {nan, 3, 0, 0}}).Evaluate(0.5f), 3);
    // An infinite tangent holds the key's value up to the next key: a step.
    const AnimationCurve step({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(GradientTest, ANewGradientIsOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
}

TEST(GradientTest, AMovedFromGradientReadsAsOneWithoutKeys) {
    Gradient from;
    from.SetKeys({{Color(0.5f, 0.25f, 0.125f, 1), 0}, {Color(0.5f, 0.25f, 0.125f, 1), 1}}, {});
    const Gradient to = std::move(from);
    Gradient empty;
    empty.SetKeys({}, {});
    EXPECT_EQ(to.Evaluate(0.5f), Color(0.5f, 0.25f, 0.125f, 1));
    EXPECT_EQ(from.Evaluate(0.5f), Color::white());  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(from, empty);
}

TEST(GradientTest, BlendsColourAndAlphaKeysApartAndClampsThePosition) {
    Gradient gradient;
    gradient.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {0, 0.5f}});
    const Color middle = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);
    EXPECT_FLOAT_EQ(middle.a, 0);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.25f).a, 0.5f);
    EXPECT_EQ(gradient.Evaluate(-1), Color(1, 0, 0, 1));
    EXPECT_EQ(gradient.Evaluate(2), Color(0, 0, 1, 0));
    EXPECT_EQ(gradient.Evaluate(std::nanf("")), Color(1, 0, 0, 1));
}

TEST(GradientTest, FixedModeTakesTheNextKey) {
    Gradient gradient;
    gradient.mode = GradientMode::Fixed;
    gradient.SetKeys({{Color::red(), 0.5f}, {Color::green(), 1}}, {{1, 0}});
    EXPECT_EQ(gradient.Evaluate(0.2f), Color::red());
    EXPECT_EQ(gradient.Evaluate(0.5f), Color::red());
    EXPECT_EQ(gradient.Evaluate(0.6f), Color::green());
}

// Two-key curves and gradients, the common kind, against the search over all keys:
// keys in and out of order, at equal times, with times that are not numbers, read at the keys,
// between, outside, at ±0 and at NaN, give the same bits.
std::uint32_t Bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

// The key a gradient position falls before, and the share of the way to it from the one
// before, as the search over all keys finds them.
template <class Key>
std::pair<std::size_t, float> LocateBySearch(const std::vector<Key>& keys, float t) {
    auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                 [](const Key& k, float value) { return k.time < value; });
    if (next == keys.begin()) return {0, 1};
    if (next == keys.end()) return {keys.size() - 1, 1};
    const float span = next->time - (next - 1)->time;
    return {static_cast<std::size_t>(next - keys.begin()),
            span > 0 ? (t - (next - 1)->time) / span : 1};
}

Color GradientBySearch(const Gradient& gradient, float time) {
    const float t = std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, 1.0f);
    const bool fixed = gradient.mode == GradientMode::Fixed;
    const auto& colors = gradient.colorKeys();
    const auto [i, k] = LocateBySearch(colors, t);
    const Color rgb = fixed || i == 0 || k >= 1
                          ? colors[i].color
                          : Color::LerpUnclamped(colors[i - 1].color, colors[i].color, k);
    const auto& alphas = gradient.alphaKeys();
    const auto [j, m] = LocateBySearch(alphas, t);
    const float alpha = fixed || j == 0 || m >= 1
                            ? alphas[j].alpha
                            : alphas[j - 1].alpha + (alphas[j].alpha - alphas[j - 1].alpha) * m;
    return {rgb.r, rgb.g, rgb.b, alpha};
}

// The gradient read in each mode at each position gives what the search over its keys gives,
// to the bit.
void ExpectTheSearchsReads(Gradient gradient, std::span<const float> reads) {
    for (const GradientMode mode : {GradientMode::Blend, GradientMode::Fixed}) {
        gradient.mode = mode;
        for (const float read : reads) {
            const Color fast = gradient.Evaluate(read);
            const Color plain = GradientBySearch(gradient, read);
            const float got[] = {fast.r, fast.g, fast.b, fast.a};
            const float want[] = {plain.r, plain.g, plain.b, plain.a};
            for (int part = 0; part < 4; ++part)
                EXPECT_EQ(Bits(got[part]), Bits(want[part]))
                    << "mode " << static_cast<int>(mode) << " read " << read << " part " << part;
        }
    }
}

TEST(TwoKeysTest, CurvesAndGradientsReadWhatTheSearchOverTheirKeysReads) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::array<std::array<float, 2>, 9> times = {{{0, 1},
                                                        {1, 0},
                                                        {0.25f, 0.75f},
                                                        {0.5f, 0.5f},
                                                        {-0.0f, 0},
                                                        {nan, 0.5f},
                                                        {0.5f, nan},
                                                        {-inf, inf},
                                                        {0.2f, 1.5f}}};
    const float reads[] = {nan,  -1,    -0.0f, 0, 0.1f, 0.2f, 0.25f, 0.3f, 0.5f,
                           0.6f, 0.75f, 0.9f,  1, 1.2f, 1.5f, 2,     inf,  -inf};
    for (std::size_t c = 0; c < times.size(); ++c) {
        const AnimationCurve curve({{times[c][0], 3, 1, -2}, {times[c][1], -1, 0.5f, 4}});
        Gradient gradient;
        gradient.SetKeys({{Color(1, 0.5f, 0), times[c][0]}, {Color(0, 0.25f, 1), times[c][1]}},
                         {{0.75f, times[c][0]}, {0.125f, times[c][1]}});
        {
            SCOPED_TRACE(testing::Message() << "times " << c);
            ExpectTheSearchsReads(gradient, reads);
        }
        // Before the second key, a third key after it leaves the curve as it was, and takes the
        // search over all keys. (A NaN second key leaves no time before it.)
        const float second = curve.keys().back().time;
        const AnimationCurve searched({curve.keys()[0], curve.keys()[1], {second + 1, 9, 0, 0}});
        for (const float read : reads) {
            if (!(read < second)) continue;
            EXPECT_EQ(Bits(curve.Evaluate(read)), Bits(searched.Evaluate(read)))
                << c << " " << read;
        }
    }
}

// A gradient whose colour keys all share one colour (the usual one that fades alpha alone)
// reads the colour without searching; it must still give what the search and blend give, to
// the bit, for colours and key times where the blend would not give the colour back.
TEST(GradientTest, ColourKeysOfOneColourReadWhatTheSearchReads) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Color colors[] = {Color::white(),         Color(0.25f, 0.5f, 0.75f), Color(0, 0, 0),
                            Color(-0.0f, 0.5f, 1),  Color(1, -0.0f, 0),        Color(inf, 0, 1),
                            Color(0.5f, nan, 0.5f), Color(1e-45f, 3e38f, -2)};
    const std::vector<std::vector<float>> times = {
        {0, 1},   {0.25f, 0.75f}, {0.5f},          {0, 0.5f, 1}, {-inf, 1},
        {0, inf}, {nan, 0.5f},    {-3e38f, 3e38f}, {0.5f, 0.5f}, {0.2f, 0.4f, 0.6f, 0.8f}};
    const float reads[] = {nan, -1, -0.0f, 0, 1e-40f, 0.1f, 0.25f, 0.3f, 0.5f, 0.7f, 1, 2, inf};
    for (const Color color : colors)
        for (const auto& keyTimes : times) {
            std::vector<GradientColorKey> keys;
            for (const float time : keyTimes)
                keys.push_back({color, time});
            Gradient gradient;
            gradient.SetKeys(keys, {{0.75f, 0}, {0.125f, 1}});
            SCOPED_TRACE(testing::Message()
                         << color.r << "," << color.g << "," << color.b << " keys "
                         << keyTimes.size() << " from " << keyTimes[0]);
            ExpectTheSearchsReads(gradient, reads);
        }
    // Keys set again with two colours blend again.
    Gradient gradient;
    gradient.SetKeys({{Color::red(), 0}, {Color::red(), 1}}, {{1, 0}});
    gradient.SetKeys({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}});
    EXPECT_EQ(Bits(gradient.Evaluate(0.5f).r), Bits(GradientBySearch(gradient, 0.5f).r));
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.5f).b, 0.5f);
}

TEST(PerlinNoiseTest, StaysWithinZeroToOneAndIsTheSameEveryTime) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float x = -50.0f + i * 0.517f, y = -50.0f + j * 0.493f;
            const float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    }
    // It varies over most of its range.
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_NE(Mathf::PerlinNoise(0.3f, 0.7f), Mathf::PerlinNoise(0.7f, 0.3f));
}

// Each width of pass that this processor takes.
std::vector<int> PassWidths() {
    std::vector<int> widths = {4};
    if (Mathf::PerlinNoiseWidestPass() > 4) widths.push_back(Mathf::PerlinNoiseWidestPass());
    return widths;
}

TEST(PerlinNoiseTest, GivesTheSameValuesToTheLastBitAsEver) {
    // Effects' turbulence feeds the battle's pinned state: a faster evaluation must not move a
    // single bit, at any place of a run of samples (in a pass of eight or four, or among the
    // last few), whatever the others hold (near points, or a far or non-finite one that sends
    // its pass to the lone samples' cell search).
    const float nan = std::nanf("");
    const struct {
        int lane;
        float otherX, otherY;
    } cases[] = {{0, 0.25f, 0.75f},  {1, 3.5f, -7.25f}, {2, -0.5f, 9.0f}, {3, 1.5f, 2.5f},
                 {5, -4.0f, 0.125f}, {7, 0.5f, 0.5f},   {9, 2.0f, -1.0f}, {13, -3.0f, 4.5f},
                 {0, 2e7f, 1.0f},    {1, nan, 0.5f},    {2, 1.0f, -3e6f}, {3, nan, nan},
                 {6, 1e6f, 0.0f},    {4, 0.5f, nan},    {10, nan, 1.0f},  {14, 5e6f, 5e6f}};
    for (const auto& c : cases)
        for (const int widest : PassWidths()) {
            SCOPED_TRACE(testing::Message() << "lane " << c.lane << " beside " << c.otherX << ", "
                                            << c.otherY << ", passes up to " << widest);
            std::uint64_t hash = 1469598103934665603ull;
            std::uint64_t lone = hash;
            for (int i = 0; i < 64; ++i) {
                for (int j = 0; j < 64; ++j) {
                    const float x = static_cast<float>(i) * 0.37f - 11.3f;
                    const float y = static_cast<float>(j) * 0.53f + 2.1f;
                    std::array<float, 15> xs, ys, ns;
                    xs.fill(c.otherX);
                    ys.fill(c.otherY);
                    xs[c.lane] = x;
                    ys[c.lane] = y;
                    Mathf::PerlinNoise(xs, ys, ns, widest);
                    const float n = ns[c.lane];
                    hash = (hash ^ std::bit_cast<std::uint32_t>(n)) * 1099511628211ull;
                    lone = (lone ^ std::bit_cast<std::uint32_t>(Mathf::PerlinNoise(x, y))) *
                           1099511628211ull;
                }
            }
            EXPECT_EQ(hash, 0xd1fdb17fbf9d4d3bull);
            EXPECT_EQ(lone, 0xd1fdb17fbf9d4d3bull);
        }
}

TEST(PerlinNoiseTest, RunsOfSamplesGiveEachLoneSampleToTheBit) {
    // Passes of four near samples take their own path; every one must equal the lone sample.
    std::vector<float> xs, ys;
    auto add = [&](float x, float y) {
        xs.push_back(x);
        ys.push_back(y);
    };
    const float specials[] = {0.0f,
                              -0.0f,
                              1.0f,
                              -1.0f,
                              255.0f,
                              256.0f,
                              -256.0f,
                              -257.5f,
                              0.5f,
                              -0.5f,
                              std::nextafter(1.0f, 0.0f),
                              -std::nextafter(1.0f, 0.0f),
                              std::nextafter(0.0f, 1.0f),
                              -std::nextafter(0.0f, 1.0f),
                              std::numeric_limits<float>::min(),
                              std::nextafter(1e6f, 0.0f),
                              -std::nextafter(1e6f, 0.0f),
                              1e6f,
                              -1e6f,
                              8388607.5f,
                              3e9f,
                              -3e9f,
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::nanf("")};
    for (const float x : specials)
        for (const float y : specials)
            add(x, y);
    // Whole numbers and near-whole numbers of both signs, and a wide spread of near points.
    for (int i = -300; i <= 300; ++i) {
        const auto whole = static_cast<float>(i);
        add(whole, static_cast<float>(-i * 7));
        add(std::nextafter(whole, 1e9f), std::nextafter(whole, -1e9f));
        add(whole + 0.5f, whole * 0.25f - 0.125f);
    }
    std::uint32_t random = 12345;
    auto next = [&] {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        return random;
    };
    for (int i = 0; i < 20000; ++i) {
        const float scale = i % 3 == 0 ? 1e5f : (i % 3 == 1 ? 300.0f : 2.0f);
        add((static_cast<float>(next() >> 8) / 16777216.0f - 0.5f) * scale,
            (static_cast<float>(next() >> 8) / 16777216.0f - 0.5f) * scale);
    }
    // Any bits at all, NaNs and infinities among them.
    for (int i = 0; i < 4000; ++i)
        add(std::bit_cast<float>(next()), std::bit_cast<float>(next()));
    // Lengths that put each sample among the last few too, in passes of each width.
    std::vector<float> ns(xs.size());
    for (const int widest : PassWidths())
        for (std::size_t cut = 0; cut < 8; ++cut) {
            const std::size_t length = xs.size() - cut;
            SCOPED_TRACE(testing::Message()
                         << "passes up to " << widest << ", " << length << " samples");
            std::fill(ns.begin(), ns.end(), -1.0f);
            Mathf::PerlinNoise(std::span(xs).first(length), std::span(ys).first(length),
                               std::span(ns).first(length), widest);
            for (std::size_t i = 0; i < length; ++i) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(ns[i]),
                          std::bit_cast<std::uint32_t>(Mathf::PerlinNoise(xs[i], ys[i])))
                    << "sample " << i << " of " << length << " at " << xs[i] << ", " << ys[i];
            }
            for (std::size_t i = length; i < ns.size(); ++i)
                ASSERT_EQ(ns[i], -1.0f) << "written past the run";
        }
}

TEST(PerlinNoiseTest, AFieldOfPointsGivesTheLoneSamplesOfEachPointToTheBit) {
    // A pass holds samples of several points, so each point is tried at every place of a pass,
    // among the last few, past a stack's worth of points, and beside points whose samples are
    // far or not finite (which send their pass to the lone samples).
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Vector3> points;
    std::uint32_t random = 2463534242u;
    auto next = [&] {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        return (static_cast<float>(random >> 8) / 16777216.0f - 0.5f) * 600.0f;
    };
    for (int i = 0; i < 150; ++i)
        points.push_back({next(), next(), next()});
    const Vector3 specials[] = {{0, 0, 0},         {-0.0f, 3e6f, -2.5f},     {1e-30f, -1, 255.999f},
                                {nan, 0.5f, 1.5f}, {2.5f, inf, -inf},        {-256, 256, 17},
                                {1e6f, -1e6f, 0},  {0.25f, 0.5f, 8388607.5f}};
    for (std::size_t i = 0; i < std::size(specials); ++i)
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(i * 11 + 3), specials[i]);
    const struct {
        Vector3 divisor, shift;
        float amplitude;
    } fields[] = {{{1, 1, 1}, {0, 0, 0}, 1},
                  {{1.5f, 0.25f, 3}, {0.4f, -7, 12.5f}, 1.75f},
                  {{0.01f, 40, -2}, {-3e5f, 0.125f, -0.5f}, -0.3f}};
    auto bits = [](Vector3 v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                          std::bit_cast<std::uint32_t>(v.z)};
    };
    const Vector3 unwritten(9, 9, 9);
    for (const auto& f : fields)
        for (const int widest : PassWidths())
            for (const std::size_t count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 16, 63, 64, 65, 130,
                                            static_cast<int>(points.size())}) {
                SCOPED_TRACE(testing::Message() << count << " points, passes up to " << widest
                                                << ", amplitude " << f.amplitude);
                std::vector<Vector3> out(count + 1, unwritten);
                Mathf::PerlinNoiseField(std::span(points).first(count), f.divisor, f.shift,
                                        f.amplitude, out, widest);
                for (std::size_t i = 0; i < count; ++i) {
                    const Vector3 p = points[i];
                    const float x = p.x / f.divisor.x - f.shift.x;
                    const float y = p.y / f.divisor.y - f.shift.y;
                    const float z = p.z / f.divisor.z - f.shift.z;
                    const Vector3 alone((2 * Mathf::PerlinNoise(z, y) - 1) * f.amplitude,
                                        (2 * Mathf::PerlinNoise(x, z) - 1) * f.amplitude,
                                        (2 * Mathf::PerlinNoise(y, x) - 1) * f.amplitude);
                    ASSERT_EQ(bits(out[i]), bits(alone)) << "point " << i;
                }
                EXPECT_EQ(bits(out[count]), bits(unwritten)) << "written past the points";
            }
}

TEST(PerlinNoiseTest, LatticePointsAndNonFiniteInputsReadOneHalf) {
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(-17, 250), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(std::nanf(""), 1.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(1.5f, std::numeric_limits<float>::infinity()), 0.5f);
    // Far coordinates still find their cell.
    const float far = Mathf::PerlinNoise(1e7f + 0.5f, 3.25f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

}  // namespace
}  // namespace engine
