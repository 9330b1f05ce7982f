/*
 * Keeps the component types that templates may name in a list in the order they were added, and
 * finds them by a linear scan over name or C++ type. TypeRegistry::Add checks a type with CanAdd,
 * lets it list its fields through AddField and only then calls Insert, so a refused type never
 * enters the list. Registries form a chain: each remembers the one that was current when it was
 * built.
 */
#include "engine/assets/type_registry.h"

#include <algorithm>

#include "engine/runtime/log.h"

namespace engine {

namespace {
TypeRegistry* current = nullptr;
}

// ---- ComponentType ----

const ComponentType::FieldParser* ComponentType::FindField(std::string_view field) const {
    // The pointer handed out points into fields_, so a later AddField may move the entry and leave
    // it dangling.
    for (const auto& [name, parser] : fields_) {
        if (name == field) return &parser;
    }
    return nullptr;
}

std::vector<std::string> ComponentType::FieldNames() const {
    std::vector<std::string> out;
    for (const auto& entry : fields_)
        out.push_back(entry.first);
    return out;
}

bool ComponentType::AddField(std::string field, FieldParser parser) {
    // The first registration wins: a field that Inherit has already added keeps the base's parser
    // when the derived type lists the same name again. TypeBuilder::Field ignores the result, so
    // the other fields still go in.
    if (field.empty() || FindField(field)) {
        Log::Error("Component type \"" + name_ + "\": field \"" + field +
                   "\" is registered twice or has no name");
        return false;
    }
    fields_.emplace_back(std::move(field), std::move(parser));
    return true;
}

// ---- TypeRegistry ----

TypeRegistry::TypeRegistry() : previous_(current) {
    // previous_ took the old value in the initializer list, before this line replaces it.
    current = this;
}

TypeRegistry::~TypeRegistry() {
    // Registries normally die in reverse order; tolerate any order all the same.
    if (current == this) {
        current = previous_;
    }
}

TypeRegistry* TypeRegistry::Current() {
    return current;
}

bool TypeRegistry::CanAdd(const ComponentType& type) const {
    if (type.name().empty()) {
        Log::Error("A component type needs a name");
        return false;
    }
    if (Find(type.name())) {
        Log::Error("Component type \"" + type.name() + "\" is registered twice");
        return false;
    }
    // One class under two names is refused too, because TypeOf finds a type by its class and needs
    // a single answer.
    if (const ComponentType* same = FindByType(type.type())) {
        Log::Error("Component type \"" + type.name() + "\" is already registered as \"" +
                   same->name() + "\"");
        return false;
    }
    return true;
}

void TypeRegistry::Insert(std::shared_ptr<const ComponentType> type) {
    types_.push_back(std::move(type));
}

const ComponentType* TypeRegistry::Find(std::string_view name) const {
    for (const auto& type : types_) {
        if (type->name() == name) return type.get();
    }
    return nullptr;
}

std::shared_ptr<const ComponentType> TypeRegistry::FindShared(std::string_view name) const {
    for (const auto& type : types_) {
        if (type->name() == name) return type;
    }
    return nullptr;
}

const ComponentType* TypeRegistry::FindByType(std::type_index type) const {
    for (const auto& entry : types_) {
        if (entry->type() == type) return entry.get();
    }
    return nullptr;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& type : types_)
        out.push_back(type->name());
    return out;
}

}  // namespace engine
