#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/result.h"
#include "engine/services/games_service.h"

namespace engine {

// A saved-game file of the service: one line of JSON metadata (description, played time,
// modification time, revision, data size and hash), then the data.
struct SavedGameFile {
    SavedGameMetadata metadata;
    std::vector<std::uint8_t> bytes;
};
// The reader of the service's saved-game files; the reason when the content is damaged.
Result<SavedGameFile> ParseSavedGameFile(std::string_view content);
// The reader of its scores files (the best score per leaderboard).
Result<std::map<std::string, long long, std::less<>>> ParseScoresFile(std::string_view content);

// The kinds of request, for scripted failures.
enum class GamesRequest { SignIn, ReportScore, Open, Read, Commit };

struct LocalGamesServiceOptions {
    // The service's storage. Instances given the same folder act as devices of one account.
    // Empty: "GamesService" in the persistent data folder at the time of each request.
    std::filesystem::path folder;
    // Who signs in; none: every sign-in fails.
    std::optional<std::string> signInUser = std::string("LocalPlayer");
    // Real seconds between a request and its report.
    double latencySeconds = 0;
};

// A games service kept on disk, for headless runs and tests. Each user has a folder:
//   <folder>/<user id>/saved/<name>.bin   one line of JSON metadata, then the data
//   <folder>/<user id>/scores.json       the best score per leaderboard
// Every file is replaced atomically. A request does its work when it is served, that is just
// before its callback runs, so a commit is visible to other instances from then on; it is served
// as signed out when the account signed in has changed since it was made.
//
// Saved-game names and user ids are 1 to 100 characters of letters, digits and "-._~", and are
// neither "." nor contain ".."; anything else is refused as BadInput.
class LocalGamesService : public GamesService {
public:
    explicit LocalGamesService(LocalGamesServiceOptions options = {});
    ~LocalGamesService() override;
    LocalGamesService(const LocalGamesService&) = delete;
    LocalGamesService& operator=(const LocalGamesService&) = delete;

    void Authenticate(SignInCallback callback) override;
    bool IsAuthenticated() const override;
    std::string UserId() const override;
    void SignOut() override;

    void ReportScore(long long score, std::string leaderboardId, ScoreCallback callback) override;
    void ShowLeaderboardUI(std::string leaderboardId) override;

    void OpenWithAutomaticConflictResolution(std::string name, OpenCallback callback) override;
    void ReadBinaryData(SavedGameMetadata metadata, ReadCallback callback) override;
    void CommitUpdate(SavedGameMetadata metadata, std::string description, double playedTimeSeconds,
                      std::vector<std::uint8_t> bytes, CommitCallback callback) override;

    // Configuration; takes effect for requests served from then on.
    void SetSignInUser(std::optional<std::string> userId);
    // A negative or non-finite latency is refused with a warning.
    void SetLatency(double seconds);
    // The next `count` requests of `kind` fail with `status` (sign-in and score reports with
    // false), after those already scripted. A request that is refused before it reaches the
    // service (bad input, or made while signed out) leaves the script alone. Success is refused
    // with a warning.
    void FailNext(GamesRequest kind, int count,
                  SavedGameStatus status = SavedGameStatus::NetworkError);
    // The next `count` requests of `kind` are never answered, as by a service that went silent;
    // counted like FailNext, and before it: a held request takes no scripted failure. They stay
    // pending until the service is destroyed, which drops them without running their callbacks.
    void HoldNext(GamesRequest kind, int count);

    // What tests read.
    // The leaderboard ids that ShowLeaderboardUI was asked for, in order.
    const std::vector<std::string>& LeaderboardRequests() const;
    // The best score stored for a user on a leaderboard.
    std::optional<long long> StoredScore(std::string_view userId,
                                         std::string_view leaderboardId) const;
    // Requests made and not yet reported, held ones included.
    int PendingRequests() const;

    // Whether a saved-game name or user id is acceptable.
    static bool IsValidName(std::string_view name);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace engine
