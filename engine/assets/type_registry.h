#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/runtime/enum_names.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"

// The component type registry: each component type that templates and scenes may carry is
// added once, with its factory and its template fields:
//
//   class Fighter : public engine::Component {
//   public:
//       static void Register(engine::TypeBuilder<Fighter>& t) {
//           t.Field("AttackDistance", &Fighter::AttackDistance);
//           t.Field("MuzzleTF", &Fighter::MuzzleTF);
//       }
//       ...
//   };
//   registry.Add<Fighter>("Fighter");
//
// A derived type lists its base's fields with t.Inherit<Base>().
//
// How template fields are read from JSON, by the C++ type of the member. A kind is a
// specialisation of engine::FieldCodec<M>; new kinds (curves, gradients) are added the same way,
// next to their type, with either
//   static bool Read(const nlohmann::json&, M& out, FieldReader&)    plain values, or
//   static std::optional<FieldAssign<M>> Parse(const nlohmann::json&, FieldReader&)
// for values that are only known once an instance exists (references into the new copy).
// Both report problems with FieldReader::Error and give false / none.

namespace engine {

class ComponentType;
class TypeRegistry;

// The objects of one new instance by node index, for resolving references.
struct InstanceContext {
    std::span<SceneObject* const> objects;
};

template <class M>
using FieldAssign = std::function<void(M&, const InstanceContext&)>;

// The reading side of one template file: errors carry the file and the JSON path, object
// paths resolve against the template's own objects, asset names against the bundle.
class FieldReader {
public:
    virtual ~FieldReader() = default;

    // An error at the current JSON path.
    virtual void Error(std::string_view message) = 0;
    // The node at a path relative to the template root ("" is the root); reports the error
    // and gives none when there is no such object.
    virtual std::optional<int> FindObject(std::string_view path) = 0;
    // The registered types of the components on a node.
    virtual std::span<const ComponentType* const> ComponentsOf(int node) const = 0;
    // An asset by name; reports the error and gives none when there is none of that kind.
    virtual std::shared_ptr<Asset> FindAsset(std::string_view name, AssetKind kind) = 0;
    virtual const TypeRegistry& registry() const = 0;

    // JSON path bookkeeping for nested values.
    virtual void Push(std::string_view key) = 0;
    virtual void Pop() = 0;

    class Scope {
    public:
        Scope(FieldReader& reader, std::string_view key) : reader_(reader) { reader_.Push(key); }
        ~Scope() { reader_.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FieldReader& reader_;
    };

    // Whether the node carries a component that is a T.
    template <class T>
    bool NodeHas(int node) const;
    // How errors name T: its registered name when it has one.
    template <class T>
    std::string TypeName() const;
};

// A component type known to the registry: its factory and its template fields.
class ComponentType {
public:
    using Setter = std::function<void(Component*, const InstanceContext&)>;
    using FieldParser = std::function<std::optional<Setter>(const nlohmann::json&, FieldReader&)>;

    ComponentType(std::string name, std::type_index type,
                  std::function<std::unique_ptr<Component>()> create, void (*throwSelf)())
        : name_(std::move(name)), type_(type), create_(std::move(create)), throwSelf_(throwSelf) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    std::unique_ptr<Component> Create() const { return create_(); }

    const FieldParser* FindField(std::string_view field) const;
    // Field names in registration order.
    std::vector<std::string> FieldNames() const;
    // False (with an error log) when the name is taken.
    bool AddField(std::string field, FieldParser parser);

    // Whether this type is T or derives from it, without needing an instance.
    template <class T>
    bool Is() const {
        auto [it, fresh] = isCache_.try_emplace(std::type_index(typeid(T)), false);
        if (fresh) {
            // A thrown pointer is caught by a handler for any of its public bases.
            try {
                throwSelf_();
            } catch (T*) {
                it->second = true;
            } catch (...) {
            }
        }
        return it->second;
    }

private:
    std::string name_;
    std::type_index type_;
    std::function<std::unique_ptr<Component>()> create_;
    void (*throwSelf_)();
    std::vector<std::pair<std::string, FieldParser>> fields_;
    mutable std::unordered_map<std::type_index, bool> isCache_;
};

// Declares the fields of component type C (or of a base of it, through Inherit).
template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // One template field, named as templates write it; its kind follows from the member type.
    template <class M, class B>
    TypeBuilder& Field(std::string name, M B::*member);

    // Adds the fields that a base class registers in its own Register.
    template <class Base>
    TypeBuilder& Inherit() {
        static_assert(std::is_base_of_v<Base, C> && !std::is_same_v<Base, C>);
        TypeBuilder<Base> base(type_);
        Base::Register(base);
        return *this;
    }

private:
    ComponentType& type_;
};

// ---- field kinds ----

template <class M, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(M) == 0,
                  "no template field kind for this member type: specialise engine::FieldCodec "
                  "(enums need engine::EnumNames)");
};

template <class M>
concept PlainField = requires(const nlohmann::json& json, M& out, FieldReader& reader) {
    { FieldCodec<M>::Read(json, out, reader) } -> std::same_as<bool>;
};

namespace detail {
std::string JsonKindName(const nlohmann::json& json);
bool ReadFloats(const nlohmann::json& json, std::span<float> out, std::size_t minCount,
                FieldReader& reader);
}  // namespace detail

// How one value of kind M is put into a new instance, or none after reporting the problem.
template <class M>
std::optional<FieldAssign<M>> ParseField(const nlohmann::json& json, FieldReader& reader) {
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
    static bool Read(const nlohmann::json& json, bool& out, FieldReader& reader) {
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
    static bool Read(const nlohmann::json& json, M& out, FieldReader& reader) {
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
    static bool Read(const nlohmann::json& json, M& out, FieldReader& reader) {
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
    static bool Read(const nlohmann::json& json, std::string& out, FieldReader& reader) {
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
    static bool Read(const nlohmann::json& json, E& out, FieldReader& reader) {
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
    static bool Read(const nlohmann::json& json, Vector2& out, FieldReader& reader) {
        float v[2];
        if (!detail::ReadFloats(json, v, 2, reader)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

// [x, y, z]
template <>
struct FieldCodec<Vector3> {
    static bool Read(const nlohmann::json& json, Vector3& out, FieldReader& reader) {
        float v[3];
        if (!detail::ReadFloats(json, v, 3, reader)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

// Euler angles in degrees: [x, y, z]
template <>
struct FieldCodec<Quaternion> {
    static bool Read(const nlohmann::json& json, Quaternion& out, FieldReader& reader) {
        float v[3];
        if (!detail::ReadFloats(json, v, 3, reader)) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
};

// [r, g, b] or [r, g, b, a], each 0 to 1
template <>
struct FieldCodec<Color> {
    static bool Read(const nlohmann::json& json, Color& out, FieldReader& reader) {
        float v[4] = {0, 0, 0, 1};
        if (!detail::ReadFloats(json, v, 3, reader)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// [r, g, b] or [r, g, b, a], each 0 to 255
template <>
struct FieldCodec<Color32> {
    static bool Read(const nlohmann::json& json, Color32& out, FieldReader& reader);
};

// A list of any kind: a JSON array.
template <class T>
struct FieldCodec<std::vector<T>> {
    static std::optional<FieldAssign<std::vector<T>>> Parse(const nlohmann::json& json,
                                                            FieldReader& reader) {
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
std::optional<FieldAssign<M>> ParseSceneReference(const nlohmann::json& json, FieldReader& reader) {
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
    const auto index = static_cast<std::size_t>(*node);
    return FieldAssign<M>([index](M& out, const InstanceContext& context) {
        out = Referent<T>(context.objects[index]);
    });
}
}  // namespace detail

template <SceneReferent T>
struct FieldCodec<T*> {
    static std::optional<FieldAssign<T*>> Parse(const nlohmann::json& json, FieldReader& reader) {
        return detail::ParseSceneReference<T, T*>(json, reader);
    }
};

template <SceneReferent T>
struct FieldCodec<Ref<T>> {
    static std::optional<FieldAssign<Ref<T>>> Parse(const nlohmann::json& json,
                                                    FieldReader& reader) {
        return detail::ParseSceneReference<T, Ref<T>>(json, reader);
    }
};

// An asset by name, or null for none.
template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
    static bool Read(const nlohmann::json& json, std::shared_ptr<A>& out, FieldReader& reader) {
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

// ---- the registry ----

// Every component type that templates may name. The newest registry alive is the current one,
// which template loading uses; tests make their own.
class TypeRegistry {
public:
    TypeRegistry();
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // None when no registry is alive.
    static TypeRegistry* Current();

    // Adds C under `name` with the fields its static Register(TypeBuilder<C>&) lists (a type
    // without Register has no fields). A name or type added twice is refused with an error log.
    template <class C>
    TypeRegistry& Add(std::string name) {
        static_assert(std::is_base_of_v<Component, C>, "only components are registered");
        static_assert(std::is_default_constructible_v<C>, "templates create components bare");
        constexpr bool callable = requires(TypeBuilder<C> & t) {
            C::Register(t);
        };
        constexpr bool inherited = requires {
            &C::Register;
        };
        static_assert(
            callable || !inherited,
            "C inherits a Register for its base; give C its own Register(TypeBuilder<C>&) "
            "calling t.Inherit<Base>()");
        auto type = std::make_shared<ComponentType>(
            std::move(name), std::type_index(typeid(C)),
            [] { return std::unique_ptr<Component>(std::make_unique<C>()); },
            [] { throw static_cast<C*>(nullptr); });
        if (!CanAdd(*type)) return *this;
        TypeBuilder<C> builder(*type);
        if constexpr (callable) C::Register(builder);
        Insert(std::move(type));
        return *this;
    }

    const ComponentType* Find(std::string_view name) const;
    // Shared so that loaded templates stay usable should the registry go first.
    std::shared_ptr<const ComponentType> FindShared(std::string_view name) const;
    template <class C>
    const ComponentType* TypeOf() const {
        return FindByType(std::type_index(typeid(C)));
    }
    // Registered names, in the order they were added.
    std::vector<std::string> Names() const;

private:
    bool CanAdd(const ComponentType& type) const;
    void Insert(std::shared_ptr<const ComponentType> type);
    const ComponentType* FindByType(std::type_index type) const;

    std::vector<std::shared_ptr<const ComponentType>> types_;
    TypeRegistry* previous_ = nullptr;
};

// ---- FieldReader and TypeBuilder templates ----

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
        for (const ComponentType* type : ComponentsOf(node)) {
            if (type->Is<T>()) return true;
        }
        return false;
    }
}

template <class C>
template <class M, class B>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, C>, "the member must belong to the type or a base");
    static_assert(!std::is_member_function_pointer_v<M B::*>, "a field is a data member");
    type_.AddField(
        std::move(name),
        [member](const nlohmann::json& json,
                 FieldReader& reader) -> std::optional<ComponentType::Setter> {
            auto assign = ParseField<M>(json, reader);
            if (!assign) return std::nullopt;
            return ComponentType::Setter([member, assign = std::move(*assign)](
                                             Component* component, const InstanceContext& context) {
                assign(static_cast<C*>(component)->*member, context);
            });
        });
    return *this;
}

}  // namespace engine
