#include "engine/render/material.h"

#include <cstdint>

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    // FNV-1a: stable across runs and independent of the order names are first seen in.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash & 0x7fffffffu);
}

Material::Material(std::string name, std::string shader)
    : Object(std::move(name)), shader_(std::move(shader)) {}

const Material::Property* Material::Find(int id, Kind kind) const {
    for (const Property& p : properties_) {
        if (p.id == id) return p.kind == kind ? &p : nullptr;
    }
    return nullptr;
}

Material::Property& Material::Slot(std::string_view name, Kind kind) {
    const int id = Shader::PropertyToID(name);
    for (Property& p : properties_) {
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    }
    Property added;
    added.id = id;
    added.kind = kind;
    return properties_.emplace_back(std::move(added));
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}

bool Material::HasProperty(int id) const {
    for (const Property& p : properties_) {
        if (p.id == id) return true;
    }
    return false;
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name), Kind::Float);
    return p ? p->number : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) {
    Slot(name, Kind::Float).number = value;
}
int Material::GetInt(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name), Kind::Int);
    return p ? p->integer : 0;
}
void Material::SetInt(std::string_view name, int value) {
    Slot(name, Kind::Int).integer = value;
}
Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name), Kind::Vector);
    return p ? p->vector : Vector4();
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Slot(name, Kind::Vector).vector = value;
}
std::string Material::GetTexture(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name), Kind::Texture);
    return p ? p->texture : std::string();
}
void Material::SetTexture(std::string_view name, std::string texture) {
    Slot(name, Kind::Texture).texture = std::move(texture);
}

}  // namespace engine
