/*
 * Checks the five values that the state window shows for a fighter kind and when they are
 * refreshed. OpenFor opens the window and calls SetPawnType, which fills the texts from the
 * player's upgrade level at that moment, so a level has to be set before it. Values reads the rows
 * in a fixed order: index 0 is hit points, index 3 attack speed.
 */
#include "game/screens/window_state.h"

#include "lobby_fixture.h"
#include "support/sound_watch.h"

namespace game::testing {
namespace {

class WindowStateTest : public LobbyTest {
protected:
    Window_State* OpenFor(PawnKind kind) {
        auto* state = dynamic_cast<Window_State*>(Gui()->OpenWindow(WindowType::State));
        EXPECT_TRUE(state);
        if (state) state->SetPawnType(kind);
        return state;
    }
    static std::vector<std::string> Values(Window_State* state) {
        std::vector<std::string> values;
        for (const char* row :
             {"HitPoint", "DefensePower", "StrikingPower", "AttackSpeed", "AttackRange"})
            values.push_back(TextOf(state, std::string("State/") + row + "/Value"));
        return values;
    }
};

TEST_F(WindowStateTest, TheInterceptorsValuesAtLevels) {
    struct Case {
        std::uint8_t level;
        std::vector<std::string> values;  // hit points, defence, striking, speed, range
    };
    // Each level adds a tenth of the level 0 value: 1840 + 3 * 184 = 2392. Fractions are cut, so a
    // range of 6.5 shows 6. Some texts lie one below the exact product, such as 454 for 350 * 1.3,
    // so changing the order or type of the arithmetic can break them.
    const Case cases[] = {
        {0, {"1840", "70", "350", "2", "5"}},    {3, {"2392", "91", "454", "2", "6"}},
        {5, {"2760", "105", "525", "3", "7"}},   {10, {"3680", "140", "700", "4", "10"}},
        {11, {"3863", "147", "734", "4", "10"}},
    };
    StartGuest();
    for (const Case& c : cases) {
        Player().fighterUpgradeData.Level[static_cast<std::size_t>(PawnKind::Interceptor1)] =
            c.level;
        EXPECT_EQ(Values(OpenFor(PawnKind::Interceptor1)), c.values) << int(c.level);
    }
}

TEST_F(WindowStateTest, AKindThatNeverAttacksShowsZeroSpeed) {
    StartGuest();
    EXPECT_EQ(Values(OpenFor(PawnKind::Spirit1))[3], "0");
}

TEST_F(WindowStateTest, AllBackClosesAndTheValuesStayForTheNextOpening) {
    StartGuest();
    Window_State* state = OpenFor(PawnKind::Interceptor1);
    ASSERT_TRUE(state);
    EXPECT_GT(state->GetDepth(), Lobby()->GetDepth());
    // Created after the opening, so that only sounds started by the closing are seen.
    const SoundWatch sounds;
    ASSERT_TRUE(PressAt(state, "AllBack"));
    EXPECT_FALSE(Open(WindowType::State));
    EXPECT_EQ(sounds.Started(), std::vector<std::string>{}) << "closing plays no sound";
    state->OnClose();  // closed already: nothing happens
    Player().fighterUpgradeData.Level[static_cast<std::size_t>(PawnKind::Interceptor1)] = 10;
    Gui()->OpenWindow(WindowType::State);
    // Level 10 would show 3680, so 1840 proves that opening alone recomputes nothing.
    EXPECT_EQ(Values(state)[0], "1840") << "no refresh without SetPawnType";
}

}  // namespace
}  // namespace game::testing
