/*
 * Checks the lobby's hangar page by pressing its buttons on a running lobby and reading back the
 * texts, colours and visibility it shows. The fixture starts a guest, optionally with altered
 * player data, and opens the page; from there the data flows through a slot selection or an
 * upgrade into the stats panel, the price and the slots. The player record is one shared instance,
 * so a test that changes it midway must trigger a redraw before reading the screen. Stat scaling
 * and planet titles are checked first, without a lobby.
 */
#include <limits>

#include "engine/input/input.h"
#include "engine/math/color.h"
#include "engine/render/screen.h"
#include "engine/runtime/text.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/localizing_data.h"
#include "game/screens/screen_texts.h"
#include "game/screens/window_state.h"
#include "game/ui/lobby_info.h"
#include "lobby_fixture.h"

namespace game::testing {
namespace {

// The price is red while the iron falls short of it and light once the iron covers it, equality
// included.
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kLight{0.847f, 0.929f, 1, 1};

// Returns a reference into the live player record, so tests can both read and set the level
// through it. A level is one byte: 255 is the top value.
std::uint8_t& LevelOf(PawnKind kind) {
    return PlayerInfo::Instance()->fighterUpgradeData.Level[static_cast<std::size_t>(kind)];
}

class HangarTest : public LobbyTest {
protected:
    // A returning guest in the hangar.
    void StartInHangar(const std::function<void(PlayerInfo&)>& change = {}) {
        StartGuest(change);
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // line.
        ASSERT_TRUE(PressLobby("Bottom/Fighter"));
    }
    static engine::Color PriceColour() {
        return LobbyNode("Fighter/Upgrade/PriceGroup/Text")->GetComponent<engine::Text>()->color;
    }
    static engine::Transform* Stand() { return Lobby()->lobbyInfo->FighterPoint.get(); }
};

TEST(ScreenTextsTest, LevelsScaleStatsInSinglePrecisionAndTruncate) {
    struct Case {
        float stat;
        std::uint8_t level;
        std::int32_t shown;
    };
    // The factor is one plus a tenth per level, and the float product is rounded before it is
    // truncated. 100 at level 3 rounds to exactly 130, while 350 at level 3 lands just below 455
    // and shows 454; 1840 at level 11 likewise gives 3863, not 3864. 1e9 at level 255 would be
    // 2.65e10, beyond 32 bits, and is held at the maximum.
    const Case cases[] = {{100, 0, 100},    {100, 3, 130},
                          {100, 5, 150},    {100, 10, 200},
                          {100, 11, 209},   {350, 3, 454},
                          {1840, 11, 3863}, {2.0f, 5, 3},
                          {0, 200, 0},      {1e9f, 255, std::numeric_limits<std::int32_t>::max()}};
    // The level is cast to int because a uint8_t would be streamed as a character.
    for (const Case& c : cases)
        EXPECT_EQ(ScaledStat(c.stat, c.level), c.shown) << c.stat << " at level " << int(c.level);
    // The expected value is computed in float as well; the double 1.3 would not compare equal.
    EXPECT_EQ(LevelFactor(3), 0.3f + 1.0f);
}

TEST(ScreenTextsTest, PlanetTitles) {
    CurrentLanguage().Value(Language::English);
    EXPECT_EQ(PlanetTitle(0), "1. " + std::string(LocalizingData::PlanetName(0)));
    EXPECT_EQ(PlanetTitle(25), "26. " + std::string(LocalizingData::PlanetName(25)));
    // Titles count from one, and an index without a name keeps its number with nothing after it.
    EXPECT_EQ(PlanetTitle(26), "27. ");
    // Without this, the comparisons above would also hold if the names were missing on both sides.
    EXPECT_FALSE(LocalizingData::PlanetName(0).empty());
}

TEST_F(HangarTest, SlotsUnlockWithTheStage) {
    struct Case {
        std::uint16_t stage;
        int unlocked;
    };
    StartGuest();
    // The stages sit on both sides of a threshold: 19 opens two slots and 20 a third, 1999 leaves
    // the last slot locked and 2000 opens it.
    for (const Case& c : {Case{0, 1}, Case{19, 2}, Case{20, 3}, Case{1999, 21}, Case{2000, 22}}) {
        SCOPED_TRACE(c.stage);
        Player().basicData.BattleStage = c.stage;
        // The stage is written straight into the record, so the test leaves for the base page and
        // comes back to have the slots drawn from it.
        ASSERT_TRUE(PressLobby("Bottom/Base"));
        ASSERT_TRUE(PressLobby("Bottom/Fighter"));
        for (int k = 0; k < Window_Lobby::kSlotCount; ++k) {
            const bool open = k < c.unlocked;
            EXPECT_EQ(LobbyShown(Slot(k) + "/Lock"), !open) << k;
            EXPECT_EQ(LobbyShown(Slot(k) + "/Level"), open) << k;
            EXPECT_EQ(LobbyShown(Slot(k) + "/Energy"), open) << k;
        }
        // A locked slot cannot be chosen.
        if (c.unlocked < Window_Lobby::kSlotCount) {
            // Slots count from 0, so the number of open slots is also the index of the first
            // locked one: with 3 open, slot 3 is tried. With every slot open that index would lie
            // past the end, hence the condition.
            Lobby()->SelectFighter(c.unlocked);
            EXPECT_NE(Lobby()->selectedSlot, c.unlocked);
            EXPECT_FALSE(LobbyShown(Slot(c.unlocked) + "/Enable"));
        }
    }
}

TEST_F(HangarTest, TheFirstEntrySelectsTheFirstKindAndTheStandEasesToItsSize) {
    StartInHangar([](PlayerInfo& player) { player.basicData.BattleStage = 2000; });
    EXPECT_EQ(Lobby()->selectedSlot, 0);
    EXPECT_TRUE(LobbyShown(Slot(0) + "/Enable"));
    EXPECT_FALSE(LobbyShown(Slot(0) + "/Disable"));
    EXPECT_FLOAT_EQ(Stand()->localScale().x, 1.5f);
    EXPECT_TRUE(LobbyShown("Fighter/Panel"));
    EXPECT_TRUE(LobbyShown("Fighter/Upgrade"));

    // Odin1 is of the largest size: the stand eases to 1 over 1.5 s.
    ASSERT_TRUE(PressLobby(Slot(20) + "/Disable"));
    // This is the target and changes at once, while the stand's own scale follows over the next
    // frames.
    EXPECT_FLOAT_EQ(Lobby()->showcaseScale, 1.0f);
    // A sixth of the 0.5 difference is covered by the time the press returns, which leaves about
    // 1.4167.
    EXPECT_NEAR(Stand()->localScale().x, 1.5f - 0.5f / 6.0f, 1e-5f) << "the first step at once";
    Tick(60);
    EXPECT_NEAR(Stand()->localScale().x, 1.0f, 1e-3f);
    EXPECT_FALSE(LobbyShown(Slot(0) + "/Enable"));
    EXPECT_TRUE(LobbyShown(Slot(20) + "/Enable"));
}

TEST_F(HangarTest, StatsAtLevelsAreScaledInSinglePrecision) {
    struct Case {
        std::uint8_t level;
        const char* hitPoint;
        const char* strikingPower;
        const char* defensePower;
    };
    // The level 0 row holds the base values. At level 11 the float products of 800 and 120 fall
    // just short of 1680 and 252, so 1679 and 251 show, whereas 20 rounds to exactly 42.
    const Case cases[] = {{0, "800", "120", "20"},
                          {3, "1040", "156", "26"},
                          {5, "1200", "180", "30"},
                          {11, "1679", "251", "42"}};
    StartInHangar();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        LevelOf(PawnKind::Berserker1) = c.level;
        // Slot 0 is already selected; selecting it again must still redraw the panel with the new
        // level.
        Lobby()->SelectFighter(0);
        EXPECT_EQ(LobbyText("Fighter/Panel/HitPoint/Value"), c.hitPoint);
        EXPECT_EQ(LobbyText("Fighter/Panel/StrikingPower/Value"), c.strikingPower);
        EXPECT_EQ(LobbyText("Fighter/Panel/DefensePower/Value"), c.defensePower);
        // Neither the interval nor the range nor the energy follows the level.
        EXPECT_EQ(LobbyText("Fighter/Panel/AttackSpeed/Value"), "0.5");
        EXPECT_EQ(LobbyText("Fighter/Panel/AttackRange/Value"), "10");
        EXPECT_EQ(LobbyText("Fighter/Panel/Energy/Value"), "10");
    }
    EXPECT_EQ(LobbyText("Fighter/Panel/Name"),
              std::string(LocalizingData::FighterName(PawnKind::Berserker1)));
    EXPECT_EQ(LobbyText("Fighter/Panel/Describtion/Text"),
              std::string(LocalizingData::FighterDesc(PawnKind::Berserker1)));
}

// The order of the kinds matters, because a hidden row keeps the text written for an earlier kind.
TEST_F(HangarTest, RowsFollowTheKind) {
    StartInHangar([](PlayerInfo& player) { player.basicData.BattleStage = 2000; });
    // Marauder1 attacks once a second.
    ASSERT_TRUE(PressLobby(Slot(1) + "/Disable"));
    EXPECT_EQ(LobbyText("Fighter/Panel/AttackSpeed/Value"), "1");
    for (int kind : {5, 11}) {
        ASSERT_TRUE(PressLobby(Slot(kind) + "/Disable"));
        EXPECT_FALSE(LobbyShown("Fighter/Panel/AttackSpeed"));
        // The "1" is left over from Marauder1: the row is hidden without being rewritten, and
        // stays so through both kinds.
        EXPECT_EQ(LobbyText("Fighter/Panel/AttackSpeed/Value"), "1") << "no \"inf\" written";
        EXPECT_TRUE(LobbyShown("Fighter/Panel/StrikingPower"));
    }
    ASSERT_TRUE(PressLobby(Slot(18) + "/Disable"));
    EXPECT_TRUE(LobbyShown("Fighter/Panel/AttackSpeed"));
    EXPECT_FALSE(LobbyShown("Fighter/Panel/StrikingPower"));
    EXPECT_TRUE(LobbyShown("Fighter/Panel/Interceptor"));
    // Moving on to a kind without interceptors shows that the swap of the two rows is undone as
    // well.
    ASSERT_TRUE(PressLobby(Slot(19) + "/Disable"));
    EXPECT_TRUE(LobbyShown("Fighter/Panel/StrikingPower"));
    EXPECT_FALSE(LobbyShown("Fighter/Panel/Interceptor"));
}

TEST_F(HangarTest, ThePriceIsLightWithExactlyEnoughIronAndTheUpgradeSpendsItAll) {
    // Berserker1's energy is 10: its first upgrade costs 1,000.
    constexpr std::uint32_t price = 1000;
    // The lambda needs no capture for price, since it is a constant whose value alone is used.
    StartInHangar([](PlayerInfo& player) { player.basicData.Iron = price - 1; });
    ASSERT_EQ(FighterData::UpgradePrice(PawnKind::Berserker1, 0), price);
    EXPECT_EQ(LobbyText("Fighter/Upgrade/PriceGroup/Text"), "1,000");
    EXPECT_EQ(PriceColour(), kRed);

    // Earlier presses may have played sounds too, so the counts are compared as differences.
    const std::size_t collections = Plays("Collection");
    const std::size_t clicks = Plays("Click1");
    ASSERT_TRUE(PressLobby("Fighter/Upgrade"));
    EXPECT_EQ(LevelOf(PawnKind::Berserker1), 0) << "one iron short: refused";
    EXPECT_EQ(Player().basicData.Iron, price - 1);
    EXPECT_EQ(Plays("Collection"), collections);
    EXPECT_EQ(Plays("Click1"), clicks) << "a refusal is silent";

    Player().basicData.Iron = price;
    Player().SaveData(DataKey::BasicData, nullptr, false);
    // The iron was changed behind the lobby's back, so the display is refreshed before the colour
    // is read.
    Lobby()->UpdateIron();
    EXPECT_EQ(PriceColour(), kLight);
    ASSERT_TRUE(PressLobby("Fighter/Upgrade"));
    EXPECT_EQ(LevelOf(PawnKind::Berserker1), 1);
    EXPECT_EQ(Player().basicData.Iron, 0u);
    EXPECT_EQ(LobbyText("Bottom/PriceGroup/Price"), "0");
    EXPECT_EQ(LobbyText(Slot(0) + "/Level/Text"), "1");
    // The next level costs 1,500 and no iron is left, so the price turns red again; hit points go
    // from 800 to 880, a tenth more.
    EXPECT_EQ(LobbyText("Fighter/Upgrade/PriceGroup/Text"), "1,500");
    EXPECT_EQ(PriceColour(), kRed);
    EXPECT_EQ(LobbyText("Fighter/Panel/HitPoint/Value"), "880");
    EXPECT_EQ(Plays("Collection"), collections + 1);
}

TEST_F(HangarTest, TheHighestLevelCannotBeUpgradedAndItsPriceDoesNotWrap) {
    StartInHangar([](PlayerInfo& player) {
        player.basicData.Iron = std::numeric_limits<std::uint64_t>::max();
        // One below the top of the byte, so a single upgrade reaches 255. The iron is at its
        // 64-bit maximum, so a 32-bit price cannot be what stops the next upgrade.
        player.fighterUpgradeData.Level[0] = 254;
    });
    const std::uint32_t price = FighterData::UpgradePrice(PawnKind::Berserker1, 254);
    // A price that overflowed 32 bits could drop below that of a lower level, so the two are
    // compared.
    EXPECT_GE(price, FighterData::UpgradePrice(PawnKind::Berserker1, 200));
    EXPECT_EQ(LobbyText("Fighter/Upgrade/PriceGroup/Text"), engine::ToGroupedText(price));
    ASSERT_TRUE(PressLobby("Fighter/Upgrade"));
    EXPECT_EQ(LevelOf(PawnKind::Berserker1), 255);
    EXPECT_EQ(LobbyText(Slot(0) + "/Level/Text"), "255");
    const std::uint64_t iron = Player().basicData.Iron;

    EXPECT_FALSE(PressLobby("Fighter/Upgrade")) << "the button no longer takes a press";
    // Calls the handler directly, past the button, to test its own limit: one more than 255 in a
    // byte would be 0.
    Lobby()->OnUpgrade();
    EXPECT_EQ(LevelOf(PawnKind::Berserker1), 255) << "no wrap to 0";
    EXPECT_EQ(Player().basicData.Iron, iron);
}

TEST_F(HangarTest, TheInterceptorTipOpensTheStateWindowForTheInterceptor) {
    StartInHangar([](PlayerInfo& player) {
        player.basicData.BattleStage = 2000;
        player.fighterUpgradeData.Level[static_cast<std::size_t>(PawnKind::Interceptor1)] = 5;
    });
    ASSERT_TRUE(PressLobby(Slot(18) + "/Disable"));
    ASSERT_TRUE(PressLobby("Fighter/Panel/Interceptor/Tip"));
    auto* state = dynamic_cast<Window_State*>(Open(WindowType::State));
    ASSERT_TRUE(state);
    // 1840 hit points at level 5 give 1840 * 1.5 = 2760. The level is the interceptor's own; the
    // test does not raise that of the ship in slot 18.
    EXPECT_EQ(TextOf(state, "State/HitPoint/Value"), "2760");
    EXPECT_GT(state->GetDepth(), Lobby()->GetDepth());
}

TEST_F(HangarTest, BackFromTheDemoKeepsThePanelsAndTheSelection) {
    StartInHangar([](PlayerInfo& player) { player.basicData.BattleStage = 2000; });
    ASSERT_TRUE(PressLobby(Slot(20) + "/Disable"));
    Tick(60);
    ASSERT_TRUE(PressLobby("Fighter/Panel/Info"));
    ASSERT_TRUE(PressLobby("ViewDetails/Back"));
    // Coming back must not repeat the first entry's selection of slot 0.
    EXPECT_EQ(Lobby()->selectedSlot, 20);
    EXPECT_TRUE(LobbyShown(Slot(20) + "/Enable"));
    EXPECT_TRUE(LobbyShown("Fighter/Panel"));
    EXPECT_NEAR(Stand()->localScale().x, 1.0f, 1e-3f) << "the stand keeps its size";

    // Leaving by the tabs puts the panels away; the selection stays.
    ASSERT_TRUE(PressLobby("Bottom/Base"));
    ASSERT_TRUE(PressLobby("Bottom/Fighter"));
    EXPECT_EQ(Lobby()->selectedSlot, 20);
    EXPECT_TRUE(LobbyShown(Slot(20) + "/Enable"));
    EXPECT_FALSE(LobbyShown(Slot(0) + "/Enable"));
}

TEST_F(HangarTest, AFingerScrollsTheInventoryToTheLastSlotAndPicksIt) {
    StartInHangar([](PlayerInfo& player) { player.basicData.BattleStage = 2000; });
    // Raw touches need an event system to turn them into drags and clicks, so the test adds one.
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // The pointer is kept and its rectangle read again after the strokes, since scrolling moves
    // it.
    const auto* last = LobbyNode(Slot(21) + "/Disable")->GetComponent<engine::RectTransform>();
    const auto width = static_cast<float>(engine::Screen::width());
    ASSERT_GT(last->screenRect().min.x, width) << "the last slot starts off the screen";
    // Fingers across the row, from right to left.
    const float y = last->screenRect().center().y;
    // A stroke runs from x 1100 to 200 in eight moves of 112.5, with a frame after each move so
    // that the drag is seen in steps. Three strokes offer 2700 of travel in total.
    for (int stroke = 0; stroke < 3; ++stroke) {
        engine::InputDevice::TouchDown(0, {1100, y});
        Tick();
        for (int i = 1; i <= 8; ++i) {
            engine::InputDevice::TouchMove(0, {1100 - 900 * static_cast<float>(i) / 8, y});
            Tick();
        }
        engine::InputDevice::TouchUp(0);
        Tick(2);
    }
    EXPECT_EQ(Lobby()->selectedSlot, 0) << "the strokes picked nothing";
    const engine::ScreenRect shown = last->screenRect();
    EXPECT_LE(shown.max().x, width) << "the row stops with its last slot on the screen";
    // Down and up at one point make a tap, aimed at where the slot lies after scrolling.
    engine::InputDevice::TouchDown(0, shown.center());
    Tick();
    engine::InputDevice::TouchUp(0);
    Tick(2);
    EXPECT_EQ(Lobby()->selectedSlot, 21);
}

}  // namespace
}  // namespace game::testing
