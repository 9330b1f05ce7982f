/*
 * Reads curves and gradients from the JSON of template fields. Both readers collect keys in local
 * values and assign the result only at the end, so a failed read leaves the target as it was. They
 * stop at the first error, and the number lists go through detail::ReadFloats.
 */
#include <cmath>

#include "engine/assets/field_codec.h"

namespace engine {

namespace {
// Checks a number already read; NaN fails too, since both comparisons are false for it.
bool ReadUnit(float value, std::string_view what, FieldReader& reader) {
    if (value >= 0 && value <= 1) return true;
    reader.Error(std::string(what) + " " + ToText(value) + " is outside 0 to 1");
    return false;
}
}  // namespace

bool FieldCodec<AnimationCurve>::Read(const Json& json, AnimationCurve& out, FieldReader& reader) {
    if (!json.is_array()) {
        reader.Error("expected a list of keys [time, value], got " + detail::JsonKindName(json));
        return false;
    }
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; i < json.size(); ++i) {
        FieldReader::Scope scope(reader, ToText(i));
        // Tangents left out stay 0: [0.5, 2] becomes the key {0.5, 2, 0, 0}.
        float v[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(json[i], v, 2, reader)) return false;
        // ReadFloats lets 2 to 4 numbers through, so a key with only one tangent has to be caught
        // here.
        if (json[i].size() == 3) {
            reader.Error("a key has both tangents or neither");
            return false;
        }
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    out = AnimationCurve(std::move(keys));
    return true;
}

bool FieldCodec<Gradient>::Read(const Json& json, Gradient& out, FieldReader& reader) {
    if (!json.is_object()) {
        reader.Error("expected a gradient {\"colors\": ..., \"alphas\": ...}, got " +
                     detail::JsonKindName(json));
        return false;
    }
    Gradient gradient;
    // Starting from the keys of a default gradient lets a part missing from the JSON keep its
    // defaults.
    std::vector<GradientColorKey> colors = gradient.colorKeys();
    std::vector<GradientAlphaKey> alphas = gradient.alphaKeys();
    for (const auto& [key, value] : json.items()) {
        FieldReader::Scope scope(reader, key);
        if (key == "colors" || key == "alphas") {
            const bool isColor = key == "colors";
            if (!value.is_array()) {
                reader.Error("expected a list of keys, got " + detail::JsonKindName(value));
                return false;
            }
            // A part that is present replaces the default keys instead of adding to them.
            if (isColor)
                colors.clear();
            else
                alphas.clear();
            for (std::size_t i = 0; i < value.size(); ++i) {
                FieldReader::Scope item(reader, ToText(i));
                float v[4] = {0, 0, 0, 0};
                // Serves as both the span size and the minimum, so the length must match exactly:
                // time and three components, or time and alpha.
                const std::size_t count = isColor ? 4 : 2;
                if (!detail::ReadFloats(value[i], std::span<float>(v, count), count, reader))
                    return false;
                for (std::size_t c = 0; c < count; ++c) {
                    if (!ReadUnit(v[c], c == 0 ? "time" : "component", reader)) return false;
                }
                // JSON puts the time first, the key structs last: [0.5, 1, 0, 0] becomes red at
                // 0.5. Colour keys get alpha 1 because alpha has its own keys.
                if (isColor) {
                    colors.push_back({Color(v[1], v[2], v[3], 1), v[0]});
                } else {
                    alphas.push_back({v[1], v[0]});
                }
            }
        } else if (key == "mode") {
            if (value == "Blend") {
                gradient.mode = GradientMode::Blend;
            } else if (value == "Fixed") {
                gradient.mode = GradientMode::Fixed;
            } else {
                reader.Error("expected \"Blend\" or \"Fixed\", got " + value.dump());
                return false;
            }
        } else if (!key.starts_with("//")) {
            // Keys starting with "//" never get here; they pass as notes, with their values
            // unread.
            reader.Error("unknown part (colors, alphas, mode)");
            return false;
        }
    }
    // Set after the loop, since the parts may come in any order.
    gradient.SetKeys(std::move(colors), std::move(alphas));
    out = std::move(gradient);
    return true;
}

}  // namespace engine
