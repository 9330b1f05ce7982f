#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector4.h"
#include "engine/scene/object.h"

namespace engine {

// The shaders' table of property names.
namespace Shader {
// The same number for the same name on every run.
int PropertyToID(std::string_view name);
}  // namespace Shader

// How a material draws: a shader name and named properties. Headless, the properties are the
// whole of it.
class Material final : public Object {
public:
    explicit Material(std::string name = {}, std::string shader = {});

    const std::string& shader() const { return shader_; }

    // Whether the material declares the property (of any kind).
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    // Reading a property the material lacks gives the kind's zero; writing one adds it.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    Vector4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, Vector4 value);
    // A texture by its name; empty for none.
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture);

private:
    enum class Kind { Float, Int, Vector, Texture };
    struct Property {
        int id = 0;
        Kind kind = Kind::Float;
        float number = 0;
        int integer = 0;
        Vector4 vector;
        std::string texture;
    };
    const Property* Find(int id, Kind kind) const;
    Property& Slot(std::string_view name, Kind kind);

    std::string shader_;
    std::vector<Property> properties_;
};

}  // namespace engine
