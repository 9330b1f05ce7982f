#pragma once

// The one door for JSON text: parsing that never throws, bounded in size and depth, used by
// every reader of JSON (records, bundles, templates, settings, the games service, the packer);
// and member reads of plain records with type and range checks. Integers stay exact over the whole
// 64-bit range; a number with a fraction or an exponent is never taken for a whole number.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/runtime/result.h"
#include "engine/serialization/json_fwd.h"

namespace engine {

// Plain records nest a few levels; writing out a value nested much deeper would exhaust the stack.
inline constexpr int MaxJsonDepth = 64;

// Parses UTF-8 JSON text; a text longer than maxBytes is refused unread, and one that nests
// arrays or objects more than maxDepth levels deep is refused too.
Result<Json> ParseJson(std::string_view text, std::size_t maxBytes, int maxDepth = MaxJsonDepth);

// Compact text. Invalid UTF-8 in a string is replaced rather than thrown over.
std::string WriteJson(const Json& value);

// A JSON integer within T's range; false for anything else (fractions, exponents, booleans,
// texts, numbers out of range).
template <std::integral T>
requires(!std::same_as<T, bool>) bool JsonToInteger(const Json& value, T& out) {
    if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
        if (*u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(*u);
        return true;
    }
    if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) {
        if constexpr (std::is_unsigned_v<T>) {
            if (*i < 0 || static_cast<std::uint64_t>(*i) > std::numeric_limits<T>::max()) {
                return false;
            }
        } else {
            if (*i < std::numeric_limits<T>::min() || *i > std::numeric_limits<T>::max()) {
                return false;
            }
        }
        out = static_cast<T>(*i);
        return true;
    }
    return false;
}

// Reads the members of one JSON object by name. Every member asked for must be there (except
// optional texts) with the right type and range; the first fault is kept and later reads do
// nothing.
class JsonObjectReader {
public:
    // context names the object in error texts, as in "MapData.Pawns[2]".
    JsonObjectReader(const Json& value, std::string context);

    template <std::integral T>
    requires(!std::same_as<T, bool>) void Integer(std::string_view name, T& out) {
        const Json* member = Member(name);
        if (member == nullptr) return;
        if (!JsonToInteger(*member, out)) {
            Fail(RangeProblem(name, *member, std::numeric_limits<T>::min(),
                              std::numeric_limits<T>::max()));
        }
    }

    void Boolean(std::string_view name, bool& out);
    // An absent or null member reads as none.
    void OptionalText(std::string_view name, std::optional<std::string>& out, std::size_t maxBytes);
    // The array member, holding minCount to maxCount entries; null after a fault.
    const Json* Array(std::string_view name, std::size_t minCount, std::size_t maxCount);

    // For the caller's own checks; the context is put in front.
    void Fail(std::string_view problem);
    // Fails when the object has members that were not asked for.
    bool Finish();

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    const Json* Member(std::string_view name);
    static std::string RangeProblem(std::string_view name, const Json& value, long long min,
                                    unsigned long long max);

    const Json& value_;
    std::string context_;
    std::string error_;
    std::vector<std::string> asked_;
};

}  // namespace engine
