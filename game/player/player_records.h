#pragma once

// The player's saved records and their two stored forms: the binary object stream of the local
// files and the JSON text of the cloud saved games. Loading, saving and the game-state
// operations that change the records live with PlayerInfo.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/enum_names.h"
#include "engine/runtime/result.h"
#include "engine/serialization/binary_object.h"

namespace game {

// The key of each saved record.
enum class DataKey : std::int32_t {
    VersionData = 0,
    BasicData = 1,
    MapData = 2,
    FighterUpgradeData = 3,
    UID = 4,
};

}  // namespace game

template <>
struct engine::EnumNames<game::DataKey> {
    using E = game::DataKey;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::VersionData, "VersionData"},
        {E::BasicData, "BasicData"},
        {E::MapData, "MapData"},
        {E::FighterUpgradeData, "FighterUpgradeData"},
        {E::UID, "UID"},
    };
};

namespace game {

// The record's name, which names its local file (followed by ".FI") and its cloud saved game;
// "UIDData" for the device identifier.
std::string RecordName(DataKey key);

// The save-format version this game writes and accepts (PlayerInfo.CurrVersion).
inline constexpr std::int32_t RecordVersion = 1;
inline constexpr std::size_t LevelCount = 30;
// The player's unit kinds are 0 to 22.
inline constexpr std::uint8_t PlayerPawnKindCount = 23;
// No operation raises the stage above this.
inline constexpr std::uint16_t MaxBattleStage = 3001;
// Bounds of what a stored form may hold; far above what the deployment rules allow.
inline constexpr std::size_t MaxPawnGroups = 1024;
inline constexpr std::size_t MaxUidBytes = 256;
inline constexpr std::size_t MaxCloudRecordBytes = 1 << 20;

struct VersionData {
    std::int32_t Version = -1;

    bool operator==(const VersionData&) const = default;
};

struct UUID {
    std::optional<std::string> UID;

    bool operator==(const UUID&) const = default;
};

struct BasicData {
    std::uint16_t BattleStage = 0;
    std::uint64_t Iron = 500;
    std::uint32_t Energy = 0;
    std::uint8_t AdCount = 0;
    bool IsAdSkip = false;

    bool operator==(const BasicData&) const = default;
};

struct PawnInfo {
    std::uint8_t Type = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;

    bool operator==(const PawnInfo&) const = default;
};

struct MapData {
    std::vector<PawnInfo> Pawns;

    bool operator==(const MapData&) const = default;
};

struct FighterUpgradeData {
    std::array<std::uint8_t, LevelCount> Level{};

    bool operator==(const FighterUpgradeData&) const = default;
};

// A new player's records: stage 0, 12 battle credits, 500 iron, 10 energy, ad-skip off, one
// Berserker1 group at (78, 90) whose cost is not taken from the energy, every level 0, and the
// current version. The device identifier is not part of a new player.
VersionData NewPlayerVersionData();
BasicData NewPlayerBasicData();
MapData NewPlayerMapData();
FighterUpgradeData NewPlayerFighterUpgradeData();

template <class T>
concept SavedRecord = std::same_as<T, VersionData> || std::same_as<T, UUID> ||
    std::same_as<T, BasicData> || std::same_as<T, MapData> || std::same_as<T, FighterUpgradeData>;

template <class T>
concept PlayerRecord = SavedRecord<T> || std::same_as<T, PawnInfo>;

// What makes a record unfit to keep: a kind that is not a player kind, a stage above
// MaxBattleStage, more groups than MaxPawnGroups, an identifier that is too long or not UTF-8.
// Empty when the record is sound. A record with a fault is neither written nor loaded.
std::string RecordFault(const VersionData& record);
std::string RecordFault(const UUID& record);
std::string RecordFault(const BasicData& record);
std::string RecordFault(const PawnInfo& record);
std::string RecordFault(const MapData& record);
std::string RecordFault(const FighterUpgradeData& record);

// The class layout of the record in the binary form.
template <PlayerRecord Record>
const engine::ClassSchema& BinarySchema();

// The local form. Loading rejects the whole record on any fault and says why.
template <SavedRecord Record>
engine::Result<std::vector<std::uint8_t>> ToBinary(const Record& record);
template <SavedRecord Record>
engine::Result<Record> FromBinary(std::span<const std::uint8_t> bytes);

// The cloud form: UTF-8 JSON, one member per field in declaration order.
template <SavedRecord Record>
engine::Result<std::string> ToJson(const Record& record);
template <SavedRecord Record>
engine::Result<Record> FromJson(std::string_view text);

}  // namespace game
