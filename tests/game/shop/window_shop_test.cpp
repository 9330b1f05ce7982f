/*
 * Presses the buttons of the shop and reward windows and checks what follows: the iron gained and
 * saved, the amounts shown, the lobby's iron display, the sounds and the cloud commits. The
 * fixture builds the fighter table, wraps a local games service in a recorder, registers an open
 * lobby with a closed shop and a closed reward window, and starts at stage 0. A purchase runs from
 * the stage through the shop's amount to the player's iron, the save file and the reward text. The
 * stage has to be set before the shop opens, since the amount is read right after opening.
 */
#include "game/shop/window_shop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/settings.h"
#include "engine/services/local_games_service.h"
#include "engine/services/services.h"
#include "game/player/player_fixture.h"
#include "game/player/player_info.h"
#include "game/shop/iron_display.h"
#include "game/shop/window_reward.h"
#include "game/tables/fighter_data.h"
#include "support/sound_watch.h"
#include "support/temp_folder.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

// Stands in for the lobby: notes what its iron display would show.
class FakeLobby : public WindowBase, public IronDisplay {
public:
    // Each call appends one entry, so the size counts the updates and the last entry is the total
    // most recently shown.
    void UpdateIron() override { shownIron.push_back(PlayerInfo::Instance()->basicData.Iron); }
    std::vector<std::uint64_t> shownIron;
};

class WindowShopTest : public testing::GuiTest {
protected:
    WindowShopTest() {
        FighterData::InitFighterData();
        // Every sound the game loads, so that a check of what was played hears each.
        SoundManager::Instance()->LoadSound(
            {"Click1", "Collection", "MainBgm", "BattleBgm", "Win", "Lost"});
        local = std::make_unique<engine::LocalGamesService>(
            engine::LocalGamesServiceOptions{.folder = cloudFolder.path()});
        // The recorder passes calls on to the local service through target. Its raw pointer is
        // taken before the move, because the unique_ptr is empty afterwards and the tests still
        // need to read the counts.
        auto recording = std::make_unique<testing::RecordingGames>();
        recording->target = local.get();
        games = recording.get();
        engine::Services::SetGames(std::move(recording));

        lobby = Gui()->RegistWindow<FakeLobby>("Flash", WindowType::Lobby, true);
        shop = Gui()->RegistWindow<Window_Shop>("Shop", WindowType::Shop, false);
        reward = Gui()->RegistWindow<Window_Reward>("Reward", WindowType::Reward, false);
        player = PlayerInfo::Instance();
        SetStage(0);
    }
    // This body runs before the members are destroyed, so the engine ends and the services are
    // reset while the local service behind the recorder still exists.
    ~WindowShopTest() override {
        EndEngine();
        engine::ResetServices();
    }

    // Saved as well as set, because SavedIron loads BasicData back into the same player and would
    // otherwise bring back the stage of the last save.
    void SetStage(std::uint16_t stage) {
        player->basicData.BattleStage = stage;
        player->SaveData(DataKey::BasicData, nullptr, false);
    }
    void OpenShop() { ASSERT_EQ(Gui()->OpenWindow(WindowType::Shop), shop); }
    // The iron in the local save file.
    std::uint64_t SavedIron() {
        const std::uint64_t held = player->basicData.Iron;
        // Cleared first, so a load that changes nothing yields 0 and not the held amount.
        player->basicData.Iron = 0;
        player->LoadData(DataKey::BasicData, nullptr, false);
        const std::uint64_t saved = player->basicData.Iron;
        // Only the iron is put back. Other fields keep what the load gave them.
        player->basicData.Iron = held;
        return saved;
    }
    std::string Amount() const { return shop->amountText->text; }
    std::string Rewarded() const { return reward->ironText->text; }
    bool IsOpen(WindowType type) const { return Gui()->GetOpenWindow(type) != nullptr; }

    // Declared before the service that uses it, so it is destroyed after that service.
    engine::testing::TempFolder cloudFolder;
    std::unique_ptr<engine::LocalGamesService> local;
    // Not owned here: the recorder belongs to the services it was handed to.
    testing::RecordingGames* games = nullptr;
    FakeLobby* lobby = nullptr;
    Window_Shop* shop = nullptr;
    Window_Reward* reward = nullptr;
    PlayerInfo* player = nullptr;
};

TEST_F(WindowShopTest, TheLayoutsCarryTheirChildren) {
    ASSERT_TRUE(shop && reward);
    for (const char* name : {"AllBack", "Close", "Buy"})
        EXPECT_TRUE(Child(shop, {name})->GetComponent<engine::Button>()) << name;
    // Compares pointers, so the window's field must be the very text component of the layout and
    // not one with equal content.
    EXPECT_EQ(shop->amountText.get(), TextAt(shop, {"Text"}));
    EXPECT_TRUE(Child(reward, {"OK"})->GetComponent<engine::Button>());
    EXPECT_EQ(reward->ironText.get(), TextAt(reward, {"Iron", "Count"}));
    // The label is checked without reopening or rebuilding the shop, so the change of language has
    // to reach a window that exists already.
    CurrentLanguage().Value(Language::Francais);
    EXPECT_EQ(TextAt(shop, {"Buy", "Label"})->text, "Acheter");
    ExpectNoErrors();
}

TEST_F(WindowShopTest, ThePackAtTheBandEdgesInBothNumberForms) {
    // The pack is the base of the stage's band times the stage number plus one. Stage 499 gives
    // 160000 * 500 = 80,000,000, and stage 500, the first of the next band, gives 240000 * 501 =
    // 120,240,000.
    struct Case {
        std::uint16_t stage;
        std::uint64_t pack;
        const char* grouped;
    };
    const Case cases[] = {
        {0, 160000ull, "160,000"},
        {499, 160000ull * 500, "80,000,000"},
        {500, 240000ull * 501, "120,240,000"},
        {1999, 1040000ull * 2000, "2,080,000,000"},  // still a signed 32-bit number
        {2000, 1360000ull * 2001, "2,721,360,000"},
        {2249, 1360000ull * 2250, "3,060,000,000"},  // still an unsigned 32-bit number
        {2250, 2000000ull * 2251, "4,502,000,000"},
        {2749, 2640000ull * 2750, "7,260,000,000"},
        {2750, 3920000ull * 2751, "10,783,920,000"},
        {3000, 3920000ull * 3001, "11,763,920,000"},
    };
    for (const Case& c : cases) {
        SetStage(c.stage);
        // The iron adds up from case to case, so each case compares with the amount held just
        // before its own purchase.
        const std::uint64_t before = player->basicData.Iron;
        OpenShop();
        EXPECT_EQ(Amount(), c.grouped) << c.stage;
        // Created after the shop has opened, so only sounds started by the press are counted.
        const testing::SoundWatch buySounds;
        ASSERT_TRUE(Press(shop, {"Buy"}));
        EXPECT_EQ(buySounds.Started(), std::vector<std::string>{}) << "Buy makes no sound";
        EXPECT_EQ(player->basicData.Iron, before + c.pack) << c.stage;
        EXPECT_EQ(SavedIron(), before + c.pack) << c.stage;
        // The reward shows plain digits where the shop groups them: 120240000 against 120,240,000.
        EXPECT_EQ(Rewarded(), std::to_string(c.pack)) << c.stage;
        // Reads the shown text back as a number, so what is displayed and what is given cannot
        // drift apart.
        EXPECT_EQ(player->basicData.Iron - before, std::stoull(Rewarded()));
        EXPECT_FALSE(IsOpen(WindowType::Shop));
        ASSERT_TRUE(IsOpen(WindowType::Reward));
        EXPECT_GT(reward->GetDepth(), lobby->GetDepth()) << "over the lobby";
        EXPECT_EQ(lobby->shownIron.back(), before + c.pack) << "the lobby shows the new total";
        const testing::SoundWatch okSounds;
        ASSERT_TRUE(Press(reward, {"OK"}));
        EXPECT_FALSE(IsOpen(WindowType::Reward));
        EXPECT_EQ(okSounds.Started(), std::vector<std::string>{}) << "OK makes no sound";
    }
    // Ten cases, ten entries: one update of the display for each purchase.
    EXPECT_EQ(lobby->shownIron.size(), 10u);
}

TEST_F(WindowShopTest, TwoPurchasesGiveTwoPacks) {
    const std::uint64_t before = player->basicData.Iron;
    for (int purchase = 0; purchase < 2; ++purchase) {
        OpenShop();
        ASSERT_TRUE(Press(shop, {"Buy"}));
        ASSERT_TRUE(Press(reward, {"OK"}));
    }
    // Two packs of stage 0 make 320000.
    EXPECT_EQ(player->basicData.Iron, before + 2 * 160000);
    EXPECT_EQ(SavedIron(), before + 2 * 160000);
}

TEST_F(WindowShopTest, ClosingClicksAndGivesNothing) {
    const std::uint64_t before = player->basicData.Iron;
    for (const char* button : {"AllBack", "Close"}) {
        OpenShop();
        // Counted after opening, so the one extra play belongs to the closing button.
        const std::size_t clicks = Plays();
        ASSERT_TRUE(Press(shop, {button}));
        EXPECT_EQ(Plays(), clicks + 1) << button;
        EXPECT_FALSE(IsOpen(WindowType::Shop)) << button;
        EXPECT_FALSE(IsOpen(WindowType::Reward));
    }
    EXPECT_EQ(player->basicData.Iron, before);
    EXPECT_EQ(SavedIron(), before);
    EXPECT_TRUE(lobby->shownIron.empty());
}

TEST_F(WindowShopTest, WithoutAnOpenLobbyTheRestStillHappens) {
    // The fake lobby stays readable after it is closed, which lets the end of the test check that
    // it got no update.
    Gui()->CloseWindow(WindowType::Lobby);
    OpenShop();
    ASSERT_TRUE(Press(shop, {"Buy"}));
    EXPECT_TRUE(IsOpen(WindowType::Reward));
    EXPECT_EQ(Rewarded(), "160000");
    EXPECT_TRUE(lobby->shownIron.empty());
}

TEST_F(WindowShopTest, AGuestWritesNoCloudASignedInOwnerOneRecord) {
    engine::Settings::SetInt("Guest", 1);
    OpenShop();
    ASSERT_TRUE(Press(shop, {"Buy"}));
    // Ten frames give a late request time to show up before the counts are expected to be zero.
    Tick(10);
    EXPECT_EQ(games->CountPrefix("commit"), 0);
    EXPECT_EQ(games->CountPrefix("open"), 0);

    engine::Settings::SetInt("Guest", 0);
    engine::Settings::SetInt("Login", 1);
    local->Authenticate(nullptr);
    Tick(3);
    ASSERT_TRUE(local->IsAuthenticated());
    OpenShop();
    ASSERT_TRUE(Press(shop, {"Buy"}));
    // Waits for the commit for at most 20 frames, so a stuck request fails the counts below and
    // does not hang the test.
    for (int frame = 0; frame < 20 && local->PendingRequests() > 0; ++frame)
        Tick();
    EXPECT_EQ(games->Count("commit BasicData"), 1);
    // Together with the exact count above, this shows that BasicData is the only record committed.
    EXPECT_EQ(games->CountPrefix("commit"), 1);
}

TEST_F(WindowShopTest, TheRewardShowsTheAmountItIsGiven) {
    // The pack of this stage is 11,763,920,000, so a shown 42 can only come from SetIron.
    SetStage(3000);
    Gui()->OpenWindow(WindowType::Reward);
    reward->SetIron(42);
    EXPECT_EQ(Rewarded(), "42") << "the amount given, not the pack of the stage";
    Gui()->CloseWindow(WindowType::Reward);
    Gui()->OpenWindow(WindowType::Reward);
    EXPECT_EQ(Rewarded(), "42") << "kept until the next amount";
}

}  // namespace
}  // namespace game
