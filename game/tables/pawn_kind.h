#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Unit kinds: 0 to 22 are the player's, 23 to 45 the enemy's of the same names. The member name
// is also the asset name of the kind's unit template.
enum class PawnKind {
    Berserker1 = 0,
    Marauder1 = 1,
    Ghost1 = 2,
    Golem1 = 3,
    Raptor1 = 4,
    Spirit1 = 5,
    Hunter1 = 6,
    Goliath1 = 7,
    Titan1 = 8,
    Viking1 = 9,
    Raven1 = 10,
    Scourge1 = 11,
    Valkyrie1 = 12,
    Reaper1 = 13,
    Wasp1 = 14,
    Thor1 = 15,
    Inferno1 = 16,
    Aegis1 = 17,
    Zeus1 = 18,
    Hercules1 = 19,
    Odin1 = 20,
    Infinity1 = 21,
    Interceptor1 = 22,
    Berserker2 = 23,
    Marauder2 = 24,
    Ghost2 = 25,
    Golem2 = 26,
    Raptor2 = 27,
    Spirit2 = 28,
    Hunter2 = 29,
    Goliath2 = 30,
    Titan2 = 31,
    Viking2 = 32,
    Raven2 = 33,
    Scourge2 = 34,
    Valkyrie2 = 35,
    Reaper2 = 36,
    Wasp2 = 37,
    Thor2 = 38,
    Inferno2 = 39,
    Aegis2 = 40,
    Zeus2 = 41,
    Hercules2 = 42,
    Odin2 = 43,
    Infinity2 = 44,
    Interceptor2 = 45,
    None = 46,
};

enum class ActorSide {
    Player = 0,
    Enemy = 1,
    Neutrality = 2,
};

enum class PawnState {
    Idle = 0,
    Run = 1,
    Aim = 2,
    Action = 3,
    Death = 4,
    None = 5,
};

// Member names. A value outside the enumeration gives its number in decimal.
std::string ToText(PawnKind kind);
std::string ToText(ActorSide side);
std::string ToText(PawnState state);

// The member of that exact name; none for any other text.
std::optional<PawnKind> PawnKindFromText(std::string_view name);
std::optional<ActorSide> ActorSideFromText(std::string_view name);
std::optional<PawnState> PawnStateFromText(std::string_view name);

}  // namespace game
