#pragma once

// The kinds of template fields: how each member type is read from JSON.
//
// Fields are read by the C++ type of the member. A kind is a specialisation of
// engine::FieldCodec<M>; new kinds (curves, gradients) are added the same way, next to their
// type, with either
//   static bool Read(const engine::Json&, M& out, FieldReader&)    plain values, or
//   static std::optional<FieldAssign<M>> Parse(const engine::Json&, FieldReader&)
// for values that are only known once an instance exists (references into the new copy).
// Both report problems with FieldReader::Error and give false / none.

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/type_registry.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/runtime/enum_names.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/serialization/json_form.h"

namespace engine {

// ---- field kinds ----

template <class M, class Enable>
struct FieldCodec {
    static_assert(sizeof(M) == 0,
                  "no template field kind for this member type: specialise engine::FieldCodec "
                  "(enums need engine::EnumNames)");
};

template <class M>
concept PlainField = requires(const Json& json, M& out, FieldReader& reader) {
    { FieldCodec<M>::Read(json, out, reader) } -> std::same_as<bool>;
};

namespace detail {
std::string JsonKindName(const Json& json);
bool ReadFloats(const Json& json, std::span<float> out, std::size_t minCount, FieldReader& reader);
}  // namespace detail

template <class M>
std::optional<FieldAssign<M>> ParseField(const Json& json, FieldReader& reader) {
    if constexpr (PlainField<M>) {
        M value{};
        if (!FieldCodec<M>::Read(json, value, reader)) return std::nullopt;
        return FieldAssign<M>(
            [value = std::move(value)](M& out, const InstanceContext&) { out = value; });
    } else {
        return FieldCodec<M>::Parse(json, reader);
    }
}

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& json, bool& out, FieldReader& reader) {
        if (!json.is_boolean()) {
            reader.Error("expected true or false, got " + detail::JsonKindName(json));
            return false;
        }
        out = json.get<bool>();
        return true;
    }
};

template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool>) struct FieldCodec<M> {
    static bool Read(const Json& json, M& out, FieldReader& reader) {
        if (!json.is_number_integer()) {
            reader.Error("expected a whole number, got " + detail::JsonKindName(json));
            return false;
        }
        bool inRange;
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            inRange = v <= static_cast<std::uint64_t>(std::numeric_limits<M>::max());
        } else {
            const auto v = json.get<std::int64_t>();
            inRange = std::is_signed_v<M>
                          ? v >= static_cast<std::int64_t>(std::numeric_limits<M>::min()) &&
                                v <= static_cast<std::int64_t>(std::numeric_limits<M>::max())
                          : v >= 0 && static_cast<std::uint64_t>(v) <=
                                          static_cast<std::uint64_t>(std::numeric_limits<M>::max());
        }
        if (!inRange) {
            reader.Error(json.dump() + " is out of range (" +
                         ToText(std::numeric_limits<M>::min()) + " to " +
                         ToText(std::numeric_limits<M>::max()) + ")");
            return false;
        }
        out = json.is_number_unsigned() ? static_cast<M>(json.get<std::uint64_t>())
                                        : static_cast<M>(json.get<std::int64_t>());
        return true;
    }
};

template <class M>
requires std::is_floating_point_v<M>
struct FieldCodec<M> {
    static bool Read(const Json& json, M& out, FieldReader& reader) {
        if (!json.is_number()) {
            reader.Error("expected a number, got " + detail::JsonKindName(json));
            return false;
        }
        // Range first: narrowing an out-of-range double is undefined.
        const double value = json.get<double>();
        if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<M>::max()))) {
            reader.Error(json.dump() + " is out of range");
            return false;
        }
        out = static_cast<M>(value);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& json, std::string& out, FieldReader& reader) {
        if (!json.is_string()) {
            reader.Error("expected a text, got " + detail::JsonKindName(json));
            return false;
        }
        out = json.get<std::string>();
        return true;
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static bool Read(const Json& json, E& out, FieldReader& reader) {
        if (!json.is_string()) {
            reader.Error("expected the name of a value, got " + detail::JsonKindName(json));
            return false;
        }
        const std::string& name = json.get_ref<const std::string&>();
        if (const std::optional<E> value = FromText<E>(name)) {
            out = *value;
            return true;
        }
        reader.Error("unknown value \"" + name + "\" (one of " + EnumNameList<E>() + ")");
        return false;
    }
};

// [x, y]
template <>
struct FieldCodec<Vector2> {
    static bool Read(const Json& json, Vector2& out, FieldReader& reader) {
        float v[2];
        if (!detail::ReadFloats(json, v, 2, reader)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

// [x, y, z]
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& json, Vector3& out, FieldReader& reader) {
        float v[3];
        if (!detail::ReadFloats(json, v, 3, reader)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// Euler angles in degrees: [x, y, z]
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const Json& json, Quaternion& out, FieldReader& reader) {
        float v[3];
        if (!detail::ReadFloats(json, v, 3, reader)) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
};

// [r, g, b] or [r, g, b, a], each 0 to 1
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& json, Color& out, FieldReader& reader) {
        float v[4] = {0, 0, 0, 1};
        if (!detail::ReadFloats(json, v, 3, reader)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// [r, g, b] or [r, g, b, a], each 0 to 255
template <>
struct FieldCodec<Color32> {
    static bool Read(const Json& json, Color32& out, FieldReader& reader);
};

// A curve: its keys, [[time, value], ...], each key optionally with its in and out tangents
// [time, value, in, out] (flat when left out).
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& json, AnimationCurve& out, FieldReader& reader);
};

// A colour gradient: {"colors": [[time, r, g, b], ...], "alphas": [[time, a], ...],
// "mode": "Blend" or "Fixed"}, each part optional; times and components 0 to 1.
template <>
struct FieldCodec<Gradient> {
    static bool Read(const Json& json, Gradient& out, FieldReader& reader);
};

// A list of any kind: a JSON array.
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::optional<FieldAssign<std::vector<T>>> Parse(const Json& json, FieldReader& reader) {
        if (!json.is_array()) {
            reader.Error("expected a list, got " + detail::JsonKindName(json));
            return std::nullopt;
        }
        if constexpr (PlainField<T>) {
            std::vector<T> values;
            values.reserve(json.size());
            bool ok = true;
            for (std::size_t i = 0; i < json.size(); ++i) {
                FieldReader::Scope scope(reader, ToText(i));
                T value{};
                ok = FieldCodec<T>::Read(json[i], value, reader) && ok;
                values.push_back(std::move(value));
            }
            if (!ok) return std::nullopt;
            return FieldAssign<std::vector<T>>(
                [values = std::move(values)](std::vector<T>& out, const InstanceContext&) {
                    out = values;
                });
        } else {
            std::vector<FieldAssign<T>> items;
            bool ok = true;
            for (std::size_t i = 0; i < json.size(); ++i) {
                FieldReader::Scope scope(reader, ToText(i));
                auto item = ParseField<T>(json[i], reader);
                ok = ok && item.has_value();
                if (item) items.push_back(std::move(*item));
            }
            if (!ok) return std::nullopt;
            return FieldAssign<std::vector<T>>(
                [items = std::move(items)](std::vector<T>& out, const InstanceContext& context) {
                    out.assign(items.size(), T{});
                    for (std::size_t i = 0; i < items.size(); ++i)
                        items[i](out[i], context);
                });
        }
    }
};

// References inside the same template, by child path relative to the template root ("" is the
// root), or null for none. A component reference takes the first component of that type on
// the object.
template <class T>
concept SceneReferent = std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>;

namespace detail {
template <class T>
T* Referent(SceneObject* object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return object;
    } else {
        return object->GetComponent<T>();
    }
}

template <class T, class M>
std::optional<FieldAssign<M>> ParseSceneReference(const Json& json, FieldReader& reader) {
    if (json.is_null()) return FieldAssign<M>([](M& out, const InstanceContext&) { out = {}; });
    if (!json.is_string()) {
        reader.Error("expected a child path or null, got " + detail::JsonKindName(json));
        return std::nullopt;
    }
    const std::string& path = json.get_ref<const std::string&>();
    const std::optional<int> node = reader.FindObject(path);
    if (!node) return std::nullopt;
    if (!reader.NodeHas<T>(*node)) {
        reader.Error("\"" + path + "\" has no " + reader.TypeName<T>());
        return std::nullopt;
    }
    if constexpr (std::is_same_v<T, SceneObject> || std::is_base_of_v<T, Transform>) {
        const auto index = static_cast<std::size_t>(*node);
        return FieldAssign<M>([index](M& out, const InstanceContext& context) {
            out = Referent<T>(context.objects[index]);
        });
    } else {
        // A new instance holds just the template's components until its steps run, so the one
        // a lookup by type would find is known from the template.
        const std::size_t index = *reader.FirstComponentIndex<T>(*node);
        return FieldAssign<M>([index](M& out, const InstanceContext& context) {
            out = static_cast<T*>(context.components[index]);
        });
    }
}
}  // namespace detail

template <SceneReferent T>
struct FieldCodec<T*> {
    static std::optional<FieldAssign<T*>> Parse(const Json& json, FieldReader& reader) {
        return detail::ParseSceneReference<T, T*>(json, reader);
    }
};

template <SceneReferent T>
struct FieldCodec<Ref<T>> {
    static std::optional<FieldAssign<Ref<T>>> Parse(const Json& json, FieldReader& reader) {
        return detail::ParseSceneReference<T, Ref<T>>(json, reader);
    }
};

// An asset by name, or null for none.
template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
    static bool Read(const Json& json, std::shared_ptr<A>& out, FieldReader& reader) {
        if (json.is_null()) {
            out = nullptr;
            return true;
        }
        if (!json.is_string()) {
            reader.Error("expected an asset name or null, got " + detail::JsonKindName(json));
            return false;
        }
        auto asset = std::dynamic_pointer_cast<A>(
            reader.FindAsset(json.get_ref<const std::string&>(), A::kKind));
        if (!asset) return false;
        out = std::move(asset);
        return true;
    }
};

// ---- FieldReader templates ----

template <class T>
std::optional<std::size_t> FieldReader::FirstComponentIndex(int node) const {
    const std::span<const ComponentType* const> types = ComponentsOf(node);
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i]->template Is<T>()) return FirstComponentOf(node) + i;
    }
    return std::nullopt;
}

template <class T>
std::string FieldReader::TypeName() const {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return "SceneObject";
    } else if constexpr (std::is_same_v<T, Transform>) {
        return "Transform";
    } else {
        const ComponentType* type = registry().template TypeOf<T>();
        return type ? type->name() : std::string("component of the field's type");
    }
}

template <class T>
bool FieldReader::NodeHas(int node) const {
    if constexpr (std::is_same_v<T, SceneObject> || std::is_base_of_v<T, Transform>) {
        return true;  // every object is one and has a transform
    } else {
        return FirstComponentIndex<T>(node).has_value();
    }
}

}  // namespace engine
