#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"

namespace engine {

// Property values that one renderer draws with on top of its material, without copying it.
class MaterialPropertyBlock {
public:
    bool isEmpty() const { return colors_.empty() && floats_.empty() && vectors_.empty(); }
    void Clear();

    void SetColor(std::string_view name, Color value) {
        SetColor(Shader::PropertyToID(name), value);
    }
    void SetColor(int id, Color value);
    void SetFloat(std::string_view name, float value) {
        SetFloat(Shader::PropertyToID(name), value);
    }
    void SetFloat(int id, float value);
    void SetVector(std::string_view name, Vector4 value) {
        SetVector(Shader::PropertyToID(name), value);
    }
    void SetVector(int id, Vector4 value);
    // The kind's zero when the block does not hold the property.
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    bool HasProperty(int id) const;

private:
    std::vector<std::pair<int, Color>> colors_;
    std::vector<std::pair<int, float>> floats_;
    std::vector<std::pair<int, Vector4>> vectors_;
};

}  // namespace engine
