#pragma once

#include <string_view>
#include <utility>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, std::string_view> values[] = {
        {LightType::Spot, "Spot"},
        {LightType::Directional, "Directional"},
        {LightType::Point, "Point"}};
};
template <>
struct EnumNames<LightShadows> {
    static constexpr std::pair<LightShadows, std::string_view> values[] = {
        {LightShadows::None, "None"}, {LightShadows::Hard, "Hard"}, {LightShadows::Soft, "Soft"}};
};

// A light source: what a front end would light the scene with.
class Light final : public Component {
public:
    // Template fields: "type", "color", "intensity", "range", "shadows".
    static void Register(TypeBuilder<Light>& t);

    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    LightShadows shadows = LightShadows::None;
};

}  // namespace engine
