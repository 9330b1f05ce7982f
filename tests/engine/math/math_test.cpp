#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

TEST(MathTest, FacingConventions) {
    // Seen from above: 0 toward +Z, a quarter turn clockwise toward +X.
    ExpectNear(Quaternion::Euler(0, 0, 0) * Vector3::forward(), {0, 0, 1});
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::Euler(0, 180, 0) * Vector3::forward(), {0, 0, -1});
    ExpectNear(Quaternion::Euler(0, 270, 0) * Vector3::forward(), {-1, 0, 0});
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), {0, -1, 0});  // pitch down
    ExpectNear(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
}

// Turns asked for again come from what was kept; each must be what computing it gives, however
// the angles that share a place follow one another (-0 and +0, and NaN, included).
TEST(MathTest, AnEulerTurnAskedAgainIsTheTurnItsAnglesGive) {
    const auto fresh = [](float x, float y, float z) {
        const glm::quat qx = glm::angleAxis(x * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
        const glm::quat qy = glm::angleAxis(y * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
        const glm::quat qz = glm::angleAxis(z * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
        return Quaternion(qy * qx * qz);
    };
    const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.4f, 90.0f, 1e-40f, 361.5f, NAN};
    std::uint32_t state = 99;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float x = values[(state >> 8) % std::size(values)];
        const float y = values[(state >> 14) % std::size(values)];
        const float z = values[(state >> 20) % std::size(values)];
        const Quaternion kept = Quaternion::Euler(x, y, z), plain = fresh(x, y, z);
        // Which NaN a product gives may differ between two builds of it.
        for (const auto part : {&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w}) {
            if (std::isnan(kept.*part) && std::isnan(plain.*part)) continue;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(kept.*part),
                      std::bit_cast<std::uint32_t>(plain.*part))
                << x << " " << y << " " << z;
        }
    }
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 0}, {45, 270, 180}, {0, 225, 0}};
    for (Vector3 e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Quaternion back = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, back), 1e-2f) << e.ToString();
        const Vector3 angles = q.eulerAngles();
        EXPECT_GE(angles.y, 0.0f);
        EXPECT_LT(angles.y, 360.0f);
    }
}

TEST(MathTest, LookRotationAndAngles) {
    ExpectNear(Quaternion::LookRotation({1, 0, 1}) * Vector3::forward(),
               Vector3(1, 0, 1).normalized());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), {0, 0, 1}), 0.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 30, 0)), 30.0f,
                1e-3f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
}

TEST(MathTest, InterpolationsAreNormalisedAndClamped) {
    const Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    for (float t : {-1.0f, 0.25f, 0.5f, 2.0f}) {
        for (Quaternion q : {Quaternion::Lerp(a, b, t), Quaternion::Slerp(a, b, t)}) {
            EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        }
    }
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), Quaternion::Slerp(a, b, 1.0f));
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 1.5f), {10, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
}

TEST(MathTest, MatrixPointTransforms) {
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
    ExpectNear(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
}

// TRS is built in one piece, and products take four lanes at a time; they must give the bits
// of the library's products, signed zeros and infinities included. Where the result is not a
// number, which NaN comes out depends on the order in which the compiler took the operands, so
// NaN only has to meet NaN.
TEST(MathTest, TrsGivesTheBitsOfItsFactorsMultipliedOut) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,   -0.0f,   1.0f, -1.0f, 0.5f, -2.5f, 3.75e7f,
                            1e-40f, -1e-40f, inf,  -inf,  NAN,  0.1f,  -7.25f};
    std::uint32_t state = 12345;
    const auto pick = [&] {
        state = state * 1664525u + 1013904223u;
        return values[(state >> 8) % std::size(values)];
    };
    const auto same = [](const float* a, const float* b, int count) {
        for (int k = 0; k < count; ++k) {
            if (std::isnan(a[k]) != std::isnan(b[k])) return false;
            if (!std::isnan(a[k]) &&
                std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k]))
                return false;
        }
        return true;
    };
    for (int i = 0; i < 20000; ++i) {
        const Vector3 p{pick(), pick(), pick()};
        const Vector3 s{pick(), pick(), pick()};
        // Turns as the scene makes them (normalised), and raw ones with odd parts.
        const Quaternion q = i % 2 ? Quaternion::Euler(pick() * 37, pick() * 11, pick() * 5)
                                   : Quaternion(pick(), pick(), pick(), pick());
        const glm::mat4 plain =
            Matrix4x4::Translate(p).m * Matrix4x4::Rotate(q).m * Matrix4x4::Scale(s).m;
        const Matrix4x4 trs = Matrix4x4::TRS(p, q, s);
        ASSERT_TRUE(same(&trs.m[0][0], &plain[0][0], 16)) << i;
        // The product alone, of any two matrices.
        Matrix4x4 a, b;
        for (int k = 0; k < 16; ++k) {
            a.m[k / 4][k % 4] = pick();
            b.m[k / 4][k % 4] = pick();
        }
        // And of two turns.
        const Quaternion u(pick(), pick(), pick(), pick()), v(pick(), pick(), pick(), pick());
        const glm::quat turned = u.glm() * v.glm();
        const Quaternion ours = u * v, library(turned);
        ASSERT_TRUE(same(&ours.x, &library.x, 4)) << i;
        const glm::mat4 product = a.m * b.m;
        ASSERT_TRUE(same(&(a * b).m[0][0], &product[0][0], 16)) << i;
        // And of a matrix with a point and a direction.
        const glm::vec4 point = a.m * glm::vec4(p.glm(), 1.0f);
        const glm::vec4 direction = a.m * glm::vec4(p.glm(), 0.0f);
        const Vector3 pointOut = a.MultiplyPoint3x4(p), directionOut = a.MultiplyVector(p);
        ASSERT_TRUE(same(&pointOut.x, &point.x, 3)) << i;
        ASSERT_TRUE(same(&directionOut.x, &direction.x, 3)) << i;
    }
}

// A move alone may skip TRS's products; where it does, it must give TRS's bits.
TEST(MathTest, AMovedTrsGivesTheBitsOfTrsAtTheNewPosition) {
    const float inf = std::numeric_limits<float>::infinity();
    const float values[] = {0.0f,    -0.0f, 1.0f, -1.0f, 0.5f, -2.5f,  3.75e7f, 1e-40f,
                            -1e-40f, inf,   -inf, NAN,   0.1f, -7.25f, 3e38f,   -3e38f};
    std::uint32_t state = 777;
    const auto pick = [&] {
        state = state * 1664525u + 1013904223u;
        return values[(state >> 8) % std::size(values)];
    };
    int moved = 0;
    for (int i = 0; i < 40000; ++i) {
        const Vector3 p{pick(), pick(), pick()};
        const Vector3 to{pick(), pick(), pick()};
        const Vector3 s = i % 3 ? Vector3{pick(), pick(), pick()} : Vector3::one();
        const Quaternion q = i % 2 ? Quaternion::Euler(pick() * 37, pick() * 11, pick() * 5)
                                   : Quaternion(pick(), pick(), pick(), pick());
        Matrix4x4 m = Matrix4x4::TRS(p, q, s);
        if (!m.MoveTRS(to, s)) continue;
        ++moved;
        const Matrix4x4 fresh = Matrix4x4::TRS(to, q, s);
        ASSERT_EQ(std::memcmp(&m.m[0][0], &fresh.m[0][0], sizeof m.m), 0) << i;
    }
    // The short way must be taken often enough to be tried.
    EXPECT_GT(moved, 200);
}

TEST(MathTest, ColoursConvertBothWays) {
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 2)), Color32(255, 128, 0, 255));
    const Color c(Color32(255, 0, 51, 0));
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(MathTest, ColourBytesRoundAsTheLibraryRoundsTheScaledValue) {
    // Every byte's edges (the halves between bytes, and the floats beside them), the ends,
    // and what is out of range or not a number.
    std::vector<float> values = {-1.0f,
                                 -0.0f,
                                 0.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 1.0f,
                                 2.0f,
                                 std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::nanf(""),
                                 -std::nanf("")};
    for (int k = 0; k <= 255; ++k) {
        for (const float edge : {static_cast<float>(k) / 255.0f, (k + 0.5f) / 255.0f}) {
            float v = edge;
            for (int step = 0; step < 3; ++step)
                v = std::nextafter(v, 0.0f);
            for (int step = 0; step < 7; ++step, v = std::nextafter(v, 2.0f))
                values.push_back(v);
        }
    }
    for (const float v : values) {
        const auto expected =
            static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        const Color32 c(Color(v, v, v, v));
        ASSERT_EQ(c, Color32(expected, expected, expected, expected)) << v;
    }
}

TEST(MathTest, TruncationSaturates) {
    struct Case {
        float in;
        std::int32_t i32;
        std::uint32_t u32;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {2.9f, 2, 2},
        {-2.9f, -2, 0},
        {3e9f, 2147483647, 3000000000u},
        {-3e9f, -2147483647 - 1, 0},
        {1e20f, 2147483647, 4294967295u},
        {nan, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::TruncToInt(c.in), c.i32) << c.in;
        EXPECT_EQ(Mathf::TruncToUInt(c.in), c.u32) << c.in;
    }
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
}

}  // namespace
}  // namespace engine
