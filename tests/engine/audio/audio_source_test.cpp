/*
 * Checks how audio sources keep their play state and position while the fixture steps frames of
 * 0.04 s each. Sources come from one helper that turns automatic playing off, so a test starts the
 * sound itself, with Play or by setting playOnAwake before enabling. The listener's pause is set
 * through static calls, not on a source, so the test that turns it on also turns it off.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::AudioListener;
using engine::AudioSource;

class AudioSourceTest : public engine::testing::EngineTest {
protected:
    AudioSource* NewSource(float length, bool loop) {
        auto* source = engine::SceneObject::Create("Speaker")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::make_shared<engine::AudioClip>("Beep", length);
        source->loop = loop;
        return source;
    }
};

TEST_F(AudioSourceTest, AOneShotClipEndsAfterItsLengthAndALoopDoesNot) {
    AudioSource* once = NewSource(0.1f, false);
    AudioSource* looping = NewSource(0.1f, true);
    once->Play();
    looping->Play();
    Tick(2);  // 0.08 s
    EXPECT_TRUE(once->isPlaying());
    Tick();  // 0.12 s
    EXPECT_FALSE(once->isPlaying());
    Tick(10);
    EXPECT_TRUE(looping->isPlaying());
    // By now 13 frames, or 0.52 s, have passed: the position wraps at the clip's length instead of
    // growing.
    EXPECT_LT(looping->time(), 0.1f);
}

TEST_F(AudioSourceTest, ThePausedListenerHoldsThePlayPosition) {
    AudioSource* once = NewSource(0.1f, false);
    once->Play();
    AudioListener::SetPause(true);
    Tick(10);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    AudioListener::SetPause(false);
    Tick(3);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceRefusesToPlay) {
    AudioSource* source = NewSource(1, true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Can not play a disabled audio source"), 1u);

    // The flag takes effect on enabling, so it has to be set before SetEnabled(true).
    source->playOnAwake = true;
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());

    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
