/*
 * Checks what an event does when it is triggered by hand, without a player's queue. A test builds
 * the event, calls Trigger once and then looks the result up in the scene by name, because the
 * event hands nothing back. Objects made by sound and particle events live for a limited time, so
 * those tests also tick the engine to just before and just after that time.
 */
#include "game/ui/animation/anim_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ui/animation/go_animation.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

class AnimEventTest : public engine::testing::EngineTest {
protected:
    engine::TypeRegistry registry;
};

TEST_F(AnimEventTest, SoundPlaysOnAnObjectOfItsOwnUntilTheClipHasRun) {
    game::SoundEvent event(0, std::make_shared<engine::AudioClip>("Click1", 0.2f), 0);
    event.Trigger();
    SceneObject* object = SceneObject::Find("Audio: Click1");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->parent(), nullptr);
    auto* source = object->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->clip, event.audio);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->loop);

    // The Ref turns false once the object is destroyed, so it can still be asked when the raw
    // pointer no longer may be. The clip lasts 0.2 s: four ticks leave the object alive, six (0.24
    // s) do not.
    const engine::Ref<SceneObject> kept(object);
    Tick(4);  // 0.16 s
    EXPECT_TRUE(kept);
    Tick(2);
    EXPECT_FALSE(kept);
}

TEST_F(AnimEventTest, ParticleCopyStandsAtItsPlaceWithItsDirectChildrenScaled) {
    auto particle = engine::ReadTemplate(R"({
      "position": [7, 7, 7], "rotation": [0, 90, 0], "scale": [3, 3, 3],
      "children": [
        {"name": "Flame", "scale": [0.5, 1, 4], "children": [{"name": "Core", "scale": [5, 6, 7]}]},
        {"name": "Smoke"}
      ]})",
                                         "Blast");
    ASSERT_TRUE(particle);
    game::ParticleEvent event(0, particle, {1, 2, 3}, 2, 0.3f, 0);
    event.Trigger();
    SceneObject* copy = SceneObject::Find("Blast");
    ASSERT_TRUE(copy);
    engine::Transform* root = copy->transform();
    EXPECT_EQ(copy->parent(), nullptr);
    ExpectNear(root->position(), {1, 2, 3});
    ExpectSameRotation(root->rotation(), engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(root->localScale(), (Vector3{3, 3, 3}));
    // The event's scale of 2 replaces a direct child's own scale. Multiplying would give Flame (1,
    // 2, 8). The root and the grandchild Core keep what the template says.
    EXPECT_EQ(root->Find("Flame")->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(root->Find("Smoke")->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(root->Find("Flame/Core")->localScale(), (Vector3{5, 6, 7}));

    const engine::Ref<SceneObject> kept(copy);
    // The lifetime is 0.3 s, so the eighth tick, at 0.32 s, is the first one past it.
    Tick(7);  // 0.28 s
    EXPECT_TRUE(kept);
    Tick(1);
    EXPECT_FALSE(kept);
}

TEST_F(AnimEventTest, CallbackGetsItsPlayerAndTextOnce) {
    auto* player = SceneObject::Create("Player")->AddComponent<game::GOAnimation>();
    std::vector<std::pair<game::GOAnimation*, std::string>> calls;
    game::CallbackEvent event(
        player, 0,
        [&](game::GOAnimation* p, const std::string& msg) { calls.emplace_back(p, msg); },
        "Door opens", 0);
    event.Trigger();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, player);
    EXPECT_EQ(calls[0].second, "Door opens");

    // An event without a callback must get through Trigger quietly; an exception or crash here
    // fails the test.
    game::CallbackEvent none(player, 0, nullptr, "nobody listens", 0);
    none.Trigger();
}

TEST_F(AnimEventTest, MissingClipOrTemplateWarnsAndMakesNothing) {
    SceneObject::Create("Marker");
    // Comparing the number of roots catches a stray object whatever its name is.
    const std::size_t roots = engine::Engine::Current().activeScene()->rootCount();
    game::SoundEvent(0, nullptr, 0).Trigger();
    game::ParticleEvent(0, nullptr, {}, 1, 1, 0).Trigger();
    EXPECT_EQ(engine::Engine::Current().activeScene()->rootCount(), roots);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SoundEvent: no clip to play"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ParticleEvent: no template to spawn"), 1u);
}

}  // namespace
