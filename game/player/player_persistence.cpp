// Loading and saving of the player's records: local files and cloud saved games.

#include "game/player/player_persistence.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>

#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/services/deadline.h"
#include "engine/services/services.h"
#include "game/player/player_info.h"

namespace game {

namespace fs = std::filesystem;
using engine::Format;
namespace Log = engine::Log;
using engine::SavedGameStatus;

// The stored setting is asked for first, with DefaultLeaderboardId handed over as the fallback.
std::string LeaderboardId() {
    return engine::Settings::GetString(PlayerSetting::LeaderboardID, DefaultLeaderboardId);
}

fs::path LocalRecordPath(DataKey key) {
    // The device record has no local file, so its path is empty. Code that turns a key into a file
    // must deal with UID first, as LoadLocal, SaveLocal and SaveLocalTogether do.
    if (key == DataKey::UID) return {};
    return fs::path(engine::Application::persistentDataPath()) /
           (std::string(RecordName(key)) + ".FI");
}

namespace {

// SurveyCloud waits for one report per entry here and CloudSet has one slot per entry, both with
// the count written as 5. A new key must change those numbers as well as this list.
constexpr DataKey kAllKeys[] = {DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                                DataKey::FighterUpgradeData, DataKey::UID};

// A key may be an integer cast to the enum, so its number is checked. The test takes UID as the
// highest value: a key placed after it in the enum would be refused by LoadData and SaveData.
bool IsDataKey(DataKey key) {
    const auto value = static_cast<std::int32_t>(key);
    return value >= 0 && value <= static_cast<std::int32_t>(DataKey::UID);
}

// Callbacks are optional. CloudeSaveDatas and the reloads in LoadPlayer pass nullptr, so results
// go through here instead of calling the callback directly.
void Report(const LoadCallback& callback, LoadStatus status) {
    if (callback) callback(LoadResult{status});
}

void Report(const SaveCallback& callback, SavedGameStatus status) {
    if (callback) callback(SaveResult{status});
}

// There is no range check here. The result indexes arrays with one slot per key, so the key must
// have passed IsDataKey or come from one of the fixed lists.
std::size_t KeyIndex(DataKey key) {
    return static_cast<std::size_t>(key);
}

// Moves a file out of the way under a name of its own with `tag` and a timestamp, never over
// another; the new name, or the reason it could not be moved.
engine::Result<fs::path> MoveAside(const fs::path& path, std::string_view tag) {
    const engine::DateTime now = engine::Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    // For a file "a.FI", the tag "damaged" and the time 5 March 2024, 07:08:09, this gives
    // "a.FI.damaged-20240305-070809".
    const std::string base = path.string() + "." + std::string(tag) + "-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    // symlink_status does not follow links, so a name held by a dangling link also counts as
    // taken. A second file moved within the same second gets "-1" at the end, the next one "-2".
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    // The rename sets ec afresh, so an error left by the probing above does not count as a failed
    // move.
    fs::rename(path, aside, ec);
    if (ec) return engine::Failure{ec.message()};
    return aside;
}

// Moves a file that cannot be loaded out of the way, so the next save does not overwrite it.
void SetAside(const fs::path& path, std::string_view reason) {
    // The result declared in the condition is still in scope in the else branch, which is where
    // the reason for the failed move comes from. Callers report LoadStatus::Error whichever way
    // this goes.
    if (const auto aside = MoveAside(path, "damaged")) {
        Log::Error(Format("LoadData: {0} could not be loaded ({1}); it was kept as {2}",
                          path.string(), reason, aside->string()));
    } else {
        Log::Error(Format("LoadData: {0} could not be loaded ({1}) nor set aside: {2}",
                          path.string(), reason, aside.Error()));
    }
}

// Reads one cloud saved game's text: NoSavedGame for a saved game without data.
void ReadCloud(const std::string& name, std::function<void(LoadStatus, std::string)> callback) {
    using engine::GamesService;
    using engine::WithDeadline;
    // Reading takes two calls: the open delivers the metadata, and the read needs it. Each is
    // wrapped with a deadline whose substitute status is Timeout, which takes the same path as a
    // refused call and ends as Error.
    engine::Services::Games().OpenWithAutomaticConflictResolution(
        name,
        WithDeadline<GamesService::OpenCallback>(
            "LoadData: the open of " + name,
            [name, callback = std::move(callback)](SavedGameStatus status,
                                                   engine::SavedGameMetadata metadata) {
                // A failed open does not show whether the saved game exists, so it must not become
                // NoSavedGame: SurveyCloudForFirstSave treats that status as leave to write a
                // first save.
                if (status != SavedGameStatus::Success) {
                    Log::Warning(Format("LoadData: the saved game {0} did not open: {1}", name,
                                        engine::ToText(status)));
                    return callback(LoadStatus::Error, {});
                }
                Log::Info(Format("LoadData: the saved game {0} opened", name));
                engine::Services::Games().ReadBinaryData(
                    std::move(metadata),
                    WithDeadline<GamesService::ReadCallback>(
                        "LoadData: the read of " + name,
                        [name, callback](SavedGameStatus status, std::vector<std::uint8_t> bytes) {
                            if (status != SavedGameStatus::Success) {
                                Log::Warning(
                                    Format("LoadData: the saved game {0} could not be read: {1}",
                                           name, engine::ToText(status)));
                                return callback(LoadStatus::Error, {});
                            }
                            // This test has to follow the status check. A timed-out read also
                            // arrives with an empty vector, and would otherwise pass for a record
                            // that is not there.
                            if (bytes.empty()) return callback(LoadStatus::NoSavedGame, {});
                            callback(LoadStatus::Loaded, std::string(bytes.begin(), bytes.end()));
                        },
                        SavedGameStatus::Timeout, std::vector<std::uint8_t>{}));
            },
            SavedGameStatus::Timeout, engine::SavedGameMetadata{}));
}

// What a look at every cloud saved game found: per key whether it is there (Loaded), absent
// (NoSavedGame) or could not be told (Error), and the device named by "UIDData".
struct CloudSet {
    std::array<LoadStatus, 5> status{};
    // Empty both when the device record is absent and when it could not be read or parsed. Code
    // that must tell these apart also looks at the UID slot of status.
    std::optional<std::string> uid;

    bool Whole() const {
        return std::all_of(status.begin(), status.end(),
                           [](LoadStatus s) { return s == LoadStatus::Loaded; });
    }
    // A single Error makes this false, so a cloud that could be looked at only in part is not
    // taken for an empty one.
    bool Empty() const {
        return std::all_of(status.begin(), status.end(),
                           [](LoadStatus s) { return s == LoadStatus::NoSavedGame; });
    }
    // Used for log texts. Two slots Loaded, two NoSavedGame and one Error give 2, so absent and
    // doubtful records are not told apart here.
    int Present() const {
        return static_cast<int>(std::count(status.begin(), status.end(), LoadStatus::Loaded));
    }
};

// Looks at all five cloud saved games; reports once every look has.
void SurveyCloud(std::function<void(const CloudSet&)> callback) {
    struct Survey {
        CloudSet set;
        int reports = 0;
    };
    // The tally is shared because the answers can arrive after this function has returned. The
    // callbacks hold it between them, and it goes away with the last of them.
    auto survey = std::make_shared<Survey>();
    for (DataKey key : kAllKeys) {
        ReadCloud(std::string(RecordName(key)),
                  [survey, key, callback](LoadStatus status, std::string text) {
                      survey->set.status[KeyIndex(key)] = status;
                      // Only the device record is parsed, as its content decides whose save this
                      // is. For the other four, Loaded means that bytes were read, not that they
                      // form a valid record. A device record that does not parse is lowered to
                      // Error.
                      if (key == DataKey::UID && status == LoadStatus::Loaded) {
                          if (auto parsed = FromJson<UUID>(text)) {
                              survey->set.uid = parsed.Value().UID;
                          } else {
                              survey->set.status[KeyIndex(key)] = LoadStatus::Error;
                          }
                      }
                      // Failed looks are counted too, so one bad record does not keep the result
                      // back. ReadCloud answers once per key, so the fifth answer is the one that
                      // hands the set over.
                      if (++survey->reports == 5) callback(survey->set);
                  });
    }
}

template <SavedRecord Record>
LoadStatus ReadLocalRecord(const fs::path& path, Record& record) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return LoadStatus::NoSavedGame;
    // The size is asked for before reading, so an oversized file is turned away without being
    // brought into memory. A file of exactly MaxLocalRecordBytes is still accepted.
    const auto size = fs::file_size(path, ec);
    if (ec) {
        SetAside(path, ec.message());
        return LoadStatus::Error;
    }
    if (size > MaxLocalRecordBytes) {
        SetAside(path, Format("{0} bytes is too large for a record", size));
        return LoadStatus::Error;
    }
    const auto content = engine::ReadFileBytes(path, MaxLocalRecordBytes);
    if (!content) {
        SetAside(path, content.Error());
        return LoadStatus::Error;
    }
    // The span is a view into content and owns nothing, so content has to live until the parse is
    // done.
    auto loaded = FromBinary<Record>(
        std::span(reinterpret_cast<const std::uint8_t*>(content->data()), content->size()));
    if (!loaded) {
        SetAside(path, loaded.Error());
        return LoadStatus::Error;
    }
    record = std::move(loaded).Value();
    return LoadStatus::Loaded;
}

template <SavedRecord Record>
SavedGameStatus WriteLocalRecord(const fs::path& path, const Record& record) {
    // The record is encoded before the file is touched, so one that cannot be encoded leaves the
    // earlier file in place. BadInput means the record was at fault, InternalError that the
    // writing was.
    const auto bytes = ToBinary(record);
    if (!bytes) {
        Log::Error(Format("SaveData: {0} was not written: {1}", path.string(), bytes.Error()));
        return SavedGameStatus::BadInput;
    }
    const auto& data = bytes.Value();
    if (auto written = engine::WriteFileAtomic(
            path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        !written) {
        Log::Error("SaveData: " + written.Error());
        return SavedGameStatus::InternalError;
    }
    return SavedGameStatus::Success;
}

// A local record file as it stood: its bytes, or none when there was no file.
struct LocalFile {
    fs::path path;
    // No value and an empty string differ: PutBackLocalFiles removes the file for the first and
    // writes a file of zero bytes for the second.
    std::optional<std::string> bytes;
};

// The four record files as they stand. One that cannot be read is set aside, so that nothing
// written after it costs what it holds.
std::vector<LocalFile> KeepLocalFiles() {
    std::vector<LocalFile> files;
    for (DataKey key : {DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                        DataKey::FighterUpgradeData}) {
        const fs::path path = LocalRecordPath(key);
        std::error_code ec;
        // Only a definite not_found counts as absent. If the status cannot be determined, the code
        // goes on to try reading, so a file that is hard to inspect is not passed over as missing.
        if (fs::symlink_status(path, ec).type() == fs::file_type::not_found) {
            files.push_back({path, std::nullopt});
            continue;
        }
        if (auto bytes = engine::ReadFileBytes(path, MaxLocalRecordBytes)) {
            files.push_back({path, std::move(bytes).Value()});
            continue;
        }
        if (const auto aside = MoveAside(path, "replaced")) {
            Log::Warning(Format("LoadPlayer: {0} could not be read; it was kept as {1}",
                                path.string(), aside->string()));
        }
        // The entry has no bytes, so a later PutBackLocalFiles removes whatever was written at
        // this path meanwhile. The copy moved aside keeps its own name and is not touched by that.
        files.push_back({path, std::nullopt});
    }
    return files;
}

// Writes back the files KeepLocalFiles kept, all together, and removes those that were not there.
void PutBackLocalFiles(const std::vector<LocalFile>& files) {
    std::vector<engine::FileWrite> writes;
    for (const LocalFile& file : files) {
        // Removals happen one at a time during the loop, while the files with content are gathered
        // first and committed in a single call.
        if (file.bytes) {
            writes.push_back({file.path, *file.bytes});
        } else {
            std::error_code ec;
            // Removing a file that is not there is not an error, so this also suits a path to
            // which nothing was written.
            fs::remove(file.path, ec);
        }
    }
    if (auto committed = engine::CommitFiles(writes); !committed) {
        Log::Error("LoadPlayer: the local files could not be put back: " + committed.Error());
    }
}

}  // namespace

// Calls f with the member that belongs to the key. The records have different types, so f must be
// generic, and it must return the same type for each of them, because this function has a single
// return type.
template <class F>
decltype(auto) PlayerInfo::WithRecord(DataKey key, F&& f) {
    switch (key) {
        case DataKey::VersionData:
            return f(versionData);
        case DataKey::BasicData:
            return f(basicData);
        case DataKey::MapData:
            return f(mapData);
        case DataKey::FighterUpgradeData:
            return f(fighterUpgradeData);
        case DataKey::UID:
            break;
    }
    // UID leaves the switch and ends here, as would a number outside the enum. That is one reason
    // why LoadData and SaveData check the key before anything else.
    return f(uidData);
}

// A key that was never marked has no entry and counts as clean.
bool PlayerInfo::IsDirty(DataKey key) const {
    for (const auto& [k, mark] : dirtyData)
        if (k == key) return mark;
    return false;
}

// An existing entry is changed in place and a new one is added only when none is found, so setting
// a mark again does not give a key a second entry.
void PlayerInfo::SetDirty(DataKey key, bool mark) {
    for (auto& [k, m] : dirtyData) {
        if (k == key) {
            m = mark;
            return;
        }
    }
    dirtyData.emplace_back(key, mark);
}

// The entries stay in the list with their mark set to false. CloudeSaveDatas skips such entries.
void PlayerInfo::ClearDirtyMarks() {
    for (DataKey key : kAllKeys)
        SetDirty(key, false);
}

// ---- one record ----

void PlayerInfo::LoadData(DataKey dataKey, LoadCallback callback, bool isCloud) {
    // Further down, the key indexes localLoadFailed and selects a member in WithRecord. A stray
    // value such as 7 would reach past the array and be handled as the device record, so it is
    // stopped here.
    if (!IsDataKey(dataKey)) {
        Log::Error(Format("LoadData: {0} is not a record", static_cast<int>(dataKey)));
        Report(callback, LoadStatus::Error);
        return;
    }
    if (isCloud) {
        LoadCloud(dataKey, std::move(callback));
    } else {
        LoadLocal(dataKey, callback);
    }
}

// A local save has reported by the time this returns, and so has a refused key. A cloud save
// normally reports later, from the answer of the games service, so callers must not count on
// either order.
void PlayerInfo::SaveData(DataKey dataKey, SaveCallback callback, bool isCloud) {
    if (!IsDataKey(dataKey)) {
        Log::Error(Format("SaveData: {0} is not a record", static_cast<int>(dataKey)));
        Report(callback, SavedGameStatus::BadInput);
        return;
    }
    if (isCloud) {
        SaveCloud(dataKey, std::move(callback));
    } else {
        SaveLocal(dataKey, callback);
    }
}

void PlayerInfo::LoadLocal(DataKey key, const LoadCallback& callback) {
    // With no file to read, uidData stays as it is. NoSavedGame is not a failure to LoadDataAll,
    // so this does not spoil a local load of all records.
    if (key == DataKey::UID) {
        Report(callback, LoadStatus::NoSavedGame);
        return;
    }
    const fs::path path = LocalRecordPath(key);
    const LoadStatus status = WithRecord(key, [&](auto& record) {
        // Read into a copy: a failed load leaves the record as it was.
        auto loaded = record;
        const LoadStatus result = ReadLocalRecord(path, loaded);
        if (result == LoadStatus::Loaded) record = std::move(loaded);
        return result;
    });
    // NoSavedGame leaves the flag alone on purpose. A first load that fails moves the file aside,
    // so a second load finds nothing. The record in memory is still not the player's, and the flag
    // must stay true to keep it from being uploaded.
    if (status == LoadStatus::Loaded) localLoadFailed[KeyIndex(key)] = false;
    if (status == LoadStatus::Error) localLoadFailed[KeyIndex(key)] = true;
    Report(callback, status);
}

void PlayerInfo::SaveLocal(DataKey key, const SaveCallback& callback) {
    // The mark is set before the write and stays if the write fails, so the record can still go up
    // to the cloud. For UID the mark is all a local save does.
    SetDirty(key, true);
    if (key == DataKey::UID) {
        Report(callback, SavedGameStatus::Success);
        return;
    }
    const fs::path path = LocalRecordPath(key);
    const SavedGameStatus status =
        WithRecord(key, [&](const auto& record) { return WriteLocalRecord(path, record); });
    Report(callback, status);
}

SavedGameStatus PlayerInfo::SaveLocalTogether(std::initializer_list<DataKey> keys) {
    // Works in two passes: all records are encoded first, then all files are committed in one
    // call. If the third record cannot be encoded, the function returns before any file is
    // written, though the keys handled so far keep their dirty marks.
    std::vector<engine::FileWrite> writes;
    for (DataKey key : keys) {
        SetDirty(key, true);
        if (key == DataKey::UID) continue;
        const fs::path path = LocalRecordPath(key);
        auto bytes = WithRecord(key, [](const auto& record) { return ToBinary(record); });
        if (!bytes) {
            Log::Error(Format("SaveData: {0} was not written: {1}", path.string(), bytes.Error()));
            return SavedGameStatus::BadInput;
        }
        const auto& data = bytes.Value();
        writes.push_back({path, std::string(data.begin(), data.end())});
    }
    if (auto committed = engine::CommitFiles(writes); !committed) {
        Log::Error("SaveData: " + committed.Error());
        return SavedGameStatus::InternalError;
    }
    return SavedGameStatus::Success;
}

bool PlayerInfo::LocalLoadFailed(DataKey key) const {
    // The range check comes first and cuts the expression short, so an invalid key gives false
    // instead of reading past the array.
    return IsDataKey(key) && localLoadFailed[KeyIndex(key)];
}

void PlayerInfo::LoadCloud(DataKey key, LoadCallback callback) {
    engine::GamesService& games = engine::Services::Games();
    // When nobody is signed in the callback runs at once, before this function returns. Callers
    // must have their state ready before they call.
    if (!games.IsAuthenticated()) {
        Report(callback, LoadStatus::Error);
        return;
    }
    Log::Info("LoadData isCloud");
    const std::string name(RecordName(key));
    // The answer may come after the player object is gone. The captured Ref is tested before it is
    // used, and the callback is still told Error in that case.
    ReadCloud(name, [self = engine::Ref<PlayerInfo>(this), key, name,
                     callback = std::move(callback)](LoadStatus status, std::string text) {
        if (status != LoadStatus::Loaded) return Report(callback, status);
        if (!self) return Report(callback, LoadStatus::Error);
        const LoadStatus loaded = self->WithRecord(key, [&](auto& record) {
            // The type to parse is taken from the member WithRecord passes in. The result goes
            // into a separate value first, so rejected text leaves the record in memory unchanged.
            auto parsed = FromJson<std::remove_cvref_t<decltype(record)>>(text);
            if (!parsed) {
                Log::Error(
                    Format("LoadData: the saved game {0} was rejected: {1}", name, parsed.Error()));
                return LoadStatus::Error;
            }
            record = std::move(parsed).Value();
            return LoadStatus::Loaded;
        });
        Report(callback, loaded);
    });
}

void PlayerInfo::SaveCloud(DataKey key, SaveCallback callback) {
    engine::GamesService& games = engine::Services::Games();
    // This name is for log messages. The saved game itself is opened under RecordName(key), the
    // name ReadCloud callers use, and the two must not be swapped.
    const std::string name(engine::ToText(key));
    if (!games.IsAuthenticated()) {
        Log::Info(Format("SaveData: {0} is not saved to the cloud: nobody is signed in", name));
        Report(callback, SavedGameStatus::NotAuthenticated);
        return;
    }
    using engine::GamesService;
    using engine::WithDeadline;
    games.OpenWithAutomaticConflictResolution(
        std::string(RecordName(key)),
        WithDeadline<GamesService::OpenCallback>(
            "SaveData: the open of " + name,
            [self = engine::Ref<PlayerInfo>(this), key, name, callback = std::move(callback)](
                SavedGameStatus status, engine::SavedGameMetadata metadata) {
                if (status != SavedGameStatus::Success) {
                    Log::Warning("SaveGame  fail=  " + name);
                    return Report(callback, status);
                }
                Log::Info("SaveGame  Success =  " + name);
                // Without the player there is no record left to encode, so the opened saved game
                // is left uncommitted and the caller gets InternalError.
                if (!self) return Report(callback, SavedGameStatus::InternalError);
                // The record as it stands now, not as it stood when the save was asked for.
                const auto json =
                    self->WithRecord(key, [](const auto& record) { return ToJson(record); });
                if (!json) {
                    Log::Error(Format("SaveData: {0} was not saved to the cloud: {1}", name,
                                      json.Error()));
                    return Report(callback, SavedGameStatus::BadInput);
                }
                const std::string& text = json.Value();
                // What goes up is the JSON text byte for byte, which ReadCloud turns back into a
                // string and FromJson parses. Local files use the binary form instead, so the two
                // are not interchangeable.
                engine::Services::Games().CommitUpdate(
                    std::move(metadata), "Saved game at " + engine::Clock::Now().ToString(),
                    engine::Clock::TimeOfDay(), std::vector<std::uint8_t>(text.begin(), text.end()),
                    WithDeadline<GamesService::CommitCallback>(
                        "SaveData: the commit of " + name,
                        [name, callback](SavedGameStatus status, const engine::SavedGameMetadata&) {
                            if (status != SavedGameStatus::Success) {
                                Log::Warning(Format("SaveData: the commit of {0} failed: {1}", name,
                                                    engine::ToText(status)));
                            }
                            Report(callback, status);
                        },
                        SavedGameStatus::Timeout, engine::SavedGameMetadata{}));
            },
            SavedGameStatus::Timeout, engine::SavedGameMetadata{}));
}

// ---- all records ----

void PlayerInfo::LoadDataAll(LoadCallback callback, bool isCloud) {
    if (isCloud) {
        LoadDataAllCloud(std::move(callback));
        return;
    }
    // A missing file is a new record, not a failure; an unreadable one is.
    LoadStatus status = LoadStatus::Loaded;
    for (DataKey key : kAllKeys) {
        // The callback writes to a local variable by reference. This holds because a local load
        // reports before LoadData returns; with a cloud load the variable could be gone by then.
        // Loading goes on after an Error, so the remaining records are still read, and a later
        // success does not clear it.
        LoadData(
            key,
            [&status](LoadResult result) {
                if (result.status == LoadStatus::Error) status = LoadStatus::Error;
            },
            false);
    }
    Report(callback, status);
}

void PlayerInfo::LoadDataAllCloud(LoadCallback callback, bool deviceMayBeMissing) {
    // The version record is loaded alone first, and the other four are requested together only
    // once it matches CurrVersion. A save of another version therefore does not get its other
    // records read into this player.
    LoadData(
        DataKey::VersionData,
        [self = engine::Ref<PlayerInfo>(this), deviceMayBeMissing,
         callback = std::move(callback)](LoadResult version) {
            if (!self) return Report(callback, LoadStatus::Error);
            if (!version || self->versionData.Version != self->CurrVersion) {
                Log::Info("LoadData(DataKey.VersionData  resullt = false");
                // Only an absent version record may mean that there is no save yet. One that
                // loaded with a different version, or could not be read, ends as Error, so the
                // cloud save is not taken for something that may be replaced.
                if (version.status != LoadStatus::NoSavedGame) {
                    return Report(callback, LoadStatus::Error);
                }
                return self->SurveyCloudForFirstSave(callback);
            }
            Log::Info("LoadData(DataKey.VersionData  resullt = true");
            struct Count {
                int results = 0;
                int successes = 0;
            };
            auto count = std::make_shared<Count>();
            for (DataKey key : {DataKey::BasicData, DataKey::MapData, DataKey::FighterUpgradeData,
                                DataKey::UID}) {
                self->LoadData(
                    key,
                    [self, key, deviceMayBeMissing, count, callback](LoadResult result) {
                        ++count->results;
                        if (result) ++count->successes;
                        // LoadPlayer permits a missing device record. uidData is reset so that an
                        // id left in memory is not mistaken for the one in the cloud when
                        // FinishCloudPlayerLoad compares them.
                        if (key == DataKey::UID && deviceMayBeMissing &&
                            result.status == LoadStatus::NoSavedGame && self) {
                            // Nobody can show the save is theirs: it counts as another device's.
                            Log::Warning("LoadData: the cloud save names no device");
                            self->uidData = UUID{};
                            ++count->successes;
                        }
                        // A save with some records missing is damaged, not absent.
                        if (count->results == 4) {
                            Report(callback,
                                   count->successes == 4 ? LoadStatus::Loaded : LoadStatus::Error);
                        }
                    },
                    true);
            }
        },
        true);
}

void PlayerInfo::SurveyCloudForFirstSave(LoadCallback callback) {
    // Only a cloud with none of the records holds no saved game: a set without its version
    // record is damaged or unfinished, and must not be replaced.
    SurveyCloud([callback = std::move(callback)](const CloudSet& set) {
        if (set.Empty()) return Report(callback, LoadStatus::NoSavedGame);
        // The version record is written last, so its absence marks a set that was never finished.
        // If it is present or could not be told, neither exception below applies and the result is
        // Error.
        if (set.status[KeyIndex(DataKey::VersionData)] == LoadStatus::NoSavedGame) {
            // Our own first save, cut short before its version record: still ours to write.
            if (set.uid && *set.uid == engine::DeviceUniqueIdentifier()) {
                Log::Warning("LoadData: the cloud holds an unfinished first save of this device");
                return Report(callback, LoadStatus::NoSavedGame);
            }
            // A first save cut short before it named its device (older builds wrote the device
            // with the others): no device ever took it for a save.
            if (set.status[KeyIndex(DataKey::UID)] == LoadStatus::NoSavedGame &&
                std::none_of(set.status.begin(), set.status.end(),
                             [](LoadStatus s) { return s == LoadStatus::Error; })) {
                // Example: BasicData and MapData are there and the other three are absent.
                // Present() is 2, and the caller is told NoSavedGame. Had one of the looks ended
                // in Error, this branch would be skipped and the set left alone.
                Log::Warning(
                    Format("LoadData: the cloud holds a first save cut short before it named its "
                           "device ({0} of 5 records); it may be replaced",
                           set.Present()));
                return Report(callback, LoadStatus::NoSavedGame);
            }
        }
        Log::Error(Format(
            "LoadData: the cloud save is incomplete ({0} of 5 records, no VersionData); it is "
            "left as it is",
            set.Present()));
        Report(callback, LoadStatus::Error);
    });
}

void PlayerInfo::SaveDataAll(SaveCallback callback, bool isCloud) {
    if (!isCloud) {
        Report(callback,
               SaveLocalTogether({DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                                  DataKey::FighterUpgradeData, DataKey::UID}));
        return;
    }
    Log::Info("SaveGameAll  true");
    // Checked once here, so that a signed-out player gets one NotAuthenticated result without any
    // stage being started.
    if (!engine::Services::Games().IsAuthenticated()) {
        Report(callback, SavedGameStatus::NotAuthenticated);
        return;
    }
    // The order carries meaning for later loads. The device goes first, so an interrupted save
    // shows whose it is; the version goes last, so its presence says that the others were written.
    // SurveyCloudForFirstSave and MendCloudSave both rely on this.
    SaveCloudInStages({{DataKey::UID},
                       {DataKey::BasicData, DataKey::MapData, DataKey::FighterUpgradeData},
                       {DataKey::VersionData}},
                      std::move(callback));
}

void PlayerInfo::SaveCloudInStages(std::vector<std::vector<DataKey>> stages,
                                   SaveCallback callback) {
    // The next stage is started by the last callback of the one before. A stage without keys would
    // have no callback, and the chain would stop there without a report.
    std::erase_if(stages, [](const std::vector<DataKey>& stage) { return stage.empty(); });
    if (stages.empty()) return Report(callback, SavedGameStatus::Success);
    struct Stage {
        std::size_t left = 0;
        SavedGameStatus status = SavedGameStatus::Success;
    };
    const std::vector<DataKey> keys = std::move(stages.front());
    stages.erase(stages.begin());
    // The count is complete before the first save starts, because a save can report at once, for
    // instance when nobody is signed in. Counting up inside the loop could let the first such
    // report pass for the last.
    auto stage = std::make_shared<Stage>(Stage{keys.size()});
    auto self = engine::Ref<PlayerInfo>(this);
    for (DataKey key : keys) {
        SaveData(
            key,
            [self, stage, stages, callback](SaveResult result) {
                // The first failure of a stage is the one reported; later ones in the same stage
                // do not replace it.
                if (!result && stage->status == SavedGameStatus::Success) {
                    stage->status = result.status;
                }
                // A stage waits for all its saves even after one has failed, so the callback runs
                // once and with nothing of this stage still under way.
                if (--stage->left > 0) return;
                if (stage->status != SavedGameStatus::Success || !self) {
                    // Lists the keys of the stages that will not start. If the UID stage of
                    // SaveDataAll fails, these are the three middle records and VersionData.
                    std::string names;
                    for (const auto& later : stages)
                        for (DataKey k : later)
                            names += (names.empty() ? "" : ", ") + std::string(engine::ToText(k));
                    if (!names.empty()) {
                        Log::Warning(Format(
                            "SaveGameAll: {0} not saved to the cloud: an earlier record failed",
                            names));
                    }
                    return Report(callback, self ? stage->status : SavedGameStatus::InternalError);
                }
                // The first stage was taken off the list before the capture, so each call has one
                // stage fewer, until the empty list reports Success.
                self->SaveCloudInStages(stages, callback);
            },
            true);
    }
}

// ---- the whole player ----

void PlayerInfo::LoadPlayer(bool isCloud, LoadCallback callback) {
    // Both are copied before InitPlayer and the load can change them. A failed cloud load has to
    // give back the device id and the marks of records still waiting to go up.
    const UUID previousUid = uidData;
    const auto previousMarks = dirtyData;
    InitPlayer();
    auto step = [self = engine::Ref<PlayerInfo>(this), isCloud, previousUid, previousMarks,
                 callback = std::move(callback)](LoadResult result) {
        if (!isCloud) return Report(callback, result.status);
        if (!self) return Report(callback, LoadStatus::Error);
        if (!result) {
            // Part of the cloud save may have been taken in: go back to the local files.
            Log::Warning(
                Format("LoadPlayer: the cloud load failed ({0}); the player is "
                       "loaded from the local files again",
                       engine::ToText(result.status)));
            self->InitPlayer();
            // The device id has no local file, so LoadDataAll cannot bring it back and it is set
            // by hand. The marks are restored after the load, as the last word on what is still to
            // be uploaded.
            self->uidData = previousUid;
            self->LoadDataAll(nullptr, false);
            self->dirtyData = previousMarks;
            // NoSavedGame does not hold the cloud, because a first save may then be written. After
            // an Error there may be a save up there that was not taken in, and uploading would
            // replace it.
            if (result.status == LoadStatus::Error) {
                self->HoldCloudWrites("the cloud save could not be loaded");
            }
            return Report(callback, result.status);
        }
        // Given to FinishCloudPlayerLoad for the failures that come after the cloud records are in
        // memory. It does not restore uidData; the code that calls it sets that afterwards.
        auto restore = [self, previousMarks] {
            if (!self) return;
            self->InitPlayer();
            self->LoadDataAll(nullptr, false);
            self->dirtyData = previousMarks;
        };
        self->FinishCloudPlayerLoad(self->uidData, restore, callback);
    };
    if (isCloud) {
        LoadDataAllCloud(std::move(step), true);
    } else {
        LoadDataAll(std::move(step), false);
    }
}

void PlayerInfo::HoldCloudWrites(std::string_view why) {
    // Only the first reason is logged; holding again while already held changes nothing.
    // CloudeSaveDatas and MendCloudSave look at the flag, but SaveData does not, so the claim of a
    // take-over can still go up while saves are held.
    if (!cloudWritesHeld) {
        Log::Warning(Format("Cloud saves are held until the cloud save is taken over: {0}", why));
    }
    cloudWritesHeld = true;
}

void PlayerInfo::ReleaseCloudWrites() {
    if (cloudWritesHeld) Log::Info("Cloud saves go up again: the cloud save is this device's");
    cloudWritesHeld = false;
}

void PlayerInfo::FinishCloudPlayerLoad(UUID cloudUid, std::function<void()> restoreLocal,
                                       LoadCallback callback) {
    // The local files first: once the cloud names this device, the next start trusts them.
    const std::string device = engine::DeviceUniqueIdentifier();
    // Must come before SaveLocalTogether, which replaces these files. The copy is shared because
    // the answer to the claim, which may need it, can arrive after this function has returned.
    auto previous = std::make_shared<std::vector<LocalFile>>(KeepLocalFiles());
    uidData.UID = device;
    // Every record is marked saved, the device's with the others, as a local save of all does.
    const SavedGameStatus local =
        SaveLocalTogether({DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                           DataKey::FighterUpgradeData, DataKey::UID});
    if (local != SavedGameStatus::Success) {
        Log::Error(
            "LoadPlayer: the player loaded from the cloud could not be written to the local "
            "files; the cloud save is not taken over");
        restoreLocal();
        // Memory goes back to the id the cloud still names, since this device has not claimed the
        // save. It is set after restoreLocal, which resets the player.
        uidData = cloudUid;
        HoldCloudWrites("the local files could not be written");
        return Report(callback, LoadStatus::Error);
    }
    // Shared by both successful ways out: the save that was this device's already, and the one
    // just claimed. The load-failed flags can all be cleared because the local files have just
    // been written from the cloud records.
    auto finish = [self = engine::Ref<PlayerInfo>(this), callback] {
        if (!self) return Report(callback, LoadStatus::Error);
        self->ReleaseCloudWrites();
        self->localLoadFailed.fill(false);
        StoreSignInSettings();
        Report(callback, LoadStatus::Loaded);
    };
    if (cloudUid.UID == device) {
        finish();
        return;
    }
    // The cloud save last belonged to another device (or to none): this one takes it over. A
    // claim that gets no answer may still land, and the next start would then trust the local
    // files it puts back: until the claim is known to have landed, the next start takes the
    // cloud save over again.
    engine::Settings::SetInt(PlayerSetting::TakeOver, 1);
    // The note has to be stored before the claim is sent. If the program stopped in between with
    // the note only in memory, the next start would not know that a take-over was under way.
    if (!engine::Settings::Save()) {
        Log::Error(
            "LoadPlayer: the take-over could not be noted in the settings; the cloud save is not "
            "claimed");
        // The files go back before restoreLocal runs, because it loads the player from them. In
        // the other order, memory would keep the cloud's records while the disk held the old ones.
        PutBackLocalFiles(*previous);
        restoreLocal();
        uidData = cloudUid;
        HoldCloudWrites("the take-over could not be noted in the settings");
        return Report(callback, LoadStatus::Error);
    }
    SaveData(
        DataKey::UID,
        [self = engine::Ref<PlayerInfo>(this), cloudUid, finish, callback, previous,
         restoreLocal](SaveResult saved) {
            if (!saved) {
                Log::Warning(
                    Format("LoadPlayer: the cloud save could not be marked as this "
                           "device's: {0}; the local files are put back as they were, and the "
                           "next start takes the cloud save over again",
                           engine::ToText(saved.status)));
                // A take-over that did not happen costs this device nothing.
                PutBackLocalFiles(*previous);
                if (self) {
                    restoreLocal();
                    self->uidData = cloudUid;
                    self->HoldCloudWrites("the cloud save could not be marked as this device's");
                }
                return Report(callback, LoadStatus::Error);
            }
            finish();
        },
        true);
}

bool PlayerInfo::HasLocalRecords() {
    for (DataKey key : {DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                        DataKey::FighterUpgradeData}) {
        std::error_code ec;
        // Whatever is not clearly missing counts, including a dangling link or a path whose status
        // cannot be read. In doubt the answer is that there are local records.
        if (fs::symlink_status(LocalRecordPath(key), ec).type() != fs::file_type::not_found) {
            return true;
        }
    }
    return false;
}

void PlayerInfo::MendCloudSave(LoadCallback callback) {
    if (cloudWritesHeld || !UsesCloud()) return Report(callback, LoadStatus::Error);
    SurveyCloud([self = engine::Ref<PlayerInfo>(this), callback](const CloudSet& set) {
        if (!self) return Report(callback, LoadStatus::Error);
        const std::string device = engine::DeviceUniqueIdentifier();
        // Only a set that names this device, or one that never became a save, is this device's
        // to complete: a save that names no device may be another's.
        const bool ours =
            set.uid ? *set.uid == device
                    : set.status[KeyIndex(DataKey::UID)] == LoadStatus::NoSavedGame &&
                          set.status[KeyIndex(DataKey::VersionData)] == LoadStatus::NoSavedGame;
        if (!ours) {
            Log::Warning("SaveData: the cloud save is not this device's; nothing is saved to it");
            return Report(callback, LoadStatus::Error);
        }
        struct Pending {
            // The starting 1 stands for the completion part at the end. With two records to
            // restore, left reaches 3, so two restores that finish at once bring it down to 1 and
            // do not report before the missing records are dealt with.
            int left = 1;
            bool ok = true;
        };
        auto pending = std::make_shared<Pending>();
        auto done = [pending, callback](bool ok) {
            pending->ok = pending->ok && ok;
            if (--pending->left == 0) {
                Report(callback, pending->ok ? LoadStatus::Loaded : LoadStatus::Error);
            }
        };
        // Records whose local file failed to load come back from the cloud copy.
        for (DataKey key : {DataKey::BasicData, DataKey::MapData, DataKey::FighterUpgradeData}) {
            // Both conditions are needed: a record that is sound locally must not be overwritten
            // by an older cloud copy, and one the cloud lacks cannot be fetched.
            if (!self->localLoadFailed[KeyIndex(key)] ||
                set.status[KeyIndex(key)] != LoadStatus::Loaded) {
                continue;
            }
            ++pending->left;
            self->LoadData(
                key,
                [self, key, done](LoadResult loaded) {
                    if (loaded && self) {
                        Log::Warning(Format("LoadData: {0} was restored from the cloud",
                                            engine::ToText(key)));
                        // Writes the restored record to its local file, which also marks it dirty.
                        // With the flag then cleared, CloudeSaveDatas treats the record as fit to
                        // upload again.
                        self->SaveData(key, nullptr, false);
                        self->localLoadFailed[KeyIndex(key)] = false;
                    }
                    done(loaded);
                },
                true);
        }
        // An unfinished set is completed from this device's records: the device first, so
        // that a set cut short always names it, and the version last.
        std::vector<DataKey> missing;
        for (DataKey key : {DataKey::BasicData, DataKey::MapData, DataKey::FighterUpgradeData}) {
            // A record whose local load failed is left out, because what memory holds is not the
            // player's data and would become the cloud's only copy.
            if (set.status[KeyIndex(key)] == LoadStatus::NoSavedGame &&
                !self->localLoadFailed[KeyIndex(key)]) {
                missing.push_back(key);
            }
        }
        // Returns a list of one key or none, so it serves both for the count and as a stage;
        // SaveCloudInStages drops the empty ones. It refers to set, so it must not be kept beyond
        // this callback.
        auto absent = [&set](DataKey key) {
            return set.status[KeyIndex(key)] == LoadStatus::NoSavedGame ? std::vector<DataKey>{key}
                                                                        : std::vector<DataKey>{};
        };
        // If the cloud names this device but lacks MapData and VersionData, this is 1 + 0 + 1 = 2,
        // and two stages go up: MapData, then VersionData.
        const std::size_t lacking =
            missing.size() + absent(DataKey::UID).size() + absent(DataKey::VersionData).size();
        // Gives back the starting 1. Restores still under way keep the report waiting until the
        // last of them is done.
        if (lacking == 0) return done(true);
        Log::Warning(
            Format("SaveData: the cloud save lacks {0} records; they are saved from this device",
                   lacking));
        // Set before the stages start, because SaveCloud encodes the record as it is at that
        // moment and the device record is the first to go.
        self->uidData.UID = device;
        self->SaveCloudInStages({absent(DataKey::UID), missing, absent(DataKey::VersionData)},
                                [done](SaveResult saved) { done(static_cast<bool>(saved)); });
    });
}

void PlayerInfo::CloudeSaveDatas() {
    // Another account signed in on this device never receives this player's data, and nothing
    // goes up while a take-over is unfinished.
    if (cloudWritesHeld) {
        Log::Info("CloudeSaveDatas: cloud saves are held; nothing is uploaded");
    } else if (IsOwnerSignedIn()) {
        // The loop runs over a copy, so the marks may change while uploads are being started.
        // Records whose local load failed are skipped, so that a fresh record does not replace the
        // good copy in the cloud.
        for (const auto& [key, mark] : std::vector(dirtyData))
            if (mark && !LocalLoadFailed(key)) SaveData(key, nullptr, true);
    } else {
        Log::Info("CloudeSaveDatas: the player's account is not signed in; nothing is uploaded");
    }
    ClearDirtyMarks();
}

}  // namespace game
