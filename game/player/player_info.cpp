/*
 * Applies the player's actions to the saved records, with iron, energy and battle credits as the
 * balances they spend and refill. An operation first reloads what it needs, then runs its refusal
 * checks, and only then changes memory, so a refusal leaves the balances as loaded. Records that
 * depend on each other go to the local files in one joint save. The cloud comes last and only if
 * UsesCloud() agrees, which rests on the sign-in settings stored here and on the hold on cloud
 * writes.
 */
#include "game/player/player_info.h"

#include <limits>

#include "engine/platform/settings.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/services/services.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"

namespace game {

namespace {

// Compares against the room left, since the sum itself could already have wrapped. For 32 bits,
// 4294967290 + 10 is caught because 4294967290 exceeds 4294967285, and gives 4294967295. Meant for
// b of zero or more: a negative b would overflow the subtraction.
template <class T>
T SaturatingAdd(T a, T b) {
    return a > std::numeric_limits<T>::max() - b ? std::numeric_limits<T>::max() : a + b;
}

// UpgradeFighter uses a kind that passed this test as an index into the upgrade levels.
bool IsPlayerKind(PawnKind kind) {
    const int value = static_cast<int>(kind);
    return value >= 0 && value < PlayerPawnKindCount;
}

// The table's record of one of the player's kinds; none (logged) for any other value.
const FighterInfo* KindInfo(std::string_view operation, PawnKind kind) {
    const FighterInfo* info = IsPlayerKind(kind) ? FighterData::Find(kind) : nullptr;
    if (!info) {
        engine::Log::Error(engine::Format("PlayerInfo.{0}: {1} is not a player's unit kind",
                                          operation, static_cast<int>(kind)));
    }
    return info;
}

// The type comes from a saved group and may be unknown to the table; such a group refunds 0 and
// can still be removed.
std::uint32_t CostOf(std::uint8_t type) {
    const FighterInfo* info = FighterData::Find(static_cast<PawnKind>(type));
    return info ? info->energy : 0;
}

}  // namespace

PlayerInfo::PlayerInfo() = default;

// With no "LoginID" stored, whichever account is signed in counts as the owner.
bool PlayerInfo::IsOwnerSignedIn() const {
    const engine::GamesService& games = engine::Services::Games();
    if (!games.IsAuthenticated()) return false;
    const std::string owner = engine::Settings::GetString(PlayerSetting::LoginID);
    return owner.empty() || owner == games.UserId();
}

bool PlayerInfo::IsAnotherAccountSignedIn() const {
    return engine::Services::Games().IsAuthenticated() && !IsOwnerSignedIn();
}

// Login must be exactly 1 here, while IsReturningPlayer accepts any value but 0.
bool PlayerInfo::UsesCloud() const {
    return !cloudWritesHeld && engine::Settings::GetInt(PlayerSetting::Login, 0) == 1 &&
           IsOwnerSignedIn();
}

void PlayerInfo::StoreGuestSettings() {
    engine::Settings::SetInt(PlayerSetting::Guest, 1);
    engine::Settings::SetInt(PlayerSetting::Login, 0);
    engine::Settings::Save();
}

// Needs a signed-in user, whose identifier becomes the "LoginID" that IsOwnerSignedIn compares
// with later.
void PlayerInfo::StoreSignInSettings() {
    engine::Settings::SetInt(PlayerSetting::Guest, 0);
    engine::Settings::SetInt(PlayerSetting::Login, 1);
    engine::Settings::SetString(PlayerSetting::LoginID, engine::Services::Games().UserId());
    // The account's save is this device's now: no take-over is left to finish.
    engine::Settings::DeleteKey(PlayerSetting::TakeOver);
    engine::Settings::Save();
}

bool PlayerInfo::IsReturningPlayer() {
    return engine::Settings::GetInt(PlayerSetting::Guest, 0) != 0 ||
           engine::Settings::GetInt(PlayerSetting::Login, 0) != 0;
}

// Passes no callback, so the calling operation is not told of a failed load and goes on with the
// record in memory; SaveToCloud makes its own check for that.
void PlayerInfo::Reload(DataKey key) {
    LoadData(key, nullptr, false);
}

void PlayerInfo::SaveLocally(DataKey key) {
    SaveData(key, nullptr, false);
}

void PlayerInfo::SaveToCloud(DataKey key) {
    // What a failed load left in memory is no copy of the player's progress.
    if (LocalLoadFailed(key)) {
        engine::Log::Warning(
            engine::Format("SaveData: {0} is not saved to the cloud: its local file failed to load",
                           engine::ToText(key)));
        return;
    }
    SaveData(key, nullptr, true);
}

// Also drops the failure flags and the upload marks, which belonged to the replaced records. The
// hold on cloud writes is left as it is.
void PlayerInfo::InitPlayer() {
    localLoadFailed.fill(false);
    mapData.Pawns.clear();
    fighterUpgradeData = NewPlayerFighterUpgradeData();
    ClearDirtyMarks();
    const BasicData fresh = NewPlayerBasicData();
    // Copied field by field: a field added to BasicData keeps the previous player's value until it
    // gets a line here.
    basicData.BattleStage = fresh.BattleStage;
    basicData.AdCount = fresh.AdCount;
    basicData.Iron = fresh.Iron;
    basicData.Energy = fresh.Energy;
    basicData.IsAdSkip = fresh.IsAdSkip;
    const MapData placed = NewPlayerMapData();
    mapData.Pawns.insert(mapData.Pawns.end(), placed.Pawns.begin(), placed.Pawns.end());
    versionData.Version = CurrVersion;
}

bool PlayerInfo::Battle() {
    Reload(DataKey::BasicData);
    if (!basicData.IsAdSkip && basicData.AdCount == 0) {
        engine::Log::Warning("PlayerInfo.Battle: no battle credit left; the battle is refused");
        return false;
    }
    if (!sceneChanger) {
        engine::Log::Error("PlayerInfo.Battle: no scene switch is wired");
        return false;
    }
    // The credit pays for a battle that starts, never for a refused switch.
    if (!sceneChanger(SceneKey::Battle)) {
        engine::Log::Warning("PlayerInfo.Battle: the switch to the battle was refused");
        return false;
    }
    // A count of 0 without ad-skip was refused above, so this goes from 1 to 0 at the lowest and
    // does not wrap.
    if (!basicData.IsAdSkip) --basicData.AdCount;
    SaveLocally(DataKey::BasicData);
    if (UsesCloud()) SaveToCloud(DataKey::BasicData);
    return true;
}

bool PlayerInfo::AddPawnGroup(PawnKind kind, std::int16_t x, std::int16_t y) {
    Reload(DataKey::BasicData);
    Reload(DataKey::MapData);
    const FighterInfo* info = KindInfo("AddPawnGroup", kind);
    if (!info) return false;
    // Energy equal to the cost is enough: 30 against a cost of 30 places the group and leaves 0.
    if (basicData.Energy < info->energy) return false;
    if (mapData.Pawns.size() >= MaxPawnGroups) {
        engine::Log::Warning("PlayerInfo.AddPawnGroup: no room for another group");
        return false;
    }
    basicData.Energy -= info->energy;
    mapData.Pawns.push_back({static_cast<std::uint8_t>(kind), x, y});
    // Saved as one, because a group without its payment, or a payment without its group, would
    // change the player's total energy.
    SaveLocalTogether({DataKey::MapData, DataKey::BasicData});
    if (UsesCloud()) {
        SaveToCloud(DataKey::BasicData);
        SaveToCloud(DataKey::MapData);
    }
    return true;
}

// The index is the group's position in the list. Only the map is reloaded and saved, since moving
// costs no energy.
void PlayerInfo::MovePawnGroup(std::int32_t index, std::int16_t x, std::int16_t y) {
    Reload(DataKey::MapData);
    if (index < 0 || static_cast<std::size_t>(index) >= mapData.Pawns.size()) {
        engine::Log::Error(engine::Format("PlayerInfo.MovePawnGroup: no group {0}", index));
        return;
    }
    mapData.Pawns[index].X = x;
    mapData.Pawns[index].Y = y;
    SaveLocally(DataKey::MapData);
    if (UsesCloud()) SaveToCloud(DataKey::MapData);
}

void PlayerInfo::RemovePawnGroup(std::int32_t index) {
    Reload(DataKey::BasicData);
    Reload(DataKey::MapData);
    if (index < 0 || static_cast<std::size_t>(index) >= mapData.Pawns.size()) {
        engine::Log::Error(engine::Format("PlayerInfo.RemovePawnGroup: no group {0}", index));
        return;
    }
    // The refund reads the group's type, so it has to come before the erase.
    basicData.Energy = SaturatingAdd(basicData.Energy, CostOf(mapData.Pawns[index].Type));
    // Later groups move down one place: after removing 1 from 0, 1, 2, the former group 2 is found
    // at index 1.
    mapData.Pawns.erase(mapData.Pawns.begin() + index);
    SaveLocalTogether({DataKey::MapData, DataKey::BasicData});
    if (UsesCloud()) {
        SaveToCloud(DataKey::BasicData);
        SaveToCloud(DataKey::MapData);
    }
}

void PlayerInfo::RemoveAllPawnGroup() {
    Reload(DataKey::BasicData);
    Reload(DataKey::MapData);
    // Refunds before the list is cleared; groups costing 10, 10 and 20 give back 40.
    for (const PawnInfo& pawn : mapData.Pawns)
        basicData.Energy = SaturatingAdd(basicData.Energy, CostOf(pawn.Type));
    mapData.Pawns.clear();
    SaveLocalTogether({DataKey::MapData, DataKey::BasicData});
    if (UsesCloud()) {
        SaveToCloud(DataKey::BasicData);
        SaveToCloud(DataKey::MapData);
    }
}

// Counts the groups in memory without reloading them.
std::int32_t PlayerInfo::FindPawnCount(PawnKind kind) const {
    const auto type = static_cast<std::uint8_t>(kind);
    std::int32_t count = 0;
    for (const PawnInfo& pawn : mapData.Pawns)
        if (pawn.Type == type) ++count;
    return count;
}

bool PlayerInfo::UpgradeFighter(PawnKind kind) {
    Reload(DataKey::BasicData);
    Reload(DataKey::FighterUpgradeData);
    if (!KindInfo("UpgradeFighter", kind)) return false;
    // The reference is taken after the reload, which replaces the whole record.
    std::uint8_t& level = fighterUpgradeData.Level[static_cast<std::size_t>(kind)];
    // One more step from 255 would wrap the level to 0.
    if (level == std::numeric_limits<std::uint8_t>::max()) {
        engine::Log::Warning(engine::Format(
            "PlayerInfo.UpgradeFighter: {0} is at the highest level", static_cast<int>(kind)));
        return false;
    }
    // Priced by the level before the step: going from 3 to 4 costs UpgradePrice(kind, 3).
    const std::uint64_t price = FighterData::UpgradePrice(kind, level);
    if (basicData.Iron < price) return false;
    basicData.Iron -= price;
    ++level;
    SaveLocalTogether({DataKey::FighterUpgradeData, DataKey::BasicData});
    if (UsesCloud()) {
        SaveToCloud(DataKey::FighterUpgradeData);
        SaveToCloud(DataKey::BasicData);
    }
    return true;
}

void PlayerInfo::Result(std::uint32_t iron, bool win) {
    Reload(DataKey::BasicData);
    // The type is spelled out because the 32-bit reward and the 64-bit balance would not deduce to
    // one T.
    basicData.Iron = SaturatingAdd<std::uint64_t>(basicData.Iron, iron);
    if (win && basicData.BattleStage < MaxBattleStage) {
        // Advanced first, so the energy and the reported score belong to the new stage: a win at 4
        // adds EnergyPoint(5) and reports 5. A win at MaxBattleStage, like a loss, brings only the
        // iron.
        ++basicData.BattleStage;
        basicData.Energy =
            SaturatingAdd(basicData.Energy, StageData::EnergyPoint(basicData.BattleStage));
        if (UsesCloud()) {
            engine::Services::Games().ReportScore(basicData.BattleStage, LeaderboardId(), nullptr);
        }
    }
    SaveLocally(DataKey::BasicData);
    if (UsesCloud()) SaveToCloud(DataKey::BasicData);
}

// Replaces the number of battle credits instead of adding to it.
void PlayerInfo::SetAdCount(std::uint8_t count) {
    Reload(DataKey::BasicData);
    basicData.AdCount = count;
    SaveLocally(DataKey::BasicData);
    if (UsesCloud()) SaveToCloud(DataKey::BasicData);
}

void PlayerInfo::PurchasingIron(std::uint64_t iron) {
    Reload(DataKey::BasicData);
    basicData.Iron = SaturatingAdd(basicData.Iron, iron);
    SaveLocally(DataKey::BasicData);
    if (UsesCloud()) SaveToCloud(DataKey::BasicData);
}

// From here on Battle neither requires nor spends a credit; the stored count stays as it was.
void PlayerInfo::PurchasingSkipAds() {
    Reload(DataKey::BasicData);
    basicData.IsAdSkip = true;
    SaveLocally(DataKey::BasicData);
    if (UsesCloud()) SaveToCloud(DataKey::BasicData);
}

}  // namespace game
