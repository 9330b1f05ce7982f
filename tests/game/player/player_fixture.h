/*
 * Sets up the surroundings of a player test: a local games service working in a temporary folder,
 * a recorder installed in front of it as the global service, and one player component. A request
 * from the player reaches the recorder, which notes it and passes it on to the local service.
 * Answers arrive while frames are ticked, so a test settles before it looks at cloud results.
 * Snapshots of the records and printers for the status types serve comparisons and failure
 * messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/scene/scene_object.h"
#include "engine/services/local_games_service.h"
#include "engine/services/services.h"
#include "game/player/player_info.h"
#include "game/tables/fighter_data.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

namespace game {
// GoogleTest finds PrintTo through the namespace of its argument, so the overload has to stay in
// this one for a failure to show the status as text.
inline void PrintTo(LoadStatus status, std::ostream* out) {
    *out << engine::ToText(status);
}
}  // namespace game

namespace engine {
inline void PrintTo(SavedGameStatus status, std::ostream* out) {
    *out << engine::ToText(status);
}
}  // namespace engine

namespace game::testing {

// Forwards to one of the test's local services, and notes every saved-game request as
// "open <name>", "read <name>" or "commit <name>" when it is made.
class RecordingGames : public engine::GamesService {
public:
    // Not owned. It must be set before the first forwarded call, because no forwarder checks it
    // for null.
    engine::LocalGamesService* target = nullptr;
    // Scores are noted too, as "score <value>"; signing in and showing the leaderboard leave no
    // entry.
    std::vector<std::string> calls;
    // Runs just before a commit's callback.
    std::function<void(const std::string& name)> onCommitReported;

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Searching backwards from position 0 can match only at the start, so "score" counts "score
    // 10" but not an entry that merely contains the word.
    int CountPrefix(const std::string& prefix) const {
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [&](const auto& c) { return c.rfind(prefix, 0) == 0; }));
    }

    void Authenticate(SignInCallback callback) override { target->Authenticate(callback); }
    bool IsAuthenticated() const override { return target->IsAuthenticated(); }
    std::string UserId() const override { return target->UserId(); }
    void SignOut() override { target->SignOut(); }
    void ReportScore(long long score, std::string id, ScoreCallback callback) override {
        calls.push_back("score " + std::to_string(score));
        target->ReportScore(score, id, callback);
    }
    void ShowLeaderboardUI(std::string id) override { target->ShowLeaderboardUI(id); }
    void OpenWithAutomaticConflictResolution(std::string name, OpenCallback callback) override {
        calls.push_back("open " + name);
        target->OpenWithAutomaticConflictResolution(name, callback);
    }
    void ReadBinaryData(engine::SavedGameMetadata metadata, ReadCallback callback) override {
        calls.push_back("read " + metadata.name);
        target->ReadBinaryData(metadata, callback);
    }
    void CommitUpdate(engine::SavedGameMetadata metadata, std::string description, double played,
                      std::vector<std::uint8_t> bytes, CommitCallback callback) override {
        // The callback may run after this function has returned, so it holds its own copy of the
        // name.
        const std::string name = metadata.name;
        calls.push_back("commit " + name);
        target->CommitUpdate(metadata, description, played, bytes,
                             [this, name, callback](engine::SavedGameStatus status,
                                                    engine::SavedGameMetadata result) {
                                 if (onCommitReported) onCommitReported(name);
                                 if (callback) callback(status, result);
                             });
    }
};

// A fresh engine with the unit table built, a games service kept in a folder of the test's own
// and a player component made for the test.
// The five records of a player as values, to compare before and after an operation.
struct Records {
    VersionData versionData;
    UUID uidData;
    BasicData basicData;
    MapData mapData;
    FighterUpgradeData fighterUpgradeData;

    // Copies the records, so later changes to the player leave the snapshot as it was.
    static Records Of(const PlayerInfo& p) {
        return {p.versionData, p.uidData, p.basicData, p.mapData, p.fighterUpgradeData};
    }
    bool operator==(const Records&) const = default;
};

class PlayerTest : public engine::testing::EngineTest {
protected:
    PlayerTest() {
        FighterData::InitFighterData();
        device_ = std::make_unique<engine::LocalGamesService>(
            engine::LocalGamesServiceOptions{.folder = cloudFolder_.path()});
        auto recording = std::make_unique<RecordingGames>();
        recording->target = device_.get();
        // Taken before the move, which leaves the local pointer null and hands the recorder to
        // Services.
        games_ = recording.get();
        engine::Services::SetGames(std::move(recording));
        player = NewPlayer();
    }
    // The body runs before the members are destroyed, so the service and its folder still exist
    // while the engine ends.
    ~PlayerTest() override { EndEngine(); }

    PlayerInfo* NewPlayer() {
        return engine::SceneObject::Create("player")->AddComponent<PlayerInfo>();
    }
    RecordingGames& games() { return *games_; }
    engine::LocalGamesService& service() { return *games_->target; }
    const std::filesystem::path& cloudFolder() const { return cloudFolder_.path(); }

    // Runs frames until every request has reported.
    void Settle() {
        // The limit of 100 frames turns a request that never reports into a failed assertion
        // instead of an endless loop.
        for (int frame = 0; frame < 100 && service().PendingRequests() > 0; ++frame)
            Tick();
        Tick();
        ASSERT_EQ(service().PendingRequests(), 0);
    }
    void SignIn() {
        service().Authenticate(nullptr);
        Settle();
        ASSERT_TRUE(service().IsAuthenticated());
    }
    // Signed in and "Login" 1: the operations write the cloud.
    void UseCloud() {
        SignIn();
        engine::Settings::SetInt("Login", 1);
    }

    static bool FileExists(DataKey key) { return std::filesystem::exists(LocalRecordPath(key)); }

    // A player whose every record differs from a new player's.
    static void Fill(PlayerInfo& p) {
        p.versionData.Version = 1;
        p.uidData.UID = "device-of-record";
        p.basicData = {.BattleStage = 1234,
                       .Iron = (std::uint64_t{1} << 53) + 1,
                       .Energy = 77,
                       .AdCount = 5,
                       .IsAdSkip = true};
        // Kinds 0 and 22 are the two ends of the player range.
        p.mapData.Pawns = {{3, -12, 40}, {22, 300, -7}, {0, 78, 90}};
        p.fighterUpgradeData.Level.fill(0);
        p.fighterUpgradeData.Level[0] = 255;
        p.fighterUpgradeData.Level[22] = 9;
        p.fighterUpgradeData.Level[29] = 1;
    }
    static void ExpectSameRecords(const PlayerInfo& a, const PlayerInfo& b, bool withUid) {
        EXPECT_EQ(a.versionData, b.versionData);
        EXPECT_EQ(a.basicData, b.basicData);
        EXPECT_EQ(a.mapData, b.mapData);
        EXPECT_EQ(a.fighterUpgradeData, b.fighterUpgradeData);
        if (withUid) {
            EXPECT_EQ(a.uidData, b.uidData);
        }
    }

    PlayerInfo* player = nullptr;

private:
    // Declared before the service that works in it, so it is destroyed after that service.
    engine::testing::TempFolder cloudFolder_;
    std::unique_ptr<engine::LocalGamesService> device_;
    RecordingGames* games_ = nullptr;
};

}  // namespace game::testing
