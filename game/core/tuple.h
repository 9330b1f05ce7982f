#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/runtime/text.h"

namespace game {

namespace tuple_detail {

// Raw and smart pointers: items that may be absent.
template <class T>
concept PointerLike = std::is_pointer_v<T> || requires(const T& t) {
    t.get();
    static_cast<bool>(t);
    *t;
};

template <class T>
concept HasGetHashCode = requires(const T& t) {
    { t.GetHashCode() } -> std::convertible_to<std::int32_t>;
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
bool ItemEquals(const T& a, const T& b) {
    if constexpr (PointerLike<T>) {
        if (!a || !b) return !a && !b;
        using Pointee = std::remove_cvref_t<decltype(*a)>;
        if constexpr (std::equality_comparable<Pointee>) {
            return *a == *b;
        } else {
            return a == b;
        }
    } else {
        return a == b;
    }
}

template <class T>
concept ValueHashable = HasGetHashCode<T> || std::is_enum_v<T> || std::is_integral_v<T> ||
    requires(const T& t) {
    std::hash<T>{}(t);
};

template <class T>
std::int32_t ItemHash(const T& item) {
    if constexpr (PointerLike<T>) {
        if (!item) return 0;
        // Hashed the way ItemEquals compares: by value where the pointee has an equality, else
        // by identity.
        using Pointee = std::remove_cvref_t<decltype(*item)>;
        if constexpr (std::equality_comparable<Pointee> && ValueHashable<Pointee>) {
            return ItemHash(*item);
        } else if constexpr (std::equality_comparable<Pointee>) {
            return 1;
        } else {
            const auto address = reinterpret_cast<std::uintptr_t>(std::addressof(*item));
            return static_cast<std::int32_t>(static_cast<std::uint32_t>(address) ^
                                             static_cast<std::uint32_t>(address >> 31 >> 1));
        }
    } else if constexpr (HasGetHashCode<T>) {
        return static_cast<std::int32_t>(item.GetHashCode());
    } else if constexpr (std::is_enum_v<T>) {
        return ItemHash(static_cast<std::underlying_type_t<T>>(item));
    } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
        return static_cast<std::int32_t>(item);
    } else if constexpr (std::is_integral_v<T>) {
        const auto bits = static_cast<std::uint64_t>(item);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                         static_cast<std::uint32_t>(bits >> 32));
    } else {
        return static_cast<std::int32_t>(std::hash<T>{}(item));
    }
}

template <class T>
std::string ItemText(const T& item) {
    if constexpr (PointerLike<T>) {
        if (!item) return std::string();
        return ItemText(*item);
    } else if constexpr (HasToString<T>) {
        return item.ToString();
    } else {
        using engine::ToText;
        return ToText(item);
    }
}

}  // namespace tuple_detail

// An immutable pair with value equality, a hash and a text form. Where a tuple itself may be
// absent, hold it in a std::optional: two absent ones compare equal, absent and present differ.
template <class T1, class T2>
class Tuple final {
public:
    Tuple() : item1_(), item2_() {}
    Tuple(T1 item1, T2 item2) : item1_(std::move(item1)), item2_(std::move(item2)) {}

    const T1& Item1() const { return item1_; }
    const T2& Item2() const { return item2_; }

    // Item2 is compared only when the Item1 pair is equal.
    friend bool operator==(const Tuple& a, const Tuple& b) {
        return tuple_detail::ItemEquals(a.item1_, b.item1_) &&
               tuple_detail::ItemEquals(a.item2_, b.item2_);
    }

    bool Equals(const Tuple& other) const { return *this == other; }
    // A tuple of other item types is never equal, whatever its items.
    template <class Other>
    bool Equals(const Other&) const {
        return false;
    }

    // 23 * hash(Item1) + hash(Item2) + 8993, wrapping at 32 bits.
    std::int32_t GetHashCode() const {
        const auto h1 = static_cast<std::uint32_t>(tuple_detail::ItemHash(item1_));
        const auto h2 = static_cast<std::uint32_t>(tuple_detail::ItemHash(item2_));
        return static_cast<std::int32_t>(23u * h1 + h2 + 8993u);
    }

    std::string ToString() const {
        return "Tuple(" + tuple_detail::ItemText(item1_) + ", " + tuple_detail::ItemText(item2_) +
               ")";
    }

    template <class Action>
    requires std::invocable<Action&, const T1&, const T2&>
    void Unpack(Action&& action) const { std::invoke(action, item1_, item2_); }

private:
    T1 item1_;
    T2 item2_;
};

}  // namespace game
