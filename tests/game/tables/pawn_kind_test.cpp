/*
 * Pins the numbers and names of the three enums PawnKind, ActorSide and PawnState, and the
 * conversion between value and text in both directions. The numbers matter because other tables
 * reach an enemy kind by adding 23 to the player kind, and the names matter because templates
 * store them as text. The last tests follow the names into their users: the template reader with
 * its error message, text formatting, and Tuple.
 */
#include "game/tables/pawn_kind.h"

#include <gtest/gtest.h>

#include "engine/assets/field_codec.h"
#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/core/tuple.h"

namespace game {
namespace {

// The defaults differ from the values that the template below sets, so a field the reader skipped
// would show.
struct Recruit : engine::Component {
    PawnKind Kind = PawnKind::None;
    ActorSide Side = ActorSide::Neutrality;
    PawnState State = PawnState::None;
    // The strings are the keys that a template uses under fields.
    static void Register(engine::TypeBuilder<Recruit>& t) {
        t.Field("Kind", &Recruit::Kind);
        t.Field("Side", &Recruit::Side);
        t.Field("State", &Recruit::State);
    }
};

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
        EXPECT_EQ(engine::ToText(c.kind), c.name);
        // The result is an optional, and it equals the kind only when the name was found.
        EXPECT_EQ(engine::FromText<PawnKind>(c.name), c.kind);
    }
}

TEST(PawnKindTest, EveryKindRoundTripsAndEnemyNamesMirrorPlayerNames) {
    // Runs to 46, so None makes the round trip as well.
    for (int value = 0; value <= 46; ++value) {
        const auto kind = static_cast<PawnKind>(value);
        EXPECT_EQ(engine::FromText<PawnKind>(engine::ToText(kind)), kind) << value;
    }
    for (int value = 0; value <= 22; ++value) {
        std::string player = engine::ToText(static_cast<PawnKind>(value));
        std::string enemy = engine::ToText(static_cast<PawnKind>(value + 23));
        // Checks the last digit before it is cut off. Without this, two names lacking the digit
        // could still match after each lost a letter.
        ASSERT_EQ(player.back(), '1');
        ASSERT_EQ(enemy.back(), '2');
        player.pop_back();
        enemy.pop_back();
        EXPECT_EQ(player, enemy);
    }
}

TEST(PawnKindTest, SidesAndStates) {
    EXPECT_EQ(engine::ToText(ActorSide::Player), "Player");
    EXPECT_EQ(engine::ToText(ActorSide::Enemy), "Enemy");
    EXPECT_EQ(engine::ToText(ActorSide::Neutrality), "Neutrality");
    EXPECT_EQ(static_cast<int>(ActorSide::Neutrality), 2);
    // Ordered by value, so the index doubles as the enum's number.
    const char* states[] = {"Idle", "Run", "Aim", "Action", "Death", "None"};
    for (int value = 0; value < 6; ++value) {
        EXPECT_EQ(engine::ToText(static_cast<PawnState>(value)), states[value]);
        EXPECT_EQ(engine::FromText<PawnState>(states[value]), static_cast<PawnState>(value));
    }
    EXPECT_EQ(engine::FromText<ActorSide>("Enemy"), ActorSide::Enemy);
}

TEST(PawnKindTest, UnknownNamesAndValues) {
    // Names must match in full and in case: neither a lower-case first letter nor a shortened name
    // like Neutral is accepted.
    EXPECT_EQ(engine::FromText<PawnKind>("berserker1"), std::nullopt);
    EXPECT_EQ(engine::FromText<PawnKind>(""), std::nullopt);
    EXPECT_EQ(engine::FromText<PawnKind>("Berserker3"), std::nullopt);
    EXPECT_EQ(engine::FromText<ActorSide>("Neutral"), std::nullopt);
    // A value without a name is printed as its number, with the sign for negative ones. Text made
    // this way has no name to be read back by.
    EXPECT_EQ(engine::ToText(static_cast<PawnKind>(99)), "99");
    EXPECT_EQ(engine::ToText(static_cast<PawnState>(-1)), "-1");
}

TEST(PawnKindTest, TablesListEveryMemberOnceInOrder) {
    // A name missing from a table would print as a number and never read back.
    const auto check = [](const auto& values, int count) {
        // On a wrong size the assertion leaves the lambda, so the loop does not index past the end
        // of the table.
        ASSERT_EQ(static_cast<int>(std::size(values)), count);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(static_cast<int>(values[i].first), i) << values[i].second;
    };
    // 46 kinds and None make 47.
    check(engine::EnumNames<PawnKind>::values, 47);
    check(engine::EnumNames<ActorSide>::values, 3);
    check(engine::EnumNames<PawnState>::values, 6);
    // This list is the text that the template reader's message offers for an unknown side.
    EXPECT_EQ(engine::EnumNameList<ActorSide>(), "Player, Enemy, Neutrality");
}

TEST(PawnKindTest, TemplatesReadKindsSidesAndStatesByName) {
    engine::Engine engine;
    engine::TypeRegistry registry;
    // Recruit has to be registered before a template can name it as a type.
    registry.Add<Recruit>("Recruit");
    engine::LogCapture log;
    // The second template is meant to fail, so its error is kept off the console. The capture
    // still sees it.
    engine::Log::SetConsoleEnabled(false);
    auto good = engine::ReadTemplate(R"({"components": [{"type": "Recruit", "fields":
        {"Kind": "Interceptor2", "Side": "Enemy", "State": "Aim"}}]})",
                                     "Good");
    ASSERT_TRUE(good);
    const Recruit* recruit = engine::Instantiate(*good)->GetComponent<Recruit>();
    EXPECT_EQ(recruit->Kind, PawnKind::Interceptor2);
    EXPECT_EQ(recruit->Side, ActorSide::Enemy);
    EXPECT_EQ(recruit->State, PawnState::Aim);
    // One unknown enum name makes the reader reject the whole template; the field does not fall
    // back to its default.
    EXPECT_FALSE(engine::ReadTemplate(
        R"({"components": [{"type": "Recruit", "fields": {"Side": "Neutral"}}]})", "Bad"));
    EXPECT_TRUE(log.Contains(
        R"(Bad: /components/0/fields/Side: unknown value "Neutral" (one of Player, Enemy, Neutrality))"));
    // The switch is static and outlasts the test, so it is turned on again for the tests that
    // follow.
    engine::Log::SetConsoleEnabled(true);
}

TEST(PawnKindTest, KindsFormatByName) {
    EXPECT_EQ(engine::Format("{0} x {1}", PawnKind::Zeus2, 3), "Zeus2 x 3");
    EXPECT_EQ((Tuple<PawnKind, int>(PawnKind::Golem1, 4).ToString()), "Tuple(Golem1, 4)");
    // The kind hashes as its number: Golem1 is 3, so the sum is 69 + 4 + 8993 = 9066.
    EXPECT_EQ((Tuple<PawnKind, int>(PawnKind::Golem1, 4).GetHashCode()), 23 * 3 + 4 + 8993);
}

}  // namespace
}  // namespace game
