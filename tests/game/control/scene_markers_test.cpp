/*
 * Checks two small scene components by their visible effect: a wormhole that scrolls its
 * renderer's texture by game time, and an arrow controller that swaps the material on a centre
 * object. The fixture builds the wormhole on an inactive object and activates it only after its
 * fields are set. The wormhole tests then advance frames with Tick and read back the texture
 * offset, the enabled flag or the animation speed. The arrow test runs no frames, since SetColor
 * acts at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/animation.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/control/arrow_controller.h"
#include "game/control/wormhole.h"
#include "support/engine_fixture.h"

namespace {

using engine::SceneObject;
using engine::Vector2;
using game::ArrowController;
using game::Wormhole;

class SceneMarkerTest : public engine::testing::EngineTest {
protected:
    SceneMarkerTest() {
        engine::Time::SetFixedDeltaTime(0.04f);  // one physics step a frame
    }
    // A tunnel on its own object with a textured renderer and an animated tunnel mesh.
    Wormhole* Tunnel(bool withRenderer = true) {
        SceneObject* object = SceneObject::CreateInactive("Wormhole");
        if (withRenderer) {
            auto* renderer = object->AddComponent<engine::MeshRenderer>();
            renderer->SetSharedMaterial(std::make_shared<engine::Material>("Tunnel"));
            // Kept so that a test can compare the shared material with the copy that the wormhole
            // scrolls.
            shared = renderer->sharedMaterial();
        }
        SceneObject* mesh = SceneObject::Create("Mesh", object->transform());
        animation = mesh->AddComponent<engine::Animation>();
        auto* wormhole = object->AddComponent<Wormhole>();
        wormhole->tunnel = mesh;
        wormhole->tunnelMeshAnimSpeed = 0.5f;
        object->SetActive(true);
        return wormhole;
    }
    // Dereferences tunnelRenderer, so it must not be used on a tunnel built without a renderer.
    Vector2 Offset(Wormhole* wormhole) {
        return wormhole->tunnelRenderer->material()->GetTextureOffset("_MainTex");
    }

    // Stays null after Tunnel(false).
    std::shared_ptr<engine::Material> shared;
    engine::Animation* animation = nullptr;
};

TEST_F(SceneMarkerTest, WormholeScrollsItsOwnMaterialByGameTimeAndSetsTheAnimationSpeed) {
    Wormhole* wormhole = Tunnel();
    Tick(5);
    ASSERT_TRUE(wormhole->tunnelRenderer);
    EXPECT_EQ(animation->speed, 0.5f);
    const float time = engine::Time::time();
    const Vector2 offset = Offset(wormhole);
    // The offset follows absolute time, not a sum of frame steps: at time 0.2 it would be -0.02 in
    // x and -0.2 in y.
    EXPECT_NEAR(offset.x, time * -0.1f, 1e-5f);
    EXPECT_NEAR(offset.y, time * -1.0f, 1e-5f);
    // Its own copy scrolls; the shared material stays put.
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), (Vector2{0, 0}));
}

TEST_F(SceneMarkerTest, WormholeTriggerStopsTheScrollAndResumesAtTheCurrentTime) {
    Wormhole* wormhole = Tunnel();
    Tick(3);
    wormhole->DoActivateTrigger();
    const Vector2 stopped = Offset(wormhole);
    Tick(4);
    EXPECT_EQ(Offset(wormhole), stopped);
    wormhole->DoActivateTrigger();
    Tick();
    // The offset jumps to the present time, so the four stopped frames are skipped over rather
    // than made up later.
    EXPECT_NEAR(Offset(wormhole).y, -engine::Time::time(), 1e-5f);
}

TEST_F(SceneMarkerTest, WormholeWithoutARendererSwitchesItselfOff) {
    Wormhole* wormhole = Tunnel(false);
    Tick(3);
    EXPECT_FALSE(wormhole->enabled());
    EXPECT_FALSE(wormhole->tunnelRenderer);
    // Still 1 and not the 0.5 set by the fixture: the component switches off without applying its
    // speed.
    EXPECT_EQ(animation->speed, 1.0f);
}

TEST_F(SceneMarkerTest, ArrowShowsTheChosenMaterialAlone) {
    SceneObject* arrow = SceneObject::Create("Arrows");
    SceneObject* center = SceneObject::Create("Center", arrow->transform());
    auto* renderer = center->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("Neutral"));
    auto* controller = arrow->AddComponent<ArrowController>();
    controller->Center = center;
    controller->Red = std::make_shared<engine::Material>("Red");
    controller->Green = std::make_shared<engine::Material>("Green");

    controller->SetColor(true);
    EXPECT_EQ(renderer->sharedMaterial(), controller->Green);
    controller->SetColor(false);
    EXPECT_EQ(renderer->sharedMaterial(), controller->Red);

    // The centre object itself lives on in the scene, so its renderer can still be read and must
    // keep Red although green is asked for.
    controller->Center = nullptr;
    controller->SetColor(true);  // no centre: nothing to colour
    EXPECT_EQ(renderer->sharedMaterial(), controller->Red);
}

}  // namespace
