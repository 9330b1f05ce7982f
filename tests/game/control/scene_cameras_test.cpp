/*
 * Tests an orbit camera around a target and a free look camera by feeding mouse events and
 * stepping frames of 0.04 s. The orbit camera keeps desired values, which input changes at once,
 * and current values, which close a fifth of the gap in each frame; the transform follows the
 * current ones. The free look camera has no such damping and turns by the full amount in the same
 * frame. The fixture's helpers place the orbit camera and turn relative mouse moves into input
 * events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/control/camera_control.h"
#include "game/control/max_cam.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;
using game::Camera_control;
using game::MaxCam;
namespace Device = engine::InputDevice;

TEST(MaxCamClampAngle, WrapsOnceEachWayThenClamps) {
    struct Case {
        float angle, expected;
    };
    // One full turn is added or taken off at most once before the clamp: 370 becomes 10, but 800
    // becomes 440 and ends at 80. Exactly 360 is not wrapped, so it gives 80 and not 0.
    for (const Case& c : {Case{-400, -40}, Case{370, 10}, Case{-800, -80}, Case{800, 80},
                          Case{30, 30}, Case{-90, -80}, Case{360, 80}}) {
        SCOPED_TRACE(c.angle);
        EXPECT_FLOAT_EQ(MaxCam::ClampAngle(c.angle, -80, 80), c.expected);
    }
}

class SceneCameraTest : public engine::testing::EngineTest {
protected:
    // Objects already marked for destruction can still be among the roots, so they are left out of
    // the count.
    int CountRoots(const std::string& name) {
        int count = 0;
        engine::Scene* scene = engine::Engine::Current().activeScene();
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            count += scene->GetRoot(i)->name() == name && !scene->GetRoot(i)->IsDestroyRequested();
        return count;
    }
    // An orbit camera at `from` looking at a target at the origin.
    MaxCam* Orbit(Vector3 from, float maxDistance = 20) {
        SceneObject* targetObject = SceneObject::Create("Target");
        // Made inactive so that the target and the limit are set before activation measures
        // distance and angles. On an active object AddComponent would find no target and make its
        // own.
        SceneObject* cam = SceneObject::CreateInactive("Camera");
        cam->transform()->SetPosition(from);
        cam->transform()->LookAt(Vector3::zero());
        auto* orbit = cam->AddComponent<MaxCam>();
        orbit->target = targetObject->transform();
        orbit->maxDistance = maxDistance;
        cam->SetActive(true);
        return orbit;
    }
    // The mouse moved by `delta` pixels in the coming frame, with the right button held or not.
    void Mouse(Vector2 delta, bool rightHeld) {
        // The device takes absolute positions, so the move is added to the last one. Button events
        // are sent only on a change, so a held button is not pressed anew each frame.
        mouse_ = mouse_ + delta;
        Device::MouseMove(mouse_);
        if (rightHeld != held_) rightHeld ? Device::MouseDown(1) : Device::MouseUp(1);
        held_ = rightHeld;
    }

private:
    Vector2 mouse_;
    bool held_ = false;
};

TEST_F(SceneCameraTest, OrbitWithoutTargetMakesOneInFrontOnceAndMeasuresAgainOnEnabling) {
    SceneObject* cam = SceneObject::Create("Camera");
    cam->transform()->SetPosition({1, 2, 3});
    auto* orbit = cam->AddComponent<MaxCam>();
    ASSERT_TRUE(orbit->target);
    EXPECT_EQ(orbit->target->gameObject()->name(), "Cam Target");
    // The camera is not rotated and looks along +z, so five units ahead is z = 3 + 5 = 8.
    ExpectNear(orbit->target->position(), {1, 2, 8});
    Tick(2);
    EXPECT_EQ(CountRoots("Cam Target"), 1);
    EXPECT_NEAR(orbit->distance, 5, 1e-4f);

    engine::Transform* made = orbit->target.get();
    // The camera still stands at z = 3, so the target at z = 10 makes the distance 7 when enabling
    // measures again. The target already there is kept.
    made->SetPosition({1, 2, 10});
    orbit->SetEnabled(false);
    orbit->SetEnabled(true);
    EXPECT_EQ(orbit->target.get(), made);
    EXPECT_EQ(CountRoots("Cam Target"), 1);
    EXPECT_NEAR(orbit->distance, 7, 1e-4f);
    EXPECT_NEAR(orbit->desiredDistance, 7, 1e-4f);
}

TEST_F(SceneCameraTest, OrbitInitMeasuresAnglesAgainstTheWorldAxes) {
    SceneObject* cam = SceneObject::CreateInactive("Camera");
    cam->transform()->SetRotation(Quaternion::Euler(30, 60, 0));
    auto* orbit = cam->AddComponent<MaxCam>();
    orbit->target = SceneObject::Create("Target")->transform();
    cam->SetActive(true);
    EXPECT_NEAR(orbit->yaw, 60, 1e-3f);
    EXPECT_NEAR(orbit->pitch, 30, 1e-3f);
    // Current and desired rotation both start from the camera's own, so there is no gap to close
    // and no swing at the start.
    ExpectSameRotation(orbit->currentRotation, Quaternion::Euler(30, 60, 0));
    ExpectSameRotation(orbit->desiredRotation, Quaternion::Euler(30, 60, 0));
}

TEST_F(SceneCameraTest, OrbitOutsideItsLimitsIsDampedIntoThemWithoutInput) {
    struct Case {
        float start, limit;
    };
    // One start lies beyond the maximum of 20, the other below the minimum of 0.6. After one frame
    // they are at 30 - 10 * 0.2 = 28 and 0.3 + 0.3 * 0.2 = 0.36.
    for (const Case& c : {Case{30, 20}, Case{0.3f, 0.6f}}) {
        SCOPED_TRACE(c.start);
        MaxCam* orbit = Orbit({0, 0, -c.start});
        Tick();  // one frame of 0.04 s: a fifth of the way
        const float first = c.start + (c.limit - c.start) * 0.2f;
        EXPECT_NEAR(orbit->currentDistance, first, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(orbit->transform()->position(), Vector3::zero()), first,
                    1e-4f);
        // Each frame leaves 0.8 of the gap, so after 100 more it is far below the tolerance.
        Tick(100);
        EXPECT_NEAR(orbit->currentDistance, c.limit, 1e-3f);
        orbit->gameObject()->SetActive(false);
    }
}

TEST_F(SceneCameraTest, OrbitTurnsOnlyWhileTheRightButtonIsHeld) {
    MaxCam* orbit = Orbit({0, 0, -10});
    Tick();
    const Quaternion still = orbit->transform()->rotation();
    // These 40 pixels must not be made up for later: once the button is down, yaw becomes 4 and
    // not 20.
    Mouse({40, 0}, false);
    Tick();
    ExpectSameRotation(orbit->transform()->rotation(), still);
    EXPECT_NEAR(orbit->yaw, 0, 1e-3f);

    // 10 pixels are one axis unit: yaw grows by 1 * 200 * 0.02, pitch shrinks by 0.5 * 4.
    Mouse({10, 5}, true);
    Tick();
    EXPECT_NEAR(orbit->yaw, 4, 1e-3f);
    EXPECT_NEAR(orbit->pitch, -2, 1e-3f);
    ExpectSameRotation(orbit->desiredRotation, Quaternion::Euler(-2, 4, 0));
    ExpectSameRotation(orbit->currentRotation,
                       Quaternion::Lerp(still, orbit->desiredRotation, 0.2f));
    ExpectSameRotation(orbit->transform()->rotation(), orbit->currentRotation);
    // The position is worked out from the current rotation, not the desired one, so the camera
    // keeps facing the target while it swings.
    ExpectNear(orbit->transform()->position(),
               Vector3::zero() - orbit->currentRotation * Vector3::forward() * 10, 1e-3f);

    Mouse({0, -500}, true);  // -2 + 200: pitch stops at the upper limit
    Tick();
    EXPECT_NEAR(orbit->pitch, 80, 1e-3f);
}

TEST_F(SceneCameraTest, OrbitZoomsInProportionToItsDistance) {
    MaxCam* orbit = Orbit({0, 0, -10});
    orbit->targetOffset = {0, 1, 0};
    Device::Scroll({0, 5});  // half an axis unit
    Tick();
    // 10 - 0.5 * 0.04 * 40 * 10
    EXPECT_NEAR(orbit->desiredDistance, 2, 1e-4f);
    // A fifth of the way from 10 to 2 is 10 - 8 * 0.2 = 8.4. The offset is subtracted from the
    // position, so +1 in y puts the camera at -1.
    EXPECT_NEAR(orbit->currentDistance, 8.4f, 1e-4f);
    ExpectNear(orbit->transform()->position(), {0, -1, -8.4f}, 1e-4f);
}

TEST_F(SceneCameraTest, FreeLookTurnsFromAnglesStartingAtZero) {
    SceneObject* cam = SceneObject::Create("Camera");
    // The component does not take its angles from this rotation, so the first turn jumps from here
    // to Euler(-4, 6, 0) and drops the roll of 5.
    cam->transform()->SetRotation(Quaternion::Euler(10, 170, 5));
    auto* look = cam->AddComponent<Camera_control>();
    Mouse({50, 0}, false);
    Tick(2);
    ExpectSameRotation(cam->transform()->rotation(), Quaternion::Euler(10, 170, 5));
    Mouse({30, 20}, true);  // 3 and 2 axis units, two degrees each, not scaled by time
    Tick();
    EXPECT_FLOAT_EQ(look->yaw, 6);
    EXPECT_FLOAT_EQ(look->pitch, -4);
    ExpectSameRotation(cam->transform()->rotation(), Quaternion::Euler(-4, 6, 0));
}

TEST_F(SceneCameraTest, FreeLookDoesNothingInItsFirstFrame) {
    SceneObject* cam = SceneObject::Create("Camera");
    cam->transform()->SetRotation(Quaternion::Euler(10, 170, 5));
    auto* look = cam->AddComponent<Camera_control>();
    Mouse({300, 200}, true);  // held from the start, the pointer far from where it was
    Tick();
    // Had they counted, 300 and 200 pixels would have given a yaw of 60 and a pitch of -40.
    EXPECT_EQ(look->yaw, 0);
    EXPECT_EQ(look->pitch, 0);
    ExpectSameRotation(cam->transform()->rotation(), Quaternion::Euler(10, 170, 5));
    Mouse({10, 0}, true);
    Tick();
    // Only the 10 new pixels count: one axis unit of two degrees.
    EXPECT_FLOAT_EQ(look->yaw, 2);
    ExpectSameRotation(cam->transform()->rotation(), Quaternion::Euler(0, 2, 0));
}

}  // namespace
