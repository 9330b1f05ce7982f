/*
 * Drives the lobby's Battle content and the planet gallery opened from it, by button presses and
 * by touches, and checks the texts, the planet model, the advert credits and the scene that
 * follow. The tests enter through StartInBattle, which can change the player's data before the
 * start. Data changed later shows up once the content is left for Base and entered again, so
 * several tests make that round trip. The gallery hides the lobby content while it is open, and
 * both ways of closing it must bring the content back.
 */
#include "engine/input/input.h"
#include "engine/services/local_rewarded_ad_service.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll.h"
#include "game/localization/localizing_data.h"
#include "game/screens/screen_texts.h"
#include "game/screens/window_planets.h"
#include "game/tables/stage_data.h"
#include "game/ui/lobby_info.h"
#include "lobby_fixture.h"
#include "support/sound_watch.h"

namespace game::testing {
namespace {

class BattleContentTest : public LobbyTest {
protected:
    // The change is applied to the guest's data as part of the start, before Battle is opened, so
    // the content is first shown with the changed values.
    void StartInBattle(const std::function<void(PlayerInfo&)>& change = {}) {
        StartGuest(change);
        ASSERT_TRUE(PressLobby("Bottom/Battle"));
    }
    static engine::Transform* PlanetStand() { return Lobby()->lobbyInfo->PlanetTF.get(); }
    // Tells whether Play really led to the battle; the scene key is read right after the press,
    // without waiting for a frame.
    static bool InBattle() { return GameEngine::Instance()->CurrSceneKey == SceneKey::Battle; }
};

TEST_F(BattleContentTest, ThePlanetAndThePlaceFollowTheStage) {
    struct Case {
        std::uint16_t stage;
        int planet;  // 0-based
        const char* place;
        const char* max;
    };
    // The first 25 planets take 100 stages each and the last one takes 500. Stage 99 is still
    // planet 0 at 99, and stage 100 is planet 1 at 0. Stage 2512 lies 12 past 2500, where planet
    // 25 begins. Stage 3000 shows the full 500, and 3001 stays there instead of showing 501 or
    // asking for a planet 26.
    const Case cases[] = {{0, 0, "0", " / 100"},       {99, 0, "99", " / 100"},
                          {100, 1, "0", " / 100"},     {2512, 25, "12", " / 500"},
                          {3000, 25, "500", " / 500"}, {3001, 25, "500", " / 500"}};
    StartInBattle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // The stage is written straight into the player's data, which redraws nothing; leaving for
        // Base and coming back makes the content read it.
        Player().basicData.BattleStage = c.stage;
        ASSERT_TRUE(PressLobby("Bottom/Base"));
        EXPECT_FALSE(Lobby()->planetModel) << "the model goes with the content";
        ASSERT_TRUE(PressLobby("Bottom/Battle"));
        Tick();
        EXPECT_EQ(LobbyText("Battle/Header/Text"),
                  std::to_string(c.planet + 1) + ". " +
                      std::string(LocalizingData::PlanetName(c.planet)));
        EXPECT_EQ(LobbyText("Battle/StageGroup/CountGroup/Current"), c.place);
        EXPECT_EQ(LobbyText("Battle/StageGroup/CountGroup/Max"), c.max);
        engine::SceneObject* model = Lobby()->planetModel.get();
        ASSERT_TRUE(model);
        EXPECT_EQ(model->transform()->parent(), PlanetStand());
        EXPECT_EQ(model->name(), StageData::Planets()[static_cast<std::size_t>(c.planet)]);
        // Exactly one child, so the models of the earlier cases have not been left behind on the
        // stand.
        EXPECT_EQ(PlanetStand()->childCount(), 1);
    }
}

TEST_F(BattleContentTest, APlanetWithoutAModelIsSkipped) {
    StartInBattle();
    // Battle is left before the bundle goes, so that coming back has to ask for the model again.
    ASSERT_TRUE(PressLobby("Bottom/Base"));
    // A pack whose bundle lacks the model: the loader gives none.
    using AssetBundles::AssetBundleManager;
    // One unload may not be enough while several loads hold the bundle, so it is repeated until
    // the manager no longer returns it, five times at the most. The assertion after the loop
    // confirms that it is gone.
    for (int i = 0; i < 5 && AssetBundleManager::GetLoadedAssetBundle("planets", nullptr); ++i)
        AssetBundleManager::UnloadAssetBundle("planets");
    ASSERT_FALSE(AssetBundleManager::GetLoadedAssetBundle("planets", nullptr));
    ASSERT_TRUE(PressLobby("Bottom/Battle"));
    Tick();
    EXPECT_FALSE(Lobby()->planetModel);
    EXPECT_EQ(PlanetStand()->childCount(), 0);
    EXPECT_EQ(LobbyText("Battle/StageGroup/CountGroup/Max"), " / 100") << "the texts still show";
}

TEST_F(BattleContentTest, PlayWithCreditsStartsTheBattleAndSpendsOne) {
    // The smallest amount that still pays: the last credit must start the battle and leave 0.
    StartInBattle([](PlayerInfo& player) { player.basicData.AdCount = 1; });
    // Has to exist before the press, so that a click started by Play would be noticed.
    const SoundWatch sounds;
    ASSERT_TRUE(PressLobby("Battle/Play"));
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(Player().basicData.AdCount, 0);
    // Heard or cut short by the scene's leave alike.
    EXPECT_EQ(sounds.Started(), std::vector<std::string>{}) << "Play plays no click";
    EXPECT_FALSE(Open(WindowType::Advertising));
}

TEST_F(BattleContentTest, PlayWithoutCreditsShowsTheAdvertAndTheNextPlayStartsTheBattle) {
    StartInBattle([](PlayerInfo& player) { player.basicData.AdCount = 0; });
    ASSERT_TRUE(PressLobby("Battle/Play"));
    EXPECT_FALSE(InBattle());
    ASSERT_TRUE(Open(WindowType::Advertising));
    // Nothing is pressed here: the advert has to close by itself within 400 ticks. It adds 12
    // credits to the 0, and the second Play spends one of them, which leaves 11.
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Advertising); }, 400));
    EXPECT_EQ(Player().basicData.AdCount, 12);
    EXPECT_FALSE(InBattle()) << "the player presses Play again";
    ASSERT_TRUE(PressLobby("Battle/Play"));
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(Player().basicData.AdCount, 11);
}

TEST_F(BattleContentTest, WithAdSkipPlayAlwaysStartsTheBattleAndKeepsTheCredits) {
    StartInBattle([](PlayerInfo& player) {
        // With 0 credits and no flag, Play would show the advert, so a battle here is due to the
        // flag alone. The count staying at 0 also shows that nothing is subtracted.
        player.basicData.AdCount = 0;
        player.basicData.IsAdSkip = true;
    });
    EXPECT_FALSE(LobbyShown("Battle/AdSkip"));
    ASSERT_TRUE(PressLobby("Battle/Play"));
    EXPECT_TRUE(InBattle());
    EXPECT_EQ(Player().basicData.AdCount, 0);
}

TEST_F(BattleContentTest, TheAdSkipButtonSetsTheFlagAndHidesItself) {
    StartInBattle([](PlayerInfo& player) { player.basicData.AdCount = 0; });
    ASSERT_TRUE(LobbyShown("Battle/AdSkip"));
    ASSERT_TRUE(PressLobby("Battle/AdSkip"));
    EXPECT_FALSE(LobbyShown("Battle/AdSkip"));
    EXPECT_TRUE(Player().basicData.IsAdSkip);
    // Entering the content again sets its buttons up anew, so the button must stay hidden because
    // of the stored flag and not just because of the press.
    ASSERT_TRUE(PressLobby("Bottom/Base"));
    ASSERT_TRUE(PressLobby("Bottom/Battle"));
    EXPECT_FALSE(LobbyShown("Battle/AdSkip"));
}

TEST_F(BattleContentTest, TheGalleryHidesTheContentAndNamesThePageShown) {
    // Stage 400 belongs to planet index 4, so a gallery that opened on the player's own planet
    // would differ from one that opens on page 0.
    StartInBattle([](PlayerInfo& player) { player.basicData.BattleStage = 400; });
    ASSERT_TRUE(PressLobby("Battle/Planets"));
    auto* gallery = dynamic_cast<Window_Planets*>(Open(WindowType::Planets));
    ASSERT_TRUE(gallery);
    EXPECT_FALSE(LobbyShown("Battle"));
    EXPECT_FALSE(LobbyShown("Bottom"));
    EXPECT_FALSE(Lobby()->lobbyInfo->JumpGate->activeSelf());
    EXPECT_EQ(TextOf(gallery, "Header/Text"), PlanetTitle(0))
        << "the first page, not the player's fifth planet";

    engine::PageScroller* scroller = gallery->pageScroller.get();
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->pageCount(), 26);
    // Takes in a jump to the last page, 25, and one back to the first. It ends on page 4, whose
    // title the next expectation spells out without the helper.
    for (int page : {2, 25, 0, 4}) {
        ASSERT_TRUE(scroller->GoToPage(page));
        EXPECT_EQ(TextOf(gallery, "Header/Text"), PlanetTitle(page));
    }
    EXPECT_EQ(TextOf(gallery, "Header/Text"), "5. " + std::string(LocalizingData::PlanetName(4)));
    // The pages run from 0 to 25, so 26 is one past the end. It is passed to the handler directly,
    // as the scroller has no such page; the header then has its number but no name.
    gallery->OnPageChanged(26);
    EXPECT_EQ(TextOf(gallery, "Header/Text"), "27. ");

    // A language change leaves the header until the next page.
    ASSERT_TRUE(scroller->GoToPage(2));
    const std::string english = TextOf(gallery, "Header/Text");
    CurrentLanguage().Value(Language::Deutsch);
    EXPECT_EQ(TextOf(gallery, "Header/Text"), english);
    // Moves from page 2 to page 3, so the title starts with "4. ". The expected name is asked for
    // while German is still set, so it is the name in the new language.
    ASSERT_TRUE(scroller->NextPage());
    EXPECT_EQ(TextOf(gallery, "Header/Text"), "4. " + std::string(LocalizingData::PlanetName(3)));
    CurrentLanguage().Value(Language::English);

    ASSERT_TRUE(PressAt(gallery, "Exit"));
    EXPECT_FALSE(Open(WindowType::Planets));
    EXPECT_TRUE(LobbyShown("Battle"));
    EXPECT_TRUE(LobbyShown("Bottom"));
    EXPECT_TRUE(Lobby()->lobbyInfo->JumpGate->activeSelf());
}

TEST_F(BattleContentTest, TheGalleryPagesUnderTheFinger) {
    StartInBattle();
    // The touches below need an event system in the scene to reach the pages and the Exit button.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    ASSERT_TRUE(PressLobby("Battle/Planets"));
    WindowBase* gallery = Open(WindowType::Planets);
    ASSERT_TRUE(gallery);
    // A finger across the middle of the pages, toward `to`.
    const auto swipe = [this](float from, float to) {
        engine::InputDevice::TouchDown(0, {from, 340});
        Tick();
        for (int i = 1; i <= 8; ++i) {
            engine::InputDevice::TouchMove(0,
                                           {from + (to - from) * static_cast<float>(i) / 8, 340});
            Tick();
        }
        engine::InputDevice::TouchUp(0);
        Tick(2);
    };
    swipe(850, 430);
    EXPECT_EQ(TextOf(gallery, "Header/Text"), PlanetTitle(1));
    swipe(850, 430);
    EXPECT_EQ(TextOf(gallery, "Header/Text"), "3. Menkent");
    swipe(430, 850);
    EXPECT_EQ(TextOf(gallery, "Header/Text"), PlanetTitle(1));
    // The header and Exit stay where they are: a tap on Exit closes the gallery.
    engine::InputDevice::TouchDown(0, {1200, 660});
    Tick();
    engine::InputDevice::TouchUp(0);
    Tick(2);
    EXPECT_FALSE(Open(WindowType::Planets));
    EXPECT_TRUE(LobbyShown("Battle"));
}

TEST_F(BattleContentTest, ClosingTheGalleryByTheManagerAlsoBringsTheContentBack) {
    StartInBattle();
    ASSERT_TRUE(PressLobby("Battle/Planets"));
    ASSERT_FALSE(LobbyShown("Battle"));
    // The gallery's own Exit is not involved here, so bringing the content back must not depend on
    // that button.
    Gui()->CloseWindowAll();
    EXPECT_FALSE(Open(WindowType::Planets));
    // Reads the node's own flag, which does not depend on whether its parents are active.
    EXPECT_TRUE(LobbyNode("Battle")->activeSelf());
    EXPECT_TRUE(LobbyNode("Bottom")->activeSelf());
}

}  // namespace
}  // namespace game::testing
