#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/language.h"
#include "game/core/observable_value.h"
#include "game/core/scene_key.h"
#include "game/core/singleton.h"
#include "game/player/player_persistence.h"
#include "game/player/player_records.h"
#include "game/tables/pawn_kind.h"

namespace game {

// Everything the game keeps about the player: the five saved records, the values that live only
// while the game runs, the game-state operations that change the records, and their loading and
// saving, locally and in the cloud.
//
// Every changing operation reloads the records it touches from their local files, changes them,
// saves them locally and then, when UsesCloud(), to the cloud without waiting for it.
class PlayerInfo : public Singleton<PlayerInfo> {
public:
    PlayerInfo();

    std::uint8_t CenterY = 0;
    const std::int32_t CurrVersion = RecordVersion;
    ObservableValue<Language>& CurrLanguage = CurrentLanguage();
    // True while the sound is switched off.
    bool IsSound = true;
    bool IsInit = false;
    // A load replaces the whole record: read the field again rather than keep a reference.
    UUID uidData;
    VersionData versionData;
    BasicData basicData;
    MapData mapData;
    FighterUpgradeData fighterUpgradeData;

    // The scene switch that Battle asks for, true when it was accepted; the start-up wires it to
    // the game engine's.
    std::function<bool(SceneKey)> sceneChanger;

    // ---- game-state operations ----

    // A new player's records (the device identifier is kept); saves nothing.
    void InitPlayer();
    // Switches to the battle scene and, once the switch is accepted, spends a battle credit
    // unless ad-skip is set. Refused (false, nothing spent or saved) with no credit left and no
    // ad-skip, or when the switch is refused.
    bool Battle();
    // False, with nothing changed or saved, when the energy does not cover the kind's cost.
    bool AddPawnGroup(PawnKind kind, std::int16_t x, std::int16_t y);
    void MovePawnGroup(std::int32_t index, std::int16_t x, std::int16_t y);
    // Refunds the group's energy.
    void RemovePawnGroup(std::int32_t index);
    void RemoveAllPawnGroup();
    std::int32_t FindPawnCount(PawnKind kind) const;
    // False, with nothing changed or saved, when the iron does not cover the price or the kind
    // is at the highest level (255).
    bool UpgradeFighter(PawnKind kind);
    // Credits the iron; a win below the last stage advances the stage, adds its energy and
    // reports it to the leaderboard.
    void Result(std::uint32_t iron, bool win);
    void SetAdCount(std::uint8_t count);
    // Iron additions stop at the largest amount instead of wrapping.
    void PurchasingIron(std::uint64_t iron);
    void PurchasingSkipAds();

    // Whether the game-state operations write the cloud and report the leaderboard: the local
    // user is signed in, "Login" is 1, and the user is the stored "LoginID" when one is stored.
    bool UsesCloud() const;
    // Whether the games service has an account signed in that is not the stored "LoginID": its
    // cloud saves are not this player's.
    bool IsAnotherAccountSignedIn() const;

    // ---- loading and saving ----
    // Local requests report within the call, cloud requests later on the main thread; each
    // callback runs exactly once. An empty callback is not called.

    // A local file that exists but cannot be read as the record is a failed load: the record is
    // kept, the file is renamed aside with a timestamp in its name, and the failure is logged.
    void LoadData(DataKey dataKey, LoadCallback callback, bool isCloud);
    void SaveData(DataKey dataKey, SaveCallback callback, bool isCloud);
    // Loaded only when every record loaded. Locally a missing file is no failure; from the
    // cloud the other records are read only when the version record holds CurrVersion.
    void LoadDataAll(LoadCallback callback, bool isCloud);
    void SaveDataAll(SaveCallback callback, bool isCloud);
    // Resets the player and loads every record. After a cloud load it makes this device the
    // owner of the cloud save, rewrites the local files and stores the sign-in settings; a
    // cloud load that fails leaves the player as the local files hold it. A cloud save that
    // names no device is taken over as another device's. While the claim of a take-over has
    // not been answered, the stored "TakeOver" is 1.
    void LoadPlayer(bool isCloud, LoadCallback callback);
    // Writes every record saved locally since the last upload to the cloud and clears the marks.
    void CloudeSaveDatas();

    // ---- sign-in settings ----

    // Stores "Guest" 1 and "Login" 0 and writes the settings out.
    static void StoreGuestSettings();
    // Stores "Guest" 0, "Login" 1 and "LoginID" (the signed-in user), drops "TakeOver" and
    // writes them out.
    static void StoreSignInSettings();
    // Whether the stored settings name a returning player ("Guest" or "Login" set).
    static bool IsReturningPlayer();

    // ---- keeping the saves whole ----

    // Whether any record file is on this device.
    static bool HasLocalRecords();
    // For the owner of the cloud save: uploads the records the cloud lacks ("UIDData" first,
    // "VersionData" last, as the mark of a whole set) and takes back from the cloud the records
    // whose local file failed to load. Reports Loaded when the cloud set is whole and nothing
    // is left to restore; runs nothing while cloud writes are held, nor on a set that names
    // another device or, holding "VersionData", none.
    void MendCloudSave(LoadCallback callback);
    // Whether this device's records may become the account's cloud save: NoSavedGame when the
    // cloud holds none of the records, or a first save cut short before its "VersionData" that
    // names this device or no device at all; Error when it holds anything else or could not be
    // looked at.
    void SurveyCloudForFirstSave(LoadCallback callback);
    // Whether cloud writes are held: a take-over of the cloud save from another device failed,
    // so this device's data must not reach the cloud until one succeeds.
    bool CloudWritesHeld() const { return cloudWritesHeld; }
    void HoldCloudWrites(std::string_view why);
    // The cloud save is this device's again: a sign-in flow has put this device's whole set
    // there as the account's save.
    void ReleaseCloudWrites();
    // Whether the record's local file failed to load since it was last loaded or restored.
    bool LocalLoadFailed(DataKey key) const;

    // The marks of the records saved locally since the marks were last cleared, in the order
    // the keys were first marked.
    const std::vector<std::pair<DataKey, bool>>& DirtyMarks() const { return dirtyData; }
    bool IsDirty(DataKey key) const;

private:
    // Signed in, as the stored "LoginID" when one is stored.
    bool IsOwnerSignedIn() const;
    void SetDirty(DataKey key, bool mark);
    void ClearDirtyMarks();
    void LoadLocal(DataKey key, const LoadCallback& callback);
    void LoadCloud(DataKey key, LoadCallback callback);
    void SaveLocal(DataKey key, const SaveCallback& callback);
    // Records changed together are written together: all of them or none.
    engine::SavedGameStatus SaveLocalTogether(std::initializer_list<DataKey> keys);
    void SaveCloud(DataKey key, SaveCallback callback);
    // Commits the records stage by stage: the keys of a stage together, the next stage once
    // every one of them succeeded. Reports the first failure, or Success after the last stage.
    void SaveCloudInStages(std::vector<std::vector<DataKey>> stages, SaveCallback callback);
    // With `deviceMayBeMissing`, a save without "UIDData" loads as one that names no device.
    void LoadDataAllCloud(LoadCallback callback, bool deviceMayBeMissing = false);
    // Makes the records loaded from the cloud this device's; when that fails the local files
    // and, through `restoreLocal`, the records are put back as they were.
    void FinishCloudPlayerLoad(UUID cloudUid, std::function<void()> restoreLocal,
                               LoadCallback callback);

    // The game-state operations' reload, local save and cloud save of a record.
    void Reload(DataKey key);
    void SaveLocally(DataKey key);
    void SaveToCloud(DataKey key);

    // Calls f with the record of the key.
    template <class F>
    decltype(auto) WithRecord(DataKey key, F&& f);

    std::vector<std::pair<DataKey, bool>> dirtyData;
    bool cloudWritesHeld = false;
    std::array<bool, 5> localLoadFailed{};
};

}  // namespace game
