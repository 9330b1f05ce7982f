#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/quaternion.h"

namespace engine {

// Column-major 4x4 matrix.
struct Matrix4x4 {
    glm::mat4 m{1.0f};

    Matrix4x4() = default;
    explicit Matrix4x4(const glm::mat4& value) : m(value) {}

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // For a matrix that is TRS(p, r, scale): makes it TRS(moved, r, scale) without the
    // products where that gives the same bits, and tells whether it did. It does while every
    // value is finite and each part of `moved` is below zero where p's is: the turned and
    // scaled columns take p only through the signs of the zeros its parts add to them, and
    // the translation column is moved itself, -0 read as +0.
    bool MoveTRS(Vector3 moved, Vector3 scale);
    static Matrix4x4 Translate(Vector3 position);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float Get(int row, int column) const { return m[column][row]; }
    void Set(int row, int column, float value) { m[column][row] = value; }

    Vector3 MultiplyPoint(Vector3 p) const;  // with the projective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const { return MultiplyWith(p, 1.0f); }
    Vector3 MultiplyVector(Vector3 v) const { return MultiplyWith(v, 0.0f); }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    bool operator==(const Matrix4x4& o) const { return m == o.m; }

private:
    // The library's m * (v, w): (m0 * v.x + m1 * v.y) + (m2 * v.z + m3 * w), lane by lane.
    Vector3 MultiplyWith(Vector3 v, float w) const {
#if defined(__SSE2__)
        const float* c = &m[0][0];
        const __m128 low = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(c), _mm_set1_ps(v.x)),
                                      _mm_mul_ps(_mm_loadu_ps(c + 4), _mm_set1_ps(v.y)));
        const __m128 high = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(c + 8), _mm_set1_ps(v.z)),
                                       _mm_mul_ps(_mm_loadu_ps(c + 12), _mm_set1_ps(w)));
        alignas(16) float r[4];
        _mm_store_ps(r, _mm_add_ps(low, high));
        return {r[0], r[1], r[2]};
#else
        const glm::vec4 r = m * glm::vec4(v.glm(), w);
        return {r.x, r.y, r.z};
#endif
    }
};

namespace detail {
// The library's product of column-major 4x4 matrices: column j of the result is
// ((a0 * b[j][0] + a1 * b[j][1]) + a2 * b[j][2]) + a3 * b[j][3], lane by lane. With SSE2 the
// four lanes go together, the same operations in the same order.
inline glm::mat4 MultiplyColumns(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE2__)
    const float* x = &a[0][0];
    const float* y = &b[0][0];
    const __m128 a0 = _mm_loadu_ps(x), a1 = _mm_loadu_ps(x + 4), a2 = _mm_loadu_ps(x + 8),
                 a3 = _mm_loadu_ps(x + 12);
    glm::mat4 out;
    for (int j = 0; j < 4; ++j) {
        const __m128 c = _mm_loadu_ps(y + 4 * j);
        __m128 sum = _mm_mul_ps(a0, _mm_shuffle_ps(c, c, _MM_SHUFFLE(0, 0, 0, 0)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_shuffle_ps(c, c, _MM_SHUFFLE(1, 1, 1, 1))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_shuffle_ps(c, c, _MM_SHUFFLE(2, 2, 2, 2))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3))));
        _mm_storeu_ps(&out[j][0], sum);
    }
    return out;
#else
    return a * b;
#endif
}
}  // namespace detail

inline Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    return Matrix4x4(detail::MultiplyColumns(m, o.m));
}

inline bool Matrix4x4::MoveTRS(Vector3 moved, Vector3 scale) {
#if defined(__SSE2__)
    // v - v is 0 for a finite v and NaN otherwise.
    const auto finite = [](__m128 v) { return _mm_cmpeq_ps(_mm_sub_ps(v, v), _mm_setzero_ps()); };
    const float* c = &m[0][0];
    const __m128 translation = _mm_loadu_ps(c + 12);
    const __m128 to = _mm_setr_ps(moved.x, moved.y, moved.z, 0.0f);
    __m128 all = _mm_and_ps(finite(_mm_loadu_ps(c)), finite(_mm_loadu_ps(c + 4)));
    all = _mm_and_ps(all, _mm_and_ps(finite(_mm_loadu_ps(c + 8)), finite(translation)));
    all = _mm_and_ps(all,
                     _mm_and_ps(finite(to), finite(_mm_setr_ps(scale.x, scale.y, scale.z, 0.0f))));
    if (_mm_movemask_ps(all) != 0xF) return false;
    const int below = _mm_movemask_ps(_mm_cmplt_ps(to, _mm_setzero_ps()));
    if ((_mm_movemask_ps(translation) & 0x7) != below) return false;
    _mm_storeu_ps(&m[3][0], _mm_add_ps(to, _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)));
    return true;
#else
    const auto finite = [](float v) { return v - v == 0.0f; };
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (!finite(m[column][row])) return false;
        }
    }
    if (!finite(moved.x) || !finite(moved.y) || !finite(moved.z) || !finite(scale.x) ||
        !finite(scale.y) || !finite(scale.z))
        return false;
    if (std::signbit(m[3][0]) != (moved.x < 0.0f) || std::signbit(m[3][1]) != (moved.y < 0.0f) ||
        std::signbit(m[3][2]) != (moved.z < 0.0f))
        return false;
    m[3] = glm::vec4(moved.x + 0.0f, moved.y + 0.0f, moved.z + 0.0f, 1.0f);
    return true;
#endif
}

// translate(1) * mat4_cast(rotation) * scale(1), each factor built as the library builds it.
inline Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), position.glm());
    const glm::mat4 r = glm::mat4_cast(rotation.glm());
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), scale.glm());
    return Matrix4x4(detail::MultiplyColumns(detail::MultiplyColumns(t, r), s));
}

}  // namespace engine
