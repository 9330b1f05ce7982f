/*
 * Vector, quaternion, matrix, colour and scalar maths, with glm doing the matrix work and part of
 * the quaternion work. Angles are degrees at the interface and become radians just before a
 * trigonometric or glm call. Inputs without a direction, such as a zero axis, mostly get a fixed
 * answer (zero or identity) so that NaN does not spread. The rotation functions build on each
 * other: LookRotation falls back on FromToRotation, which uses AngleAxis for opposite directions,
 * and RotateTowards combines Angle with Slerp. The one state kept between calls is the per-thread
 * table in Quaternion::Euler.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/color.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix.h"
#include "engine/runtime/text.h"

namespace engine {

namespace {
std::string Fixed2(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(v));
    return buffer;
}
}  // namespace

// ---- Vector2 ----

float Vector2::magnitude() const {
    return Sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    // The comparison is false for a NaN length as well, so that also gives zero.
    return m > kNormalizeEpsilon ? *this / m : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

std::string Vector2::ToString() const {
    return "(" + Fixed2(x) + ", " + Fixed2(y) + ")";
}

// ---- Vector3 ----

Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors just past 1, where acos would return NaN.
    const float dot = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    const Vector3 c = Cross(from, to);
    // From +X to +Y the cross product is +Z, so axis +Z gives 90 and axis -Z gives -90. An axis
    // perpendicular to the cross product counts as positive.
    return Dot(axis, c) < 0 ? -angle : angle;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.magnitude();
    // The test for zero distance matters when maxDistanceDelta is negative: the first comparison
    // then fails and the division below would be by zero.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    // Dividing by the squared length lets onNormal have any length. A vanishing one projects to
    // zero, so ProjectOnPlane then returns v unchanged.
    if (sqr < 1e-15f) return zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    // The normal must have unit length: (1, -1, 0) on (0, 1, 0) gives (1, 1, 0), but on (0, 2, 0)
    // it gives (1, 7, 0).
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

std::string Vector3::ToString() const {
    return "(" + Fixed2(x) + ", " + Fixed2(y) + ", " + Fixed2(z) + ")";
}

bool Approximately(Vector3 a, Vector3 b, float epsilon) {
    // Compares squares to spare the root. The comparison is strict, so an epsilon of 0 rejects
    // even equal vectors.
    return (a - b).sqrMagnitude() < epsilon * epsilon;
}

// ---- Quaternion ----

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // The same turn comes again and again (a steady spin by its speed times the frame step):
    // the last few are kept, found by the bits of their angles, so the six sines and cosines
    // are taken once for each.
    struct Kept {
        std::uint32_t x = 0, y = 0, z = 0;
        // An empty slot has the same bits as three zero angles; without this flag Euler(0, 0, 0)
        // could return a turn that was not computed.
        bool set = false;
        Quaternion turn;
    };
    // One table per thread, so no locking is needed.
    static thread_local Kept kept[16];
    const auto bx = std::bit_cast<std::uint32_t>(xDeg), by = std::bit_cast<std::uint32_t>(yDeg),
               bz = std::bit_cast<std::uint32_t>(zDeg);
    // The top four bits of the mix choose among 16 slots, so the table size and the shift must
    // change together. Colliding angles overwrite each other, and the full comparison below keeps
    // one from being answered with another's turn.
    Kept& slot = kept[(bx ^ (by * 0x9E3779B1u) ^ (bz * 0x85EBCA6Bu)) >> 28];
    if (slot.set && slot.x == bx && slot.y == by && slot.z == bz) return slot.turn;
    const glm::quat qx = glm::angleAxis(xDeg * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(yDeg * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(zDeg * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
    // Applied to a vector, this turns about z first, then x, then y. eulerAngles undoes exactly
    // this order, so the two must change together.
    slot = {bx, by, bz, true, Quaternion(qy * qx * qz)};
    return slot.turn;
}

Vector3 Quaternion::eulerAngles() const {
    // Decomposes R = Ry * Rx * Rz.
    const glm::mat3 r = glm::mat3_cast(glm());
    // r[column][row]
    const float sinX = std::clamp(-r[2][1], -1.0f, 1.0f);
    // asin yields -90 to 90 degrees, so other x angles come back as an equivalent triple:
    // Euler(100, 0, 0) reads as about (80, 180, 180).
    float ax = std::asin(sinX);
    float ay, az;
    if (std::abs(sinX) < 0.9999f) {
        ay = std::atan2(r[2][0], r[2][2]);
        az = std::atan2(r[0][1], r[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        ay = std::atan2(-r[0][2], r[0][0]);
        // With x near 90 or -90 degrees, y and z turn about the same axis and only their
        // combination can be recovered.
        az = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = radians * Mathf::Rad2Deg;
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0) degrees += 360.0f;
        // Adding 360 to a tiny negative such as -0.000001 rounds to 360 in float; this brings it
        // back to 0 and keeps the result below 360.
        if (degrees >= 360.0f) degrees -= 360.0f;
        return degrees;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    return Quaternion(glm::angleAxis(degrees * Mathf::Deg2Rad, n.glm()));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 z = forward.normalized();
    if (z == Vector3::zero()) return identity();
    // Up (0, 1, 0) crossed with forward (0, 0, 1) gives (1, 0, 0), so looking along +Z with +Y up
    // is the identity.
    Vector3 x = Vector3::Cross(upwards, z).normalized();
    if (x == Vector3::zero()) {
        // Forward is parallel to up: turn from +Z straight onto it.
        return FromToRotation(Vector3::forward(), z);
    }
    // Already of unit length, as z and x are perpendicular unit vectors. It replaces upwards,
    // which need not be perpendicular to forward.
    const Vector3 y = Vector3::Cross(z, x);
    glm::mat3 basis;
    basis[0] = x.glm();
    basis[1] = y.glm();
    basis[2] = z.glm();
    return Quaternion(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float dot = Vector3::Dot(a, b);
    if (dot > 0.999999f) return identity();
    if (dot < -0.999999f) {
        // Opposite vectors have no cross product to turn about, so any perpendicular axis serves.
        // Crossing with right fails when a lies along X, and up then gives one.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine halves the angle once normalised. From +X to +Y, c is (0, 0, 1) and w
    // is 1, giving (0, 0, 0.707, 0.707), a 90 degree turn.
    return Quaternion(c.x, c.y, c.z, 1.0f + dot).normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n <= 0.0f) return identity();
    // The conjugate over the squared length, which inverts quaternions that are not of unit length
    // too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same turn, so the sign of the dot product is dropped.
    const float dot = std::min(std::abs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Turns under about 0.16 degrees read as 0, which makes RotateTowards finish on its target.
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b leaves its turn unchanged but makes the blend go the shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t)
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    return Quaternion(glm::normalize(glm::slerp(a.glm(), b.glm(), t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // For turns 90 degrees apart and a step of 30, t is 1/3. A negative step is clamped to 0 by
    // Slerp and stays at from.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const {
    const float n = Sqrt(Dot(*this, *this));
    if (n < 1e-15f) return identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::operator*(Quaternion o) const {
#if defined(__SSE2__)
    // The library's product, four lanes at a time in its order: x is
    // ((w*o.x + x*o.w) + y*o.z) - z*o.y, and so on; w subtracts all three terms after w*o.w.
    const __m128 p = _mm_setr_ps(x, y, z, w);
    const __m128 q = _mm_setr_ps(o.x, o.y, o.z, o.w);
    const __m128 a = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(3, 3, 3, 3)), q);
    // _MM_SHUFFLE names lanes from the highest down, so this picks x, y, z, x and the product is
    // (x*o.w, y*o.w, z*o.w, x*o.x).
    const __m128 b = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(0, 2, 1, 0)),
                                _mm_shuffle_ps(q, q, _MM_SHUFFLE(0, 3, 3, 3)));
    // (y*o.z, z*o.x, x*o.y, y*o.y).
    const __m128 c = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 0, 2, 1)),
                                _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 0, 2)));
    // (z*o.y, x*o.z, y*o.x, z*o.z), subtracted in all four lanes, so it needs no sign flip.
    const __m128 d = _mm_mul_ps(_mm_shuffle_ps(p, p, _MM_SHUFFLE(2, 1, 0, 2)),
                                _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 0, 2, 1)));
    // a - b is a + (-b), bit for bit.
    const __m128 negateW = _mm_setr_ps(0.0f, 0.0f, 0.0f, -0.0f);
    // The mask holds only the sign bit of the w lane, so the xor negates w alone. Float sums
    // depend on their order, so regrouping these steps could change the last bits.
    __m128 r = _mm_add_ps(a, _mm_xor_ps(b, negateW));
    r = _mm_add_ps(r, _mm_xor_ps(c, negateW));
    r = _mm_sub_ps(r, d);
    // _mm_store_ps requires a 16-byte aligned address.
    alignas(16) float out[4];
    _mm_store_ps(out, r);
    return {out[0], out[1], out[2], out[3]};
#else
    return Quaternion(glm() * o.glm());
#endif
}

Vector3 Quaternion::operator*(Vector3 v) const {
    return Vector3(glm() * v.glm());
}

std::string Quaternion::ToString() const {
    return "(" + Fixed2(x) + ", " + Fixed2(y) + ", " + Fixed2(z) + ", " + Fixed2(w) + ")";
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::Translate(Vector3 position) {
    return Matrix4x4(glm::translate(glm::mat4(1.0f), position.glm()));
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return Matrix4x4(glm::mat4_cast(rotation.glm()));
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return Matrix4x4(glm::scale(glm::mat4(1.0f), scale.glm()));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    return Matrix4x4(glm::ortho(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    return Matrix4x4(glm::perspective(fovDegrees * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::inverse() const {
    return Matrix4x4(glm::inverse(m));
}
Matrix4x4 Matrix4x4::transpose() const {
    return Matrix4x4(glm::transpose(m));
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const glm::vec4 r = m * glm::vec4(p.glm(), 1.0f);
    // The perspective divide. Affine matrices give w = 1; a point whose w is 0 is left undivided.
    const float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

// ---- Color ----

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

std::string Color::ToString() const {
    return "RGBA(" + Fixed2(r) + ", " + Fixed2(g) + ", " + Fixed2(b) + ", " + Fixed2(a) + ")";
}

Color32::Color32(Color c) {
    auto byte = [](float v) {
        const float scaled = std::clamp(v, 0.0f, 1.0f) * 255.0f;
        // std::lround without the library call: from 0 to 255 a half added in double is exact
        // (or, below a millionth, stays under 1), so truncating rounds halves away from zero as
        // it does. NaN gives 0, the low byte of lround's answer for it.
        if (!(scaled >= 0.0f)) return std::uint8_t{0};
        // 0.5 scales to 127.5 and becomes 128.
        return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(scaled) + 0.5));
    };
    r = byte(c.r);
    g = byte(c.g);
    b = byte(c.b);
    a = byte(c.a);
}

// ---- Mathf ----

namespace Mathf {

float Clamp(float value, float min, float max) {
    // NaN fails both comparisons and passes through, here and in what builds on it, such as
    // Clamp01.
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Works with a above b too: for 10, 0 and 2.5 it is -7.5 / -10 = 0.75.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: -30 over 360 gives 330. The clamp
    // catches rounding at the ends, which means length itself can be returned.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Leaves the shorter way, above -180 and up to 180: from 350 to 10, Repeat(-340) is 20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at the target's equivalent nearest to current, so 350 towards 10 by 5 gives 355. The
    // result can pass 360.
    return MoveTowards(current, current + delta, maxDelta);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave: for t = 5 and length 3, Repeat gives 5 and the result is 3 - 2 = 1.
    return length - std::abs(t - length);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude: about 0.001 at 1000. Near zero that part
    // vanishes and the Epsilon term sets the bound.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float Sign(float value) {
    // Zero counts as positive, so the result is never 0; NaN gives -1.
    return value >= 0.0f ? 1.0f : -1.0f;
}

namespace {
// Converting an out-of-range float to an integer is undefined, so both limits are tested before
// the cast: 3e9 becomes 2147483647 as int32, and a negative value becomes 0 as uint32.
template <class I>
I SaturatingTrunc(float value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(static_cast<double>(value));
    if (t <= static_cast<double>(std::numeric_limits<I>::min()))
        return std::numeric_limits<I>::min();
    // The int64 maximum rounds up to 2^63 as a double, so the test needs >= to keep 2^63 itself
    // from reaching the cast.
    if (t >= static_cast<double>(std::numeric_limits<I>::max()))
        return std::numeric_limits<I>::max();
    return static_cast<I>(t);
}
}  // namespace

std::int32_t TruncToInt(float value) {
    return SaturatingTrunc<std::int32_t>(value);
}
std::int64_t TruncToInt64(float value) {
    return SaturatingTrunc<std::int64_t>(value);
}
std::uint32_t TruncToUInt(float value) {
    return SaturatingTrunc<std::uint32_t>(value);
}
std::int32_t RoundToInt(float value) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return SaturatingTrunc<std::int32_t>(std::nearbyint(value));
}
std::int32_t FloorToInt(float value) {
    // -1.5 gives -2, where TruncToInt gives -1.
    return SaturatingTrunc<std::int32_t>(std::floor(value));
}
std::int32_t CeilToInt(float value) {
    return SaturatingTrunc<std::int32_t>(std::ceil(value));
}

}  // namespace Mathf
}  // namespace engine
