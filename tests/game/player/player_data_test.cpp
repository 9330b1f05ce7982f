/*
 * Saves and loads the five records of a player through local files and through a saved-games
 * service, and checks the records, the reported status and the traces left behind. Local requests
 * report before the call returns, while accepted cloud requests report only once Settle() has run
 * them, so tests change state in between to pin down the order of events. Most round trips save
 * from one player and load into a fresh one, so nothing can pass merely because it was still in
 * memory. The data folder, cloud folder, settings, log and list of service calls are shared within
 * a test, which is why many cases clear them before acting.
 */
#include "game/player/player_persistence.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/serialization/binary_object.h"
#include "player_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::SavedGameStatus;
using engine::Settings;
using testing::Records;
using Bytes = std::vector<std::uint8_t>;

// Counts the reports of one request.
struct LoadProbe {
    // The status starts as Error, so a request that never reports cannot look loaded. Where Error
    // is the expected result, only the count of reports proves that the callback ran.
    int reports = 0;
    LoadStatus status = LoadStatus::Error;
    LoadCallback Callback() {
        // The callback holds a pointer to the probe, so the probe must stay alive until the
        // request has reported; for the cloud that means until after Settle().
        return [this](LoadResult result) {
            ++reports;
            status = result.status;
        };
    }
};

struct SaveProbe {
    int reports = 0;
    SavedGameStatus status = SavedGameStatus::InternalError;
    SaveCallback Callback() {
        return [this](SaveResult result) {
            ++reports;
            status = result.status;
        };
    }
};

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class PlayerDataTest : public testing::PlayerTest {
protected:
    PlayerDataTest() {
        // A fixed clock makes the time in saved-game descriptions and in the names of damaged
        // files predictable. It also puts two failures in one test within the same second.
        engine::Clock::SetSource([] { return engine::DateTime{2026, 1, 2, 3, 4, 5, 0}; });
    }

    // Stores a saved game as it is, past the player's own checks.
    void PutCloud(const std::string& name, const std::string& text) {
        engine::SavedGameMetadata opened;
        service().OpenWithAutomaticConflictResolution(
            name, [&](SavedGameStatus, engine::SavedGameMetadata metadata) { opened = metadata; });
        // The commit needs the metadata that the open callback delivers, so the open has to finish
        // first. Both callbacks write to locals by reference and must run before this helper
        // returns.
        Settle();
        bool committed = false;
        service().CommitUpdate(opened, "test", 1, Bytes(text.begin(), text.end()),
                               [&](SavedGameStatus status, const engine::SavedGameMetadata&) {
                                   committed = status == SavedGameStatus::Success;
                               });
        Settle();
        // A fatal assertion leaves only this helper; the failure is recorded but the calling test
        // runs on.
        ASSERT_TRUE(committed) << name;
    }
    // The saved game's data and description.
    std::pair<std::string, std::string> GetCloud(const std::string& name) {
        // Reads through the service instead of the cloud folder, so it needs a signed-in service
        // just as PutCloud does.
        engine::SavedGameMetadata opened;
        service().OpenWithAutomaticConflictResolution(
            name, [&](SavedGameStatus, engine::SavedGameMetadata metadata) { opened = metadata; });
        Settle();
        Bytes bytes;
        service().ReadBinaryData(opened, [&](SavedGameStatus, Bytes data) { bytes = data; });
        Settle();
        return {Text(bytes), opened.description};
    }
    template <SavedRecord Record>
    void PutCloudRecord(const std::string& name, const Record& record) {
        PutCloud(name, ToJson(record).Value());
    }
    // Stores a whole player in the cloud, as the player's own save would.
    void PutCloudPlayer(const PlayerInfo& p) {
        // Each record is committed and settled before the next, so the order among them does not
        // matter here, unlike in SaveDataAll.
        PutCloudRecord("VersionData", p.versionData);
        PutCloudRecord("BasicData", p.basicData);
        PutCloudRecord("MapData", p.mapData);
        PutCloudRecord("FighterUpgradeData", p.fighterUpgradeData);
        PutCloudRecord("UIDData", p.uidData);
    }
    static void WriteFile(const fs::path& path, const Bytes& bytes) {
        ASSERT_TRUE(engine::WriteFileAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    static std::vector<std::string> DataFiles() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(engine::Application::persistentDataPath()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to be comparable.
        // Everything in the folder is listed, which lets a leftover temporary file show up.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlayerDataTest, EveryRecordRoundTripsThroughTheLocalFiles) {
    Fill(*player);
    SaveProbe saved;
    player->SaveDataAll(saved.Callback(), false);
    EXPECT_EQ(saved.reports, 1) << "reported within the call";
    EXPECT_EQ(saved.status, SavedGameStatus::Success);
    // Five records are saved but only four files appear, as the device identifier is kept out of
    // the local files. Its mark is still set below along with the others.
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{"BasicData.FI", "FighterUpgradeData.FI",
                                                     "MapData.FI", "VersionData.FI"}));
    ASSERT_EQ(player->DirtyMarks().size(), 5u);
    for (const auto& [key, mark] : player->DirtyMarks())
        EXPECT_TRUE(mark) << engine::ToText(key);

    PlayerInfo* fresh = NewPlayer();
    LoadProbe loaded;
    fresh->LoadDataAll(loaded.Callback(), false);
    EXPECT_EQ(loaded.reports, 1);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    // The flag is false because a local load cannot bring the device identifier back; the cloud
    // round trip passes true.
    ExpectSameRecords(*fresh, *player, false);
    EXPECT_FALSE(fresh->uidData.UID) << "the device identifier has no local file";
    LoadProbe uid;
    fresh->LoadData(DataKey::UID, uid.Callback(), false);
    EXPECT_EQ(uid.status, LoadStatus::NoSavedGame);
    EXPECT_TRUE(fresh->DirtyMarks().empty()) << "loads mark nothing";
}

TEST_F(PlayerDataTest, EveryRecordRoundTripsThroughTheCloud) {
    SignIn();
    Fill(*player);
    SaveProbe saved;
    player->SaveDataAll(saved.Callback(), true);
    EXPECT_EQ(saved.reports, 0) << "the cloud reports later";
    Settle();
    EXPECT_EQ(saved.reports, 1);
    EXPECT_EQ(saved.status, SavedGameStatus::Success);
    EXPECT_TRUE(DataFiles().empty()) << "a cloud save writes no local file";

    const auto [basic, description] = GetCloud("BasicData");
    // This is 2^53 + 1, the first whole number a double cannot hold. A pass through floating point
    // would turn the final 3 into a 2, on writing or on reading.
    EXPECT_NE(basic.find("\"Iron\":9007199254740993"), std::string::npos) << basic;
    EXPECT_EQ(description, "Saved game at 2026-01-02 03:04:05");

    PlayerInfo* fresh = NewPlayer();
    LoadProbe loaded;
    fresh->LoadDataAll(loaded.Callback(), true);
    Settle();
    EXPECT_EQ(loaded.reports, 1);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    ExpectSameRecords(*fresh, *player, true);
    EXPECT_EQ(fresh->basicData.Iron, (std::uint64_t{1} << 53) + 1);
}

TEST_F(PlayerDataTest, ACloudSaveTakesTheRecordAsItIsWhenItsGameOpens) {
    SignIn();
    player->basicData.Iron = 1;
    player->SaveData(DataKey::BasicData, nullptr, true);
    // Changed after the request but before Settle() opens the game. The record is turned into text
    // only at that point, so the 2 goes up and the 1 is never stored.
    player->basicData.Iron = 2;
    Settle();
    EXPECT_NE(GetCloud("BasicData").first.find("\"Iron\":2"), std::string::npos);
}

TEST_F(PlayerDataTest, AGuestsFirstRunKeepsTheNewPlayer) {
    LoadProbe loaded;
    // No files exist yet, and for a guest that counts as a sound load: the new player's values
    // stay and nothing is written to disk.
    player->LoadPlayer(false, loaded.Callback());
    EXPECT_EQ(loaded.reports, 1);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    EXPECT_EQ(player->basicData, NewPlayerBasicData());
    EXPECT_EQ(player->mapData, NewPlayerMapData());
    EXPECT_EQ(player->versionData, NewPlayerVersionData());
    EXPECT_TRUE(DataFiles().empty());
}

TEST_F(PlayerDataTest, ALocalFileThatIsNotTheRecordIsSetAsideAndTheRecordKept) {
    engine::ClassSchema levels31 = BinarySchema<FighterUpgradeData>();
    // Raising the count limit in a copy of the schema lets the writer produce a well-formed file
    // with 31 levels, so the reader's own limit is what has to refuse it.
    levels31.members[0].maxCount = 31;
    const std::vector<engine::PrimitiveValue> zeros(31, std::uint64_t{0});
    const Bytes level31 =
        engine::WriteBinaryObject(levels31, {{engine::BinaryMember::Array(zeros)}}).Value();
    Bytes basic = ToBinary(BasicData{}).Value();
    Bytes random(300);
    // The fixed seed gives the same bytes on every run, as the standard defines the output of this
    // generator.
    std::mt19937 source(11);
    for (auto& byte : random)
        byte = static_cast<std::uint8_t>(source());
    struct Case {
        const char* what;
        DataKey key;
        Bytes bytes;
    };
    // The cases fail at different points. A BasicData file under VersionData's name is intact and
    // differs only in its type, the empty file exists and so is an Error instead of NoSavedGame,
    // and the last one is a single byte over the size limit.
    const Case cases[] = {
        {"truncated", DataKey::BasicData, Bytes(basic.begin(), basic.begin() + basic.size() / 2)},
        {"random bytes", DataKey::MapData, random},
        {"31 levels", DataKey::FighterUpgradeData, level31},
        {"another record's type", DataKey::VersionData, basic},
        {"empty", DataKey::MapData, {}},
        {"too large", DataKey::BasicData, Bytes(MaxLocalRecordBytes + 1, 0)},
    };
    Fill(*player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = LocalRecordPath(c.key);
        WriteFile(path, c.bytes);
        log.Clear();
        const Records before = Records::Of(*player);

        LoadProbe loaded;
        player->LoadData(c.key, loaded.Callback(), false);
        EXPECT_EQ(loaded.reports, 1);
        EXPECT_EQ(loaded.status, LoadStatus::Error);
        EXPECT_EQ(Records::Of(*player), before) << "the records in memory stay as they were";

        // The damaged file is moved, not copied, so the next load does not stumble over it again.
        EXPECT_FALSE(fs::exists(path));
        const fs::path aside = path.string() + ".damaged-20260102-030405";
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(*engine::ReadFileBytes(aside), Text(c.bytes)) << "nothing is lost";
        EXPECT_TRUE(log.Contains("could not be loaded")) << "logged";
        // BasicData and MapData each occur twice, and the clock stands still. If the first copy
        // stayed, the second would get another name and the comparison above would read the wrong
        // file.
        fs::remove(aside);
    }
}

TEST_F(PlayerDataTest, DamagedFilesFailTheLoadButTheOperationsGoOn) {
    player->InitPlayer();
    player->SaveDataAll(nullptr, false);
    const fs::path path = LocalRecordPath(DataKey::BasicData);
    WriteFile(path, {1, 2, 3});
    LoadProbe all;
    player->LoadDataAll(all.Callback(), false);
    EXPECT_EQ(all.status, LoadStatus::Error) << "a damaged file is not a sound load";

    WriteFile(path, {4, 5, 6});  // damaged again within the same second
    // The purchase meets the damaged file, sets it aside, keeps the record in memory and saves
    // that with the change: 500 from InitPlayer plus 1 gives 501.
    player->PurchasingIron(1);
    EXPECT_EQ(player->basicData.Iron, 501u) << "the record in memory is kept and saved";
    EXPECT_TRUE(fs::exists(path.string() + ".damaged-20260102-030405"));
    // The name with the plain time is taken by the file holding 1, 2, 3, so the second one gets
    // the suffix "-1" and neither is overwritten.
    EXPECT_EQ(*engine::ReadFileBytes(path.string() + ".damaged-20260102-030405-1"),
              std::string("\4\5\6"));
    PlayerInfo* fresh = NewPlayer();
    fresh->LoadData(DataKey::BasicData, nullptr, false);
    EXPECT_EQ(fresh->basicData.Iron, 501u);
}

TEST_F(PlayerDataTest, AnInterruptedSaveLeavesTheOldFile) {
    // Fails the write at each of its steps in turn; whichever one breaks, the earlier file must
    // stay readable and no temporary may remain.
    for (const auto step : {engine::AtomicWriteStep::Create, engine::AtomicWriteStep::Write,
                            engine::AtomicWriteStep::Flush, engine::AtomicWriteStep::Close,
                            engine::AtomicWriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        player->basicData.Iron = 1;
        player->SaveData(DataKey::BasicData, nullptr, false);
        player->basicData.Iron = 2;
        // Armed after the first save, since it hits the next atomic write; set earlier, it would
        // break the save of the 1 that the test expects to find again.
        engine::FailNextAtomicWrite(step);
        SaveProbe saved;
        player->SaveData(DataKey::BasicData, saved.Callback(), false);
        // InternalError is also the value the probe starts with, so this count is what proves that
        // the failure was reported.
        EXPECT_EQ(saved.reports, 1);
        EXPECT_EQ(saved.status, SavedGameStatus::InternalError);
        PlayerInfo* fresh = NewPlayer();
        LoadProbe loaded;
        fresh->LoadData(DataKey::BasicData, loaded.Callback(), false);
        EXPECT_EQ(loaded.status, LoadStatus::Loaded);
        EXPECT_EQ(fresh->basicData.Iron, 1u);
        EXPECT_EQ(DataFiles(), std::vector<std::string>{"BasicData.FI"}) << "no temporary left";
    }
}

TEST_F(PlayerDataTest, ACloudRecordOutOfRangeIsRejectedWhole) {
    SignIn();
    std::string levels31 = "[";
    for (int i = 0; i < 31; ++i)
        levels31 += i ? ",1" : "1";
    levels31 += "]";
    struct Case {
        const char* what;
        DataKey key;
        std::string text;
    };
    // The first four texts are valid JSON with one value out of range. In "kind 23" the first pawn
    // is fine and the second is not, so a loader that filled the record while reading would leave
    // one pawn behind. A wrapped -1 in the unsigned Iron would become an enormous balance.
    const Case cases[] = {
        {"kind 23", DataKey::MapData,
         R"({"Pawns":[{"Type":1,"X":2,"Y":3},{"Type":23,"X":4,"Y":5}]})"},
        {"stage 3002", DataKey::BasicData,
         R"({"BattleStage":3002,"Iron":1,"Energy":2,"AdCount":3,"IsAdSkip":false})"},
        {"negative iron", DataKey::BasicData,
         R"({"BattleStage":1,"Iron":-1,"Energy":2,"AdCount":3,"IsAdSkip":false})"},
        {"31 levels", DataKey::FighterUpgradeData, R"({"Level":)" + levels31 + "}"},
        {"not JSON", DataKey::VersionData, "{\"Version\":"},
        {"identifier not text", DataKey::UID, R"({"UID":7})"},
    };
    // Gives the records contents of their own, so that clearing or partly replacing one would show
    // in the comparison.
    Fill(*player);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored as raw text, because ToJson works from a typed record and cannot express a text
        // cut short or a number in place of the identifier.
        PutCloud(std::string(RecordName(c.key)), c.text);
        log.Clear();
        const Records before = Records::Of(*player);
        LoadProbe loaded;
        player->LoadData(c.key, loaded.Callback(), true);
        Settle();
        EXPECT_EQ(loaded.reports, 1);
        EXPECT_EQ(loaded.status, LoadStatus::Error);
        EXPECT_EQ(Records::Of(*player), before) << "a rejected record changes nothing";
        EXPECT_TRUE(log.Contains("was rejected"));
    }
}

TEST_F(PlayerDataTest, ACloudLoadTellsLoadedFromNoSavedGameFromError) {
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<engine::GamesRequest> failing;
        bool stored;
        LoadStatus expected;
    };
    const Case cases[] = {
        {"stored", true, std::nullopt, true, LoadStatus::Loaded},
        {"never saved", true, std::nullopt, false, LoadStatus::NoSavedGame},
        {"open fails", true, engine::GamesRequest::Open, true, LoadStatus::Error},
        {"read fails", true, engine::GamesRequest::Read, true, LoadStatus::Error},
        {"signed out", false, std::nullopt, true, LoadStatus::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignIn();
        fs::remove_all(cloudFolder());
        // Storing comes before signing out and before arming the failure, because PutCloud itself
        // opens a game and would use up a failed Open meant for the load.
        if (c.stored) PutCloudRecord("BasicData", BasicData{.Iron = 42});
        if (!c.signedIn) service().SignOut();
        if (c.failing) service().FailNext(*c.failing, 1);
        // The 7 marks the record in memory: it gives way to the stored 42 on Loaded and must
        // survive every other outcome.
        player->basicData.Iron = 7;
        LoadProbe loaded;
        player->LoadData(DataKey::BasicData, loaded.Callback(), true);
        EXPECT_EQ(loaded.reports, c.signedIn ? 0 : 1) << "signed out reports at once";
        Settle();
        EXPECT_EQ(loaded.reports, 1);
        EXPECT_EQ(loaded.status, c.expected);
        EXPECT_EQ(player->basicData.Iron, c.expected == LoadStatus::Loaded ? 42u : 7u);
    }
}

TEST_F(PlayerDataTest, ACloudLoadOfAnotherVersionReadsOnlyTheVersion) {
    SignIn();
    Fill(*player);
    PutCloudPlayer(*player);
    // The set in the cloud is otherwise complete, so the version alone decides. It is read first,
    // and a mismatch stops the load before the other four are asked for.
    PutCloudRecord("VersionData", VersionData{2});
    PlayerInfo* fresh = NewPlayer();
    games().calls.clear();
    LoadProbe loaded;
    fresh->LoadDataAll(loaded.Callback(), true);
    Settle();
    EXPECT_EQ(loaded.reports, 1);
    EXPECT_EQ(loaded.status, LoadStatus::Error);
    EXPECT_EQ(games().CountPrefix("read "), 1);
    EXPECT_EQ(fresh->versionData.Version, 2) << "the version read stays";
    EXPECT_EQ(fresh->basicData, BasicData{});
    // The text has to match the logged line letter for letter, including "resullt" and the
    // unclosed bracket.
    EXPECT_EQ(log.Count("LoadData(DataKey.VersionData  resullt = false"), 1u);

    fs::remove_all(cloudFolder());
    LoadProbe none;
    fresh->LoadDataAll(none.Callback(), true);
    Settle();
    // A missing version record means that nothing was ever saved, which is reported apart from an
    // Error.
    EXPECT_EQ(none.status, LoadStatus::NoSavedGame);
}

TEST_F(PlayerDataTest, ACloudLoadMissingOneRecordFailsAndKeepsTheOthers) {
    SignIn();
    Fill(*player);
    PutCloudPlayer(*player);
    // Deletes one record behind the service's back, from the folder it keeps for this account.
    fs::remove(cloudFolder() / "LocalPlayer" / "saved" / "UIDData.bin");
    PlayerInfo* fresh = NewPlayer();
    games().calls.clear();
    LoadProbe loaded;
    fresh->LoadDataAll(loaded.Callback(), true);
    Settle();
    EXPECT_EQ(loaded.reports, 1);
    EXPECT_EQ(loaded.status, LoadStatus::Error);
    // The missing record is asked for like the rest. LoadDataAll reports the failure but leaves
    // the four good records in place; putting the old player back is the business of LoadPlayer.
    EXPECT_EQ(games().CountPrefix("read "), 5);
    EXPECT_EQ(log.Count("LoadData(DataKey.VersionData  resullt = true"), 1u);
    EXPECT_EQ(fresh->basicData, player->basicData);
    EXPECT_EQ(fresh->mapData, player->mapData);
    EXPECT_EQ(fresh->fighterUpgradeData, player->fighterUpgradeData);
    EXPECT_FALSE(fresh->uidData.UID);
}

TEST_F(PlayerDataTest, EveryCloudSaveReportsOnceWithItsStatus) {
    struct Case {
        const char* what;
        bool signedIn;
        std::optional<engine::GamesRequest> failing;
        SavedGameStatus expected;
        const char* logged;
    };
    // The "Success" line appears for a failing commit too: it tells that the game opened, and the
    // status given to the callback tells how the commit ended.
    const Case cases[] = {
        {"saved", true, std::nullopt, SavedGameStatus::Success, "SaveGame  Success =  BasicData"},
        {"open fails", true, engine::GamesRequest::Open, SavedGameStatus::Timeout,
         "SaveGame  fail=  BasicData"},
        {"commit fails", true, engine::GamesRequest::Commit, SavedGameStatus::Timeout,
         "SaveGame  Success =  BasicData"},
        {"signed out", false, std::nullopt, SavedGameStatus::NotAuthenticated,
         "nobody is signed in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case signed out, so the sign-in left by the case before does not carry over.
        service().SignOut();
        if (c.signedIn) SignIn();
        // Timeout differs from the NetworkError that an armed failure gives by default, which
        // shows that the service's own status is passed on unchanged.
        if (c.failing) service().FailNext(*c.failing, 1, SavedGameStatus::Timeout);
        log.Clear();
        games().calls.clear();
        SaveProbe saved;
        player->SaveData(DataKey::BasicData, saved.Callback(), true);
        Settle();
        // Runs on past the point where everything has settled, so a late second report would be
        // counted.
        Tick(10);
        EXPECT_EQ(saved.reports, 1);
        EXPECT_EQ(saved.status, c.expected);
        EXPECT_TRUE(log.Contains(c.logged));
        // A commit that fails has still been asked for and stands in the list of calls; a failed
        // open or a missing sign-in stops before it.
        const bool committed =
            c.expected == SavedGameStatus::Success || c.failing == engine::GamesRequest::Commit;
        EXPECT_EQ(games().Count("commit BasicData"), committed ? 1 : 0);
    }
}

TEST_F(PlayerDataTest, ACloudSaveOfAllReportsOnce) {
    SaveProbe signedOut;
    player->SaveDataAll(signedOut.Callback(), true);
    EXPECT_EQ(signedOut.reports, 1) << "at once";
    EXPECT_EQ(signedOut.status, SavedGameStatus::NotAuthenticated);
    EXPECT_EQ(log.Count("SaveGameAll  true"), 1u);
    EXPECT_TRUE(games().calls.empty());

    SignIn();
    // One armed failure hits the first open, which is the one for the device identifier. The whole
    // save ends there with a single report.
    service().FailNext(engine::GamesRequest::Open, 1);
    SaveProbe oneFails;
    player->SaveDataAll(oneFails.Callback(), true);
    Settle();
    EXPECT_EQ(oneFails.reports, 1);
    EXPECT_EQ(oneFails.status, SavedGameStatus::NetworkError);
    EXPECT_EQ(games().CountPrefix("commit "), 0) << "nothing goes up before the device's record";
    EXPECT_EQ(log.Count("SaveGame  fail=  UID"), 1u);
    EXPECT_EQ(games().Count("open VersionData"), 0)
        << "the version goes last, and only on a whole set";

    games().calls.clear();
    SaveProbe whole;
    player->SaveDataAll(whole.Callback(), true);
    Settle();
    EXPECT_EQ(whole.status, SavedGameStatus::Success);
    ASSERT_EQ(games().CountPrefix("commit "), 5);
    // The device's record lands before any other is asked for, the version after all others.
    const auto& calls = games().calls;
    // Five opens and five commits. Calls 2 to 7 belong to the three records in between, whose
    // order among themselves is left unchecked.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0], "open UIDData");
    EXPECT_EQ(calls[1], "commit UIDData");
    EXPECT_EQ(calls[8], "open VersionData");
    EXPECT_EQ(calls[9], "commit VersionData");
}

TEST_F(PlayerDataTest, LoadingTheCloudPlayerOnAnotherDeviceTakesItOver) {
    SignIn();
    Fill(*player);
    player->uidData.UID = "another-device";
    PutCloudPlayer(*player);
    // Both flags start with the opposite of what is expected, so a hook that never runs fails the
    // test.
    bool localFilesWhenUidCommitted = false;
    bool settingsWhenUidCommitted = true;
    games().onCommitReported = [&](const std::string& name) {
        // The hook looks at the moment the identifier is committed: the local files must already
        // be there and the login settings must not. An interruption before that point therefore
        // leaves the cloud with its former owner.
        if (name != "UIDData") return;
        localFilesWhenUidCommitted = FileExists(DataKey::BasicData);
        settingsWhenUidCommitted = Settings::HasKey("LoginID");
    };
    games().calls.clear();
    PlayerInfo* device = NewPlayer();
    LoadProbe loaded;
    device->LoadPlayer(true, loaded.Callback());
    Settle();
    EXPECT_EQ(loaded.reports, 1);
    EXPECT_EQ(loaded.status, LoadStatus::Loaded);
    // The other four records came from the cloud unchanged, so only the new owner's identifier
    // goes up.
    EXPECT_EQ(games().CountPrefix("commit "), 1);
    EXPECT_EQ(games().Count("commit UIDData"), 1);
    EXPECT_TRUE(localFilesWhenUidCommitted) << "the cloud is claimed last";
    EXPECT_FALSE(settingsWhenUidCommitted);

    const std::string me = engine::DeviceUniqueIdentifier();
    EXPECT_EQ(device->uidData.UID, me);
    EXPECT_NE(GetCloud("UIDData").first.find(me), std::string::npos);
    PlayerInfo* local = NewPlayer();
    local->LoadDataAll(nullptr, false);
    ExpectSameRecords(*local, *player, false);
    // The fallback of -1 keeps a missing "Guest" from passing as the expected 0.
    EXPECT_EQ(Settings::GetInt("Guest", -1), 0);
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_EQ(Settings::GetString("LoginID"), "LocalPlayer");
    EXPECT_TRUE(fs::exists(dataFolder() / "settings.json")) << "the settings are written out";

    // Again on the same device: nothing to take over.
    games().calls.clear();
    // With the file gone, its return below shows that a load on the owning device still writes the
    // local files, though it commits nothing.
    fs::remove(LocalRecordPath(DataKey::BasicData));
    LoadProbe again;
    device->LoadPlayer(true, again.Callback());
    Settle();
    EXPECT_EQ(again.status, LoadStatus::Loaded);
    EXPECT_EQ(games().CountPrefix("commit "), 0);
    EXPECT_TRUE(FileExists(DataKey::BasicData));
}

TEST_F(PlayerDataTest, ATakeOverMarksEveryRecordSavedTheDevicesToo) {
    SignIn();
    Fill(*player);
    for (const char* owner : {"another-device", "this-device"}) {
        SCOPED_TRACE(owner);
        // With the identifier fixed, the first pass loads a save owned by another device and the
        // second one already its own. The marks must come out the same.
        engine::SetDeviceUniqueIdentifierOverride("this-device");
        player->uidData.UID = owner;
        PutCloudPlayer(*player);
        PlayerInfo* device = NewPlayer();
        LoadProbe loaded;
        device->LoadPlayer(true, loaded.Callback());
        Settle();
        ASSERT_EQ(loaded.status, LoadStatus::Loaded);
        for (DataKey key : {DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                            DataKey::FighterUpgradeData, DataKey::UID})
            EXPECT_TRUE(device->IsDirty(key)) << engine::ToText(key);
        EXPECT_FALSE(Settings::HasKey("TakeOver")) << "the take-over is settled";
    }
}

TEST_F(PlayerDataTest, AFailedCloudPlayerLoadLeavesThePlayerAsTheLocalFilesHoldIt) {
    player->InitPlayer();
    player->basicData.BattleStage = 55;
    player->mapData.Pawns.push_back({4, 5, 6});
    // The identifier has no local file, so after a failed load "mine" can only have been kept or
    // put back from memory.
    player->uidData.UID = "mine";
    player->SaveDataAll(nullptr, false);
    const BasicData localBasic = player->basicData;
    const MapData localMap = player->mapData;

    SignIn();
    PutCloudRecord("VersionData", VersionData{1});
    // The 999 differs from the local 55, so a cloud value left behind in memory or written to the
    // files would be seen. Three of the five records are absent, which makes the load fail part
    // way.
    PutCloudRecord("BasicData", BasicData{.BattleStage = 999});
    struct Case {
        const char* what;
        std::function<void()> setUp;
        LoadStatus expected;
    };
    // The cases build on each other: the changed version stays until the last case empties the
    // cloud, while the sign-out is undone by the SignIn at the start of the next pass.
    const Case cases[] = {
        {"three records missing", [] {}, LoadStatus::Error},
        {"signed out", [&] { service().SignOut(); }, LoadStatus::Error},
        {"another version", [&] { PutCloudRecord("VersionData", VersionData{3}); },
         LoadStatus::Error},
        {"no saved game", [&] { fs::remove_all(cloudFolder()); }, LoadStatus::NoSavedGame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SignIn();
        c.setUp();
        LoadProbe loaded;
        player->LoadPlayer(true, loaded.Callback());
        Settle();
        EXPECT_EQ(loaded.reports, 1);
        EXPECT_EQ(loaded.status, c.expected);
        EXPECT_EQ(player->basicData, localBasic);
        EXPECT_EQ(player->mapData, localMap);
        EXPECT_EQ(player->uidData.UID, "mine");
        EXPECT_FALSE(Settings::HasKey("Login"));
        // A fresh player reads from disk alone, so this checks the files apart from what the first
        // player holds in memory.
        PlayerInfo* files = NewPlayer();
        files->LoadData(DataKey::BasicData, nullptr, false);
        EXPECT_EQ(files->basicData, localBasic) << "the local files are not rewritten";
    }
}

TEST_F(PlayerDataTest, TwoDataFoldersSharingOneServiceActAsTwoDevicesOfOneAccount) {
    engine::testing::TempFolder secondData;
    // Both services work on the same cloud folder, so what one commits the other can read, while
    // each has its own sign-in.
    engine::LocalGamesService secondService({.folder = cloudFolder()});
    const std::string firstData = engine::Application::persistentDataPath();
    engine::LocalGamesService* firstService = &service();
    // Data folder and service must be switched together. The device identifier changes along with
    // the folder, which is what makes the two sides count as different devices.
    const auto useDevice = [&](int n) {
        engine::Application::SetPersistentDataPath(n == 1 ? firstData : secondData.path().string());
        games().target = n == 1 ? firstService : &secondService;
    };

    // The first device signs in and makes its player the account's save.
    UseCloud();
    player->InitPlayer();
    player->uidData.UID = engine::DeviceUniqueIdentifier();
    const std::string firstDevice = *player->uidData.UID;
    player->SaveDataAll(nullptr, false);
    player->SaveDataAll(nullptr, true);
    Settle();
    // The won battle adds 100 to the starting 500 and moves the stage to 1. Both reach the cloud
    // without a further save call, as the second device finds 600 and stage 1.
    player->Result(100, true);
    Settle();

    // The second device loads it and takes the save over.
    useDevice(2);
    SignIn();
    PlayerInfo* second = NewPlayer();
    LoadProbe loaded;
    second->LoadPlayer(true, loaded.Callback());
    Settle();
    ASSERT_EQ(loaded.status, LoadStatus::Loaded);
    EXPECT_EQ(second->basicData.BattleStage, 1);
    EXPECT_EQ(second->basicData.Iron, 600u);
    EXPECT_NE(second->uidData.UID, firstDevice);
    // Brings the shared save to 650 from the second device, which the first one must find later.
    second->PurchasingIron(50);
    Settle();

    // The first device sees that another one owns the save, and loads what it left.
    useDevice(1);
    // Loading the identifier alone reveals the new owner without replacing the other records.
    LoadProbe check;
    player->LoadData(DataKey::UID, check.Callback(), true);
    Settle();
    ASSERT_EQ(check.status, LoadStatus::Loaded);
    EXPECT_NE(player->uidData.UID, firstDevice);
    // The first device still holds 600 in memory. Loading takes the save back: it gets the 650 and
    // puts its own identifier in again.
    player->LoadPlayer(true, loaded.Callback());
    Settle();
    EXPECT_EQ(player->basicData.Iron, 650u);
    EXPECT_EQ(player->uidData.UID, firstDevice);
}

TEST_F(PlayerDataTest, UploadingTheMarkedRecords) {
    player->SaveData(DataKey::MapData, nullptr, false);
    player->SaveData(DataKey::BasicData, nullptr, false);
    player->CloudeSaveDatas();
    Settle();
    EXPECT_TRUE(games().calls.empty()) << "signed out: nothing is written";
    // Saving two records has produced marks for all five keys. The check on the size keeps the
    // loop below from passing on an empty map.
    ASSERT_EQ(player->DirtyMarks().size(), 5u);
    for (const auto& [key, mark] : player->DirtyMarks())
        EXPECT_FALSE(mark) << engine::ToText(key);

    SignIn();
    // A stored "LoginID" that differs from the signed-in account blocks the upload, yet the mark
    // is cleared all the same.
    Settings::SetString("LoginID", "SomeoneElse");
    player->SaveData(DataKey::MapData, nullptr, false);
    player->CloudeSaveDatas();
    Settle();
    EXPECT_TRUE(games().calls.empty()) << "another account gets nothing";
    EXPECT_FALSE(player->IsDirty(DataKey::MapData));

    // With no "LoginID" stored there is nothing to contradict the signed-in account, so the upload
    // goes ahead.
    Settings::DeleteKey("LoginID");
    PlayerInfo* fresh = NewPlayer();
    fresh->SaveData(DataKey::MapData, nullptr, false);
    fresh->SaveData(DataKey::VersionData, nullptr, false);
    fresh->CloudeSaveDatas();
    Settle();
    // Only the two marked records go up. Both opens precede both commits, so these uploads run
    // side by side, whereas SaveDataAll holds the version back until the others have landed.
    EXPECT_EQ(games().calls, (std::vector<std::string>{"open MapData", "open VersionData",
                                                       "commit MapData", "commit VersionData"}));
    for (const auto& [key, mark] : fresh->DirtyMarks())
        EXPECT_FALSE(mark) << engine::ToText(key);
}

}  // namespace
}  // namespace game
