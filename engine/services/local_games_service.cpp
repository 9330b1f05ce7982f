/*
 * Answers sign-in, score and saved-game requests from files on the local disk. Each request is
 * judged when it is made: its input is checked and a scripted hold or failure is taken, and then
 * Serve queues a closure that does the file work and reports. The closures share one State with
 * the service object and compare session numbers, so a request made under one account is not
 * served under another. A saved game is a JSON header line followed by raw bytes, and each user's
 * scores are one JSON file; the parsers check such content in full before they hand out a value.
 */
#include "engine/services/local_games_service.h"

#include <sys/stat.h>
#include <xxhash.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <system_error>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/engine.h"
#include "engine/serialization/json_form.h"

namespace engine {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Shared by the service object and its queued closures, so a request still has its options, user
// and counters when the service is destroyed before the answer.
struct LocalGamesService::State {
    LocalGamesServiceOptions options;
    std::string user;  // signed in; empty when signed out
    // Changes whenever the signed-in account does: a request belongs to the session it was made
    // in, and is answered as signed out in any other.
    std::uint64_t session = 0;
    // One queue per kind, first in, first out; each request that would reach the service uses up
    // one entry.
    std::map<GamesRequest, std::deque<SavedGameStatus>> failures;
    std::map<GamesRequest, int> holds;
    // The work of held requests: kept, never run, dropped with the service.
    std::vector<std::function<void()>> held;
    std::vector<std::string> leaderboardRequests;
    // Counts queued and held requests alike. Serve adds one, the queued closure takes it off
    // again, and the destructor takes off the held ones.
    int pending = 0;

    // Worked out on each call, so the platform's data path is asked for only when no folder was
    // configured.
    fs::path Folder() const {
        if (!options.folder.empty()) return options.folder;
        return fs::path(Application::persistentDataPath()) / "GamesService";
    }
    fs::path UserFolder(std::string_view userId) const { return Folder() / std::string(userId); }
    // Joins the parts unchecked, so both must have passed IsValidName first. User "u1" and name
    // "slot1" give u1/saved/slot1.bin under the service folder.
    fs::path SavedGamePath(std::string_view userId, std::string_view name) const {
        return UserFolder(userId) / "saved" / (std::string(name) + ".bin");
    }
    fs::path ScoresPath(std::string_view userId) const {
        return UserFolder(userId) / "scores.json";
    }

    // Used at request time, so that scripted failures go to requests in the order they were made.
    std::optional<SavedGameStatus> TakeFailure(GamesRequest kind, bool reachesService) {
        // A request that is refused for its input or for want of a sign-in leaves the script as it
        // is, for the next one that gets through.
        if (!reachesService) return std::nullopt;
        auto it = failures.find(kind);
        if (it == failures.end() || it->second.empty()) return std::nullopt;
        const SavedGameStatus status = it->second.front();
        it->second.pop_front();
        return status;
    }
    // Whether a request made in session `madeIn` is served for the account signed in now.
    bool SignedInSince(std::uint64_t madeIn) const { return !user.empty() && session == madeIn; }
    // Like TakeFailure; a held request takes no failure.
    bool TakeHold(GamesRequest kind, bool reachesService) {
        if (!reachesService) return false;
        auto it = holds.find(kind);
        if (it == holds.end() || it->second == 0) return false;
        --it->second;
        return true;
    }
};

namespace {

using State = LocalGamesService::State;

// With ".bin" added a file name stays within 104 characters, well under the 255 that common file
// systems allow.
constexpr std::size_t kMaxNameLength = 100;
// Bounds what one saved game may hold, and so what a read of a stored file may allocate.
constexpr std::size_t kMaxDataBytes = 3 * 1024 * 1024;
// The refusal texts in CommitUpdate spell out this limit and the one on the data, so they must
// change together.
constexpr std::size_t kMaxDescriptionBytes = 1000;
constexpr std::size_t kMaxHeaderBytes = 16 * 1024;
// A scores file holds one whole number per user.
constexpr std::size_t kMaxScoresBytes = 4 * 1024 * 1024;

// Queues `work` to run on the main thread once the latency has passed; a held request's work is
// kept and never runs.
void Serve(const std::shared_ptr<State>& state, std::string_view what, std::function<void()> work,
           bool hold = false) {
    // Nothing is queued or counted in this case, and the callback never runs.
    if (!Engine::HasCurrent()) {
        Log::Error(
            Format("Games service: {0} was dropped: no engine is running to report to", what));
        return;
    }
    ++state->pending;
    if (hold) {
        Log::Info(Format("Games service: {0} is held; it will not be answered", what));
        state->held.push_back(std::move(work));
        return;
    }
    // The latency is read here, so a later SetLatency does not move requests that are already
    // queued.
    Engine::Current().Post(
        [state, work = std::move(work)] {
            // Taken off before the work runs, so a callback that asks PendingRequests does not
            // find its own request counted.
            --state->pending;
            work();
        },
        state->options.latencySeconds);
}

// JSON holds only UTF-8.
bool IsStorableText(std::string_view text) {
    // With its default settings dump() throws on a string that is not UTF-8; building the value
    // alone would not show the fault.
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// The 64-bit XXH3 hash as 16 lowercase hex digits with leading zeros, so 255 becomes
// 00000000000000ff. The 17th char of the buffer is the terminator.
std::string HashText(std::string_view bytes) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(bytes.data(), bytes.size())));
    return text;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
    DateTime value;
    // sscanf skips leading spaces and ignores whatever follows the sixth number, so a count of six
    // alone does not prove the form; the comparison below does.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &value.year, &value.month, &value.day,
                    &value.hour, &value.minute, &value.second) != 6) {
        return std::nullopt;
    }
    // Only the exact form that is written counts.
    if (value.ToString() != text) return std::nullopt;
    return value;
}

// The error_code overload does not throw; a path that cannot be queried counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Creates missing parents too. A folder that is already there is no error, so callers run this
// before every write.
bool MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Log::Error(Format("Games service: could not create the folder {0}: {1}", folder.string(),
                          ec.message()));
        return false;
    }
    return true;
}

// Kept apart because the callers differ: a missing game opens as new, while a damaged one opens
// but fails its read, and a commit replaces it.
enum class Load { Missing, Loaded, Damaged };

// The file holds neither name nor account, so ReadSavedGame leaves those two members as the caller
// set them.
struct StoredGame {
    SavedGameMetadata metadata;
    Bytes bytes;
};

Load Damaged(const fs::path& path, std::string_view reason) {
    Log::Error(Format("Games service: the saved game {0} is damaged: {1}", path.string(), reason));
    return Load::Damaged;
}

// Reads a saved game written by WriteSavedGame; anything else is damaged, and so is a folder on
// the way that cannot be read or is not a folder: only a name that is surely absent is missing.
Load ReadSavedGame(const fs::path& path, StoredGame& out) {
    struct stat info {};
    // stat is used rather than Exists because errno tells an absent path (ENOENT) from a folder
    // that may not be searched (EACCES) or a file standing in a folder's place (ENOTDIR).
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return Load::Missing;
        return Damaged(path, std::strerror(errno));
    }
    // Room for the longest header, its newline and the most data: 16384 + 1 + 3145728 = 3162113
    // bytes, the largest content ParseSavedGameFile accepts.
    const auto content = ReadFileBytes(path, kMaxHeaderBytes + 1 + kMaxDataBytes);
    if (!content) return Damaged(path, content.Error());

    auto parsed = ParseSavedGameFile(*content);
    if (!parsed) return Damaged(path, parsed.Error());
    SavedGameFile& file = parsed.Value();
    // Copied member by member: assigning the whole metadata would wipe the name and userId that
    // CommitUpdate fills in before the call.
    out.metadata.description = std::move(file.metadata.description);
    out.metadata.playedTimeSeconds = file.metadata.playedTimeSeconds;
    out.metadata.lastModified = file.metadata.lastModified;
    out.metadata.revision = file.metadata.revision;
    out.bytes = std::move(file.bytes);
    return Load::Loaded;
}

// Writes the header line and then the bytes as they are. Size and hash cover the bytes only, which
// lets the parser notice a cut or a change. The description must already be UTF-8, or dump()
// throws; CommitUpdate checks that.
bool WriteSavedGame(const fs::path& path, const SavedGameMetadata& metadata, const Bytes& bytes) {
    if (!MakeFolder(path.parent_path())) return false;
    // A view, not a copy; it is valid as long as bytes is, and an empty vector gives an empty
    // view.
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Members in name order, as the files have always had them.
    const Json header = {
        {"description", metadata.description},
        {"hash", HashText(data)},
        {"modified", metadata.lastModified.ToString()},
        {"playedTime", metadata.playedTimeSeconds},
        {"revision", metadata.revision},
        {"size", bytes.size()},
    };
    // Without an indent dump() puts the JSON on one line and escapes newlines inside strings, so
    // the first '\n' in the file ends the header whatever the description or the data contain.
    std::string content = header.dump();
    content += '\n';
    content.append(data);
    if (auto written = WriteFileAtomic(path, content); !written) {
        Log::Error("Games service: " + written.Error());
        return false;
    }
    return true;
}

using Scores = std::map<std::string, long long, std::less<>>;

// Nothing when the file exists but cannot be read as scores (logged).
std::optional<Scores> ReadScores(const fs::path& path) {
    Scores scores;
    // No file yet means no scores, so a user's first report starts from an empty map.
    if (!Exists(path)) return scores;
    const auto content = ReadFileBytes(path);
    if (!content) {
        Log::Error("Games service: " + content.Error());
        return std::nullopt;
    }
    // Damaged scores give nothing rather than an empty map; ReportScore then answers false and
    // leaves the file alone instead of writing over it.
    auto parsed = ParseScoresFile(*content);
    if (!parsed) {
        Log::Error(Format("Games service: the scores {0} are damaged: {1}", path.string(),
                          parsed.Error()));
        return std::nullopt;
    }
    return std::move(parsed).Value();
}

bool WriteScores(const fs::path& path, const Scores& scores) {
    if (!MakeFolder(path.parent_path())) return false;
    // The map hands its ids over in sorted order and Json keeps that order, so the same scores
    // give the same text.
    Json document = Json::object();
    for (const auto& [id, score] : scores)
        document[id] = score;
    if (auto written = WriteFileAtomic(path, document.dump(2) + "\n"); !written) {
        Log::Error("Games service: " + written.Error());
        return false;
    }
    return true;
}

void RefuseName(std::string_view what, std::string_view name) {
    Log::Warning(
        Format("Games service: {0} refused: \"{1}\" is not a valid saved game name", what, name));
}

}  // namespace

// Checks from the outside in: the header line, the data limit, the members' kinds, their ranges,
// and last the data against its size and hash. The first fault ends the parse with its reason.
Result<SavedGameFile> ParseSavedGameFile(std::string_view content) {
    const auto lineEnd = content.find('\n');
    if (lineEnd == std::string_view::npos || lineEnd > kMaxHeaderBytes) {
        return Failure{"no metadata line"};
    }
    // The newline was found inside the content, so the subtraction cannot wrap: 10 bytes with the
    // newline at index 6 leave 3 bytes of data.
    if (content.size() - lineEnd - 1 > kMaxDataBytes) return Failure{"too large"};
    // A failed parse becomes JSON null, so the is_object test below refuses both broken JSON and
    // JSON of another kind.
    const Json header = ParseJson(content.substr(0, lineEnd), kMaxHeaderBytes).ValueOr(nullptr);
    if (!header.is_object()) return Failure{"the metadata line is not a JSON object"};
    const std::string_view data = content.substr(lineEnd + 1);

    // Gives null for an absent member. The pointers refer into header, which lives until the
    // function returns.
    auto member = [&](const char* key) -> const Json* {
        auto it = header.find(key);
        return it == header.end() ? nullptr : &*it;
    };
    const Json* description = member("description");
    const Json* playedTime = member("playedTime");
    const Json* modified = member("modified");
    const Json* revision = member("revision");
    const Json* dataSize = member("size");
    const Json* hash = member("hash");
    // Kinds are settled before any get<>, which would throw on a wrong one. The parser stores
    // integers from 0 up as unsigned, so a size of -1 or 3.0 is refused, while a played time may
    // be whole or fractional.
    if (!description || !description->is_string() || !playedTime || !playedTime->is_number() ||
        !modified || !modified->is_string() || !revision || !revision->is_number_integer() ||
        !dataSize || !dataSize->is_number_unsigned() || !hash || !hash->is_string()) {
        return Failure{"metadata members missing or of the wrong kind"};
    }
    const double seconds = playedTime->get<double>();
    // CommitUpdate compares played times to settle conflicts, which needs finite numbers from 0
    // up.
    if (!std::isfinite(seconds) || seconds < 0) return Failure{"bad played time"};
    const auto when = ParseDateTime(modified->get<std::string>());
    if (!when) return Failure{"bad modified time"};
    // Tested while still unsigned, because converting 9223372036854775808 to a signed 64-bit
    // number would turn it negative.
    if (revision->is_number_unsigned() &&
        revision->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return Failure{"bad revision"};
    }
    const auto revisionValue = revision->get<std::int64_t>();
    // Revision 0 stands for a name that was never committed, so a stored file starts at 1.
    if (revisionValue < 1) return Failure{"bad revision"};
    // Length first, then content: a size of 5 with 3 bytes left fails here, and the hash finds
    // changes that keep the length.
    if (dataSize->get<std::uint64_t>() != data.size()) return Failure{"data cut short"};
    if (hash->get<std::string>() != HashText(data)) return Failure{"data changed"};

    SavedGameFile file;
    file.metadata.description = description->get<std::string>();
    file.metadata.playedTimeSeconds = seconds;
    file.metadata.lastModified = *when;
    file.metadata.revision = revisionValue;
    file.bytes.assign(data.begin(), data.end());
    return file;
}

// One bad entry fails the whole file, so a caller never works on part of the scores.
Result<std::map<std::string, long long, std::less<>>> ParseScoresFile(std::string_view content) {
    const Json document = ParseJson(content, kMaxScoresBytes).ValueOr(nullptr);
    if (!document.is_object()) return Failure{"not a JSON object"};
    std::map<std::string, long long, std::less<>> scores;
    for (const auto& [id, value] : document.items()) {
        // The unsigned branch only has to check the upper limit; the other lets negative integers
        // through. So -5 is a score, while 2.5 and "7" are not.
        if (value.is_number_unsigned()
                ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)
                : !value.is_number_integer()) {
            return Failure{"the score of \"" + id + "\" is not a whole number"};
        }
        scores.emplace(id, value.get<long long>());
    }
    return scores;
}

// Applies to saved game names and user ids alike, since both become part of a path. No separator
// is among the allowed characters; "a.b" passes, while "." and "a..b" do not.
bool LocalGamesService::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name == ".") return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.' || c == '_' || c == '~';
    });
}

LocalGamesService::LocalGamesService(LocalGamesServiceOptions options)
    : state_(std::make_shared<State>()) {
    // The latency goes through SetLatency for its range check. It is set to 0 beforehand so that a
    // refused value, such as -1, leaves 0 in place.
    const double latency = options.latencySeconds;
    options.latencySeconds = 0;
    state_->options = std::move(options);
    SetLatency(latency);
}

// Requests in flight keep the state alive and still report. Held requests are dropped
// unanswered: their work holds the state, so keeping it would keep both for ever.
LocalGamesService::~LocalGamesService() {
    // Moved to a local so that the closures, and the callbacks they own, are destroyed at the end
    // of this body, after the list and the count are settled.
    auto held = std::move(state_->held);
    state_->held.clear();
    state_->pending -= static_cast<int>(held.size());
}

// ---- sign-in ----

void LocalGamesService::Authenticate(SignInCallback callback) {
    // A sign-in needs no account, so it always reaches the service and may use up a script entry.
    const bool hold = state_->TakeHold(GamesRequest::SignIn, true);
    // A held request leaves the failures alone: after HoldNext and FailNext for one sign-in each,
    // the first call is held and the second one fails.
    const auto failure = hold ? std::nullopt : state_->TakeFailure(GamesRequest::SignIn, true);
    Serve(
        state_, "a sign-in",
        [state = state_, callback = std::move(callback), failure] {
            bool signedIn = false;
            // Read when the request is served, so a SetSignInUser made during the latency still
            // decides who signs in.
            const auto& who = state->options.signInUser;
            if (failure || !who) {
                signedIn = false;
            } else if (!IsValidName(*who)) {
                Log::Error(
                    Format("Games service: \"{0}\" cannot sign in: not a valid user id", *who));
            } else {
                // Signing in the same account again keeps the session, and with it the requests in
                // flight. Any other account, or a sign-in after a sign-out, starts a new one.
                if (state->user != *who) ++state->session;
                state->user = *who;
                signedIn = true;
            }
            if (callback) callback(signedIn);
        },
        hold);
}

bool LocalGamesService::IsAuthenticated() const {
    return !state_->user.empty();
}

std::string LocalGamesService::UserId() const {
    return state_->user;
}

void LocalGamesService::SignOut() {
    // A request made in session 1 stays unserved even if the same account returns: the sign-out
    // makes it 2 and the new sign-in 3.
    if (!state_->user.empty()) ++state_->session;
    state_->user.clear();
}

// ---- leaderboards ----

void LocalGamesService::ReportScore(long long score, std::string leaderboardId,
                                    ScoreCallback callback) {
    // The id becomes a JSON key in the scores file, and writing a key that is not UTF-8 would
    // throw.
    const bool valid = !leaderboardId.empty() && IsStorableText(leaderboardId);
    const bool reaches = valid && IsAuthenticated();
    const bool hold = state_->TakeHold(GamesRequest::ReportScore, reaches);
    const auto failure =
        hold ? std::nullopt : state_->TakeFailure(GamesRequest::ReportScore, reaches);
    Serve(
        state_, "a score report",
        [state = state_, score, id = std::move(leaderboardId), callback = std::move(callback),
         failure, valid, session = state_->session] {
            auto report = [&](bool success) {
                if (callback) callback(success);
            };
            if (!valid) {
                Log::Warning("Games service: a score report was refused: bad leaderboard id");
                return report(false);
            }
            // The session is checked again here because the account may have changed during the
            // latency.
            if (!state->SignedInSince(session) || failure) return report(false);
            const fs::path path = state->ScoresPath(state->user);
            auto scores = ReadScores(path);
            if (!scores) return report(false);
            // Only the best score is kept. With 100 stored, a report of 80 succeeds without a
            // write and 120 replaces it; an id seen for the first time is written whatever its
            // score.
            auto [it, added] = scores->try_emplace(id, score);
            if (!added && score <= it->second) return report(true);
            it->second = score;
            report(WriteScores(path, *scores));
        },
        hold);
}

void LocalGamesService::ShowLeaderboardUI(std::string leaderboardId) {
    // Recorded at once, without latency, sign-in or a check of the id.
    state_->leaderboardRequests.push_back(std::move(leaderboardId));
}

// ---- saved games ----

void LocalGamesService::OpenWithAutomaticConflictResolution(std::string name,
                                                            OpenCallback callback) {
    const bool valid = IsValidName(name);
    const bool reaches = valid && IsAuthenticated();
    const bool hold = state_->TakeHold(GamesRequest::Open, reaches);
    const auto failure = hold ? std::nullopt : state_->TakeFailure(GamesRequest::Open, reaches);
    Serve(
        state_, "an open of a saved game",
        [state = state_, name = std::move(name), callback = std::move(callback), failure, valid,
         session = state_->session] {
            // Filled in before the checks, so a refused or failed open also reports which name it
            // was for.
            SavedGameMetadata metadata;
            metadata.name = name;
            // Another account signed in meanwhile: the open is not theirs either.
            if (state->SignedInSince(session)) metadata.userId = state->user;
            auto report = [&](SavedGameStatus status) {
                if (callback) callback(status, metadata);
            };
            if (!valid) {
                RefuseName("an open", name);
                return report(SavedGameStatus::BadInput);
            }
            if (!state->SignedInSince(session)) return report(SavedGameStatus::NotAuthenticated);
            if (failure) return report(*failure);
            StoredGame stored;
            switch (ReadSavedGame(state->SavedGamePath(state->user, name), stored)) {
                // Revision 1 makes Exists() true, so the caller does not take the damaged game for
                // a new one.
                case Load::Damaged:
                    // It opens, so that a commit can replace it; its read reports the damage.
                    metadata.revision = 1;
                    break;
                case Load::Loaded:
                    metadata.description = stored.metadata.description;
                    metadata.playedTimeSeconds = stored.metadata.playedTimeSeconds;
                    metadata.lastModified = stored.metadata.lastModified;
                    metadata.revision = stored.metadata.revision;
                    break;
                // The revision stays 0 and the open still succeeds; that is how a new name is
                // reported.
                case Load::Missing:
                    break;
            }
            // Set only past all the early returns, so a failed open hands out metadata that read
            // and commit refuse.
            metadata.isOpen = true;
            report(SavedGameStatus::Success);
        },
        hold);
}

void LocalGamesService::ReadBinaryData(SavedGameMetadata metadata, ReadCallback callback) {
    const bool valid = metadata.isOpen && IsValidName(metadata.name);
    // Metadata opened under another account does not reach the service, and so uses up no scripted
    // hold or failure.
    const bool reaches = valid && IsAuthenticated() && metadata.userId == state_->user;
    const bool hold = state_->TakeHold(GamesRequest::Read, reaches);
    const auto failure = hold ? std::nullopt : state_->TakeFailure(GamesRequest::Read, reaches);
    Serve(
        state_, "a read of a saved game",
        [state = state_, metadata = std::move(metadata), callback = std::move(callback), failure,
         valid, session = state_->session] {
            auto report = [&](SavedGameStatus status, Bytes bytes = {}) {
                if (callback) callback(status, std::move(bytes));
            };
            if (!valid) {
                if (metadata.isOpen) {
                    RefuseName("a read", metadata.name);
                } else {
                    Log::Warning(Format(
                        "Games service: a read of \"{0}\" was refused: the saved game is not open",
                        metadata.name));
                }
                return report(SavedGameStatus::BadInput);
            }
            // Two separate cases: the session number catches an account change after this call,
            // the userId metadata that was opened by someone else before it.
            if (!state->SignedInSince(session) || metadata.userId != state->user) {
                return report(SavedGameStatus::NotAuthenticated);
            }
            if (failure) return report(*failure);
            const fs::path path = state->SavedGamePath(state->user, metadata.name);
            StoredGame stored;
            switch (ReadSavedGame(path, stored)) {
                case Load::Damaged:
                    return report(SavedGameStatus::InternalError);
                case Load::Missing:
                    // Metadata with a revision above 0 says the file was there at the open, so its
                    // absence now is an error. With revision 0 the name is new and reads as zero
                    // bytes.
                    if (metadata.Exists()) {
                        Log::Error(
                            Format("Games service: the saved game {0} has gone", path.string()));
                        return report(SavedGameStatus::InternalError);
                    }
                    return report(SavedGameStatus::Success);
                case Load::Loaded:
                    return report(SavedGameStatus::Success, std::move(stored.bytes));
            }
        },
        hold);
}

void LocalGamesService::CommitUpdate(SavedGameMetadata metadata, std::string description,
                                     double playedTimeSeconds, Bytes bytes,
                                     CommitCallback callback) {
    // Worked out at the call but logged and reported when the request is served, so a refusal
    // arrives through the queue as other answers do.
    std::string refusal;
    if (!metadata.isOpen) {
        refusal = "the saved game is not open";
    } else if (!IsValidName(metadata.name)) {
        refusal = "not a valid saved game name";
    } else if (!std::isfinite(playedTimeSeconds) || playedTimeSeconds < 0) {
        // JSON has no form for NaN or infinity; dump() would write null, and the file would then
        // read as damaged.
        refusal = "the played time is not a finite number of seconds from 0";
    } else if (description.size() > kMaxDescriptionBytes || !IsStorableText(description)) {
        refusal = "the description is not UTF-8 text of at most 1000 bytes";
    } else if (bytes.size() > kMaxDataBytes) {
        refusal = "more than 3 MiB of data";
    }
    const bool valid = refusal.empty();
    const bool reaches = valid && IsAuthenticated() && metadata.userId == state_->user;
    const bool hold = state_->TakeHold(GamesRequest::Commit, reaches);
    const auto failure = hold ? std::nullopt : state_->TakeFailure(GamesRequest::Commit, reaches);
    Serve(
        state_, "a commit of a saved game",
        [state = state_, metadata = std::move(metadata), description = std::move(description),
         playedTimeSeconds, bytes = std::move(bytes), callback = std::move(callback), failure,
         refusal = std::move(refusal), session = state_->session]() mutable {
            // Cleared before anything is reported, so no outcome hands back open metadata; the
            // caller opens the game again before the next commit.
            metadata.isOpen = false;
            auto report = [&](SavedGameStatus status, const SavedGameMetadata& result) {
                if (callback) callback(status, result);
            };
            if (!refusal.empty()) {
                Log::Warning(Format("Games service: a commit of \"{0}\" was refused: {1}",
                                    metadata.name, refusal));
                return report(SavedGameStatus::BadInput, metadata);
            }
            if (!state->SignedInSince(session) || metadata.userId != state->user) {
                return report(SavedGameStatus::NotAuthenticated, metadata);
            }
            if (failure) return report(*failure, metadata);

            const fs::path path = state->SavedGamePath(state->user, metadata.name);
            StoredGame current;
            // Set here because the file does not hold them, and a lost conflict reports
            // current.metadata to the caller.
            current.metadata.name = metadata.name;
            current.metadata.userId = metadata.userId;
            const Load load = ReadSavedGame(path, current);
            if (load == Load::Damaged) {
                Log::Warning(
                    Format("Games service: the damaged saved game {0} is replaced", path.string()));
            }
            // Another commit got in since this one's open: the longer played time is kept.
            if (load == Load::Loaded && current.metadata.revision != metadata.revision &&
                playedTimeSeconds < current.metadata.playedTimeSeconds) {
                Log::Info(
                    Format("Games service: a commit of \"{0}\" lost a conflict to a version played "
                           "longer",
                           metadata.name));
                // Opened at revision 3, with revision 4 now on file at 500 s: a commit of 400 s
                // ends here and reports revision 4, while one of 500 s or more goes on and writes
                // revision 5. The caller tells a lost commit by the metadata, not by the status.
                return report(SavedGameStatus::Success, current.metadata);
            }
            SavedGameMetadata next = metadata;
            next.description = std::move(description);
            next.playedTimeSeconds = playedTimeSeconds;
            next.lastModified = Clock::Now();
            // Counted from the file rather than from the caller's metadata, so a commit that wins
            // a conflict still gets a higher number than the one it replaces. A missing or damaged
            // file starts again at 1.
            next.revision = (load == Load::Loaded ? current.metadata.revision : 0) + 1;
            if (!WriteSavedGame(path, next, bytes)) {
                return report(SavedGameStatus::InternalError, metadata);
            }
            report(SavedGameStatus::Success, next);
        },
        hold);
}

// ---- configuration and inspection ----

void LocalGamesService::SetSignInUser(std::optional<std::string> userId) {
    // Affects the sign-ins served from now on; an account that is already signed in stays so.
    state_->options.signInUser = std::move(userId);
}

void LocalGamesService::SetLatency(double seconds) {
    // NaN compares false with everything, so the sign test alone would let it through. 0 is
    // allowed, and the answer still goes through the queue.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning(Format("Games service: latency {0} refused; it stays {1}", seconds,
                            state_->options.latencySeconds));
        return;
    }
    state_->options.latencySeconds = seconds;
}

void LocalGamesService::FailNext(GamesRequest kind, int count, SavedGameStatus status) {
    if (status == SavedGameStatus::Success) {
        Log::Warning("Games service: a scripted failure cannot be a success");
        return;
    }
    // Adds to failures already waiting, and a count of 0 or less adds nothing. Sign-ins and score
    // reports show any of these statuses as false.
    auto& queue = state_->failures[kind];
    for (int i = 0; i < count; ++i)
        queue.push_back(status);
}

void LocalGamesService::HoldNext(GamesRequest kind, int count) {
    // Counts add up over calls. Ignoring values below 1 keeps the number from going negative,
    // which TakeHold relies on when it tests only for 0.
    if (count > 0) state_->holds[kind] += count;
}

const std::vector<std::string>& LocalGamesService::LeaderboardRequests() const {
    // A reference to the live list, not a copy: later ShowLeaderboardUI calls add to it, and it
    // must not be used once the service is gone.
    return state_->leaderboardRequests;
}

std::optional<long long> LocalGamesService::StoredScore(std::string_view userId,
                                                        std::string_view leaderboardId) const {
    // The id becomes a folder name, so it is checked first. Nobody needs to be signed in, and the
    // result is empty alike for a bad id, unreadable scores and a score never reported.
    if (!IsValidName(userId)) return std::nullopt;
    const auto scores = ReadScores(state_->ScoresPath(userId));
    if (!scores) return std::nullopt;
    auto it = scores->find(leaderboardId);
    if (it == scores->end()) return std::nullopt;
    return it->second;
}

int LocalGamesService::PendingRequests() const {
    // Held requests stay in this count until the service is destroyed, so with a hold in place it
    // does not return to 0.
    return state_->pending;
}

}  // namespace engine
