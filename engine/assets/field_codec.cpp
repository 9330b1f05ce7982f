/*
 * Shared pieces of the field readers: the wording for a wrong JSON kind, the reading of short
 * number lists, and the byte colour codec. Lists are checked for length first, then each item goes
 * through the codec of its own type, which does the kind and range checks.
 */
#include "engine/assets/field_codec.h"

namespace engine {

// ---- field kinds ----

namespace detail {

std::string JsonKindName(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// The span's size is the maximum. Items the JSON leaves out keep the caller's values, which is how
// [1, 0, 0] read as a Color keeps alpha 1. A failure midway leaves earlier items written, so
// callers pass a temporary array.
bool ReadFloats(const Json& json, std::span<float> out, std::size_t minCount, FieldReader& reader) {
    const std::string wanted = minCount == out.size()
                                   ? ToText(out.size()) + " numbers"
                                   : ToText(minCount) + " or " + ToText(out.size()) + " numbers";
    if (!json.is_array() || json.size() < minCount || json.size() > out.size()) {
        reader.Error("expected a list of " + wanted + ", got " +
                     (json.is_array() ? "a list of " + ToText(json.size()) : JsonKindName(json)));
        return false;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        FieldReader::Scope scope(reader, ToText(i));
        if (!FieldCodec<float>::Read(json[i], out[i], reader)) return false;
    }
    return true;
}

}  // namespace detail

bool FieldCodec<Color32>::Read(const Json& json, Color32& out, FieldReader& reader) {
    if (!json.is_array() || json.size() < 3 || json.size() > 4) {
        reader.Error("expected a list of 3 or 4 whole numbers from 0 to 255, got " +
                     detail::JsonKindName(json));
        return false;
    }
    // Alpha starts opaque: [255, 128, 0] gives {255, 128, 0, 255}.
    std::uint8_t v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < json.size(); ++i) {
        FieldReader::Scope scope(reader, ToText(i));
        // The uint8_t codec refuses 256, -1 and 1.5, so nothing is wrapped or rounded.
        if (!FieldCodec<std::uint8_t>::Read(json[i], v[i], reader)) return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
