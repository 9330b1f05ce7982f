// Loading and saving of the player's records: local files and cloud saved games.

#include "game/player/player_persistence.h"

#include <cstdio>
#include <memory>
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
#include "engine/services/services.h"
#include "game/player/player_info.h"

namespace game {

namespace fs = std::filesystem;
using engine::Format;
namespace Log = engine::Log;
using engine::SavedGameStatus;

std::string LeaderboardId() {
    return engine::Settings::GetString(PlayerSetting::LeaderboardID, DefaultLeaderboardId);
}

fs::path LocalRecordPath(DataKey key) {
    if (key == DataKey::UID) return {};
    return fs::path(engine::Application::persistentDataPath()) /
           (std::string(RecordName(key)) + ".FI");
}

namespace {

constexpr DataKey kAllKeys[] = {DataKey::VersionData, DataKey::BasicData, DataKey::MapData,
                                DataKey::FighterUpgradeData, DataKey::UID};

bool IsDataKey(DataKey key) {
    const auto value = static_cast<std::int32_t>(key);
    return value >= 0 && value <= static_cast<std::int32_t>(DataKey::UID);
}

void Report(const LoadCallback& callback, LoadStatus status) {
    if (callback) callback(LoadResult{status});
}

void Report(const SaveCallback& callback, SavedGameStatus status) {
    if (callback) callback(SaveResult{status});
}

// Moves a file that cannot be loaded out of the way under a name of its own, so the next save
// does not overwrite it.
void SetAside(const fs::path& path, std::string_view reason) {
    const engine::DateTime now = engine::Clock::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    const std::string base = path.string() + ".damaged-" + stamp;
    fs::path aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n)
        aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error(Format("LoadData: {0} could not be loaded ({1}) nor set aside: {2}",
                          path.string(), reason, ec.message()));
        return;
    }
    Log::Error(Format("LoadData: {0} could not be loaded ({1}); it was kept as {2}", path.string(),
                      reason, aside.string()));
}

template <SavedRecord Record>
LoadStatus ReadLocalRecord(const fs::path& path, Record& record) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return LoadStatus::NoSavedGame;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        SetAside(path, ec.message());
        return LoadStatus::Error;
    }
    if (size > MaxLocalRecordBytes) {
        SetAside(path, Format("{0} bytes is too large for a record", size));
        return LoadStatus::Error;
    }
    const auto content = engine::ReadFileBytes(path);
    if (!content) {
        SetAside(path, content.Error());
        return LoadStatus::Error;
    }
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

}  // namespace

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
    return f(uidData);
}

bool PlayerInfo::IsDirty(DataKey key) const {
    for (const auto& [k, mark] : dirtyData)
        if (k == key) return mark;
    return false;
}

void PlayerInfo::SetDirty(DataKey key, bool mark) {
    for (auto& [k, m] : dirtyData) {
        if (k == key) {
            m = mark;
            return;
        }
    }
    dirtyData.emplace_back(key, mark);
}

void PlayerInfo::ClearDirtyMarks() {
    for (DataKey key : kAllKeys)
        SetDirty(key, false);
}

// ---- one record ----

void PlayerInfo::LoadData(DataKey dataKey, LoadCallback callback, bool isCloud) {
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
    Report(callback, status);
}

void PlayerInfo::SaveLocal(DataKey key, const SaveCallback& callback) {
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

void PlayerInfo::LoadCloud(DataKey key, LoadCallback callback) {
    engine::GamesService& games = engine::Services::Games();
    if (!games.IsAuthenticated()) {
        Report(callback, LoadStatus::Error);
        return;
    }
    Log::Info("LoadData isCloud");
    const std::string name(RecordName(key));
    games.OpenWithAutomaticConflictResolution(
        name, [self = engine::Ref<PlayerInfo>(this), key, name, callback = std::move(callback)](
                  SavedGameStatus status, engine::SavedGameMetadata metadata) {
            if (status != SavedGameStatus::Success) {
                Log::Warning(Format("LoadData: the saved game {0} did not open: {1}", name,
                                    engine::ToText(status)));
                return Report(callback, LoadStatus::Error);
            }
            Log::Info(Format("LoadData: the saved game {0} opened", name));
            engine::Services::Games().ReadBinaryData(
                std::move(metadata), [self, key, name, callback](SavedGameStatus status,
                                                                 std::vector<std::uint8_t> bytes) {
                    if (status != SavedGameStatus::Success) {
                        Log::Warning(Format("LoadData: the saved game {0} could not be read: {1}",
                                            name, engine::ToText(status)));
                        return Report(callback, LoadStatus::Error);
                    }
                    if (bytes.empty()) return Report(callback, LoadStatus::NoSavedGame);
                    if (!self) return Report(callback, LoadStatus::Error);
                    const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                                bytes.size());
                    const LoadStatus loaded = self->WithRecord(key, [&](auto& record) {
                        auto parsed = FromJson<std::remove_cvref_t<decltype(record)>>(text);
                        if (!parsed) {
                            Log::Error(Format("LoadData: the saved game {0} was rejected: {1}",
                                              name, parsed.Error()));
                            return LoadStatus::Error;
                        }
                        record = std::move(parsed).Value();
                        return LoadStatus::Loaded;
                    });
                    Report(callback, loaded);
                });
        });
}

void PlayerInfo::SaveCloud(DataKey key, SaveCallback callback) {
    engine::GamesService& games = engine::Services::Games();
    const std::string name(engine::ToText(key));
    if (!games.IsAuthenticated()) {
        Log::Info(Format("SaveData: {0} is not saved to the cloud: nobody is signed in", name));
        Report(callback, SavedGameStatus::NotAuthenticated);
        return;
    }
    games.OpenWithAutomaticConflictResolution(
        std::string(RecordName(key)),
        [self = engine::Ref<PlayerInfo>(this), key, name, callback = std::move(callback)](
            SavedGameStatus status, engine::SavedGameMetadata metadata) {
            if (status != SavedGameStatus::Success) {
                Log::Warning("SaveGame  fail=  " + name);
                return Report(callback, status);
            }
            Log::Info("SaveGame  Success =  " + name);
            if (!self) return Report(callback, SavedGameStatus::InternalError);
            // The record as it stands now, not as it stood when the save was asked for.
            const auto json =
                self->WithRecord(key, [](const auto& record) { return ToJson(record); });
            if (!json) {
                Log::Error(
                    Format("SaveData: {0} was not saved to the cloud: {1}", name, json.Error()));
                return Report(callback, SavedGameStatus::BadInput);
            }
            const std::string& text = json.Value();
            engine::Services::Games().CommitUpdate(
                std::move(metadata), "Saved game at " + engine::Clock::Now().ToString(),
                engine::Clock::TimeOfDay(), std::vector<std::uint8_t>(text.begin(), text.end()),
                [name, callback](SavedGameStatus status, const engine::SavedGameMetadata&) {
                    if (status != SavedGameStatus::Success) {
                        Log::Warning(Format("SaveData: the commit of {0} failed: {1}", name,
                                            engine::ToText(status)));
                    }
                    Report(callback, status);
                });
        });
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
        LoadData(
            key,
            [&status](LoadResult result) {
                if (result.status == LoadStatus::Error) status = LoadStatus::Error;
            },
            false);
    }
    Report(callback, status);
}

void PlayerInfo::LoadDataAllCloud(LoadCallback callback) {
    LoadData(
        DataKey::VersionData,
        [self = engine::Ref<PlayerInfo>(this), callback = std::move(callback)](LoadResult version) {
            if (!self) return Report(callback, LoadStatus::Error);
            if (!version || self->versionData.Version != self->CurrVersion) {
                Log::Info("LoadData(DataKey.VersionData  resullt = false");
                return Report(callback, version.status == LoadStatus::NoSavedGame
                                            ? LoadStatus::NoSavedGame
                                            : LoadStatus::Error);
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
                    [count, callback](LoadResult result) {
                        ++count->results;
                        if (result) ++count->successes;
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

void PlayerInfo::SaveDataAll(SaveCallback callback, bool isCloud) {
    if (!isCloud) {
        SavedGameStatus status = SavedGameStatus::Success;
        for (DataKey key : kAllKeys) {
            SaveData(
                key,
                [&status](SaveResult result) {
                    if (!result && status == SavedGameStatus::Success) status = result.status;
                },
                false);
        }
        Report(callback, status);
        return;
    }
    Log::Info("SaveGameAll  true");
    if (!engine::Services::Games().IsAuthenticated()) {
        Report(callback, SavedGameStatus::NotAuthenticated);
        return;
    }
    struct Count {
        int results = 0;
        SavedGameStatus status = SavedGameStatus::Success;
    };
    auto count = std::make_shared<Count>();
    for (DataKey key : kAllKeys) {
        SaveData(
            key,
            [count, callback](SaveResult result) {
                ++count->results;
                if (!result && count->status == SavedGameStatus::Success) {
                    count->status = result.status;
                }
                if (count->results == 5) Report(callback, count->status);
            },
            true);
    }
}

// ---- the whole player ----

void PlayerInfo::LoadPlayer(bool isCloud, LoadCallback callback) {
    const UUID previousUid = uidData;
    const auto previousMarks = dirtyData;
    InitPlayer();
    LoadDataAll(
        [self = engine::Ref<PlayerInfo>(this), isCloud, previousUid, previousMarks,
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
                self->uidData = previousUid;
                self->LoadDataAll(nullptr, false);
                self->dirtyData = previousMarks;
                return Report(callback, result.status);
            }
            self->FinishCloudPlayerLoad(callback);
        },
        isCloud);
}

void PlayerInfo::FinishCloudPlayerLoad(LoadCallback callback) {
    auto finish = [self = engine::Ref<PlayerInfo>(this), callback] {
        if (!self) return Report(callback, LoadStatus::Error);
        self->SaveDataAll(
            [](SaveResult saved) {
                if (!saved) {
                    Log::Error(
                        "LoadPlayer: the player loaded from the cloud could not be "
                        "written to every local file");
                }
            },
            false);
        engine::Settings::SetInt(PlayerSetting::Guest, 0);
        engine::Settings::SetInt(PlayerSetting::Login, 1);
        engine::Settings::SetString(PlayerSetting::LoginID, engine::Services::Games().UserId());
        engine::Settings::Save();
        Report(callback, LoadStatus::Loaded);
    };
    const std::string device = engine::DeviceUniqueIdentifier();
    if (uidData.UID == device) {
        finish();
        return;
    }
    // The cloud save last belonged to another device (or to none): this one takes it over.
    uidData.UID = device;
    SaveData(
        DataKey::UID,
        [finish](SaveResult saved) {
            if (!saved) {
                Log::Warning(
                    Format("LoadPlayer: the cloud save could not be marked as this "
                           "device's: {0}",
                           engine::ToText(saved.status)));
            }
            finish();
        },
        true);
}

void PlayerInfo::CloudeSaveDatas() {
    // Another account signed in on this device never receives this player's data.
    if (IsOwnerSignedIn()) {
        for (const auto& [key, mark] : std::vector(dirtyData))
            if (mark) SaveData(key, nullptr, true);
    } else {
        Log::Info("CloudeSaveDatas: the player's account is not signed in; nothing is uploaded");
    }
    ClearDirtyMarks();
}

}  // namespace game
