/*
 * Exercises playback against the fixture's frame clock of 0.04 s a frame: where a clip ends or
 * wraps, and what pausing, stopping, disabling or a missing clip does to it. Tests build sources
 * through one helper, call Play, step frames with Tick, then read isPlaying and time. Clip lengths
 * are picked so that a limit falls between two frames, which lets one more Tick show the change.
 * Audio state is reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/assets/asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class AudioTest : public testing::EngineTest {
protected:
    // Resetting on both sides keeps audio state from reaching this test from an earlier one, or a
    // later test from this one, even if an assertion ends the body early.
    AudioTest() { ResetAudio(); }
    ~AudioTest() override { ResetAudio(); }

    // A source on its own object, set up as a channel of the sound manager.
    AudioSource* MakeSource(float clipLength, bool loop = false) {
        auto* source = SceneObject::Create("Channel")->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::make_shared<AudioClip>("Click1", clipLength);
        source->loop = loop;
        return source;
    }
};

TEST_F(AudioTest, AClipThatDoesNotLoopEndsAfterItsLength) {
    AudioSource* source = MakeSource(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    // 12 frames of 0.04 s stop just short of the 0.5 s clip; the thirteenth would reach 0.52 s, so
    // it ends the sound and puts the position back to 0.
    Tick(12);  // 0.48 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.48f, 1e-4f);
    Tick();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "an ended source plays again from the start";
}

TEST_F(AudioTest, ALoopingClipStartsOverAndKeepsPlaying) {
    AudioSource* source = MakeSource(0.1f, true);
    source->Play();
    Tick(3);
    EXPECT_TRUE(source->isPlaying());
    // The overshoot is carried into the next round: 0.12 - 0.1 = 0.02. Restarting at 0 would lose
    // time on each loop.
    EXPECT_NEAR(source->time(), 0.02f, 1e-4f) << "0.12 s into a clip of 0.1 s";
    Tick(100);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.1f);
}

TEST_F(AudioTest, PlaybackRunsOnRealTime) {
    AudioSource* source = MakeSource(1.0f);
    // With the scale at 0 scaled game time stands still, so the 5 × 0.04 = 0.2 s read below can
    // only come from unscaled time.
    Time::SetTimeScale(0);
    source->Play();
    Tick(5);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f) << "a stopped game clock does not stop the sound";
}

TEST_F(AudioTest, TheListenersPauseHoldsEverySource) {
    AudioSource* click = MakeSource(0.5f);
    AudioSource* music = MakeSource(0.3f, true);
    click->Play();
    music->Play();
    Tick(5);  // 0.2 s

    AudioListener::SetPause(true);
    Tick(50);
    EXPECT_TRUE(click->isPlaying()) << "held, not ended";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(click->time(), 0.2f, 1e-4f);
    EXPECT_NEAR(music->time(), 0.2f, 1e-4f);

    AudioListener::SetPause(false);
    // The 50 held frames count for nothing: 0.2 + 7 × 0.04 = 0.48 s is still inside the clip, and
    // the next frame passes 0.5 s.
    Tick(7);  // 0.48 s
    EXPECT_TRUE(click->isPlaying());
    Tick();
    EXPECT_FALSE(click->isPlaying()) << "it goes on where it was held";
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, StopAndPause) {
    AudioSource* source = MakeSource(1.0f, true);
    source->Play();
    Tick(5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // These frames pass while paused, so the position stays at 0.2 s and the five after UnPause
    // bring it to 0.4 s.
    Tick(5);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Tick(5);
    EXPECT_NEAR(source->time(), 0.4f, 1e-4f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    // UnPause resumes only what Pause held; after Stop it must neither start the sound nor move
    // the position.
    source->UnPause();
    Tick(5);
    EXPECT_FALSE(source->isPlaying()) << "a stopped source stays stopped";
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, ASourceWithoutAClipOrWithABadLengthIsNotHeldPlaying) {
    AudioSource* none = MakeSource(1.0f);
    none->clip = nullptr;
    none->Play();
    EXPECT_FALSE(none->isPlaying()) << "nothing to hear: the channel stays free";

    // Looping is on, so a length that gives no usable round must still end the sound. NaN needs
    // its own case because every ordered comparison with it is false.
    for (float length : {0.0f, -1.0f, std::nanf("")}) {
        AudioSource* source = MakeSource(length, true);
        source->Play();
        Tick();
        EXPECT_FALSE(source->isPlaying()) << "length " << length;
    }
}

TEST_F(AudioTest, EnablingAndDisabling) {
    // Created inactive so that the clip can be set, and Play refused, before the source is first
    // enabled. playOnAwake is left at its default, which starts the sound on activation.
    SceneObject* object = SceneObject::CreateInactive("Music");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("MainBgm", 60.0f);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Can not play a disabled audio source"), 1u);

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "plays on enabling";
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying()) << "disabling stops it";

    source->playOnAwake = false;
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

// Plays a source from its own frame step.
class Player : public Component {
public:
    AudioSource* source = nullptr;

protected:
    void OnUpdate() override {
        if (source && !source->isPlaying()) source->Play();
    }
};

TEST_F(AudioTest, AClipStartedDuringAFrameAdvancesFromTheNextOne) {
    // The player comes first in the frame order, the source after it.
    auto* player = SceneObject::Create("Manager")->AddComponent<Player>();
    AudioSource* source = MakeSource(1.0f);
    Tick();  // the start steps
    // Set only after the first Tick, so that Play is called from inside the second frame, ahead of
    // the source's own step.
    player->source = source;
    Tick();
    EXPECT_TRUE(source->isPlaying());
    // The source still has its step to come in the frame that started it, yet that frame's 0.04 s
    // must not count as played.
    EXPECT_EQ(source->time(), 0.0f);
    Tick();
    EXPECT_NEAR(source->time(), 0.04f, 1e-5f);
}

}  // namespace
}  // namespace engine
