#pragma once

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
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        const glm::vec4 r = m * glm::vec4(p.glm(), 1.0f);
        return {r.x, r.y, r.z};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        const glm::vec4 r = m * glm::vec4(v.glm(), 0.0f);
        return {r.x, r.y, r.z};
    }

    Matrix4x4 operator*(const Matrix4x4& o) const { return Matrix4x4(m * o.m); }
    bool operator==(const Matrix4x4& o) const { return m == o.m; }
};

// Inline, with the factors built in place, so that the products' terms with the factors' fixed
// ones and zeros are folded where that gives the same values.
inline Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const glm::mat4 t = glm::translate(glm::mat4(1.0f), position.glm());
    const glm::mat4 r = glm::mat4_cast(rotation.glm());
    const glm::mat4 s = glm::scale(glm::mat4(1.0f), scale.glm());
    return Matrix4x4(t * r * s);
}

}  // namespace engine
