/*
 * Converts unit kinds, sides and pawn states to their names and back. Three name arrays are
 * indexed by the enum's number, and the templates NameOf and ValueOf serve the three overloads in
 * each direction. An unknown number becomes its decimal text, while an unknown name gives nullopt.
 */
#include "game/tables/pawn_kind.h"

#include <array>
#include <cstddef>

#include "engine/runtime/text.h"

namespace game {
namespace {

// The position is the enum value, so Golem2 sits at index 26. Reordering the enum needs the same
// move here; a list that is too short would still compile and leave empty names at its end.
constexpr std::array<std::string_view, 47> kPawnKindNames = {
    "Berserker1", "Marauder1",    "Ghost1",     "Golem1",       "Raptor1",  "Spirit1",   "Hunter1",
    "Goliath1",   "Titan1",       "Viking1",    "Raven1",       "Scourge1", "Valkyrie1", "Reaper1",
    "Wasp1",      "Thor1",        "Inferno1",   "Aegis1",       "Zeus1",    "Hercules1", "Odin1",
    "Infinity1",  "Interceptor1", "Berserker2", "Marauder2",    "Ghost2",   "Golem2",    "Raptor2",
    "Spirit2",    "Hunter2",      "Goliath2",   "Titan2",       "Viking2",  "Raven2",    "Scourge2",
    "Valkyrie2",  "Reaper2",      "Wasp2",      "Thor2",        "Inferno2", "Aegis2",    "Zeus2",
    "Hercules2",  "Odin2",        "Infinity2",  "Interceptor2", "None",
};
constexpr std::array<std::string_view, 3> kActorSideNames = {"Player", "Enemy", "Neutrality"};
constexpr std::array<std::string_view, 6> kPawnStateNames = {"Idle",   "Run",   "Aim",
                                                             "Action", "Death", "None"};

template <class Enum, std::size_t N>
std::string NameOf(Enum value, const std::array<std::string_view, N>& names) {
    const auto index = static_cast<int>(value);
    // Kind 99, for example, prints as "99", which ValueOf does not read back.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return engine::ToText(index);
    return std::string(names[static_cast<std::size_t>(index)]);
}

template <class Enum, std::size_t N>
std::optional<Enum> ValueOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        // The match is exact and case-sensitive. "None" is a listed name of kinds and states, so
        // it yields the None member and not nullopt.
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string ToText(PawnKind kind) {
    return NameOf(kind, kPawnKindNames);
}
std::string ToText(ActorSide side) {
    return NameOf(side, kActorSideNames);
}
std::string ToText(PawnState state) {
    return NameOf(state, kPawnStateNames);
}

std::optional<PawnKind> PawnKindFromText(std::string_view name) {
    return ValueOf<PawnKind>(name, kPawnKindNames);
}
std::optional<ActorSide> ActorSideFromText(std::string_view name) {
    return ValueOf<ActorSide>(name, kActorSideNames);
}
std::optional<PawnState> PawnStateFromText(std::string_view name) {
    return ValueOf<PawnState>(name, kPawnStateNames);
}

}  // namespace game
