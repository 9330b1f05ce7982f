#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>

namespace engine {

struct Vector3;

// Scalar helpers with the engine's conventions (angles in degrees).
namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
// Difference a to b in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and above, else -1

// Float to integer by truncation toward zero, saturating at the type's limits instead of
// overflowing; NaN gives 0.
std::int32_t TruncToInt(float value);
std::int64_t TruncToInt64(float value);
std::uint32_t TruncToUInt(float value);
std::int32_t RoundToInt(float value);  // halves to even
std::int32_t FloorToInt(float value);
std::int32_t CeilToInt(float value);

// Two-dimensional gradient noise from 0 to 1, the same for the same point on every run;
// 0.5 at every whole-numbered point, and for coordinates that are not finite.
float PerlinNoise(float x, float y);
// Many samples, several to a pass: out[i] is PerlinNoise(x[i], y[i]) to the last bit, for every
// i below out.size() (x and y hold at least as many).
void PerlinNoise(std::span<const float> x, std::span<const float> y, std::span<float> out);
// The same with passes at most `widest` samples wide, so that each width can be checked on a
// processor that has the wider ones.
void PerlinNoise(std::span<const float> x, std::span<const float> y, std::span<float> out,
                 int widest);
// The widest pass this processor takes: 8 where it has the lanes for it, else 4.
int PerlinNoiseWidestPass();
// A field of directions from the noise in three planes of each point: with
// q = points[i] / divisor - shift, coordinate by coordinate, out[i] is (2 n - 1) amplitude for
// n = PerlinNoise(q.z, q.y), PerlinNoise(q.x, q.z) and PerlinNoise(q.y, q.x) in turn, to the
// last bit, for every i below points.size() (out holds at least as many).
void PerlinNoiseField(std::span<const Vector3> points, Vector3 divisor, Vector3 shift,
                      float amplitude, std::span<Vector3> out);
// The same with passes at most `widest` samples wide.
void PerlinNoiseField(std::span<const Vector3> points, Vector3 divisor, Vector3 shift,
                      float amplitude, std::span<Vector3> out, int widest);
}  // namespace Mathf

}  // namespace engine
