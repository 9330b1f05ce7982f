/*
 * Drives the SoundManager singleton through its ten audio channels and checks which clip each one
 * plays, what is listed under each name and what is logged. The tests start from clips loaded out
 * of the "sounds" bundle, then play, tick the engine clock and stop. Playing and being listed are
 * separate states: a sound that ends by itself frees its channel, but its source stays in
 * playingSources until MyUpdate, Stop or RemoveAll clears it. playingCount is a number of its own,
 * which Stop, MyUpdate and PlayFX move and Play does not.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_listener.h"
#include "support/core_fixture.h"

namespace core_test {
namespace {

using engine::AudioSource;
using engine::LogLevel;
using game::SoundManager;

const std::vector<std::string> kClips = {"Click1",    "Collection", "MainBgm",
                                         "BattleBgm", "Win",        "Lost"};

class SoundManagerTest : public CoreTest {
protected:
    // The bundle has to be loaded before LoadSound looks the clips up in it. The log is cleared
    // last, so that tests which expect no lines at all see only what they caused themselves.
    void SetUp() override {
        InitializeLoader();
        LoadBundles({"sounds"});
        sound = SoundManager::Instance();
        sound->LoadSound(kClips);
        log.Clear();
    }
    // Which slot plays which clip, "-" for an idle one.
    std::vector<std::string> Slots() const {
        std::vector<std::string> out;
        for (const auto& channel : sound->channels) {
            // The clip is read only on a playing channel, since an idle one may have no clip to
            // ask for a name.
            out.push_back(channel->isPlaying() ? channel->clip->name() : "-");
        }
        return out;
    }
    // Uses find rather than operator[], which would add an empty list for the name and spoil later
    // checks of playingSources. The result is 0 both for a missing name and for an empty list, so
    // tests that care about the difference check the key as well.
    std::size_t Listed(const std::string& name) const {
        auto found = sound->playingSources.find(name);
        return found == sound->playingSources.end() ? 0 : found->second.size();
    }

    SoundManager* sound = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(SoundManagerTest, ChannelsAreTakenInSlotOrderAndReusedWhenFree) {
    EXPECT_EQ(sound->clips.size(), kClips.size());
    ASSERT_TRUE(sound->clips["MainBgm"]);
    sound->Play("MainBgm", 0.1f, true);
    sound->Play("BattleBgm", 0.1f, true);
    sound->Play("Click1", 0.1f, false);
    EXPECT_EQ(Slots(),
              (Names{"MainBgm", "BattleBgm", "Click1", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(sound->channels[0]->volume, 0.1f);
    EXPECT_TRUE(sound->channels[0]->loop);
    EXPECT_FALSE(sound->channels[2]->loop);

    sound->Stop("MainBgm");
    // Slot 0 is the lowest free one again after the Stop, so Win goes there and not into slot 3.
    sound->Play("Win", 0.1f, true);
    EXPECT_EQ(Slots()[0], "Win");

    // The click ends by itself after its 0.2 s; its slot is taken again and listed twice.
    Tick(4);
    EXPECT_EQ(Slots()[2], "Click1");
    Tick(2);
    EXPECT_EQ(Slots()[2], "-");
    sound->Play("Click1", 0.1f, false);
    EXPECT_EQ(Slots()[2], "Click1");
    EXPECT_EQ(Listed("Click1"), 2u);
    // Both entries are the single source of slot 2: the one from the ended click was still listed
    // when Play added the next.
    EXPECT_EQ(sound->playingSources["Click1"][0], sound->playingSources["Click1"][1]);
    EXPECT_EQ(sound->playingCount, -1);  // only Stop moved it
}

TEST_F(SoundManagerTest, AnEleventhSoundIsDroppedWithALogLine) {
    for (int i = 0; i < 10; ++i)
        sound->Play("BattleBgm", 0.1f, true);
    Tick(100);  // looping sounds never free their channels
    EXPECT_EQ(Listed("BattleBgm"), 10u);
    sound->Play("Lost", 0.1f, true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Sound PlayLost"), 1u);
    EXPECT_EQ(Listed("Lost"), 0u);
    // Listed gives 0 for an empty list too; this shows that the dropped sound did not even leave
    // its name behind.
    EXPECT_EQ(sound->playingSources.count("Lost"), 0u);
    for (const auto& channel : sound->channels)
        EXPECT_EQ(channel->clip->name(), "BattleBgm");
}

TEST_F(SoundManagerTest, ThePausedListenerHoldsOneShotSounds) {
    engine::AudioListener::SetPause(true);
    sound->Play("Collection", 0.1f, false);
    // Thirty ticks are far more than the eight that finish the clip once the pause is lifted, so
    // the sound would have ended here had its time run on.
    Tick(30);
    EXPECT_EQ(Slots()[0], "Collection");
    engine::AudioListener::SetPause(false);
    Tick(8);
    EXPECT_EQ(Slots()[0], "-");
}

TEST_F(SoundManagerTest, UnknownNamesAreSilentAndMissingClipsPlayNothing) {
    sound->Play("Explosion", 0.1f, false);
    sound->Stop("Explosion");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(sound->playingSources.empty());

    // Loaded under a name the bundle lacks: a channel is set up, stays free, and is listed.
    sound->LoadSound({"Nope"});
    // Must come before the lookup below, because operator[] would itself insert a null entry for a
    // missing name.
    ASSERT_TRUE(sound->clips.contains("Nope"));
    EXPECT_EQ(sound->clips["Nope"], nullptr);
    sound->Play("Nope", 0.1f, false);
    EXPECT_EQ(Listed("Nope"), 1u);
    EXPECT_FALSE(sound->channels[0]->isPlaying());
}

TEST_F(SoundManagerTest, StopLeavesChannelsThatMovedOnToAnotherClip) {
    sound->Play("Win", 0.1f, true);
    sound->Play("Win", 0.1f, true);
    sound->Play("Click1", 0.1f, false);
    Tick(6);  // the click has ended; its channel goes to the music
    // Slots 0 and 1 are held by the looping Win, so the music takes slot 2, whose source is still
    // listed under Click1.
    sound->Play("MainBgm", 0.1f, true);
    EXPECT_EQ(Slots()[2], "MainBgm");

    sound->Stop("Click1");
    EXPECT_EQ(Slots()[2], "MainBgm");
    EXPECT_TRUE(sound->channels[2]->enabled());
    EXPECT_EQ(Listed("Click1"), 0u);
    // No channel was stopped, so the count does not move; the two Win channels below then take it
    // from 0 to -2.
    EXPECT_EQ(sound->playingCount, 0);

    sound->Stop("Win");
    EXPECT_EQ(Slots(), (Names{"-", "-", "MainBgm", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_FALSE(sound->channels[0]->enabled());
    EXPECT_FALSE(sound->channels[1]->enabled());
    EXPECT_EQ(sound->playingCount, -2);
    // Stop empties the list of a name but keeps its key.
    EXPECT_TRUE(sound->playingSources.contains("Win"));
    EXPECT_EQ(Listed("Win"), 0u);
}

TEST_F(SoundManagerTest, RemoveAllStopsEverythingAndPlayWorksAfterwards) {
    sound->Play("MainBgm", 0.1f, true);
    sound->Play("Win", 0.1f, true);
    sound->Play("Lost", 0.1f, true);
    sound->RemoveAll();
    for (const auto& channel : sound->channels)
        EXPECT_FALSE(channel->isPlaying());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(sound->channels[i]->enabled());
    for (const auto& [name, list] : sound->playingSources)
        EXPECT_TRUE(list.empty()) << name;
    // Stop lowers the count by one for each channel it stops, but RemoveAll leaves it at 0 with
    // three channels stopped.
    EXPECT_EQ(sound->playingCount, 0);

    sound->Play("MainBgm", 0.1f, true);
    EXPECT_TRUE(sound->channels[0]->isPlaying());
    // RemoveAll disabled this channel, so Play has to enable it again before it can be heard.
    EXPECT_TRUE(sound->channels[0]->enabled());
}

TEST_F(SoundManagerTest, PlayFXStopsRegisteringPastSixteenWithTwoListed) {
    struct Case {
        int countBefore;
        bool registers;
    };
    // Both cases have two sources listed and differ only in the count: at 16 the third source is
    // refused, at 15 it is taken and the count becomes 16. The order matters, because the null
    // check after the loop expects the 16 that the second case leaves.
    for (const Case c : {Case{16, false}, Case{15, true}}) {
        sound->playingSources.clear();
        auto* object = engine::SceneObject::Create("Speaker");
        auto clip = std::make_shared<engine::AudioClip>("Zap", 1.0f);
        std::vector<AudioSource*> sources;
        for (int i = 0; i < 3; ++i) {
            auto* source = object->AddComponent<AudioSource>();
            source->clip = clip;
            // Disabled beforehand, so that enabled() later shows whether PlayFX took the source.
            source->SetEnabled(false);
            sources.push_back(source);
        }
        sound->playingCount = 0;
        sound->PlayFX(sources[0]);
        sound->PlayFX(sources[1]);
        // Overwrites the 2 that the calls above have counted, which sets the limit without needing
        // sixteen sources.
        sound->playingCount = c.countBefore;
        sound->PlayFX(sources[2]);
        EXPECT_EQ(sources[2]->enabled(), c.registers);
        EXPECT_EQ(Listed("Zap"), c.registers ? 3u : 2u);
        EXPECT_EQ(sound->playingCount, c.countBefore + (c.registers ? 1 : 0));
    }
    sound->PlayFX(nullptr);
    EXPECT_EQ(sound->playingCount, 16);
}

TEST_F(SoundManagerTest, MyUpdateDropsFinishedSources) {
    sound->Play("Click1", 0.1f, false);
    sound->Play("MainBgm", 0.1f, true);
    Tick(6);
    // Click1 has ended, so its source is unlisted and disabled and the count drops by one, while
    // the looping music stays as it was.
    sound->MyUpdate();
    EXPECT_EQ(Listed("Click1"), 0u);
    EXPECT_EQ(Listed("MainBgm"), 1u);
    EXPECT_EQ(sound->playingCount, -1);
    EXPECT_FALSE(sound->channels[0]->enabled());
}

TEST_F(SoundManagerTest, ASecondLoadMakesTenFreshChannels) {
    // A copy of the Ref, not a reference into channels, so it still names the old source after the
    // second load replaces the list.
    const engine::Ref<AudioSource> first = sound->channels[0];
    sound->LoadSound(kClips);
    EXPECT_NE(sound->channels[0], first);
    EXPECT_TRUE(first);
    EXPECT_EQ(sound->gameObject()->GetComponents<AudioSource>().size(), 20u);
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

TEST_F(SoundManagerTest, TheLogSaysOnlyWhatIsHeardOrStopped) {
    // A name the bundle lacks: its channel plays nothing, and the log says nothing plays.
    sound->LoadSound({"Missing"});
    // Drops the lines written during loading, so that the checks see only those of Play and Stop.
    log.Clear();
    sound->Play("Missing", 0.1f, true);
    EXPECT_FALSE(log.Contains("Sound Missing plays"));
    sound->Stop("Missing");
    EXPECT_FALSE(log.Contains("Sound Missing stopped"));

    sound->LoadSound(kClips);
    sound->Play("MainBgm", 0.1f, true);
    EXPECT_TRUE(log.Contains("Sound MainBgm plays, looping, at volume 0.1"));
    sound->Stop("MainBgm");
    EXPECT_EQ(log.Count("Sound MainBgm stopped"), 1u);

    // A click that has ended is no longer heard: stopping it, or everything, says nothing.
    sound->Play("Click1", 0.1f, false);
    Tick(10);
    log.Clear();
    sound->Stop("Click1");
    sound->Play("Click1", 0.1f, false);
    Tick(10);
    sound->RemoveAll();
    // The word occurs in the lines of both Stop and RemoveAll, so one check covers the two calls.
    EXPECT_FALSE(log.Contains("stopped"));
    sound->Play("Win", 0.1f, true);
    sound->RemoveAll();
    EXPECT_EQ(log.Count("Sounds stopped"), 1u);
}

}  // namespace
}  // namespace core_test
