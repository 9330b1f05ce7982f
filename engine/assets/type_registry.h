#pragma once

#include <functional>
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

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/serialization/json_fwd.h"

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
// The fields' kinds (how each member type is read from JSON) are in
// engine/assets/field_codec.h, which every file that lists fields with t.Field includes.

namespace engine {

class ComponentType;
class FieldReader;
class SceneObject;
class TypeRegistry;

// How one member type is read from JSON; its kinds are in engine/assets/field_codec.h.
template <class M, class Enable = void>
struct FieldCodec;

// The objects of one new instance by node index, and its components in the order they were
// built (node by node, each node's in its own order), for resolving references.
struct InstanceContext {
    std::span<SceneObject* const> objects;
    std::span<Component* const> components;
};

template <class M>
using FieldAssign = std::function<void(M&, const InstanceContext&)>;

// How one value of kind M is put into a new instance, or none after reporting the problem
// (engine/assets/field_codec.h).
template <class M>
std::optional<FieldAssign<M>> ParseField(const Json& json, FieldReader& reader);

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
    // Where the node's first component comes in InstanceContext::components.
    virtual std::size_t FirstComponentOf(int node) const = 0;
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

    // Whether the node carries a component that is a T (engine/assets/field_codec.h).
    template <class T>
    bool NodeHas(int node) const;
    // The first component on the node that is a T, as a place in InstanceContext::components;
    // none when it has none. Only for component types other than Transform and its bases.
    template <class T>
    std::optional<std::size_t> FirstComponentIndex(int node) const;
    // How errors name T: its registered name when it has one.
    template <class T>
    std::string TypeName() const;
};

// A component type known to the registry: its factory and its template fields.
class ComponentType {
public:
    using Setter = std::function<void(Component*, const InstanceContext&)>;
    using FieldParser = std::function<std::optional<Setter>(const Json&, FieldReader&)>;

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

// ---- TypeBuilder ----

template <class C>
template <class M, class B>
TypeBuilder<C>& TypeBuilder<C>::Field(std::string name, M B::*member) {
    static_assert(std::is_base_of_v<B, C>, "the member must belong to the type or a base");
    static_assert(!std::is_member_function_pointer_v<M B::*>, "a field is a data member");
    static_assert(sizeof(FieldCodec<M>) > 0,
                  "the field kinds are in engine/assets/field_codec.h: include it where fields are "
                  "listed");
    type_.AddField(
        std::move(name),
        [member](const Json& json, FieldReader& reader) -> std::optional<ComponentType::Setter> {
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
