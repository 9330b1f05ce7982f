/*
 * Checks how player records turn into their two stored forms, a binary stream for local files and
 * JSON text for the cloud, and back. Valid records, including those at the limits of their ranges,
 * must come back equal. Damaged, foreign or out-of-range input must be refused with an error that
 * names the form and the fault. Helper templates do the conversions, and the tables of cases hold
 * pointers to them, so one loop can test several record types. The writers are held to the same
 * rules as the readers.
 */
#include "game/player/player_records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/serialization/binary_object.h"

namespace game {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed conversion is reported here and yields no bytes, so the caller goes on without touching
// a missing value.
template <SavedRecord Record>
Bytes Binary(const Record& record) {
    auto bytes = ToBinary(record);
    EXPECT_TRUE(bytes.Ok()) << bytes.Error();
    return bytes.Ok() ? bytes.Value() : Bytes{};
}

template <SavedRecord Record>
std::string Text(const Record& record) {
    auto text = ToJson(record);
    EXPECT_TRUE(text.Ok()) << text.Error();
    return text.Ok() ? text.Value() : std::string{};
}

// Returns nothing because ASSERT needs that to leave early. It stops before Value is called on a
// failed read, so a fault in the binary form also skips the JSON half.
template <SavedRecord Record>
void ExpectBothRoundTrips(const Record& record) {
    const auto binary = FromBinary<Record>(Binary(record));
    ASSERT_TRUE(binary.Ok()) << binary.Error();
    EXPECT_EQ(binary.Value(), record);
    const auto cloud = FromJson<Record>(Text(record));
    ASSERT_TRUE(cloud.Ok()) << cloud.Error();
    EXPECT_EQ(cloud.Value(), record);
}

// A stream that the binary writer accepts but the record's own checks do not.
Bytes UncheckedBinary(const engine::ClassSchema& schema, const engine::BinaryObject& object) {
    auto bytes = engine::WriteBinaryObject(schema, object);
    EXPECT_TRUE(bytes.Ok()) << bytes.Error();
    return bytes.Ok() ? bytes.Value() : Bytes{};
}

// The reason a stored form is refused; empty when it is taken.
template <SavedRecord Record>
std::string JsonError(std::string_view text) {
    auto read = FromJson<Record>(text);
    return read.Ok() ? std::string() : read.Error();
}

// For a given form the signature is the same whatever the record, which lets a table store these
// functions as plain pointers.
template <SavedRecord Record>
std::string BinaryError(std::span<const std::uint8_t> bytes) {
    auto read = FromBinary<Record>(bytes);
    return read.Ok() ? std::string() : read.Error();
}

// Builds map data with one group per given kind, each at 1, 2. The kinds are wide integers and are
// not checked here, so a kind outside the player range can be written.
engine::BinaryObject Pawns(std::vector<std::uint64_t> types) {
    std::vector<engine::BinaryObject> pawns;
    for (std::uint64_t type : types) {
        // Members are matched by position, so they must stay in the order type, x, y.
        pawns.push_back({{engine::BinaryMember::Of(type), engine::BinaryMember::Of(std::int64_t{1}),
                          engine::BinaryMember::Of(std::int64_t{2})}});
    }
    return {{engine::BinaryMember::Objects(std::move(pawns))}};
}

// Keeps two sets of values apart: a constructed record has version -1, no energy and no credits,
// while a new player has version 1, 10 energy and 12 credits. Both start with 500 iron.
TEST(PlayerRecordsTest, ConstructorAndNewPlayerValues) {
    EXPECT_EQ(VersionData{}.Version, -1);
    EXPECT_FALSE(UUID{}.UID.has_value());
    EXPECT_EQ(BasicData{}, (BasicData{0, 500, 0, 0, false}));
    EXPECT_EQ(PawnInfo{}, (PawnInfo{0, 0, 0}));
    EXPECT_TRUE(MapData{}.Pawns.empty());
    EXPECT_EQ(FighterUpgradeData{}.Level, (std::array<std::uint8_t, 30>{}));

    EXPECT_EQ(NewPlayerVersionData().Version, 1);
    EXPECT_EQ(NewPlayerBasicData(), (BasicData{0, 500, 10, 12, false}));
    EXPECT_EQ(NewPlayerMapData().Pawns, (std::vector<PawnInfo>{{0, 78, 90}}));
    EXPECT_EQ(NewPlayerFighterUpgradeData(), FighterUpgradeData{});
}

TEST(PlayerRecordsTest, KeysAndNames) {
    // The numbers are fixed as well as the names. UID is the one key whose record name differs
    // from its own text.
    struct Case {
        DataKey key;
        int value;
        const char* keyName;
        const char* recordName;
    };
    const Case cases[] = {
        {DataKey::VersionData, 0, "VersionData", "VersionData"},
        {DataKey::BasicData, 1, "BasicData", "BasicData"},
        {DataKey::MapData, 2, "MapData", "MapData"},
        {DataKey::FighterUpgradeData, 3, "FighterUpgradeData", "FighterUpgradeData"},
        {DataKey::UID, 4, "UID", "UIDData"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.key), c.value);
        EXPECT_EQ(engine::ToText(c.key), c.keyName);
        EXPECT_EQ(RecordName(c.key), c.recordName);
    }
}

TEST(PlayerRecordsTest, EveryRecordRoundTripsThroughBothForms) {
    ExpectBothRoundTrips(VersionData{});
    ExpectBothRoundTrips(VersionData{INT32_MIN});
    ExpectBothRoundTrips(NewPlayerVersionData());
    ExpectBothRoundTrips(UUID{});
    ExpectBothRoundTrips(UUID{""});
    // The quotes need escaping in JSON, and the last bytes form a character outside ASCII.
    ExpectBothRoundTrips(UUID{"3f2a9c1e-\"device\"-\xE2\x9C\x93"});
    ExpectBothRoundTrips(UUID{std::string(MaxUidBytes, 'a')});
    ExpectBothRoundTrips(BasicData{});
    ExpectBothRoundTrips(NewPlayerBasicData());
    // The highest value of each field: the stage stops at its own limit, the numbers at the limit
    // of their type.
    ExpectBothRoundTrips(BasicData{MaxBattleStage, UINT64_MAX, UINT32_MAX, 255, true});
    ExpectBothRoundTrips(MapData{});
    ExpectBothRoundTrips(NewPlayerMapData());
    // Takes the highest player kind and both ends of the 16-bit coordinates.
    ExpectBothRoundTrips(MapData{{{22, -32768, 32767}, {0, 0, 0}, {7, 114, 246}}});
    // Exactly the largest permitted number of groups; one more is refused in
    // RecordsWithAFaultAreNotWritten.
    ExpectBothRoundTrips(MapData{std::vector<PawnInfo>(MaxPawnGroups, PawnInfo{3, 42, 174})});
    FighterUpgradeData levels;
    for (std::size_t i = 0; i < levels.Level.size(); ++i) {
        // The cast keeps the remainder by 256, so slot 7 holds 259 - 256 = 3. The thirty values
        // all differ, which makes a shifted or swapped slot visible.
        levels.Level[i] = static_cast<std::uint8_t>(i * 37);
    }
    levels.Level[29] = 255;
    ExpectBothRoundTrips(levels);
    ExpectBothRoundTrips(FighterUpgradeData{});
}

TEST(PlayerRecordsTest, CloudTextHasOneMemberPerFieldInOrder) {
    // The texts are compared whole, so the order of members and the absence of spaces are part of
    // what is checked.
    EXPECT_EQ(Text(NewPlayerVersionData()), R"({"Version":1})");
    EXPECT_EQ(Text(UUID{"abc"}), R"({"UID":"abc"})");
    EXPECT_EQ(Text(UUID{}), R"({"UID":null})");
    EXPECT_EQ(Text(NewPlayerBasicData()),
              R"({"BattleStage":0,"Iron":500,"Energy":10,"AdCount":12,"IsAdSkip":false})");
    EXPECT_EQ(Text(MapData{{{0, 78, 90}, {5, -6, 7}}}),
              R"({"Pawns":[{"Type":0,"X":78,"Y":90},{"Type":5,"X":-6,"Y":7}]})");
    EXPECT_EQ(Text(NewPlayerFighterUpgradeData()),
              R"({"Level":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");

    // A missing identifier reads as none, as null does; members may come in any order.
    EXPECT_EQ(FromJson<UUID>("{}").Value(), UUID{});
    // The members stand in reverse order, and their values differ so that a mix-up would show.
    const auto basic =
        FromJson<BasicData>(R"({"IsAdSkip":true,"AdCount":3,"Energy":4,"Iron":5,"BattleStage":6})");
    ASSERT_TRUE(basic.Ok()) << basic.Error();
    EXPECT_EQ(basic.Value(), (BasicData{6, 5, 4, 3, true}));
}

TEST(PlayerRecordsTest, IronAboveTwoToTheFiftyThirdStaysExact) {
    // The first value is 2^53 + 1, which a double would round to 9007199254740992. The last is the
    // largest the field can hold.
    for (std::uint64_t iron : {std::uint64_t{9007199254740993},
                               std::uint64_t{12345678901234567891u}, std::uint64_t{UINT64_MAX}}) {
        BasicData basic = NewPlayerBasicData();
        basic.Iron = iron;
        const std::string text = Text(basic);
        // The name in front and the comma behind make the match exact, so a rounded number, an
        // exponent or extra digits would not be found.
        EXPECT_NE(text.find("\"Iron\":" + std::to_string(iron) + ","), std::string::npos) << text;
        EXPECT_EQ(FromJson<BasicData>(text).Value().Iron, iron);
        EXPECT_EQ(FromBinary<BasicData>(Binary(basic)).Value().Iron, iron);
    }
}

TEST(PlayerRecordsTest, CloudRecordsOutsideTheirRangesAreRejected) {
    // Thirty entries without the closing bracket.
    std::string levels30 = "[0";
    for (int i = 1; i < 30; ++i) {
        levels30 += ",0";
    }
    // Cuts off the last ",0", which leaves 29 entries, and closes the list.
    const std::string levels29 = levels30.substr(0, levels30.size() - 2) + "]";
    // The fault is a part of the expected message; some cases give the whole path to the value,
    // others just the telling words.
    struct Case {
        const char* what;
        std::string (*error)(std::string_view);
        std::string text;
        const char* fault;
    };
    const auto basic = &JsonError<BasicData>;
    const auto map = &JsonError<MapData>;
    const auto upgrades = &JsonError<FighterUpgradeData>;
    const auto version = &JsonError<VersionData>;
    const auto uid = &JsonError<UUID>;
    // The other members of a valid record, without braces, so that a case can put its own stage in
    // front.
    const std::string goodBasic = R"("Iron":1,"Energy":2,"AdCount":3,"IsAdSkip":false)";
    // Two kinds of check show in the messages. Kind 23 fits in a byte and fails the rule for
    // player kinds, while 256 already fails the range of the type. Stages 3002 and 65536 differ in
    // the same way. For "level 256" the final 0 of the thirty entries is replaced, so the fault is
    // at index 29.
    const Case cases[] = {
        {"kind 23", map, R"({"Pawns":[{"Type":0,"X":1,"Y":2},{"Type":23,"X":1,"Y":2}]})",
         "cloud MapData.Pawns[1].Type is 23, not a player kind (0 to 22)"},
        {"kind 255", map, R"({"Pawns":[{"Type":255,"X":1,"Y":2}]})", "not a player kind"},
        {"kind 256", map, R"({"Pawns":[{"Type":256,"X":1,"Y":2}]})",
         "cloud MapData: Pawns[0]: member \"Type\" is out of range 0 to 255: 256"},
        {"kind -1", map, R"({"Pawns":[{"Type":-1,"X":1,"Y":2}]})", "is out of range 0 to 255: -1"},
        {"x beyond 16 bits", map, R"({"Pawns":[{"Type":1,"X":32768,"Y":2}]})",
         "member \"X\" is out of range -32768 to 32767: 32768"},
        {"pawn member missing", map, R"({"Pawns":[{"Type":1,"X":3}]})", "member \"Y\" is missing"},
        {"pawn extra member", map, R"({"Pawns":[{"Type":1,"X":3,"Y":4,"Z":5}]})",
         "unknown member \"Z\""},
        {"pawns not a list", map, R"({"Pawns":{}})", "member \"Pawns\" is not an array"},
        {"stage 3002", basic, R"({"BattleStage":3002,)" + goodBasic + "}",
         "cloud BasicData.BattleStage is 3002, at most 3001"},
        {"stage 65536", basic, R"({"BattleStage":65536,)" + goodBasic + "}",
         "out of range 0 to 65535"},
        {"iron negative", basic,
         R"({"BattleStage":1,"Iron":-1,"Energy":2,"AdCount":3,"IsAdSkip":false})",
         "member \"Iron\" is out of range"},
        {"iron as float", basic,
         R"({"BattleStage":1,"Iron":1e3,"Energy":2,"AdCount":3,"IsAdSkip":false})",
         "member \"Iron\" is not a whole number"},
        {"iron as text", basic,
         R"({"BattleStage":1,"Iron":"1","Energy":2,"AdCount":3,"IsAdSkip":false})",
         "member \"Iron\" is not a whole number"},
        {"iron past 64 bits", basic,
         R"({"BattleStage":1,"Iron":18446744073709551616,"Energy":2,"AdCount":3,"IsAdSkip":false})",
         "member \"Iron\" is not a whole number"},
        {"credits 256", basic,
         R"({"BattleStage":1,"Iron":1,"Energy":2,"AdCount":256,"IsAdSkip":false})",
         "member \"AdCount\" is out of range 0 to 255"},
        {"flag as number", basic,
         R"({"BattleStage":1,"Iron":1,"Energy":2,"AdCount":3,"IsAdSkip":0})",
         "member \"IsAdSkip\" is not true or false"},
        {"member missing", basic, R"({"BattleStage":1,"Iron":1,"Energy":2,"AdCount":3})",
         "cloud BasicData: member \"IsAdSkip\" is missing"},
        {"31 levels", upgrades, R"({"Level":)" + levels30 + ",0]}",
         "cloud FighterUpgradeData: member \"Level\" has 31 entries, expected 30"},
        {"29 levels", upgrades, R"({"Level":)" + levels29 + "}", "has 29 entries, expected 30"},
        {"level 256", upgrades, R"({"Level":)" + levels30.substr(0, levels30.size() - 1) + "256]}",
         "Level[29] is not a whole number from 0 to 255: 256"},
        {"version as float", version, R"({"Version":1.0})",
         "member \"Version\" is not a whole number"},
        {"uid as number", uid, R"({"UID":12})", "member \"UID\" is not a text"},
        {"uid too long", uid, R"({"UID":")" + std::string(MaxUidBytes + 1, 'a') + "\"}",
         "member \"UID\" has 257 bytes, at most 256"},
        {"not an object", version, "[1]", "cloud VersionData: is not a JSON object"},
        {"nested far too deep", version,
         R"({"Version":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "cloud VersionData: JSON nested more than 64 levels deep"},
        {"not JSON", version, "{\"Version\":", "cloud VersionData: not JSON: "},
        {"too long", uid, std::string(MaxCloudRecordBytes + 1, ' '), "at most 1048576"},
        {"another record", version, R"({"UID":"abc"})",
         "cloud VersionData: member \"Version\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = c.error(c.text);
        // An accepted text gives an empty error, in which no fault can be found, so wrongly taken
        // input fails here too.
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

TEST(PlayerRecordsTest, LocalStreamsThatAreNotTheRecordAreRejected) {
    // A changed copy of the schema lets the writer produce streams that are well formed but not
    // the expected record. With these counts it takes both 29 and 31 levels.
    engine::ClassSchema levels31 = BinarySchema<FighterUpgradeData>();
    levels31.members[0].minCount = 0;
    levels31.members[0].maxCount = 31;
    engine::ClassSchema wideStage = BinarySchema<BasicData>();
    // The same stage number stored in a wider type. The case uses stage 7, which is in range, so
    // the type is the one thing wrong.
    wideStage.members[0].type = engine::PrimitiveType::UInt32;
    engine::ClassSchema otherLibrary = BinarySchema<VersionData>();
    otherLibrary.libraryName = "Cheats";
    // Fills the members by position, in the order of the record, with the stage as the only
    // variable one.
    const auto basic = [](std::uint64_t stage) {
        using engine::BinaryMember;
        return engine::BinaryObject{{BinaryMember::Of(stage), BinaryMember::Of(std::uint64_t{1}),
                                     BinaryMember::Of(std::uint64_t{2}),
                                     BinaryMember::Of(std::uint64_t{3}), BinaryMember::Of(false)}};
    };
    struct Case {
        const char* what;
        Bytes bytes;
        std::string (*error)(std::span<const std::uint8_t>);
        const char* fault;
    };
    const auto asBasic = &BinaryError<BasicData>;
    const auto asMap = &BinaryError<MapData>;
    const auto asUpgrades = &BinaryError<FighterUpgradeData>;
    const auto asVersion = &BinaryError<VersionData>;
    std::vector<engine::PrimitiveValue> zeros(31, std::uint64_t{0});
    // For stage 3002 and kind 23 the real schemas are used: both numbers fit their stored types,
    // so the writer takes them and the record's own check has to refuse them. The last case has no
    // bytes at all and must fail at byte 0.
    const Case cases[] = {
        {"31 levels", UncheckedBinary(levels31, {{engine::BinaryMember::Array(zeros)}}), asUpgrades,
         "binary FighterUpgradeData: array of FighterUpgradeData.Level has 31 elements, expected "
         "30"},
        {"29 levels",
         UncheckedBinary(levels31,
                         {{engine::BinaryMember::Array({zeros.begin(), zeros.begin() + 29})}}),
         asUpgrades, "has 29 elements, expected 30"},
        {"another record", Binary(NewPlayerVersionData()), asBasic,
         "binary BasicData: expected class \"BasicData\", found \"VersionData\""},
        {"another library",
         UncheckedBinary(otherLibrary, {{engine::BinaryMember::Of(std::int64_t{1})}}), asVersion,
         "foreign library \"Cheats\""},
        {"wrong member type", UncheckedBinary(wideStage, basic(7)), asBasic,
         "member BasicData.BattleStage is of type UInt32, expected UInt16"},
        {"stage 3002", UncheckedBinary(BinarySchema<BasicData>(), basic(3002)), asBasic,
         "binary BasicData.BattleStage is 3002, at most 3001"},
        {"kind 23", UncheckedBinary(BinarySchema<MapData>(), Pawns({1, 2, 23})), asMap,
         "binary MapData.Pawns[2].Type is 23, not a player kind (0 to 22)"},
        {"empty file", {}, asVersion, "binary VersionData: truncated stream at byte 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = c.error(c.bytes);
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// Covers two sorts of damage: a valid stream that stops early, and bytes with no structure.
TEST(PlayerRecordsTest, CutOrRandomLocalStreamsAreRejected) {
    const Bytes map = Binary(MapData{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}});
    // Tries each length from zero up to one byte less than the full stream. The error must speak
    // of truncation, so a cut is not mistaken for another fault.
    for (std::size_t length = 0; length < map.size(); ++length) {
        const auto read = FromBinary<MapData>(std::span(map.data(), length));
        // Ends the test at the first accepted cut and prints its length, before Error is asked of
        // a successful read.
        ASSERT_FALSE(read.Ok()) << length;
        EXPECT_NE(read.Error().find("truncated stream"), std::string::npos) << read.Error();
    }
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        // Sizes run from 0 to 199 bytes.
        Bytes noise(random() % 200);
        for (auto& b : noise)
            b = static_cast<std::uint8_t>(random());
        EXPECT_FALSE(FromBinary<BasicData>(noise).Ok());
        EXPECT_FALSE(FromBinary<MapData>(noise).Ok());
        EXPECT_FALSE(FromBinary<FighterUpgradeData>(noise).Ok());
    }
}

// Each record here has a single fault, and both writers must refuse it.
TEST(PlayerRecordsTest, RecordsWithAFaultAreNotWritten) {
    BasicData stage = NewPlayerBasicData();
    stage.BattleStage = 3002;
    MapData kind = NewPlayerMapData();
    // Lands at index 1, after the starting group, which is the position the message names. Kind 23
    // is the first one past the player range.
    kind.Pawns.push_back({23, 0, 0});
    // The groups have their default values, which are valid, so only their number is wrong: 1025,
    // one over the limit.
    MapData many{std::vector<PawnInfo>(MaxPawnGroups + 1)};
    // The byte 0xFF cannot occur anywhere in UTF-8 text.
    const UUID badText{"\xFF"};
    struct Case {
        const char* what;
        // The errors are collected while the table is built; the loop only compares texts.
        std::string binary, cloud;
        const char* error;
    };
    const Case cases[] = {
        {"stage", ToBinary(stage).Error(), ToJson(stage).Error(), "BasicData.BattleStage is 3002"},
        {"kind", ToBinary(kind).Error(), ToJson(kind).Error(), "MapData.Pawns[1].Type is 23"},
        {"groups", ToBinary(many).Error(), ToJson(many).Error(), "MapData.Pawns holds 1025 groups"},
        {"identifier", ToBinary(badText).Error(), ToJson(badText).Error(), "UUID.UID is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message begins with the form that refused the record, and the description of the
        // fault is common to both, so one expected text serves for the two.
        EXPECT_EQ(c.binary.rfind("binary ", 0), 0u) << c.binary;
        EXPECT_EQ(c.cloud.rfind("cloud ", 0), 0u) << c.cloud;
        EXPECT_NE(c.binary.find(c.error), std::string::npos) << c.binary;
        EXPECT_NE(c.cloud.find(c.error), std::string::npos) << c.cloud;
    }
}

}  // namespace
}  // namespace game
