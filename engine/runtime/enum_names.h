#pragma once

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// The names of an enum's values: one table per enum, written beside the enum. Templates read
// such an enum by name, the log writes it by name.
//
//   template <>
//   struct engine::EnumNames<game::ActorSide> {
//       static constexpr std::pair<game::ActorSide, std::string_view> values[] = {
//           {game::ActorSide::Player, "Player"}, {game::ActorSide::Enemy, "Enemy"}, ...};
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    std::size(EnumNames<E>::values);
};

// The value's name; a value without one gives its number in decimal.
template <NamedEnum E>
std::string ToText(E value) {
    for (const auto& [member, name] : EnumNames<E>::values) {
        if (member == value) return std::string(name);
    }
    using Underlying = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<Underlying>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(static_cast<unsigned long long>(value));
    }
}

// The value of exactly that name; none for any other text.
template <NamedEnum E>
std::optional<E> FromText(std::string_view name) {
    for (const auto& [member, memberName] : EnumNames<E>::values) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

// Every name in table order, comma separated, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const auto& entry : EnumNames<E>::values) {
        if (!out.empty()) out += ", ";
        out += entry.second;
    }
    return out;
}

}  // namespace engine
