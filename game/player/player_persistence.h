#pragma once

// What the loads and saves of the player's records report, and where the records live.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/games_service.h"
#include "game/player/player_records.h"

namespace game {

// How a load ended. Callers that would replace a saved game with other data do so only on
// NoSavedGame: an Error may hide a save that is there.
enum class LoadStatus {
    Loaded,       // the record (every record, for a load of all) was replaced by the saved one
    NoSavedGame,  // nothing is saved there: no local file, or a cloud saved game without data
    Error,        // something may be saved but was not loaded: unreadable, rejected, or the
                  // service failed or nobody is signed in
};

}  // namespace game

template <>
struct engine::EnumNames<game::LoadStatus> {
    using E = game::LoadStatus;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Loaded, "Loaded"},
        {E::NoSavedGame, "NoSavedGame"},
        {E::Error, "Error"},
    };
};

namespace game {

// Reads as true only when loaded, so a callback may take a plain bool.
struct LoadResult {
    LoadStatus status = LoadStatus::Error;

    operator bool() const { return status == LoadStatus::Loaded; }
};

// How a save ended: the service's status for the cloud; for a local file Success, BadInput for a
// record unfit to keep, or InternalError when the file could not be written. For a save of all
// records, the first failure met, else Success. Reads as true only on success.
struct SaveResult {
    engine::SavedGameStatus status = engine::SavedGameStatus::InternalError;

    operator bool() const { return status == engine::SavedGameStatus::Success; }
};

using LoadCallback = std::function<void(LoadResult)>;
using SaveCallback = std::function<void(SaveResult)>;

// The stored settings the player data reads and writes.
namespace PlayerSetting {
inline constexpr std::string_view Guest = "Guest";
inline constexpr std::string_view Login = "Login";
inline constexpr std::string_view LoginID = "LoginID";
// 1 from before a take-over's claim of the cloud save until the claim has landed, or until the
// sign-in settings are stored otherwise: while it stands, the start-up takes the cloud save over
// again.
inline constexpr std::string_view TakeOver = "TakeOver";
// The leaderboard that the stage is reported to; DefaultLeaderboardId when not set.
inline constexpr std::string_view LeaderboardID = "LeaderboardID";
}  // namespace PlayerSetting

inline constexpr std::string_view DefaultLeaderboardId = "starsquad.battlestage";

// The configured leaderboard.
std::string LeaderboardId();

// "<persistent data folder>/<record name>.FI"; empty for UID, which has no local file.
std::filesystem::path LocalRecordPath(DataKey key);

// A local file bigger than this is not a record of this game.
inline constexpr std::uintmax_t MaxLocalRecordBytes = 1 << 20;

}  // namespace game
