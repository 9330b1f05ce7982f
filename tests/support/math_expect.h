/*
 * Compares vectors axis by axis within a tolerance, and rotations by the absolute dot product,
 * which is 1 when two unit quaternions are equal up to sign.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"

namespace engine::testing {

inline void ExpectNear(Vector3 actual, Vector3 expected, float epsilon = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, epsilon);
    EXPECT_NEAR(actual.y, expected.y, epsilon);
    EXPECT_NEAR(actual.z, expected.z, epsilon);
}

// q and -q are the same rotation.
inline void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, 1e-4f);
}

}  // namespace engine::testing
