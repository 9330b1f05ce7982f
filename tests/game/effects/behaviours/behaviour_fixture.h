#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace behaviours_test {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

inline void ExpectNear(Vector2 actual, Vector2 expected, float epsilon = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, epsilon);
    EXPECT_NEAR(actual.y, expected.y, epsilon);
}

// A headless engine on a fixed-step clock. Objects are made inactive so that a test sets the
// fields of their behaviours before the creation and enable steps run, as templates do.
class BehaviourTest : public engine::testing::EngineTest {
protected:
    explicit BehaviourTest(float frameStep = 0.25f) { engine().SetFrameStep(frameStep); }

    SceneObject* Make(const std::string& name = "Part") {
        return SceneObject::CreateInactive(name);
    }

    // Deactivates and activates again, as the effect pool does between hand-outs.
    static void Reuse(SceneObject* object) {
        object->SetActive(false);
        object->SetActive(true);
    }

    static std::shared_ptr<engine::Material> MakeMaterial(const std::string& name) {
        return std::make_shared<engine::Material>(name);
    }
};

}  // namespace behaviours_test
