/*
 * Keeps a material's properties in one flat list with at most one entry per id, each entry tagged
 * with the kind it was last written as. Setters find or add the entry through the slot lookups,
 * and getters read it only when its kind matches. The JSON reader at the end fills a new material
 * through the same setters and hands it over only once everything has been read.
 */
#include "engine/render/material.h"

#include <cstdint>

#include "engine/assets/field_codec.h"

namespace engine {

int Shader::PropertyToID(std::string_view name) {
    // FNV-1a: stable across runs and independent of the order names are first seen in.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes from 128 up from being sign-extended where char is signed, which would
    // give such names other ids there. The multiplication wraps modulo 2^32.
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the id non-negative: 0x80000005 becomes 5.
    return static_cast<int>(hash & 0x7fffffffu);
}

Material::Material(std::string name, std::string shader)
    : Object(std::move(name)), shader_(std::move(shader)) {}

// The Object base is built anew from the name, not copied, so nothing else of the original's base
// carries over. The property list is copied by value, and later writes to either material don't
// reach the other.
Material::Material(const Material& original)
    : Object(original.name()), shader_(original.shader_), properties_(original.properties_) {}

// A linear search that ignores the kind, so callers that read a value must check it. The pointer
// lasts only until a property is added, since the list may then reallocate.
const Material::Property* Material::Find(int id) const {
    for (const Property& p : properties_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// Finds by id alone and retags the entry, keeping its first name and the values held for other
// kinds. A texture scale of (2, 2) is hidden after SetColor on the same name, and shows again once
// SetTextureOffset makes it a texture. Use the reference before adding another property.
Material::Property& Material::Slot(std::string_view name, int id, Kind kind) {
    for (Property& p : properties_) {
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    }
    // The values follow the member order of Property. The empty braces give a texture its
    // defaults, so setting only the offset leaves the scale at one.
    Property added{std::string(name), id, kind, false, Color::clear(), 0, {}, {}, 0};
    // True for entries added by name; an entry added by number is named "42" for id 42, whose hash
    // is normally another id.
    added.named = Shader::PropertyToID(added.name) == id;
    properties_.push_back(std::move(added));
    return properties_.back();
}

// Compares strings first and so skips hashing for a known name. An entry first added by its
// numeric id isn't marked as named; it is missed here but found by id in Slot, so no second entry
// appears.
Material::Property& Material::NamedSlot(std::string_view name, Kind kind) {
    // A property added by this name has the name's id, and no other property has that id.
    for (Property& p : properties_) {
        if (p.named && p.name == name) {
            p.kind = kind;
            return p;
        }
    }
    return Slot(name, Shader::PropertyToID(name), kind);
}

Material::Property& Material::Slot(int id, Kind kind) {
    if (const Property* found = Find(id)) {
        // The cast is sound because this method is non-const and the entry belongs to its own
        // list.
        Property& p = const_cast<Property&>(*found);
        p.kind = kind;
        return p;
    }
    // A property known only by number is named by it.
    return Slot(std::to_string(id), id, kind);
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyToID(name));
}
bool Material::HasProperty(int id) const {
    return Find(id) != nullptr;
}

Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyToID(name));
}
// A property of another kind reads as if absent: after SetFloat on an id this gives clear, though
// HasProperty is still true.
Color Material::GetColor(int id) const {
    const Property* p = Find(id);
    return p && p->kind == Kind::Color ? p->color : Color::clear();
}
void Material::SetColor(std::string_view name, Color value) {
    Slot(name, Shader::PropertyToID(name), Kind::Color).color = value;
}
void Material::SetColor(int id, Color value) {
    Slot(id, Kind::Color).color = value;
}

float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyToID(name));
}
float Material::GetFloat(int id) const {
    const Property* p = Find(id);
    return p && p->kind == Kind::Float ? p->number : 0.0f;
}
void Material::SetFloat(std::string_view name, float value) {
    Slot(name, Shader::PropertyToID(name), Kind::Float).number = value;
}
void Material::SetFloat(int id, float value) {
    Slot(id, Kind::Float).number = value;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name));
    return p && p->kind == Kind::Texture ? p->texture.scale : Vector2::one();
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name));
    return p && p->kind == Kind::Texture ? p->texture.offset : Vector2::zero();
}
void Material::SetTextureScale(std::string_view name, Vector2 value) {
    Slot(name, Shader::PropertyToID(name), Kind::Texture).texture.scale = value;
}
void Material::SetTextureOffset(std::string_view name, Vector2 value) {
    Slot(name, Shader::PropertyToID(name), Kind::Texture).texture.offset = value;
}
// One lookup serves both parts, where the two separate setters would each hash the name and
// search.
void Material::SetTextureTiling(std::string_view name, Vector2 scale, Vector2 offset) {
    TextureSlot& slot = NamedSlot(name, Kind::Texture).texture;
    slot.scale = scale;
    slot.offset = offset;
}
std::string Material::GetTexture(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name));
    return p && p->kind == Kind::Texture ? p->texture.texture : std::string();
}
void Material::SetTexture(std::string_view name, std::string texture) {
    Slot(name, Shader::PropertyToID(name), Kind::Texture).texture.texture = std::move(texture);
}

Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name));
    return p && p->kind == Kind::Vector ? p->vector : Vector4();
}
void Material::SetVector(std::string_view name, Vector4 value) {
    Slot(name, Shader::PropertyToID(name), Kind::Vector).vector = value;
}
int Material::GetInt(std::string_view name) const {
    const Property* p = Find(Shader::PropertyToID(name));
    return p && p->kind == Kind::Int ? p->integer : 0;
}
void Material::SetInt(std::string_view name, int value) {
    Slot(name, Shader::PropertyToID(name), Kind::Int).integer = value;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const Json& json, std::shared_ptr<Material>& out,
                                                 FieldReader& reader) {
    if (json.is_null()) {
        out = nullptr;
        return true;
    }
    if (!json.is_object()) {
        reader.Error("expected a material {\"name\": ..., \"colors\": ...} or null, got " +
                     detail::JsonKindName(json));
        return false;
    }
    // Name and shader are read ahead of the other parts because the constructor takes them; the
    // loop below then skips both keys.
    std::string name, shader;
    if (json.contains("name") && !FieldCodec<std::string>::Read(json["name"], name, reader))
        return false;
    if (json.contains("shader") && !FieldCodec<std::string>::Read(json["shader"], shader, reader))
        return false;
    auto material = std::make_shared<Material>(std::move(name), std::move(shader));
    for (const auto& [part, values] : json.items()) {
        FieldReader::Scope scope(reader, part);
        if (part == "name" || part == "shader" || part.starts_with("//")) continue;
        // An unknown key fails the whole read, so a misspelt "color" is reported instead of being
        // silently ignored. Vector and int properties have no part here.
        if (part != "colors" && part != "floats" && part != "textures") {
            reader.Error("unknown part (name, shader, colors, floats, textures)");
            return false;
        }
        if (!values.is_object()) {
            reader.Error("expected property names and values, got " + detail::JsonKindName(values));
            return false;
        }
        for (const auto& [property, value] : values.items()) {
            FieldReader::Scope item(reader, property);
            if (part == "colors") {
                Color color;
                if (!FieldCodec<Color>::Read(value, color, reader)) return false;
                material->SetColor(property, color);
            } else if (part == "floats") {
                float number = 0;
                if (!FieldCodec<float>::Read(value, number, reader)) return false;
                material->SetFloat(property, number);
            } else {
                if (!value.is_object()) {
                    reader.Error("expected {\"texture\", \"scale\", \"offset\"}, got " +
                                 detail::JsonKindName(value));
                    return false;
                }
                // Starts from the defaults for each property, so {"texture": "fire"} alone gives
                // scale one.
                Material::TextureSlot slot;
                for (const auto& [key, v] : value.items()) {
                    FieldReader::Scope field(reader, key);
                    bool ok = true;
                    if (key == "texture") {
                        ok = FieldCodec<std::string>::Read(v, slot.texture, reader);
                    } else if (key == "scale") {
                        ok = FieldCodec<Vector2>::Read(v, slot.scale, reader);
                    } else if (key == "offset") {
                        ok = FieldCodec<Vector2>::Read(v, slot.offset, reader);
                    } else if (!key.starts_with("//")) {
                        reader.Error("unknown part (texture, scale, offset)");
                        ok = false;
                    }
                    if (!ok) return false;
                }
                // All three are written even when their keys were left out. If a property is
                // listed under several parts, the part visited last decides its kind.
                material->SetTexture(property, slot.texture);
                material->SetTextureScale(property, slot.scale);
                material->SetTextureOffset(property, slot.offset);
            }
        }
    }
    out = std::move(material);
    return true;
}

}  // namespace engine
