/*
 * Defines the numbering of unit kinds, sides and pawn states, and lists their names for the engine
 * through specialisations of engine::EnumNames. The numbers matter beyond the enums: pawn_kind.cpp
 * uses them as indices into its name arrays, and FighterData's maps are ordered by kind. A member
 * that is added or renamed has to be changed in the enum, in its list here and in the array there.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/runtime/enum_names.h"

namespace game {

// Unit kinds: 0 to 22 are the player's, 23 to 45 the enemy's of the same names. The member name
// is also the asset name of the kind's unit template.
enum class PawnKind {
    // A player kind's enemy counterpart is its number plus 23: Titan1 is 8 and Titan2 is 31. Both
    // halves keep the same order.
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
    // Its record has energy 0, so its upgrade price and its iron drop come out as 0.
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
    // Lies one past the last real kind. It has a name but no record, so FighterData::Find logs it
    // and returns null.
    None = 46,
};

enum class ActorSide {
    Player = 0,
    Enemy = 1,
    Neutrality = 2,
};

// None is the last value and not zero, so a value-initialised state is Idle.
enum class PawnState {
    Idle = 0,
    Run = 1,
    Aim = 2,
    Action = 3,
    Death = 4,
    None = 5,
};

}  // namespace game

// Every kind by its member name (the unit template's asset name), sides and states as written.
template <>
struct engine::EnumNames<game::PawnKind> {
    using E = game::PawnKind;
    // Each pair carries its own value, so the order of this list does not decide which name
    // belongs to which kind, unlike in the array of pawn_kind.cpp.
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Berserker1, "Berserker1"},
        {E::Marauder1, "Marauder1"},
        {E::Ghost1, "Ghost1"},
        {E::Golem1, "Golem1"},
        {E::Raptor1, "Raptor1"},
        {E::Spirit1, "Spirit1"},
        {E::Hunter1, "Hunter1"},
        {E::Goliath1, "Goliath1"},
        {E::Titan1, "Titan1"},
        {E::Viking1, "Viking1"},
        {E::Raven1, "Raven1"},
        {E::Scourge1, "Scourge1"},
        {E::Valkyrie1, "Valkyrie1"},
        {E::Reaper1, "Reaper1"},
        {E::Wasp1, "Wasp1"},
        {E::Thor1, "Thor1"},
        {E::Inferno1, "Inferno1"},
        {E::Aegis1, "Aegis1"},
        {E::Zeus1, "Zeus1"},
        {E::Hercules1, "Hercules1"},
        {E::Odin1, "Odin1"},
        {E::Infinity1, "Infinity1"},
        {E::Interceptor1, "Interceptor1"},
        {E::Berserker2, "Berserker2"},
        {E::Marauder2, "Marauder2"},
        {E::Ghost2, "Ghost2"},
        {E::Golem2, "Golem2"},
        {E::Raptor2, "Raptor2"},
        {E::Spirit2, "Spirit2"},
        {E::Hunter2, "Hunter2"},
        {E::Goliath2, "Goliath2"},
        {E::Titan2, "Titan2"},
        {E::Viking2, "Viking2"},
        {E::Raven2, "Raven2"},
        {E::Scourge2, "Scourge2"},
        {E::Valkyrie2, "Valkyrie2"},
        {E::Reaper2, "Reaper2"},
        {E::Wasp2, "Wasp2"},
        {E::Thor2, "Thor2"},
        {E::Inferno2, "Inferno2"},
        {E::Aegis2, "Aegis2"},
        {E::Zeus2, "Zeus2"},
        {E::Hercules2, "Hercules2"},
        {E::Odin2, "Odin2"},
        {E::Infinity2, "Infinity2"},
        {E::Interceptor2, "Interceptor2"},
        {E::None, "None"},
    };
};

// Stands outside namespace game because a template of engine cannot be specialised from inside an
// unrelated namespace. It must come before any use that would instantiate the template for this
// enum.
template <>
struct engine::EnumNames<game::ActorSide> {
    using E = game::ActorSide;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Player, "Player"},
        {E::Enemy, "Enemy"},
        {E::Neutrality, "Neutrality"},
    };
};

template <>
struct engine::EnumNames<game::PawnState> {
    using E = game::PawnState;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Idle, "Idle"},     {E::Run, "Run"},     {E::Aim, "Aim"},
        {E::Action, "Action"}, {E::Death, "Death"}, {E::None, "None"},
    };
};
