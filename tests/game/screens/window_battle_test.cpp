/*
 * Drives the battle window through a whole battle: opening, placing, moving and removing squads,
 * then the fight and its result. Tests write placements and energy into the player, enter the
 * scene, and act through the window's methods or its buttons. The rule behind most checks is that
 * placed squads and saved records stay in step, index by index, while energy, slot counts and
 * buttons follow them. Selecting another squad, or none, settles the one selected before, and
 * starting the battle does the same before the units are counted.
 */
#include "game/screens/window_battle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_screens_fixture.h"
#include "game/battle/pawn_manager.h"
#include "game/battle/world_manager.h"

namespace game {
namespace {

using engine::Vector3;

class WindowBattleTest : public testing::BattleScreensTest {
protected:
    // Resets the player before setting the records, so a test can enter several times without
    // carrying over iron, stage or placements from the round before.
    void EnterWith(std::uint16_t stage, std::vector<PawnInfo> pawns, std::uint32_t energy = 10) {
        player->InitPlayer();
        player->mapData.Pawns = std::move(pawns);
        player->basicData.Energy = energy;
        Enter(stage);
    }
    const Window_Battle::SlotItem& Slot(int kind) const {
        return battle->slotItems[static_cast<std::size_t>(kind)];
    }
    bool Highlighted(int kind) const { return Slot(kind).enable->activeSelf(); }
    // The plain pointer is good while the squad lives; a test that outlives its squad holds an
    // engine::Ref, which turns false on destruction.
    PawnGroup* Placed(std::size_t i) const { return battle->playerGroups[i].get(); }
    static void DropGroup(PawnGroup* group) {
        // The squad takes its units out first, and then its own object is destroyed.
        group->RemovePawnGroup();
        engine::Destroy(group->gameObject());
    }
    // A tap on a placed squad, as the battle controller makes it.
    void Tap(PawnGroup* group) {
        battle->SelectedFighterGroup(group, false);
        // The backup is set after the selection changes. Selecting settles the previous squad,
        // which may have to return to its own backup; setting the new one earlier would send it to
        // this squad's place. With null there is nothing to back up.
        if (group) battle->SetBackupPosition(At(group));
    }
};

TEST_F(WindowBattleTest, ANewPlayerOpensWithTheOneSavedSquadAndTheSlots) {
    EnterWith(0, {{0, 78, 90}});
    ASSERT_EQ(battle->playerGroups.size(), 1u);
    EXPECT_EQ(At(Placed(0)), (Vector3{78, 0, 90}));
    EXPECT_FALSE(battle->enemyGroups.empty());
    // The levels run parallel to the enemy squads, one entry for each.
    EXPECT_EQ(battle->enemyLevels.size(), battle->enemyGroups.size());
    for (const char* shown : {"Reset", "Start", "Back", "InventoryScroll", "Energy"})
        EXPECT_TRUE(Shown(battle, {shown})) << shown;
    for (const char* hidden : {"Reserve", "Remove", "Reward"})
        EXPECT_FALSE(Shown(battle, {hidden})) << hidden;
    EXPECT_EQ(battle->energyText->text, "10");
    EXPECT_FALSE(Slot(0).lock->activeSelf());
    EXPECT_EQ(Slot(0).levelText->text, "0");
    // The cost is read from the table, so retuning the fighter does not break the test.
    EXPECT_EQ(Slot(0).energyText->text,
              std::to_string(FighterData::Find(PawnKind::Berserker1)->energy));
    EXPECT_EQ(Slot(0).countText->text, "1/16");
    EXPECT_TRUE(Slot(1).lock->activeSelf()) << "one kind at stage 0";
    EXPECT_EQ(Slot(1).countText->text, "0/12") << "locked slots count too";
    EXPECT_FALSE(battle->arrows->activeSelf());
    ExpectInStep();
    ExpectNoErrors();
}

TEST_F(WindowBattleTest, WithNoSquadResetAndStartHideAndStartDoesNothing) {
    EnterWith(0, {});
    EXPECT_FALSE(Shown(battle, {"Reset"}));
    EXPECT_FALSE(Shown(battle, {"Start"}));
    // Called directly, since the hidden button cannot be pressed: the method itself must refuse to
    // start without a squad.
    battle->StartBattle();
    EXPECT_FALSE(controller->isPlaying);
    EXPECT_TRUE(Shown(battle, {"Back"})) << "the way out stays";
}

TEST_F(WindowBattleTest, TheZoneAndTheTakenCells) {
    // The zone is a square that grows with the stage: the cases allow 54 to 90 at stage 19, 42 to
    // 102 from stage 20 and 30 to 114 at stage 200, edges included. A cell is taken when another
    // squad is less than 12 away on both axes: (78, 66) is free beside (66, 66), (77, 66) is not.
    struct Case {
        std::uint16_t stage;
        float x, z;
        bool free;
    };
    // One squad stands at (66, 66); the other is placed at the point under test.
    const Case cases[] = {
        {19, 54, 90, true},   {19, 53.9f, 90, false}, {19, 90, 90.5f, false},
        {19, 91, 90, false},  {19, 102, 54, false},   {20, 42, 102, true},
        {20, 41, 102, false}, {199, 102, 42, true},   {199, 114, 42, false},
        {200, 30, 114, true}, {200, 29, 114, false},  {200, 115, 30, false},
        {19, 78, 66, true},   {19, 77, 66, false},    {19, 66, 78, true},
        {19, 66, 77, false},  {19, 55, 55, false},    {19, 54, 54, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " at " + std::to_string(c.x) + ", " +
                     std::to_string(c.z));
        EnterWith(c.stage, {{0, 66, 66}, {0, 78, 90}});
        PawnGroup* moved = Placed(1);
        ASSERT_TRUE(moved);
        // Moves the squad itself and leaves its record alone, so fractions such as 53.9 can be
        // tested although records hold whole numbers.
        moved->SetPosition({c.x, 0, c.z});
        EXPECT_EQ(battle->IsAddPawnGroup(moved), c.free);
        // A squad must not be compared with itself, or no placed squad would ever count as
        // standing on a free cell.
        if (c.free) EXPECT_TRUE(battle->IsAddPawnGroup(Placed(0))) << "nor its own cell";
    }
    EXPECT_FALSE(battle->IsAddPawnGroup(nullptr));
}

TEST_F(WindowBattleTest, ASlotMakesASquadUnderTheViewOrIsRefused) {
    EnterWith(0, {{0, 66, 66}});
    const std::size_t clicks = Plays();
    // Locked: nothing, not even the highlight.
    ASSERT_TRUE(Press(battle, {"InventoryScroll", "Viewport", "Content", "SlotItem2", "Disable"}));
    // The click sounds even though the locked slot refuses, which shows the press did arrive.
    EXPECT_EQ(Plays(), clicks + 1);
    // -1 stands for no slot selected.
    EXPECT_EQ(battle->selectedSlot, -1);
    EXPECT_FALSE(battle->SelectedGroup());
    // Allowed: a new squad in the cell under the view's centre, whatever the cell.
    battle->SelectSlot(0);
    EXPECT_TRUE(Highlighted(0));
    PawnGroup* fresh = battle->SelectedGroup();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(battle->IsReserve());
    // The same cell a new player's squad is saved on; here that squad stands at (66, 66), so this
    // one is free.
    EXPECT_EQ(At(fresh), (Vector3{78, 0, 90}));
    EXPECT_TRUE(battle->arrows->activeSelf());
    EXPECT_TRUE(Shown(battle, {"Reserve"}));
    EXPECT_FALSE(Shown(battle, {"Remove"}));
    EXPECT_TRUE(controller->Green->activeSelf());
    // Another tap drops the unplaced squad and makes a new one.
    engine::Ref<PawnGroup> first(fresh);
    battle->SelectSlot(0);
    // Destruction shows after a frame, so the Ref is read only after this tick.
    Tick();
    EXPECT_FALSE(first) << "the unplaced squad is destroyed";
    ASSERT_TRUE(battle->SelectedGroup());
    // A ray that misses the ground: the highlight moves, no squad is made.
    battle->CancelSelected();
    // With the ground switched off, the ray from the view's centre has nothing to hit.
    controller->Terrain->SetActive(false);
    battle->SelectSlot(0);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_FALSE(battle->SelectedGroup());
    // Squads that were made but never confirmed must not have reached the placed list or the
    // records.
    ExpectInStep();
}

TEST_F(WindowBattleTest, AKindAtItsCapIgnoresItsSlot) {
    std::vector<PawnInfo> full;
    // Fills a 4 by 4 block, 12 apart: i = 5 gives x = 6 + 12 * 1 = 18 and z = 18. These cells lie
    // outside the stage 0 zone, yet saved squads are loaded where they were stored.
    for (int i = 0; i < 16; ++i)
        full.push_back({0, static_cast<std::int16_t>(6 + 12 * (i % 4)),
                        static_cast<std::int16_t>(6 + 12 * (i / 4))});
    EnterWith(0, full);
    EXPECT_EQ(Slot(0).countText->text, "16/16");
    battle->SelectSlot(0);
    EXPECT_EQ(battle->selectedSlot, -1);
    EXPECT_FALSE(battle->SelectedGroup());
}

TEST_F(WindowBattleTest, ConfirmPlacesOnAFreeAffordableCellOnly) {
    const std::uint32_t cost = FighterData::Find(PawnKind::Berserker1)->energy;
    // The energy pays for exactly one squad, so the first confirm succeeds and the second must
    // fail.
    EnterWith(0, {{0, 78, 90}}, cost);
    battle->SelectSlot(0);
    PawnGroup* fresh = battle->SelectedGroup();
    ASSERT_TRUE(fresh);
    // The arrows take their colour during a frame, so a tick comes before each look at it.
    Tick();
    EXPECT_FALSE(battle->arrowController->IsGreen()) << "the cell is taken";
    battle->ConfirmReserve();
    // The refused squad stays selected and keeps its place, so the player can move it and confirm
    // again.
    EXPECT_EQ(battle->SelectedGroup(), fresh) << "refused on a taken cell";
    fresh->SetPosition({54, 0, 54});
    Tick();
    EXPECT_TRUE(battle->arrowController->IsGreen());
    battle->ConfirmReserve();
    EXPECT_FALSE(battle->SelectedGroup());
    EXPECT_TRUE(battle->IsReserve()) << "the slot stays ready for another";
    EXPECT_TRUE(Highlighted(0));
    EXPECT_EQ(player->basicData.Energy, 0u);
    EXPECT_EQ(battle->energyText->text, "0");
    EXPECT_EQ(Slot(0).countText->text, "2/16");
    EXPECT_FALSE(battle->arrows->activeSelf());
    ExpectInStep();
    // No energy left: the next one is refused where it stands.
    battle->SelectSlot(0);
    ASSERT_TRUE(battle->SelectedGroup());
    // This cell is free, 24 from both placed squads on one axis, so lack of energy is the one
    // reason left to refuse.
    battle->SelectedGroup()->SetPosition({54, 0, 78});
    battle->ConfirmReserve();
    EXPECT_TRUE(battle->SelectedGroup());
    ExpectInStep();
}

TEST_F(WindowBattleTest, MovesAreStoredOnAFreeCellAndUndoneOnATakenOne) {
    EnterWith(0, {{0, 66, 66}, {0, 78, 90}});
    Tap(Placed(1));
    EXPECT_TRUE(Shown(battle, {"Remove"}));
    // Stands in for the drag; the record keeps the old cell until the selection is settled.
    Placed(1)->SetPosition({54, 0, 90});
    Tap(nullptr);
    EXPECT_EQ(player->mapData.Pawns[1], (PawnInfo{0, 54, 90}));
    ExpectInStep();
    Tap(Placed(1));
    Placed(1)->SetPosition({66, 0, 66});
    Tap(Placed(0));  // settles the other, on a taken cell: back where it was
    // It returns to (54, 90), where the last tap found it, and not to (78, 90), where it was
    // loaded.
    EXPECT_EQ(At(Placed(1)), (Vector3{54, 0, 90}));
    EXPECT_EQ(battle->SelectedGroup(), Placed(0));
    ExpectInStep();
}

TEST_F(WindowBattleTest, RemoveAndResetKeepSquadsAndRecordsInStep) {
    const std::uint32_t cost = FighterData::Find(PawnKind::Berserker1)->energy;
    // Three squads and no energy: every refund shows in full, and the middle squad can be removed
    // to prove that the right record goes with it.
    EnterWith(0, {{0, 66, 66}, {0, 78, 90}, {0, 54, 54}}, 0);
    Tap(Placed(1));
    // Cancelling a placed squad removes it and refunds its cost, whereas cancelling a new one just
    // drops it.
    battle->CancelSelected();
    EXPECT_EQ(player->basicData.Energy, cost);
    EXPECT_EQ(battle->playerGroups.size(), 2u);
    ExpectInStep();
    EXPECT_TRUE(Shown(battle, {"Start"}));
    // A reset with a placed squad selected drops the selection first.
    Tap(Placed(0));
    ASSERT_TRUE(battle->SelectedGroup());
    battle->AskReset();
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    EXPECT_FALSE(battle->SelectedGroup());
    EXPECT_FALSE(battle->arrows->activeSelf());
    EXPECT_FALSE(Shown(battle, {"Remove"}));
    EXPECT_FALSE(controller->Green->activeSelf());
    Tick(3);  // the follow task is stopped: nothing touches the destroyed squads
    EXPECT_TRUE(battle->playerGroups.empty());
    ExpectInStep();
    // One cost came back from the removal and two from the reset.
    EXPECT_EQ(player->basicData.Energy, 3 * cost);
    EXPECT_EQ(Slot(0).countText->text, "0/16");
    EXPECT_TRUE(Shown(battle, {"Start"})) << "a reset leaves Start shown";
    // Removing the last squad hides Reset and Start.
    EnterWith(0, {{0, 66, 66}});
    Tap(Placed(0));
    battle->CancelSelected();
    EXPECT_FALSE(Shown(battle, {"Start"}));
    EXPECT_FALSE(Shown(battle, {"Reset"}));
    ExpectInStep();
}

TEST_F(WindowBattleTest, TheSquadsComeFromTheRecordsAsTheFilesHoldThem) {
    EnterWith(0, {{0, 66, 66}, {0, 54, 54}});
    // Records changed in memory only (a save refused, say) are not what the files hold.
    player->mapData.Pawns = {{0, 90, 90}};
    // Loads the scene by hand because Enter would first save the changed records and so hide the
    // difference.
    Gui()->RemoveAll(false);
    auto load = AssetBundles::AssetBundleManager::LoadLevelAsync("scenes", "BattleScene", false);
    for (int i = 0; i < 50 && load && !load->IsFinished(); ++i)
        Tick();
    Tick();
    // The reload brings a new controller, so the pointer from the first load must be replaced.
    controller = engine::SceneObject::Find("Game")->GetComponent<PlayerController>();
    controller->Init();
    ASSERT_EQ(battle->playerGroups.size(), 2u);
    EXPECT_EQ(At(Placed(1)), (Vector3{54, 0, 54}));
    ExpectInStep();
}

// ---- the run and the end ----

TEST_F(WindowBattleTest, StartSettlesTheSelectionBeforeTheSquadsStart) {
    EnterWith(0, {{0, 66, 66}, {0, 78, 90}});
    Tap(Placed(1));
    Placed(1)->SetPosition({66, 0, 66});  // onto the other's cell
    battle->StartBattle();
    // The move ended on a taken cell, so starting the battle puts the squad back where it was
    // tapped.
    EXPECT_EQ(At(Placed(1)), (Vector3{78, 0, 90}));
    auto* grid = engine::SceneObject::Find("World")->GetComponent<WorldManager>();
    for (const auto& group : battle->playerGroups) {
        for (const auto& pawn : group->pawns) {
            // The tile is worked out again from where the unit stands. If units registered before
            // the squad was put back, they would hold the tiles of the cell it left.
            const auto tile = grid->TileOf(pawn->transform()->position());
            ASSERT_TRUE(tile);
            EXPECT_EQ(pawn->TileX, tile->first) << "registered where it stands";
            EXPECT_EQ(pawn->TileY, tile->second);
        }
    }
    EXPECT_TRUE(controller->isPlaying);
    for (const char* hidden : {"Reset", "Start", "Back", "InventoryScroll", "Energy"})
        EXPECT_FALSE(Shown(battle, {hidden})) << hidden;
    EXPECT_EQ(battle->playerPawnCount, Placed(0)->PawnCount() + Placed(1)->PawnCount());
}

TEST_F(WindowBattleTest, AnUnplacedSquadIsDroppedAtTheStart) {
    EnterWith(0, {{0, 66, 66}});
    battle->SelectSlot(0);
    // Held as a Ref because the start destroys this squad and a plain pointer would dangle.
    engine::Ref<PawnGroup> fresh(battle->SelectedGroup());
    battle->StartBattle();
    Tick();
    EXPECT_FALSE(fresh);
    // The dropped squad's units must not be counted, or the battle could not end when the placed
    // ones die.
    EXPECT_EQ(battle->playerPawnCount, Placed(0)->PawnCount());
}

TEST_F(WindowBattleTest, TheLastDeathEndsWithExactlyOneResult) {
    struct Case {
        const char* what;
        bool enemiesFirst;  // every enemy dies, then every player unit
        bool someEnemies;   // for a loss: some enemies die first
    };
    const Case cases[] = {
        {"victory", true, false},
        {"defeat with nothing earned", false, false},
        {"defeat after some enemies", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterWith(0, {{0, 66, 66}});
        battle->StartBattle();
        // Cleared in each round, so the count of result lines below covers this battle alone.
        log.Clear();
        std::uint32_t expected = 0;
        if (c.someEnemies) {
            PawnGroup* group = battle->enemyGroups[0].get();
            group->pawns[0]->Hit(1e12f);
            EXPECT_GT(battle->earnedIron, 0u);
        }
        // Read after the early kill: iron earned in the fight is held in earnedIron and credited
        // with the result, so the balance has not moved yet.
        const std::uint64_t ironBefore = player->basicData.Iron;
        KillAll(c.enemiesFirst ? battle->enemyGroups : battle->playerGroups);
        // Taken between the two massacres, because the battle ends when the first side is gone and
        // kills after that must earn nothing.
        expected = battle->earnedIron;
        // The other side now dies as well, which must neither open a second result nor turn the
        // first one round.
        KillAll(c.enemiesFirst ? battle->playerGroups : battle->enemyGroups);
        Tick(20);
        ASSERT_EQ(Gui()->GetOpenWindow(WindowType::Result), result);
        EXPECT_EQ(*controller->result(), c.enemiesFirst);
        EXPECT_EQ(result->ironText->text, std::to_string(expected));
        EXPECT_EQ(player->basicData.Iron, ironBefore + expected) << "credited once";
        // A victory moves the player from stage 0 to 1; a defeat leaves the stage alone.
        EXPECT_EQ(player->basicData.BattleStage, c.enemiesFirst ? 1 : 0) << "advanced once";
        EXPECT_EQ(battle->playerPawnCount, 0u);
        EXPECT_EQ(battle->enemyPawnCount, 0u);
        EXPECT_EQ(
            std::count_if(log.Lines().begin(), log.Lines().end(),
                          [](const auto& line) { return line.text.starts_with("Window_Result:"); }),
            1);
        if (!c.someEnemies && !c.enemiesFirst) EXPECT_EQ(expected, 0u);
    }
}

TEST_F(WindowBattleTest, InterceptorsAreNotCounted) {
    EnterWith(0, {{static_cast<std::uint8_t>(PawnKind::Zeus1), 66, 66}});
    battle->StartBattle();
    const std::uint32_t units = battle->playerPawnCount;
    ASSERT_GT(units, 0u);
    std::size_t interceptors = 0;
    // Launching takes time, so the loop runs until the first frame with an active interceptor, for
    // at most 1500 frames.
    for (int frame = 0; frame < 1500 && interceptors == 0; ++frame) {
        Tick();
        for (const auto& pawn : PawnManager::Instance()->pawnActors) {
            if (pawn && pawn->PawnType == PawnKind::Interceptor1 &&
                pawn->gameObject()->activeSelf())
                ++interceptors;
        }
    }
    // Without this the checks below would pass with nothing launched.
    ASSERT_GT(interceptors, 0u) << "the carriers launched none";
    for (const auto& pawn : PawnManager::Instance()->pawnActors) {
        if (pawn && pawn->PawnType == PawnKind::Interceptor1 && pawn->gameObject()->activeSelf())
            pawn->Hit(1e12f);
    }
    Tick();
    // Interceptors join neither the count at the start nor the losses; if their deaths were
    // subtracted, the side could reach zero with its carriers still alive.
    EXPECT_EQ(battle->playerPawnCount, units);
    EXPECT_FALSE(controller->result());
}

TEST_F(WindowBattleTest, ASideWithNoUnitsEndsAtOnce) {
    EnterWith(0, {{0, 66, 66}});
    // Both lists are emptied together to keep them the same length.
    battle->enemyGroups.clear();
    battle->enemyLevels.clear();
    battle->StartBattle();
    // Read with no tick in between: the result must already be set when StartBattle returns.
    ASSERT_TRUE(controller->result());
    EXPECT_TRUE(*controller->result());
    Tick(20);
    EXPECT_EQ(Gui()->GetOpenWindow(WindowType::Result), result);

    // A placement whose squad could not be made: Start is offered, and the battle ends lost.
    EnterWith(0, {{0, 66, 66}});
    EXPECT_TRUE(Shown(battle, {"Start"}));
    DropGroup(Placed(0));
    // The entry stays in the list as null, so the side still has one placement but no units. The
    // start must step over it and count zero.
    battle->playerGroups[0] = nullptr;
    battle->StartBattle();
    ASSERT_TRUE(controller->result());
    // With no player units the battle is lost, even though the enemies never fought.
    EXPECT_FALSE(*controller->result());
}

TEST_F(WindowBattleTest, BackAsksFirst) {
    EnterWith(0, {{0, 66, 66}});
    const std::uint64_t iron = player->basicData.Iron;
    ASSERT_TRUE(Press(battle, {"Back"}));
    ASSERT_EQ(Gui()->GetOpenWindow(WindowType::MessageBox), box);
    ASSERT_TRUE(Press(box, {"BottomLayout", "Cancle"}));
    // Declining leaves the scene untouched: no switch, the camera still on and the squad in place.
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(controller->MainCamera->gameObject()->activeSelf());
    EXPECT_EQ(battle->playerGroups.size(), 1u);
    ASSERT_TRUE(Press(battle, {"Back"}));
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    EXPECT_EQ(switches, std::vector{SceneKey::Lobby});
    // The camera goes off when leaving is confirmed, together with the request for the lobby.
    EXPECT_FALSE(controller->MainCamera->gameObject()->activeSelf());
    // Leaving before the start costs nothing: iron, stage and placements stay as they were.
    EXPECT_EQ(player->basicData.Iron, iron);
    EXPECT_EQ(player->basicData.BattleStage, 0);
    EXPECT_EQ(player->mapData.Pawns, (std::vector<PawnInfo>{{0, 66, 66}}));
}

}  // namespace
}  // namespace game
