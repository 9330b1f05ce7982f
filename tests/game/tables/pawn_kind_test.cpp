#include "game/tables/pawn_kind.h"

#include <gtest/gtest.h>

#include "engine/runtime/text.h"
#include "game/core/tuple.h"

namespace game {
namespace {

TEST(PawnKindTest, MemberNamesAndValues) {
    struct Case {
        PawnKind kind;
        int value;
        const char* name;
    };
    const Case cases[] = {
        {PawnKind::Berserker1, 0, "Berserker1"},
        {PawnKind::Golem1, 3, "Golem1"},
        {PawnKind::Infinity1, 21, "Infinity1"},
        {PawnKind::Interceptor1, 22, "Interceptor1"},
        {PawnKind::Berserker2, 23, "Berserker2"},
        {PawnKind::Golem2, 26, "Golem2"},
        {PawnKind::Infinity2, 44, "Infinity2"},
        {PawnKind::Interceptor2, 45, "Interceptor2"},
        {PawnKind::None, 46, "None"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int>(c.kind), c.value) << c.name;
        EXPECT_EQ(ToText(c.kind), c.name);
        EXPECT_EQ(PawnKindFromText(c.name), c.kind);
    }
}

TEST(PawnKindTest, EveryKindRoundTripsAndEnemyNamesMirrorPlayerNames) {
    for (int value = 0; value <= 46; ++value) {
        const auto kind = static_cast<PawnKind>(value);
        EXPECT_EQ(PawnKindFromText(ToText(kind)), kind) << value;
    }
    for (int value = 0; value <= 22; ++value) {
        std::string player = ToText(static_cast<PawnKind>(value));
        std::string enemy = ToText(static_cast<PawnKind>(value + 23));
        ASSERT_EQ(player.back(), '1');
        ASSERT_EQ(enemy.back(), '2');
        player.pop_back();
        enemy.pop_back();
        EXPECT_EQ(player, enemy);
    }
}

TEST(PawnKindTest, SidesAndStates) {
    EXPECT_EQ(ToText(ActorSide::Player), "Player");
    EXPECT_EQ(ToText(ActorSide::Enemy), "Enemy");
    EXPECT_EQ(ToText(ActorSide::Neutrality), "Neutrality");
    EXPECT_EQ(static_cast<int>(ActorSide::Neutrality), 2);
    const char* states[] = {"Idle", "Run", "Aim", "Action", "Death", "None"};
    for (int value = 0; value < 6; ++value) {
        EXPECT_EQ(ToText(static_cast<PawnState>(value)), states[value]);
        EXPECT_EQ(PawnStateFromText(states[value]), static_cast<PawnState>(value));
    }
    EXPECT_EQ(ActorSideFromText("Enemy"), ActorSide::Enemy);
}

TEST(PawnKindTest, UnknownNamesAndValues) {
    EXPECT_EQ(PawnKindFromText("berserker1"), std::nullopt);
    EXPECT_EQ(PawnKindFromText(""), std::nullopt);
    EXPECT_EQ(PawnKindFromText("Berserker3"), std::nullopt);
    EXPECT_EQ(ActorSideFromText("Neutral"), std::nullopt);
    EXPECT_EQ(ToText(static_cast<PawnKind>(99)), "99");
    EXPECT_EQ(ToText(static_cast<PawnState>(-1)), "-1");
}

TEST(PawnKindTest, KindsFormatByName) {
    EXPECT_EQ(engine::Format("{0} x {1}", PawnKind::Zeus2, 3), "Zeus2 x 3");
    EXPECT_EQ((Tuple<PawnKind, int>(PawnKind::Golem1, 4).ToString()), "Tuple(Golem1, 4)");
    EXPECT_EQ((Tuple<PawnKind, int>(PawnKind::Golem1, 4).GetHashCode()), 23 * 3 + 4 + 8993);
}

}  // namespace
}  // namespace game
