#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/math/vector.h"

namespace game {

class GOAnimation;

// A timed action of a tween player: `time` counts down in the player's steps, and Trigger runs
// once when it reaches 0.
class AnimEvent {
public:
    AnimEvent(float time, std::int32_t groupLevel) : time(time), groupLevel(groupLevel) {}
    virtual ~AnimEvent() = default;
    AnimEvent(const AnimEvent&) = delete;
    AnimEvent& operator=(const AnimEvent&) = delete;

    virtual void Trigger() {}

    float time;
    std::int32_t groupLevel;
};

// Plays a clip once on an object of its own, which goes when the clip has run its length.
class SoundEvent final : public AnimEvent {
public:
    SoundEvent(float time, std::shared_ptr<engine::AudioClip> audio, std::int32_t groupLevel)
        : AnimEvent(time, groupLevel), audio(std::move(audio)) {}

    // Without a clip: a warning, and nothing is made.
    void Trigger() override;

    std::shared_ptr<engine::AudioClip> audio;
};

// Spawns a copy of a template at a position, scales the copy's direct children, and destroys
// the copy after its lifetime.
class ParticleEvent final : public AnimEvent {
public:
    ParticleEvent(float time, std::shared_ptr<engine::Template> particle, engine::Vector3 spawnPos,
                  float scale, float lifeTime, std::int32_t groupLevel)
        : AnimEvent(time, groupLevel),
          particle(std::move(particle)),
          scale(scale),
          lifeTime(lifeTime),
          spawnPos(spawnPos) {}

    // Without a template: a warning, and nothing is made.
    void Trigger() override;

    std::shared_ptr<engine::Template> particle;
    float scale;
    float lifeTime;
    engine::Vector3 spawnPos;
};

using AnimCallback = std::function<void(GOAnimation*, const std::string&)>;

// Calls the caller back with the player that made it and a text.
class CallbackEvent final : public AnimEvent {
public:
    CallbackEvent(GOAnimation* parent, float time, AnimCallback onCallback, std::string msg,
                  std::int32_t groupLevel)
        : AnimEvent(time, groupLevel),
          parent(parent),
          msg(std::move(msg)),
          onCallback(std::move(onCallback)) {}

    void Trigger() override;

    GOAnimation* parent;
    std::string msg;
    AnimCallback onCallback;
};

}  // namespace game
