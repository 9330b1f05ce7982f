/*
 * Pairs the values of two battle enums with their text, as EnumNames specialisations holding
 * constexpr tables. Code that uses EnumNames for either enum has to include this header first,
 * because a specialisation must be declared before its first use.
 */
#pragma once

#include <string_view>
#include <utility>

#include "engine/assets/type_registry.h"
#include "game/tables/pawn_kind.h"

// Templates name the battle's enums by their members.
template <>
struct engine::EnumNames<game::ActorSide> {
    static constexpr std::pair<game::ActorSide, std::string_view> values[] = {
        {game::ActorSide::Player, "Player"},
        {game::ActorSide::Enemy, "Enemy"},
        {game::ActorSide::Neutrality, "Neutrality"},
    };
};

template <>
struct engine::EnumNames<game::PawnState> {
    static constexpr std::pair<game::PawnState, std::string_view> values[] = {
        {game::PawnState::Idle, "Idle"},   {game::PawnState::Run, "Run"},
        {game::PawnState::Aim, "Aim"},     {game::PawnState::Action, "Action"},
        {game::PawnState::Death, "Death"}, {game::PawnState::None, "None"},
    };
};
