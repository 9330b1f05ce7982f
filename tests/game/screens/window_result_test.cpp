/*
 * Checks what the result window shows after a battle and what it credits to the player. ShowResult
 * resets the player, sets the stage, opens the window and calls Result, which fills in the outcome
 * and updates iron, energy and stage at once. The OK button then closes the window and leads to
 * the lobby without crediting anything more. An item's index in unlockItems is the number of its
 * kind, one less than the number in its node name.
 */
#include "game/screens/window_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_screens_fixture.h"

namespace game {
namespace {

class WindowResultTest : public testing::BattleScreensTest {
protected:
    // Gives the kinds in ascending order, so the expected lists must be sorted too. An unset item
    // counts as hidden.
    std::vector<int> ShownItems() const {
        std::vector<int> kinds;
        for (std::size_t i = 0; i < result->unlockItems.size(); ++i) {
            if (result->unlockItems[i] && result->unlockItems[i]->activeSelf())
                kinds.push_back(static_cast<int>(i));
        }
        return kinds;
    }
    void ShowResult(std::uint16_t stage, std::uint32_t iron, bool win) {
        // Puts back the starting 500 iron and 10 energy that the checks build on, so the credits
        // of one case do not add to the next.
        player->InitPlayer();
        player->basicData.BattleStage = stage;
        player->SaveData(DataKey::BasicData, nullptr, false);
        ASSERT_EQ(Gui()->OpenWindow(WindowType::Result), result);
        result->Result(iron, win);
    }
};

TEST_F(WindowResultTest, TheLayoutCarriesItsItemsWithTheirEnergies) {
    ASSERT_TRUE(result);
    ASSERT_EQ(result->unlockItems.size(), 22u);
    for (int n = 1; n <= 22; ++n) {
        const std::string name = "SlotItem" + std::to_string(n);
        ASSERT_TRUE(result->unlockItems[n - 1]) << name;
        EXPECT_FALSE(result->unlockItems[n - 1]->activeSelf()) << name;
        EXPECT_EQ(TextAt(result, {"RewardItems", "Content", name, "Energy", "Text"})->text,
                  std::to_string(FighterData::Find(static_cast<PawnKind>(n - 1))->energy))
            << name;
    }
    EXPECT_TRUE(result->victory);
    EXPECT_TRUE(result->fail);
    EXPECT_TRUE(result->ironText);
    ExpectNoErrors();
}

TEST_F(WindowResultTest, OutcomeIronAndTheKindsTheNextStageUnlocks) {
    struct Case {
        std::uint16_t stage;
        std::uint32_t iron;
        bool win;
        std::vector<int> items;  // the kinds shown
    };
    // The stage is the one just fought. Winning stage 4 moves the player to 5 and shows kind 1,
    // winning stage 5 shows nothing new, and losing stage 4 shows nothing because the stage stays.
    const Case cases[] = {
        {0, 0, true, {}},
        {3, 1234, true, {}},
        {4, 7, true, {1}},
        {5, 7, true, {}},
        {19, 7, true, {2}},
        {20, 7, true, {}},
        {49, 7, true, {3, 4}},
        {99, 7, true, {5, 6, 7}},
        {199, 7, true, {8, 9, 10}},
        {200, 7, true, {}},
        {799, 7, true, {12, 13, 14, 15, 16, 17}},
        {1999, 7, true, {21}},
        {2000, 7, true, {}},
        {4, 55, false, {}},
        {799, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + (c.win ? " won" : " lost"));
        ShowResult(c.stage, c.iron, c.win);
        EXPECT_EQ(result->victory->activeSelf(), c.win);
        EXPECT_EQ(result->fail->activeSelf(), !c.win);
        EXPECT_EQ(result->ironText->text, std::to_string(c.iron));
        EXPECT_EQ(ShownItems(), c.items);
        // Credited once, and a loss does not advance.
        EXPECT_EQ(player->basicData.Iron, 500u + c.iron);
        EXPECT_EQ(player->basicData.BattleStage, c.win ? c.stage + 1 : c.stage);
        // The energy belongs to the stage reached, not the one won: a win on stage 4 adds
        // EnergyPoint(5) to the starting 10.
        EXPECT_EQ(player->basicData.Energy,
                  10u + (c.win ? StageData::EnergyPoint(c.stage + 1) : 0u));
    }
    ShowResult(3, 1234567, true);
    EXPECT_EQ(result->ironText->text, "1234567") << "plain digits, no separator";
}

TEST_F(WindowResultTest, OKClosesHidesTheCameraAndGoesToTheLobbyWithoutAClick) {
    Enter(0);
    ShowResult(0, 10, true);
    ASSERT_TRUE(controller->MainCamera->gameObject()->activeSelf());
    const std::size_t clicks = Plays();
    ASSERT_TRUE(Press(result, {"OK"}));
    EXPECT_FALSE(Gui()->GetOpenWindow(WindowType::Result));
    EXPECT_FALSE(controller->MainCamera->gameObject()->activeSelf());
    EXPECT_EQ(switches, std::vector{SceneKey::Lobby});
    EXPECT_EQ(Plays(), clicks);
    // 500 at the start plus the 10 that Result had credited before the press.
    EXPECT_EQ(player->basicData.Iron, 510u) << "OK credits nothing more";
}

}  // namespace
}  // namespace game
