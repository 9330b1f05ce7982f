#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/render/particle_system.h"
#include "engine/scene/component.h"

namespace game {

// A timed push of every particle away from the emitting object.
struct Impact {
    float OperationalTime = 0;  // effect time at which it fires
    float Power = 0;            // speed added
    engine::Vector3 Direction;  // used without normalizing
    float Range = 0;            // added to the direction test
};

// Bits: 1 air resistance, 2 strength by the particle's age.
enum class EnvSetupType { None = 0, AirResistance = 1, TurbulenceStrength = 2, Air_Turbulence = 3 };
enum class MoveMethodType { Position = 0, RelativePosition = 1 };

// Moves the particles of the particle system beside it through the noise field, with optional
// air resistance, a strength that follows each particle's age, timed impacts and a global
// force. It works on about half of the particles in each of two frames out of three.
class ParticleTurbulence : public engine::Component {
public:
    float Duration = 5;
    float TimeDelay = 0;
    bool Looping = false;
    float Amplitude = 1;
    engine::Vector3 Frequency{1, 1, 1};
    engine::Vector3 OffsetSpeed{1, 1, 1};
    engine::Vector3 GlobalForce;
    bool UseGlobalOffset = false;
    EnvSetupType EnvSetup = EnvSetupType::None;
    MoveMethodType MoveMethod = MoveMethodType::Position;
    float AirStrenght = 1;
    engine::AnimationCurve AirResistance = engine::AnimationCurve::EaseInOut(0, 0, 1, 0);
    float TurbulenceStrenght = 0.1f;
    engine::AnimationCurve TurbulenceStrengthByTime = engine::AnimationCurve::EaseInOut(0, 0, 1, 0);
    std::vector<Impact> Impacts;

    engine::Ref<engine::ParticleSystem> emitter;
    std::vector<engine::Particle> particleBuffer;
    int splitCount = 2;
    int phase = 0;
    float CurrentTime = 0;
    int impactIndex = 0;
    engine::Vector3 noiseOffset;
    float stepTime = 0;

    static void Register(engine::TypeBuilder<ParticleTurbulence>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Work();

    // The particles' positions and the noise there, kept for their storage.
    std::vector<engine::Vector3> fieldPoints_, field_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::EnvSetupType> {
    static constexpr std::pair<game::EnvSetupType, std::string_view> values[] = {
        {game::EnvSetupType::None, "None"},
        {game::EnvSetupType::AirResistance, "AirResistance"},
        {game::EnvSetupType::TurbulenceStrength, "TurbulenceStrength"},
        {game::EnvSetupType::Air_Turbulence, "Air_Turbulence"}};
};

template <>
struct engine::EnumNames<game::MoveMethodType> {
    static constexpr std::pair<game::MoveMethodType, std::string_view> values[] = {
        {game::MoveMethodType::Position, "Position"},
        {game::MoveMethodType::RelativePosition, "RelativePosition"}};
};

// {"OperationalTime": 0.5, "Power": 3, "Direction": [0, 1, 0], "Range": 0.2}, each optional.
template <>
struct engine::FieldCodec<game::Impact> {
    static bool Read(const engine::Json& json, game::Impact& out, FieldReader& reader);
};
