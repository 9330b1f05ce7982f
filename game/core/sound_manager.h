#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "game/core/singleton.h"

namespace game {

// Plays sounds and music by clip name on ten channels of its own.
class SoundManager final : public Singleton<SoundManager> {
public:
    static constexpr std::size_t kChannelCount = 10;

    // Makes ten fresh channels and loads the named clips from the bundle "sounds".
    void LoadSound(const std::vector<std::string>& names);
    // On the first free channel; a name never loaded is silent.
    void Play(const std::string& name, float volume, bool loop);
    // Stops the channels started under the name that still play its clip.
    void Stop(const std::string& name);
    void RemoveAll();
    // Registers and enables a source set up elsewhere.
    void PlayFX(engine::AudioSource* source);
    // Drops the listed sources that have finished.
    void MyUpdate();

    // Every channel started under a name since its list was last emptied; a channel may stand
    // in a list more than once.
    std::map<std::string, std::vector<engine::Ref<engine::AudioSource>>> playingSources;
    std::int32_t playingCount = 0;
    std::array<engine::Ref<engine::AudioSource>, kChannelCount> channels;
    // Empty for a name the bundle lacks.
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;

private:
    engine::AudioSource* GetFreeChannel() const;
};

}  // namespace game
