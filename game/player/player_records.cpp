/*
 * Converts the player's records to and from the binary and JSON forms and sets the starting values
 * of a new player. Writing first asks RecordFault whether the record is fit, then builds an
 * intermediate value with ToObject or ToJsonValue and hands it to the engine's writer. Reading
 * runs the other way and asks RecordFault last, on the filled record. The binary side matches
 * members by position, so a schema, its ToObject and its FromObject must list them in the same
 * order; the JSON side matches by name. The template bodies live here, which is why the file ends
 * with explicit instantiations.
 */
#include "game/player/player_records.h"

#include <type_traits>
#include <utility>

#include "engine/runtime/text.h"
#include "engine/serialization/json_form.h"
#include "engine/serialization/utf8.h"

namespace game {

namespace {

using engine::BinaryMember;
using engine::BinaryObject;
using engine::ClassSchema;
using engine::Json;
using engine::JsonObjectReader;
using engine::MemberSchema;
using engine::PrimitiveType;

constexpr const char* kLibrary = "Starsquad";

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The other schema functions work the same way.
const ClassSchema& VersionDataSchema() {
    static const ClassSchema schema{
        "VersionData", kLibrary, {MemberSchema::Primitive("Version", PrimitiveType::Int32)}};
    return schema;
}

// The length limit is the one that RecordFault and the JSON reader apply, so both forms accept the
// same identifiers.
const ClassSchema& UuidSchema() {
    static const ClassSchema schema{
        "UUID", kLibrary, {MemberSchema::String("UID", static_cast<std::int32_t>(MaxUidBytes))}};
    return schema;
}

// The position in this list is the index that FromObject uses: BattleStage is member 0, IsAdSkip
// member 4. Moving a line here without moving it in ToObject and FromObject would still compile
// but mix up the fields.
const ClassSchema& BasicDataSchema() {
    static const ClassSchema schema{
        "BasicData",
        kLibrary,
        {
            MemberSchema::Primitive("BattleStage", PrimitiveType::UInt16),
            MemberSchema::Primitive("Iron", PrimitiveType::UInt64),
            MemberSchema::Primitive("Energy", PrimitiveType::UInt32),
            MemberSchema::Primitive("AdCount", PrimitiveType::Byte),
            MemberSchema::Primitive("IsAdSkip", PrimitiveType::Boolean),
        }};
    return schema;
}

// Used inside MapData's list; a group is not a SavedRecord and has no stored form of its own.
const ClassSchema& PawnInfoSchema() {
    static const ClassSchema schema{"PawnInfo",
                                    kLibrary,
                                    {
                                        MemberSchema::Primitive("Type", PrimitiveType::Byte),
                                        MemberSchema::Primitive("X", PrimitiveType::Int16),
                                        MemberSchema::Primitive("Y", PrimitiveType::Int16),
                                    }};
    return schema;
}

// Calling PawnInfoSchema() in the initializer makes sure the nested schema exists before this one
// refers to it.
const ClassSchema& MapDataSchema() {
    static const ClassSchema schema{
        "MapData",
        kLibrary,
        {MemberSchema::ObjectList("Pawns", PawnInfoSchema(),
                                  static_cast<std::int32_t>(MaxPawnGroups))}};
    return schema;
}

const ClassSchema& FighterUpgradeDataSchema() {
    constexpr auto count = static_cast<std::int32_t>(LevelCount);
    static const ClassSchema schema{
        "FighterUpgradeData",
        kLibrary,
        {MemberSchema::PrimitiveArray("Level", PrimitiveType::Byte, count, count)}};
    return schema;
}

// Binary values. The reader has checked every member's type and range against the schema, so
// the narrowing below cannot lose anything.

BinaryObject ToObject(const VersionData& r) {
    // The value is widened to the 64-bit type of the same signedness, which FromObject reads back
    // with AsSigned or AsUnsigned. The braces make the compiler refuse a conversion that could
    // lose data.
    return {{BinaryMember::Of(std::int64_t{r.Version})}};
}

BinaryObject ToObject(const UUID& r) {
    // The optional is passed on as it is, so a missing identifier is not turned into an empty
    // string here.
    return {{BinaryMember::Text(r.UID)}};
}

BinaryObject ToObject(const BasicData& r) {
    return {{BinaryMember::Of(std::uint64_t{r.BattleStage}), BinaryMember::Of(r.Iron),
             BinaryMember::Of(std::uint64_t{r.Energy}), BinaryMember::Of(std::uint64_t{r.AdCount}),
             BinaryMember::Of(r.IsAdSkip)}};
}

BinaryObject ToObject(const PawnInfo& r) {
    return {{BinaryMember::Of(std::uint64_t{r.Type}), BinaryMember::Of(std::int64_t{r.X}),
             BinaryMember::Of(std::int64_t{r.Y})}};
}

BinaryObject ToObject(const MapData& r) {
    std::vector<BinaryObject> pawns;
    pawns.reserve(r.Pawns.size());
    // Keeps the order of the groups, which MapData's comparison depends on.
    for (const PawnInfo& pawn : r.Pawns)
        pawns.push_back(ToObject(pawn));
    return {{BinaryMember::Objects(std::move(pawns))}};
}

BinaryObject ToObject(const FighterUpgradeData& r) {
    std::vector<engine::PrimitiveValue> levels;
    levels.reserve(r.Level.size());
    for (std::uint8_t level : r.Level)
        levels.emplace_back(std::uint64_t{level});
    return {{BinaryMember::Array(std::move(levels))}};
}

// Members are indexed without a size check, so the object must have been read with the matching
// schema, as FromBinary does.
void FromObject(const BinaryObject& o, VersionData& r) {
    r.Version = static_cast<std::int32_t>(engine::AsSigned(o.members[0].value));
}

void FromObject(const BinaryObject& o, UUID& r) {
    r.UID = o.members[0].text;
}

void FromObject(const BinaryObject& o, BasicData& r) {
    r.BattleStage = static_cast<std::uint16_t>(engine::AsUnsigned(o.members[0].value));
    r.Iron = engine::AsUnsigned(o.members[1].value);
    r.Energy = static_cast<std::uint32_t>(engine::AsUnsigned(o.members[2].value));
    r.AdCount = static_cast<std::uint8_t>(engine::AsUnsigned(o.members[3].value));
    r.IsAdSkip = engine::AsBool(o.members[4].value);
}

void FromObject(const BinaryObject& o, PawnInfo& r) {
    r.Type = static_cast<std::uint8_t>(engine::AsUnsigned(o.members[0].value));
    r.X = static_cast<std::int16_t>(engine::AsSigned(o.members[1].value));
    r.Y = static_cast<std::int16_t>(engine::AsSigned(o.members[2].value));
}

void FromObject(const BinaryObject& o, MapData& r) {
    const auto& pawns = o.members[0].objects;
    // The groups are created first and then filled in place by the PawnInfo overload.
    r.Pawns.resize(pawns.size());
    for (std::size_t i = 0; i < pawns.size(); ++i)
        FromObject(pawns[i], r.Pawns[i]);
}

void FromObject(const BinaryObject& o, FighterUpgradeData& r) {
    const auto& levels = o.members[0].values;
    // Stops at the shorter of the two lengths; levels without a stored value would keep the 0 that
    // a fresh record starts with.
    for (std::size_t i = 0; i < r.Level.size() && i < levels.size(); ++i) {
        r.Level[i] = static_cast<std::uint8_t>(engine::AsUnsigned(levels[i]));
    }
}

// JSON values.

Json ToJsonValue(const VersionData& r) {
    Json out = Json::object();
    out["Version"] = r.Version;
    return out;
}

Json ToJsonValue(const UUID& r) {
    Json out = Json::object();
    // A missing identifier is written as an explicit null, so the member is present either way and
    // null stays distinct from "".
    out["UID"] = r.UID ? Json(*r.UID) : Json(nullptr);
    return out;
}

Json ToJsonValue(const BasicData& r) {
    Json out = Json::object();
    out["BattleStage"] = r.BattleStage;
    out["Iron"] = r.Iron;
    out["Energy"] = r.Energy;
    out["AdCount"] = r.AdCount;
    out["IsAdSkip"] = r.IsAdSkip;
    return out;
}

Json ToJsonValue(const MapData& r) {
    // Starts as an array, so a map without groups is written as [] and not as null.
    Json pawns = Json::array();
    for (const PawnInfo& pawn : r.Pawns) {
        Json entry = Json::object();
        entry["Type"] = pawn.Type;
        entry["X"] = pawn.X;
        entry["Y"] = pawn.Y;
        pawns.push_back(std::move(entry));
    }
    Json out = Json::object();
    out["Pawns"] = std::move(pawns);
    return out;
}

Json ToJsonValue(const FighterUpgradeData& r) {
    Json levels = Json::array();
    for (std::uint8_t level : r.Level)
        levels.push_back(level);
    Json out = Json::object();
    out["Level"] = std::move(levels);
    return out;
}

// These overloads return nothing: a failure stays in the reader, and FromJson learns of it from
// Finish.
void FromJsonValue(JsonObjectReader& in, VersionData& r) {
    in.Integer("Version", r.Version);
}

void FromJsonValue(JsonObjectReader& in, UUID& r) {
    in.OptionalText("UID", r.UID, MaxUidBytes);
}

void FromJsonValue(JsonObjectReader& in, BasicData& r) {
    in.Integer("BattleStage", r.BattleStage);
    in.Integer("Iron", r.Iron);
    in.Integer("Energy", r.Energy);
    in.Integer("AdCount", r.AdCount);
    in.Boolean("IsAdSkip", r.IsAdSkip);
}

void FromJsonValue(JsonObjectReader& in, MapData& r) {
    // The lower bound 0 lets a map without groups load.
    const Json* pawns = in.Array("Pawns", 0, MaxPawnGroups);
    if (pawns == nullptr) return;
    r.Pawns.resize(pawns->size());
    for (std::size_t i = 0; i < pawns->size(); ++i) {
        // Each group gets its own reader, labelled with its index, so an error in the third one
        // names "Pawns[2]".
        JsonObjectReader entry((*pawns)[i], engine::Format("Pawns[{0}]", i));
        entry.Integer("Type", r.Pawns[i].Type);
        entry.Integer("X", r.Pawns[i].X);
        entry.Integer("Y", r.Pawns[i].Y);
        // The entry's reader is separate from the outer one, so its error has to be passed on or
        // FromJson would not see it. Reading stops at the first bad group; the half-filled record
        // is then dropped by FromJson.
        if (!entry.Finish()) {
            in.Fail(entry.Error());
            return;
        }
    }
}

void FromJsonValue(JsonObjectReader& in, FighterUpgradeData& r) {
    // Both bounds are LevelCount, so the list must hold exactly 30 levels; the indexing below
    // relies on that.
    const Json* levels = in.Array("Level", LevelCount, LevelCount);
    if (levels == nullptr) return;
    for (std::size_t i = 0; i < LevelCount; ++i) {
        const Json& level = (*levels)[i];
        if (!engine::JsonToInteger(level, r.Level[i])) {
            // The offending value is cut to 48 bytes, so a long or nested one cannot swell the
            // message.
            in.Fail(engine::Format("Level[{0}] is not a whole number from 0 to 255: {1}", i,
                                   engine::WriteJson(level).substr(0, 48)));
            return;
        }
    }
}

}  // namespace

// The identifier's key is named "UID" in the enum table, hence the special case. The other names
// come straight from that table: BasicData gives "BasicData" and so the file "BasicData.FI".
// Renaming an entry there would leave existing saves under the old name.
std::string RecordName(DataKey key) {
    return key == DataKey::UID ? std::string("UIDData") : engine::ToText(key);
}

// Set explicitly because a default VersionData holds -1, not the current version.
VersionData NewPlayerVersionData() {
    return VersionData{RecordVersion};
}

// A default BasicData is not a new player's: its Energy and AdCount are 0, where a new player has
// 10 and 12.
BasicData NewPlayerBasicData() {
    BasicData basic;
    basic.BattleStage = 0;
    basic.AdCount = 12;
    basic.Iron = 500;
    basic.Energy = 10;
    basic.IsAdSkip = false;
    return basic;
}

MapData NewPlayerMapData() {
    return MapData{{PawnInfo{0, 78, 90}}};
}

FighterUpgradeData NewPlayerFighterUpgradeData() {
    return FighterUpgradeData{};
}

// Any number passes, so a record of another version still converts; it is not compared with
// RecordVersion here. The overload exists because the conversion templates call RecordFault for
// whichever record they handle.
std::string RecordFault(const VersionData&) {
    return {};
}

// A missing identifier is sound. The limit counts bytes, not characters: 256 bytes hold only 128
// two-byte characters.
std::string RecordFault(const UUID& record) {
    if (!record.UID) return {};
    if (record.UID->size() > MaxUidBytes) {
        return engine::Format("UUID.UID has {0} bytes, at most {1}", record.UID->size(),
                              MaxUidBytes);
    }
    if (!engine::IsValidUtf8(*record.UID)) return "UUID.UID is not UTF-8";
    return {};
}

std::string RecordFault(const BasicData& record) {
    // The limit itself is allowed: 3001 passes and 3002 is a fault. The other fields may hold any
    // value of their type.
    if (record.BattleStage > MaxBattleStage) {
        return engine::Format("BasicData.BattleStage is {0}, at most {1}", record.BattleStage,
                              MaxBattleStage);
    }
    return {};
}

std::string RecordFault(const PawnInfo& record) {
    // Kinds count from 0, so 22 is the last one accepted and 23 is a fault.
    if (record.Type >= PlayerPawnKindCount) {
        return engine::Format("PawnInfo.Type is {0}, not a player kind (0 to {1})", record.Type,
                              PlayerPawnKindCount - 1);
    }
    return {};
}

std::string RecordFault(const MapData& record) {
    if (record.Pawns.size() > MaxPawnGroups) {
        return engine::Format("MapData.Pawns holds {0} groups, at most {1}", record.Pawns.size(),
                              MaxPawnGroups);
    }
    // Repeats the PawnInfo check instead of calling it, so that the message can give the group's
    // index. The first bad group ends the search, and positions are not checked.
    for (std::size_t i = 0; i < record.Pawns.size(); ++i) {
        const PawnInfo& pawn = record.Pawns[i];
        if (pawn.Type >= PlayerPawnKindCount) {
            return engine::Format("MapData.Pawns[{0}].Type is {1}, not a player kind (0 to {2})", i,
                                  pawn.Type, PlayerPawnKindCount - 1);
        }
    }
    return {};
}

// Any byte is a valid level, and the array type already fixes the count.
std::string RecordFault(const FighterUpgradeData&) {
    return {};
}

template <PlayerRecord Record>
const engine::ClassSchema& BinarySchema() {
    if constexpr (std::is_same_v<Record, VersionData>) {
        return VersionDataSchema();
    } else if constexpr (std::is_same_v<Record, UUID>) {
        return UuidSchema();
    } else if constexpr (std::is_same_v<Record, BasicData>) {
        return BasicDataSchema();
    } else if constexpr (std::is_same_v<Record, PawnInfo>) {
        return PawnInfoSchema();
    } else if constexpr (std::is_same_v<Record, MapData>) {
        return MapDataSchema();
    } else {
        // Reached by FighterUpgradeData alone among the types PlayerRecord admits. A type added to
        // that concept needs its own branch above, or it would get this schema.
        return FighterUpgradeDataSchema();
    }
}

template <SavedRecord Record>
engine::Result<std::vector<std::uint8_t>> ToBinary(const Record& record) {
    // Checked before anything is written, so an unfit record yields a Failure such as "binary
    // BasicData.BattleStage is 3002, at most 3001" and no bytes.
    if (std::string fault = RecordFault(record); !fault.empty()) {
        return engine::Failure{"binary " + fault};
    }
    return engine::WriteBinaryObject(BinarySchema<Record>(), ToObject(record));
}

template <SavedRecord Record>
engine::Result<Record> FromBinary(std::span<const std::uint8_t> bytes) {
    auto object = engine::ReadBinaryObject(BinarySchema<Record>(), bytes);
    if (!object) return engine::Failure{object.Error()};
    Record record;
    FromObject(object.Value(), record);
    // The schema limits types and sizes, not game rules: a stage of 5000 fits UInt16 but exceeds
    // MaxBattleStage and is caught here.
    if (std::string fault = RecordFault(record); !fault.empty()) {
        return engine::Failure{"binary " + fault};
    }
    return record;
}

template <SavedRecord Record>
engine::Result<std::string> ToJson(const Record& record) {
    if (std::string fault = RecordFault(record); !fault.empty()) {
        return engine::Failure{"cloud " + fault};
    }
    return engine::WriteJson(ToJsonValue(record));
}

template <SavedRecord Record>
engine::Result<Record> FromJson(std::string_view text) {
    // The size limit goes to the parser, and the class name is added to its error because the
    // parser is not told which record it reads.
    auto json = engine::ParseJson(text, MaxCloudRecordBytes);
    if (!json)
        return engine::Failure{
            engine::Format("cloud {0}: {1}", BinarySchema<Record>().className, json.Error())};
    JsonObjectReader in(json.Value(),
                        engine::Format("cloud {0}", BinarySchema<Record>().className));
    Record record;
    FromJsonValue(in, record);
    // Must come before RecordFault: after a reader error the record may be only partly filled, and
    // judging it would report the wrong cause.
    if (!in.Finish()) return engine::Failure{in.Error()};
    if (std::string fault = RecordFault(record); !fault.empty()) {
        return engine::Failure{"cloud " + fault};
    }
    return record;
}

// Other source files see only the declarations, so each type they use must be instantiated here.
// PawnInfo gets a schema but none of the conversions below.
template const engine::ClassSchema& BinarySchema<VersionData>();
template const engine::ClassSchema& BinarySchema<UUID>();
template const engine::ClassSchema& BinarySchema<BasicData>();
template const engine::ClassSchema& BinarySchema<PawnInfo>();
template const engine::ClassSchema& BinarySchema<MapData>();
template const engine::ClassSchema& BinarySchema<FighterUpgradeData>();

// Instantiates the four conversions of one record; a new SavedRecord type needs a line in the list
// below, or its callers fail to link.
#define STARSQUAD_RECORD_FORMS(Record)                                                  \
    template engine::Result<std::vector<std::uint8_t>> ToBinary<Record>(const Record&); \
    template engine::Result<Record> FromBinary<Record>(std::span<const std::uint8_t>);  \
    template engine::Result<std::string> ToJson<Record>(const Record&);                 \
    template engine::Result<Record> FromJson<Record>(std::string_view);

STARSQUAD_RECORD_FORMS(VersionData)
STARSQUAD_RECORD_FORMS(UUID)
STARSQUAD_RECORD_FORMS(BasicData)
STARSQUAD_RECORD_FORMS(MapData)
STARSQUAD_RECORD_FORMS(FighterUpgradeData)

#undef STARSQUAD_RECORD_FORMS

}  // namespace game
