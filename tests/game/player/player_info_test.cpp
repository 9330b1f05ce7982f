/*
 * Checks the player component's operations: placing, moving and removing pawn groups, starting
 * battles, taking results, upgrading and purchasing. An operation reloads its records from the
 * local files, applies the change, saves them locally and, for the right signed-in account, also
 * writes them to the cloud. The tests therefore prepare a state by setting fields and saving them,
 * and often call InitPlayer afterwards to clear the dirty marks. Outcomes are read from memory,
 * from the marks, from the files through a second player, and from the recorded service calls.
 */
#include "game/player/player_info.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/files.h"
#include "game/tables/stage_data.h"
#include "player_fixture.h"

namespace game {
namespace {

using engine::Settings;

class PlayerInfoTest : public testing::PlayerTest {
protected:
    // The result of Find is used unchecked, so the kind must be in the unit table.
    std::uint32_t Cost(PawnKind kind) { return FighterData::Find(kind)->energy; }
    // The basic record as its local file holds it.
    BasicData StoredBasic() {
        // A second component reads the file, so the answer cannot come from what the tested player
        // holds in memory. The last argument, false, selects the local file rather than the cloud.
        PlayerInfo* reader = NewPlayer();
        reader->LoadData(DataKey::BasicData, nullptr, false);
        return reader->basicData;
    }
};

TEST_F(PlayerInfoTest, ConstructionAndNewPlayer) {
    EXPECT_EQ(player->CenterY, 0);
    EXPECT_EQ(player->CurrVersion, 1);
    EXPECT_EQ(player->CurrLanguage.Value(), Language::English);
    EXPECT_TRUE(player->IsSound);
    EXPECT_FALSE(player->IsInit);
    EXPECT_EQ(player->basicData, BasicData{});
    EXPECT_TRUE(player->DirtyMarks().empty());

    // These values show what InitPlayer replaces: the identifier survives, while the levels return
    // to zero and the two groups give way to the single starting group.
    player->uidData.UID = "kept";
    player->fighterUpgradeData.Level[5] = 9;
    player->mapData.Pawns = {{4, 1, 2}, {5, 3, 4}};
    player->InitPlayer();
    const BasicData& basic = player->basicData;
    EXPECT_EQ(basic.BattleStage, 0);
    EXPECT_EQ(basic.AdCount, 12);
    EXPECT_EQ(basic.Iron, 500u);
    EXPECT_EQ(basic.Energy, 10u);
    EXPECT_FALSE(basic.IsAdSkip);
    ASSERT_EQ(player->mapData.Pawns.size(), 1u);
    EXPECT_EQ(player->mapData.Pawns[0], (PawnInfo{0, 78, 90}));
    EXPECT_EQ(player->fighterUpgradeData, FighterUpgradeData{});
    EXPECT_EQ(player->versionData.Version, 1);
    EXPECT_EQ(player->uidData.UID, "kept");
    // Asserted before the loop, which would pass without checking anything if there were no marks.
    ASSERT_EQ(player->DirtyMarks().size(), 5u);
    for (const auto& [key, mark] : player->DirtyMarks())
        EXPECT_FALSE(mark) << engine::ToText(key);
    EXPECT_FALSE(FileExists(DataKey::BasicData)) << "InitPlayer saves nothing";
}

TEST_F(PlayerInfoTest, PlacingNeedsTheWholeCostAndRemovingRefundsIt) {
    player->InitPlayer();
    const std::uint32_t cost = Cost(PawnKind::Golem1);
    // One short of the price. The value has to be saved, because AddPawnGroup starts from the file
    // and not from this field.
    player->basicData.Energy = cost - 1;
    player->SaveDataAll(nullptr, false);
    player->InitPlayer();  // clears the marks

    EXPECT_FALSE(player->AddPawnGroup(PawnKind::Golem1, 10, 20));
    // InitPlayer had put the starting energy back in memory, so this amount comes from the file
    // that the refused call loaded.
    EXPECT_EQ(player->basicData.Energy, cost - 1);
    EXPECT_EQ(player->mapData.Pawns.size(), 1u);
    EXPECT_FALSE(player->IsDirty(DataKey::BasicData)) << "a refused placement saves nothing";
    EXPECT_FALSE(player->IsDirty(DataKey::MapData));

    player->basicData.Energy = cost;
    player->SaveData(DataKey::BasicData, nullptr, false);
    EXPECT_TRUE(player->AddPawnGroup(PawnKind::Golem1, 10, 20));
    EXPECT_EQ(player->basicData.Energy, 0u);
    // Golem1 is kind 3, and a new group goes to the end of the list, here index 1 after the
    // starting group.
    EXPECT_EQ(player->mapData.Pawns.back(), (PawnInfo{3, 10, 20}));
    EXPECT_EQ(player->FindPawnCount(PawnKind::Golem1), 1);
    EXPECT_EQ(StoredBasic().Energy, 0u);

    player->MovePawnGroup(1, -5, 6);
    EXPECT_EQ(player->mapData.Pawns[1], (PawnInfo{3, -5, 6}));
    player->RemovePawnGroup(1);
    EXPECT_EQ(player->basicData.Energy, cost);
    EXPECT_EQ(player->mapData.Pawns.size(), 1u);
    EXPECT_EQ(player->FindPawnCount(PawnKind::Golem1), 0);

    player->RemoveAllPawnGroup();
    // The starting group is refunded at its full cost as well, although the new player never paid
    // for it.
    EXPECT_EQ(player->basicData.Energy, cost + Cost(PawnKind::Berserker1));
    EXPECT_TRUE(player->mapData.Pawns.empty());

    // Nothing to remove: both records are saved, nothing else changes.
    player->InitPlayer();
    player->mapData.Pawns.clear();
    player->SaveDataAll(nullptr, false);
    // Clears the marks but also brings the starting group back in memory, so the list is emptied
    // once more to agree with the file.
    player->InitPlayer();
    player->mapData.Pawns.clear();
    player->RemoveAllPawnGroup();
    EXPECT_EQ(player->basicData, NewPlayerBasicData());
    EXPECT_TRUE(player->IsDirty(DataKey::BasicData));
    EXPECT_TRUE(player->IsDirty(DataKey::MapData));
}

TEST_F(PlayerInfoTest, OperationsStartFromTheLocalFiles) {
    player->InitPlayer();
    player->SaveDataAll(nullptr, false);
    player->basicData.Iron = 999999;  // changed in memory, never saved
    player->mapData.Pawns.clear();
    player->Result(5, false);
    // The file still says 500, so the result is 500 + 5; the unsaved 999999 is lost.
    EXPECT_EQ(player->basicData.Iron, 505u);
    // Index 0 exists only in the file here, as the list in memory was emptied above.
    player->MovePawnGroup(0, 1, 1);
    ASSERT_EQ(player->mapData.Pawns.size(), 1u);
    EXPECT_EQ(player->mapData.Pawns[0], (PawnInfo{0, 1, 1}));
}

TEST_F(PlayerInfoTest, InvalidKindsAndIndexesAreRefused) {
    player->InitPlayer();
    // Ample iron and energy, so the refusals below point to the kind or the index and not to the
    // price.
    player->basicData.Iron = 1u << 30;
    player->basicData.Energy = 1000;
    // Being a named kind is not enough: Golem2 here and Marauder2 below are refused just like
    // numbers outside the enumeration.
    EXPECT_FALSE(player->AddPawnGroup(PawnKind::Golem2, 0, 0));
    EXPECT_FALSE(player->AddPawnGroup(static_cast<PawnKind>(200), 0, 0));
    EXPECT_FALSE(player->UpgradeFighter(static_cast<PawnKind>(-1)));
    EXPECT_FALSE(player->UpgradeFighter(PawnKind::Marauder2));
    player->MovePawnGroup(7, 0, 0);
    player->RemovePawnGroup(-1);
    EXPECT_EQ(player->mapData, NewPlayerMapData());
    // The 1000 was never saved, so its survival shows that none of the six refused calls replaced
    // the record in memory.
    EXPECT_EQ(player->basicData.Energy, 1000u);
    EXPECT_TRUE(log.Contains("no group 7"));
}

TEST_F(PlayerInfoTest, BattleSpendsACreditOnlyForAnAcceptedSwitch) {
    std::vector<SceneKey> switches;
    bool accepts = true;
    // Captures by reference, so a test step can change the answer through accepts without
    // installing a new function.
    player->sceneChanger = [&](SceneKey key) {
        switches.push_back(key);
        return accepts;
    };
    struct Case {
        const char* what;
        std::uint8_t credits;
        bool adSkip;
        bool accepted;
        bool starts;
        std::uint8_t creditsAfter;
        bool asksForSwitch;
    };
    const Case cases[] = {
        {"a credit left", 3, false, true, true, 2, true},
        {"ad-skip", 3, true, true, true, 3, true},
        {"ad-skip without credits", 0, true, true, true, 0, true},
        {"no credit, no ad-skip", 0, false, true, false, 0, false},
        {"the switch refused", 3, false, false, false, 3, true},
        {"the switch refused, ad-skip", 3, true, false, false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        switches.clear();
        accepts = c.accepted;
        player->InitPlayer();
        player->basicData.AdCount = c.credits;
        player->basicData.IsAdSkip = c.adSkip;
        player->SaveData(DataKey::BasicData, nullptr, false);
        // Puts 12 credits and no ad-skip in memory and clears the marks. The numbers checked next
        // must therefore come from the saved case.
        player->InitPlayer();
        EXPECT_EQ(player->Battle(), c.starts);
        EXPECT_EQ(player->basicData.AdCount, c.creditsAfter);
        EXPECT_EQ(StoredBasic().AdCount, c.creditsAfter);
        // A started battle saves the record even when ad-skip leaves the credits unchanged; a
        // refused one does not.
        EXPECT_EQ(player->IsDirty(DataKey::BasicData), c.starts);
        // Without a credit or ad-skip the scene changer is not even asked. In the refused cases it
        // is asked once and nothing is spent.
        EXPECT_EQ(switches,
                  c.asksForSwitch ? std::vector{SceneKey::Battle} : std::vector<SceneKey>{});
    }
    // A refused switch (an entry still under way) spends nothing; the entry spends once.
    player->InitPlayer();
    player->basicData.AdCount = 3;
    player->SaveData(DataKey::BasicData, nullptr, false);
    accepts = false;
    EXPECT_FALSE(player->Battle());
    EXPECT_EQ(player->basicData.AdCount, 3u);
    EXPECT_EQ(StoredBasic().AdCount, 3u);
    accepts = true;
    EXPECT_TRUE(player->Battle());
    EXPECT_EQ(StoredBasic().AdCount, 2u);
}

TEST_F(PlayerInfoTest, ResultCreditsIronAndAdvancesUpToTheLastStage) {
    // Scores are reported only under the same conditions as cloud writes, so the score checks
    // below need this.
    UseCloud();
    player->InitPlayer();
    player->basicData.BattleStage = 9;
    player->SaveDataAll(nullptr, false);

    // A lost battle still pays its iron, 500 + 40, but leaves stage and energy alone.
    player->Result(40, false);
    EXPECT_EQ(player->basicData.Iron, 540u);
    EXPECT_EQ(player->basicData.BattleStage, 9);
    EXPECT_EQ(player->basicData.Energy, 10u);

    player->Result(0, true);
    EXPECT_EQ(player->basicData.BattleStage, 10);
    // The award belongs to the stage just reached: going from 9 to 10 adds EnergyPoint(10), which
    // is 8, for a total of 18.
    EXPECT_EQ(player->basicData.Energy, 10u + StageData::EnergyPoint(10));
    EXPECT_EQ(StageData::EnergyPoint(10), 8u);
    EXPECT_EQ(StoredBasic().BattleStage, 10);
    // The score reaches the service's store over later frames, so it is read only after settling.
    Settle();
    EXPECT_EQ(service().StoredScore("LocalPlayer", LeaderboardId()), 10);

    // One below the last stage, 3001: the first win reaches it, and the second can neither advance
    // nor earn energy.
    player->basicData.BattleStage = 3000;
    player->SaveData(DataKey::BasicData, nullptr, false);
    player->Result(0, true);
    EXPECT_EQ(player->basicData.BattleStage, 3001);
    const std::uint32_t energy = player->basicData.Energy;
    player->Result(7, true);
    EXPECT_EQ(player->basicData.BattleStage, 3001);
    EXPECT_EQ(player->basicData.Energy, energy);
    Settle();
    EXPECT_EQ(games().Count("score 3001"), 1);
    // The two scores are 10 and 3001. The lost battle and the win at the last stage report
    // nothing.
    EXPECT_EQ(games().CountPrefix("score"), 2);
}

TEST_F(PlayerInfoTest, TheLeaderboardIsAConfiguredSetting) {
    UseCloud();
    EXPECT_EQ(LeaderboardId(), DefaultLeaderboardId);
    Settings::SetString("LeaderboardID", "season-2");
    player->InitPlayer();
    player->Result(0, true);
    Settle();
    // A first win moves the stage from 0 to 1, and that stage is the score.
    EXPECT_EQ(service().StoredScore("LocalPlayer", "season-2"), 1);
}

TEST_F(PlayerInfoTest, UpgradesPayTheCurrentPriceAndStopAt255) {
    player->InitPlayer();
    // The price depends on the current level, so the one for level 0 pays for the step to level 1.
    const std::uint32_t price = FighterData::UpgradePrice(PawnKind::Ghost1, 0);
    player->basicData.Iron = price;
    player->SaveData(DataKey::BasicData, nullptr, false);
    EXPECT_TRUE(player->UpgradeFighter(PawnKind::Ghost1));
    EXPECT_EQ(player->basicData.Iron, 0u);
    EXPECT_EQ(player->fighterUpgradeData.Level[2], 1);

    const std::uint32_t next = FighterData::UpgradePrice(PawnKind::Ghost1, 1);
    EXPECT_NE(next, price);
    // The first upgrade used up the iron, so this leaves the file exactly one short of the next
    // price.
    player->PurchasingIron(next - 1);
    // Clears the marks for the check below. The zeroed levels and the 500 iron it puts in memory
    // do not count, since the upgrade reads the files.
    player->InitPlayer();
    EXPECT_FALSE(player->UpgradeFighter(PawnKind::Ghost1));
    EXPECT_FALSE(player->IsDirty(DataKey::FighterUpgradeData));
    player->PurchasingIron(1);
    EXPECT_TRUE(player->UpgradeFighter(PawnKind::Ghost1));
    EXPECT_EQ(player->basicData.Iron, 0u);
    EXPECT_EQ(player->fighterUpgradeData.Level[2], 2);

    player->fighterUpgradeData.Level[2] = 255;
    player->SaveData(DataKey::FighterUpgradeData, nullptr, false);
    // With the largest possible amount of iron, only the level can be the reason for the refusal.
    player->PurchasingIron(std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(player->UpgradeFighter(PawnKind::Ghost1));
    EXPECT_EQ(player->fighterUpgradeData.Level[2], 255);
    EXPECT_EQ(player->basicData.Iron, std::numeric_limits<std::uint64_t>::max());
}

TEST_F(PlayerInfoTest, IronAdditionsSaturate) {
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    player->InitPlayer();
    player->basicData.Iron = kMax - 10;
    player->SaveData(DataKey::BasicData, nullptr, false);
    // Plain unsigned addition would wrap here: the maximum - 10 + 11 gives 0.
    player->PurchasingIron(11);
    EXPECT_EQ(player->basicData.Iron, kMax);
    player->Result(std::numeric_limits<std::uint32_t>::max(), false);
    EXPECT_EQ(player->basicData.Iron, kMax);
    EXPECT_EQ(StoredBasic().Iron, kMax);
}

TEST_F(PlayerInfoTest, CreditsAndAdSkipAreSaved) {
    player->InitPlayer();
    player->SetAdCount(12);
    // Dropped when PurchasingSkipAds loads the file. If it saved the memory as it stands, the
    // stored count would be 0 instead of 12.
    player->basicData.AdCount = 0;
    player->PurchasingSkipAds();
    EXPECT_EQ(StoredBasic().AdCount, 12);
    EXPECT_TRUE(StoredBasic().IsAdSkip);
}

// Who gets the cloud copies and the leaderboard report of an operation.
TEST_F(PlayerInfoTest, OnlyThePlayersSignedInAccountGetsCloudWrites) {
    // An empty optional leaves the setting absent, which is a different case from storing 0.
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<int> login;
        std::optional<std::string> loginId;
        bool cloud;
    };
    const Case cases[] = {
        {"signed in, Login 1, no LoginID", true, 1, std::nullopt, true},
        {"signed in, Login 1, same LoginID", true, 1, "LocalPlayer", true},
        {"signed in, Login 1, another LoginID", true, 1, "SomeoneElse", false},
        {"signed in, Login 0", true, 0, std::nullopt, false},
        {"signed in, no Login", true, std::nullopt, std::nullopt, false},
        {"signed in, Login 2", true, 2, std::nullopt, false},
        {"signed out, Login 1", false, 1, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Settings and sign-in outlast a loop round, so both are reset before the case applies its
        // own.
        Settings::DeleteAll();
        service().SignOut();
        if (c.signedIn) SignIn();
        if (c.login) Settings::SetInt("Login", *c.login);
        if (c.loginId) Settings::SetString("LoginID", *c.loginId);
        // Cleared after signing in, so the list holds just what the operations below cause.
        games().calls.clear();
        player->InitPlayer();
        player->SaveDataAll(nullptr, false);
        player->Result(3, true);
        EXPECT_TRUE(player->AddPawnGroup(PawnKind::Berserker1, 1, 2));
        Settle();
        EXPECT_EQ(StoredBasic().Iron, 503u) << "the local save is always made";
        if (c.cloud) {
            // Result reports its score before it saves, then AddPawnGroup saves two records, which
            // gives BasicData twice. The opens are noted during the calls, while the commits
            // follow as frames run. SaveDataAll adds nothing because it was told to stay local.
            EXPECT_EQ(games().calls,
                      (std::vector<std::string>{"score 1", "open BasicData", "open BasicData",
                                                "open MapData", "commit BasicData",
                                                "commit BasicData", "commit MapData"}));
        } else {
            // The message is evaluated only when the check fails, so front is not called on an
            // empty list.
            EXPECT_TRUE(games().calls.empty()) << games().calls.front();
        }
    }
}

TEST_F(PlayerInfoTest, CloudOperationsWriteTheirRecordsInOrder) {
    UseCloud();
    player->InitPlayer();
    player->basicData.Iron = 1u << 20;
    player->SaveDataAll(nullptr, false);
    // Sends the whole set to the cloud. The operations below write just three of the records,
    // while the load at the end asks for all of them.
    player->SaveDataAll(nullptr, true);
    Settle();
    games().calls.clear();
    // Returns the records opened since the last call and forgets them, so each check sees one
    // step. The 5 is the length of "open ".
    const auto opens = [&] {
        std::vector<std::string> names;
        for (const auto& call : games().calls)
            if (call.rfind("open ", 0) == 0) names.push_back(call.substr(5));
        games().calls.clear();
        return names;
    };
    using Names = std::vector<std::string>;
    player->sceneChanger = [](SceneKey) { return true; };
    player->Battle();
    // No settling is needed, because an open is recorded at the moment the operation makes it.
    EXPECT_EQ(opens(), Names{"BasicData"});
    player->MovePawnGroup(0, 1, 2);
    EXPECT_EQ(opens(), Names{"MapData"});
    player->RemovePawnGroup(0);
    EXPECT_EQ(opens(), (Names{"BasicData", "MapData"}));
    // The list is already empty at this point, and both records are still written.
    player->RemoveAllPawnGroup();
    EXPECT_EQ(opens(), (Names{"BasicData", "MapData"}));
    player->UpgradeFighter(PawnKind::Berserker1);
    EXPECT_EQ(opens(), (Names{"FighterUpgradeData", "BasicData"}));
    player->SetAdCount(4);
    player->PurchasingIron(4);
    player->PurchasingSkipAds();
    // Three operations in a row give three separate writes; they are not merged.
    EXPECT_EQ(opens(), (Names{"BasicData", "BasicData", "BasicData"}));
    Settle();

    // What the cloud holds is what the local files hold.
    PlayerInfo* other = NewPlayer();
    bool loaded = false;
    // The callback writes to a local variable, so the requests must settle before it is read and
    // before the test ends.
    other->LoadDataAll([&](bool ok) { loaded = ok; }, true);
    Settle();
    EXPECT_TRUE(loaded);
    PlayerInfo* local = NewPlayer();
    local->LoadDataAll(nullptr, false);
    ExpectSameRecords(*other, *local, false);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(PlayerInfoTest, RecordsChangedTogetherAreSavedTogetherOrNotAtAll) {
    player->InitPlayer();
    player->basicData.Iron = 5000;
    player->SaveDataAll(nullptr, false);
    // The expected state for all rounds: a failed operation leaves the files as they were, so the
    // next one starts from the same records and group 0 is still there to remove.
    const testing::Records before = testing::Records::Of(*player);
    struct Case {
        const char* what;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"place", [&] { player->AddPawnGroup(PawnKind::Berserker1, 42, 90); }},
        {"upgrade", [&] { player->UpgradeFighter(PawnKind::Berserker1); }},
        {"remove", [&] { player->RemovePawnGroup(0); }},
        {"remove all", [&] { player->RemoveAllPawnGroup(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The commit fails at its first file: the other must not move on alone.
        for (auto step : {engine::AtomicWriteStep::Create, engine::AtomicWriteStep::Flush}) {
            // Arms one failure, which the operation right after it must use up.
            engine::FailNextAtomicWrite(step);
            c.operation();
            // Reads through a new player, because the question is what reached the files and not
            // what the tested player still holds.
            PlayerInfo* fresh = NewPlayer();
            fresh->LoadDataAll(nullptr, false);
            EXPECT_EQ(testing::Records::Of(*fresh).basicData, before.basicData);
            EXPECT_EQ(testing::Records::Of(*fresh).mapData, before.mapData);
            EXPECT_EQ(testing::Records::Of(*fresh).fighterUpgradeData, before.fighterUpgradeData);
        }
    }
}

}  // namespace
}  // namespace game
