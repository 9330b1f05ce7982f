// The hangar's showcase unit and the demo fight of the ViewDetails content.
#include <malloc.h>

#include "game/battle/pawn_manager.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/ui/lobby_info.h"
#include "lobby_fixture.h"

namespace game::testing {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Turns off the heap comparison at the end of the bout test: the sanitizer brings its own
// allocator, so the C library's figures would not reflect the test's memory. The feature check is
// nested because a compiler without __has_feature could not parse the call on the same line.
#define LOBBY_TEST_ASAN 1
#endif
#endif

// The engine's list can hold null entries, so its size would not do; each comparison adds 1 for a
// live component and 0 for an empty entry.
std::size_t LiveComponents() {
    std::size_t count = 0;
    for (const engine::Component* c : engine::Engine::Current().ComponentsInCreationOrder())
        count += c != nullptr;
    return count;
}

class DemoTest : public LobbyTest {
protected:
    // A returning guest at stage 2000 in the hangar with `kind` selected.
    void StartWith(PawnKind kind) {
        StartGuest([](PlayerInfo& player) { player.basicData.BattleStage = 2000; });
        ASSERT_TRUE(PressLobby("Bottom/Fighter"));
        // Pressing the slot's Disable node selects the fighter. Where that press does not succeed,
        // the slot must be the selected one already.
        ASSERT_TRUE(PressLobby(Slot(static_cast<int>(kind)) + "/Disable") ||
                    Lobby()->selectedSlot == static_cast<int>(kind));
    }
    // Opens ViewDetails for the fighter selected in the hangar, so the selection has to be made
    // first.
    void EnterDemo() { ASSERT_TRUE(PressLobby("Fighter/Panel/Info")); }

    // Keeps the order of the groups, so a comparison checks which squad stands where and not just
    // which places are taken.
    static std::vector<engine::Vector3> Positions(
        const std::vector<engine::Ref<PawnGroup>>& groups) {
        std::vector<engine::Vector3> positions;
        for (const auto& group : groups)
            positions.push_back(group->transform()->position());
        return positions;
    }
    // Kills every unit of the side's groups at once.
    static void Wipe(const std::vector<engine::Ref<PawnGroup>>& groups) {
        // A unit may already be gone during a fight, so each reference is tested before Death is
        // called on it. The lobby's counts follow at once: the tests read them without a tick in
        // between.
        for (const auto& group : groups)
            for (const auto& pawn : group->pawns)
                if (GamePawn* unit = pawn.get()) unit->Death();
    }
    // Looks at everything logged since the last clear, so one call at the end of a test covers all
    // its steps.
    void ExpectNoErrors() const {
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
    // Counts copies and not just presence: 0 means the clip is silent, 1 is the normal case, and 2
    // would mean it was started again over itself. Channels that are empty or have no clip are
    // passed over.
    static int PlayingChannels(const std::string& clip) {
        int count = 0;
        for (const auto& channel : SoundManager::Instance()->channels)
            if (channel && channel->isPlaying() && channel->clip && channel->clip->name() == clip)
                ++count;
        return count;
    }
};

TEST_F(DemoTest, TheShowcaseStandsOnTheStandAndGoesBackWithTheHangar) {
    StartWith(PawnKind::Marauder1);
    // The raw pointer is still used after another fighter is selected. That works because the
    // model is switched off and returned to the pool, not destroyed.
    GamePawn* pawn = Lobby()->showcasePawn.get();
    ASSERT_TRUE(pawn);
    EXPECT_EQ(pawn->PawnType, PawnKind::Marauder1);
    EXPECT_EQ(pawn->transform()->parent(), Lobby()->lobbyInfo->FighterPoint.get());
    EXPECT_EQ(pawn->transform()->localScale(), engine::Vector3::one());
    ASSERT_TRUE(PressLobby(Slot(0) + "/Disable"));
    EXPECT_FALSE(pawn->gameObject()->activeSelf()) << "the previous model went back to the pool";
    EXPECT_EQ(Lobby()->showcasePawn->PawnType, PawnKind::Berserker1);
    ASSERT_TRUE(PressLobby("Bottom/Base"));
    EXPECT_FALSE(Lobby()->showcasePawn);
    // The two models shown in turn, Marauder1 and Berserker1, are both back.
    EXPECT_EQ(PawnManager::Instance()->PooledCount(), 2u);
}

TEST_F(DemoTest, FourSquadsASideStandStillForASecondThenFightToTheBattleMusic) {
    StartWith(PawnKind::Berserker1);
    EnterDemo();
    Window_Lobby* lobby = Lobby();
    EXPECT_FALSE(lobby->showcasePawn) << "the hangar's model is put away";
    // Each side stands two by two, 12 apart in x and in z. The front rows are at z 114 and 162,
    // which leaves 48 between the sides, and the second rows stand behind them at 102 and 174.
    const std::vector<engine::Vector3> player = {
        {66, 0, 114}, {66, 0, 102}, {78, 0, 114}, {78, 0, 102}};
    const std::vector<engine::Vector3> enemy = {
        {66, 0, 162}, {66, 0, 174}, {78, 0, 162}, {78, 0, 174}};
    EXPECT_EQ(Positions(lobby->demoPlayerGroups), player);
    EXPECT_EQ(Positions(lobby->demoEnemyGroups), enemy);
    // The table gives each kind the opponent it meets in the demo, so the expected enemy is looked
    // up and not written out here.
    const PawnKind paired = FighterData::FighterGood().at(PawnKind::Berserker1);
    std::uint32_t players = 0, enemies = 0;
    for (const auto& group : lobby->demoPlayerGroups) {
        EXPECT_EQ(group->PawnType, PawnKind::Berserker1);
        // Added up from the groups themselves, as an independent figure to hold against the
        // lobby's own counters.
        players += group->PawnCount();
        for (const auto& pawn : group->pawns) {
            EXPECT_EQ(pawn->Level, 0) << "the demo fights at level 0";
            EXPECT_EQ(pawn->CurrState, PawnState::Idle);
        }
    }
    for (const auto& group : lobby->demoEnemyGroups) {
        EXPECT_EQ(group->PawnType, paired);
        enemies += group->PawnCount();
    }
    EXPECT_GT(players, 0u);
    EXPECT_EQ(lobby->playerPawnCount, players);
    EXPECT_EQ(lobby->enemyPawnCount, enemies);
    EXPECT_FALSE(lobby->demoOver);
    EXPECT_EQ(PlayingChannels("MainBgm"), 1);
    EXPECT_EQ(PlayingChannels("BattleBgm"), 0);
    // Twenty ticks still fall within the standing second; the six that follow go past it, and the
    // music changes.
    Tick(20);
    EXPECT_EQ(PlayingChannels("BattleBgm"), 0) << "still the first second";
    Tick(6);
    EXPECT_EQ(PlayingChannels("MainBgm"), 0);
    EXPECT_EQ(PlayingChannels("BattleBgm"), 1);
}

TEST_F(DemoTest, ASecondAfterASideIsGoneTheNextBoutStarts) {
    StartWith(PawnKind::Berserker1);
    EnterDemo();
    // Goes past the opening second, so the side is wiped during the fight and not while the squads
    // stand still.
    Tick(30);
    Window_Lobby* lobby = Lobby();
    // Bouts are compared with an earlier reading, so the tests do not depend on the number the
    // counter starts from.
    const std::uint64_t bout = lobby->DemoBouts();
    // A copy of the reference, not a view into the list, which the next bout fills with new
    // groups. It turns false once the group it pointed to is destroyed.
    const auto firstGroup = lobby->demoPlayerGroups.front();
    Wipe(lobby->demoEnemyGroups);
    EXPECT_TRUE(lobby->demoOver);
    EXPECT_EQ(lobby->enemyPawnCount, 0u);
    // The same split as at the start: 20 ticks stay inside the ending second, and 10 more go past
    // it.
    Tick(20);
    EXPECT_EQ(lobby->DemoBouts(), bout) << "the ending lasts a second";
    Tick(10);
    EXPECT_EQ(lobby->DemoBouts(), bout + 1);
    EXPECT_FALSE(lobby->demoOver);
    EXPECT_FALSE(firstGroup) << "the old groups are gone";
    EXPECT_EQ(lobby->demoPlayerGroups.size(), 4u);
    EXPECT_EQ(lobby->demoEnemyGroups.size(), 4u);
    EXPECT_GT(lobby->enemyPawnCount, 0u);
    EXPECT_EQ(PlayingChannels("MainBgm"), 1) << "the new bout's first second";
    EXPECT_EQ(PlayingChannels("BattleBgm"), 0);
}

TEST_F(DemoTest, ABoutFightsToItsEndAndTheNextOneBegins) {
    StartWith(PawnKind::Berserker1);
    EnterDemo();
    Window_Lobby* lobby = Lobby();
    const std::uint32_t players = lobby->playerPawnCount;
    const std::uint32_t enemies = lobby->enemyPawnCount;
    // Nothing is wiped here, so the units have to finish the fight themselves. The limit of 5000
    // ticks only keeps a fight without an end from hanging the test.
    ASSERT_TRUE(TickUntil([&] { return lobby->demoOver; }, 5000)) << "the fight never ended";
    // Either side may win, so the test asks for one empty side and for losses somewhere, not for a
    // given winner.
    EXPECT_TRUE(lobby->playerPawnCount == 0 || lobby->enemyPawnCount == 0);
    EXPECT_TRUE(lobby->playerPawnCount < players || lobby->enemyPawnCount < enemies);
    const std::uint64_t bout = lobby->DemoBouts();
    // Forty ticks are enough for the ending second. After it both counts must be back at the
    // figures noted before the fight.
    ASSERT_TRUE(TickUntil([&] { return lobby->DemoBouts() != bout; }, 40));
    EXPECT_EQ(lobby->playerPawnCount, players);
    EXPECT_EQ(lobby->enemyPawnCount, enemies);
    ExpectNoErrors();
}

TEST_F(DemoTest, BothSidesGoneInOneFrameEndsTheBoutLikeAnyOther) {
    StartWith(PawnKind::Berserker1);
    EnterDemo();
    Tick(30);
    const std::uint64_t bout = Lobby()->DemoBouts();
    // The first wipe already ends the bout, and the second empties the other side before any frame
    // runs. The counter must still go up by exactly one.
    Wipe(Lobby()->demoPlayerGroups);
    Wipe(Lobby()->demoEnemyGroups);
    EXPECT_TRUE(Lobby()->demoOver);
    TickUntil([&] { return Lobby()->DemoBouts() != bout; }, 60);
    EXPECT_EQ(Lobby()->DemoBouts(), bout + 1);
    // Four squads of nine are 36, so the new bout starts at full strength although both sides had
    // reached zero.
    EXPECT_EQ(Lobby()->playerPawnCount, 36u) << "four squads of nine";
}

TEST_F(DemoTest, BackDuringTheFirstSecondRemovesTheSquadsBeforeTheyMove) {
    StartWith(PawnKind::Berserker1);
    EnterDemo();
    // Well inside the standing second, so the switch to the fight and its music is still pending
    // when Back is pressed.
    Tick(5);
    const auto group = Lobby()->demoPlayerGroups.front();
    ASSERT_TRUE(PressLobby("ViewDetails/Back"));
    // The lists are emptied by the press itself, while the group object is only checked one frame
    // later.
    EXPECT_TRUE(Lobby()->demoPlayerGroups.empty());
    EXPECT_TRUE(Lobby()->demoEnemyGroups.empty());
    Tick();
    EXPECT_FALSE(group);
    EXPECT_EQ(PlayingChannels("MainBgm"), 1) << "one copy of the lobby music";
    EXPECT_EQ(PlayingChannels("BattleBgm"), 0);
    // Long enough for the standing second to have run out. A loop still alive would have started
    // the battle music by now.
    Tick(50);
    EXPECT_EQ(Lobby()->currentContent, Window_Lobby::Fighter);
    EXPECT_EQ(PlayingChannels("BattleBgm"), 0) << "the stopped loop plays nothing";
    // Back in the hangar the showcase model is active again, so it is left out. Every other unit
    // the manager knows must be switched off.
    for (const auto& ref : PawnManager::Instance()->pawnActors) {
        const GamePawn* pawn = ref.get();
        if (pawn && pawn != Lobby()->showcasePawn.get())
            EXPECT_FALSE(pawn->gameObject()->activeSelf());
    }
}

TEST_F(DemoTest, ALobbyClosedDuringTheDemoOpensOnTheHangarWithTheDemoPutAway) {
    StartWith(PawnKind::Berserker1);
    EnterDemo();
    Tick(30);
    // Closes the window without going through Back, so the demo has to be put away by the closing
    // itself.
    Gui()->CloseWindow(WindowType::Lobby);
    EXPECT_TRUE(Lobby()->demoPlayerGroups.empty());
    EXPECT_EQ(PlayingChannels("BattleBgm"), 0);
    Gui()->OpenWindow(WindowType::Lobby);
    EXPECT_EQ(Lobby()->currentContent, Window_Lobby::Fighter);
    EXPECT_TRUE(LobbyShown("Fighter"));
    // The node's own flag is read, so ViewDetails must be switched off itself and not merely lie
    // under an inactive parent.
    EXPECT_FALSE(LobbyNode("ViewDetails")->activeSelf()) << "one content at a time";
    EXPECT_TRUE(LobbyShown("Bottom"));
}

TEST_F(DemoTest, EveryKindHasItsDemoAgainstItsPair) {
    StartWith(PawnKind::Berserker1);
    // Slots and fighter kinds share one numbering, so the same k selects the slot and names the
    // kind expected in it.
    for (int k = 0; k < Window_Lobby::kSlotCount; ++k) {
        SCOPED_TRACE(k);
        const auto kind = static_cast<PawnKind>(k);
        Lobby()->SelectFighter(k);
        // If the selection did not take, the demo would show the previous kind and the checks
        // below would be about the wrong fighter.
        ASSERT_EQ(Lobby()->selectedSlot, k);
        EnterDemo();
        ASSERT_EQ(Lobby()->demoPlayerGroups.size(), 4u);
        ASSERT_EQ(Lobby()->demoEnemyGroups.size(), 4u);
        for (const auto& group : Lobby()->demoPlayerGroups) {
            EXPECT_EQ(group->PawnType, kind);
            EXPECT_GT(group->PawnCount(), 0u);
        }
        for (const auto& group : Lobby()->demoEnemyGroups)
            EXPECT_EQ(group->PawnType, FighterData::FighterGood().at(kind));
        EXPECT_FALSE(Lobby()->demoOver);
        // Past the standing second, so each kind really starts to fight before it is put away.
        Tick(30);
        ASSERT_TRUE(PressLobby("ViewDetails/Back"));
        Tick();
    }
    // The log is not cleared in the loop, so this covers the demos of all kinds.
    ExpectNoErrors();
}

struct BoutsCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    PawnKind kind;
    // Has to be above 10 for the comparisons to run at all: 40 bouts give 30 rounds of them, 200
    // give 190.
    int bouts;
};

// Has the demo helpers of DemoTest and takes the kind and the number of bouts from the parameter.
class DemoBoutsTest : public DemoTest, public ::testing::WithParamInterface<BoutsCase> {};

// The kinds with behaviours of their own (carriers, beams, self-destruction) leave nothing
// behind either.
TEST_P(DemoBoutsTest, BoutAfterBoutKeepsObjectsAndMemoryFlat) {
    StartWith(GetParam().kind);
    EnterDemo();
    Window_Lobby* lobby = Lobby();
    std::size_t components = 0;
    std::size_t listed = 0;
    std::size_t pooled = 0;
    std::size_t heap = 0;
    for (int bout = 1; bout <= GetParam().bouts; ++bout) {
        const std::uint64_t started = lobby->DemoBouts();
        // Four seconds of fighting, shots and effects included; then one side (the enemy's,
        // the player's every other bout) is wiped, unless the units have finished already.
        TickUntil([&] { return lobby->DemoBouts() != started; }, 125);
        // Wipes only if the same bout is still being fought. If the units ended it themselves, the
        // next one is on its way or has begun, and a wipe would hit the wrong bout. Odd bouts lose
        // the enemy's side, even ones the player's.
        if (lobby->DemoBouts() == started && !lobby->demoOver)
            Wipe(bout % 2 ? lobby->demoEnemyGroups : lobby->demoPlayerGroups);
        // Waits out the ending second, so each round of the loop closes with a new bout just begun
        // and the counts are always taken at the same point.
        ASSERT_TRUE(TickUntil([&] { return lobby->DemoBouts() != started; }, 60)) << bout;
        log.Clear();  // the captured log is the test's own growth
        // The first ten bouts may still fill pools and grow containers, so the figures are taken
        // here and must not change afterwards.
        if (bout == 10) {
            components = LiveComponents();
            listed = PawnManager::Instance()->pawnActors.size();
            pooled = PawnManager::Instance()->PooledCount();
            heap = mallinfo2().uordblks;
        } else if (bout > 10) {
            // Equality and not an upper limit: a lost object fails as well as a leaked one, and
            // the message names the first bout that differs.
            ASSERT_EQ(LiveComponents(), components) << "bout " << bout;
            ASSERT_EQ(PawnManager::Instance()->pawnActors.size(), listed) << "bout " << bout;
            ASSERT_EQ(PawnManager::Instance()->PooledCount(), pooled) << "bout " << bout;
            // Held against zero and not against the tenth bout: effects of the last fight must all
            // have ended when the next bout begins.
            ASSERT_EQ(EffectManager::Instance()->activeEffects.size(), 0u) << "bout " << bout;
        }
    }
#ifndef LOBBY_TEST_ASAN
    // uordblks is the number of bytes in use from malloc. The slack of 262,144 bytes covers the
    // whole run after bout 10: about 8,700 bytes a bout over 30 bouts, but only about 1,400 over
    // 190, so the long run finds much smaller leaks.
    EXPECT_LT(mallinfo2().uordblks, heap + 256 * 1024);
#else
    (void)heap;
#endif
}

// The long run uses a single kind and the others get 40 bouts each. The last argument takes the
// test names from the cases, so a failure shows the kind and not an index.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DemoBoutsTest,
    ::testing::Values(BoutsCase{"TwoHundredOfBerserker1", PawnKind::Berserker1, 200},
                      BoutsCase{"Zeus1", PawnKind::Zeus1, 40},
                      BoutsCase{"Inferno1", PawnKind::Inferno1, 40},
                      BoutsCase{"Valkyrie1", PawnKind::Valkyrie1, 40},
                      BoutsCase{"Scourge1", PawnKind::Scourge1, 40}),
    [](const ::testing::TestParamInfo<BoutsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game::testing
