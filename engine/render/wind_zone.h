#pragma once

#include <string_view>
#include <utility>

#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

enum class WindZoneMode { Directional, Spherical };

template <>
struct EnumNames<WindZoneMode> {
    static constexpr std::pair<WindZoneMode, std::string_view> values[] = {
        {WindZoneMode::Directional, "Directional"}, {WindZoneMode::Spherical, "Spherical"}};
};

// Wind that a front end would blow through particles and foliage.
class WindZone final : public Component {
public:
    // Template fields: "mode", "radius", "windMain", "windTurbulence", "windPulseMagnitude",
    // "windPulseFrequency".
    static void Register(TypeBuilder<WindZone>& t);

    WindZoneMode mode = WindZoneMode::Directional;
    float radius = 20;
    float windMain = 1;
    float windTurbulence = 1;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;
};

}  // namespace engine
