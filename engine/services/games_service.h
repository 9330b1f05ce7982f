#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/runtime/enum_names.h"

namespace engine {

// How a saved-game request ended. Callers that only care whether it worked compare with Success.
enum class SavedGameStatus {
    Success,
    NotAuthenticated,  // nobody is signed in, or the saved game belongs to another account
    Timeout,           // the service did not answer in time
    NetworkError,      // the service could not be reached
    InternalError,     // the service failed: storage unreadable, damaged or not writable
    BadInput,          // an invalid name or value, or a metadata that is not of an open saved game
};

// What the service knows of one saved game; a value the caller keeps between requests.
struct SavedGameMetadata {
    std::string name;
    std::string userId;  // the account it belongs to
    std::string description;
    double playedTimeSeconds = 0;
    DateTime lastModified;
    // Counts the commits the saved game has had; 0 for a name that was never committed.
    std::int64_t revision = 0;
    // Set by a successful open only: what read and commit require. A failed open, a commit's
    // result and a default value are not open.
    bool isOpen = false;

    bool Exists() const { return revision > 0; }
};

// The online games service of the local user: sign-in, leaderboards and saved games.
//
// Every request that the service answers reports back exactly once, with its outcome, through
// the engine's main-thread queue (Engine::Post): never inside the call that made it, also when
// nobody is signed in or the request is refused. An empty callback is allowed; the request still
// runs. Requests need a running engine to report to; without one the request is dropped with an
// error in the log.
//
// A service may also never answer (a network that went silent; LocalGamesService::HoldNext): a
// caller that waits on a request gives its callback a deadline (WithDeadline in deadline.h),
// which reports Timeout or false in its place, still exactly once.
//
// Saved games: opening a name that was never committed succeeds with a metadata whose revision
// is 0 (Exists() false), and reading it gives zero bytes; the first commit creates it.
class GamesService {
public:
    using SignInCallback = std::function<void(bool success)>;
    using ScoreCallback = std::function<void(bool success)>;
    using OpenCallback = std::function<void(SavedGameStatus, SavedGameMetadata)>;
    using ReadCallback = std::function<void(SavedGameStatus, std::vector<std::uint8_t>)>;
    using CommitCallback = std::function<void(SavedGameStatus, SavedGameMetadata)>;

    virtual ~GamesService() = default;

    // Signs the local user in; IsAuthenticated() already holds when the callback runs with true.
    // A sign-in of another account than the one signed in ends that one's requests in flight as
    // SignOut does.
    virtual void Authenticate(SignInCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The signed-in user's id; empty when signed out.
    virtual std::string UserId() const = 0;
    // Takes effect at once; requests in flight then report NotAuthenticated or false, also when
    // an account (the same or another) signs in before they are served.
    virtual void SignOut() = 0;

    virtual void ReportScore(long long score, std::string leaderboardId,
                             ScoreCallback callback) = 0;
    // Shows the leaderboard screen; nothing reports back.
    virtual void ShowLeaderboardUI(std::string leaderboardId) = 0;

    // Opens a saved game of the signed-in user. When several devices committed over one another
    // the version with the longest played time is the one kept.
    virtual void OpenWithAutomaticConflictResolution(std::string name, OpenCallback callback) = 0;
    // The data of an open saved game as it stands when the read is served.
    virtual void ReadBinaryData(SavedGameMetadata metadata, ReadCallback callback) = 0;
    // Replaces the data of an open saved game and reports the saved game's metadata afterwards,
    // which is not open. A commit from a metadata that another commit has overtaken is a
    // conflict: the version with the longer played time is kept (the newer one on a tie), and
    // the report shows which one that is.
    virtual void CommitUpdate(SavedGameMetadata metadata, std::string description,
                              double playedTimeSeconds, std::vector<std::uint8_t> bytes,
                              CommitCallback callback) = 0;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::SavedGameStatus> {
    using E = engine::SavedGameStatus;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Success, "Success"},
        {E::NotAuthenticated, "NotAuthenticated"},
        {E::Timeout, "Timeout"},
        {E::NetworkError, "NetworkError"},
        {E::InternalError, "InternalError"},
        {E::BadInput, "BadInput"},
    };
};
