#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/math/vector4.h"
#include "engine/scene/object.h"

namespace engine {

// The shaders' table of property names.
namespace Shader {
// The same number for the same name on every run.
int PropertyToID(std::string_view name);
}  // namespace Shader

// How a material draws: a shader name and named properties (colours, floats, textures with
// their tiling scale and offset). Headless, the properties are the whole of it. Renderers share
// a material until one asks for its own copy (Renderer::material).
class Material final : public Object {
public:
    struct TextureSlot {
        std::string texture;  // the texture's name; empty for none
        Vector2 scale = Vector2::one();
        Vector2 offset;
    };

    explicit Material(std::string name = {}, std::string shader = {});
    // A copy with the same shader and property values, named as the original.
    Material(const Material& original);
    Material& operator=(const Material&) = delete;

    const std::string& shader() const { return shader_; }

    // Whether the material declares the property (of any kind).
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    // Reading a property the material lacks gives the kind's zero (black, 0, no tiling change);
    // writing one adds it.
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const;
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 value);
    void SetTextureOffset(std::string_view name, Vector2 value);
    // Both of a texture's tiling parts at once, as SetTextureScale then SetTextureOffset.
    void SetTextureTiling(std::string_view name, Vector2 scale, Vector2 offset);
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);

    // Colour and texture of the conventional "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

private:
    enum class Kind { Color, Float, Texture, Vector, Int };
    struct Property {
        std::string name;
        int id;
        Kind kind;
        bool named = false;  // id is the name's PropertyToID
        Color color;
        float number = 0;
        TextureSlot texture;
        Vector4 vector;
        int integer = 0;
    };
    const Property* Find(int id) const;
    Property& Slot(std::string_view name, int id, Kind kind);
    Property& Slot(int id, Kind kind);
    // Slot(name, PropertyToID(name), kind), found by the name when it is there.
    Property& NamedSlot(std::string_view name, Kind kind);

    std::string shader_;
    std::vector<Property> properties_;
};

// A material in a template, written in place:
//   {"name": "Fire", "shader": "Particles/Additive",
//    "colors": {"_TintColor": [1, 0.5, 0, 1]}, "floats": {"_Cutoff": 0.5},
//    "textures": {"_MainTex": {"texture": "fire", "scale": [1, 1], "offset": [0, 0]}}}
// or null for none. Every instance of the template shares the one material, as renderers share
// a material asset.
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static bool Read(const Json& json, std::shared_ptr<Material>& out, FieldReader& reader);
};

}  // namespace engine
