#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/sound_manager.h"

namespace game::testing {

// What the sound manager starts from now on, heard to its end or cut short (by a scene leave,
// say): the channels idle now lose their clip, and a play gives one a clip again.
class SoundWatch {
public:
    SoundWatch() {
        const auto& channels = SoundManager::Instance()->channels;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            engine::AudioSource* channel = channels[i].get();
            if (!channel) continue;
            if (!channel->isPlaying()) channel->clip = nullptr;
            before_[i] = channel->clip;
        }
    }

    // The names of the clips started since, in channel order.
    std::vector<std::string> Started() const {
        std::vector<std::string> started;
        const auto& channels = SoundManager::Instance()->channels;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const engine::AudioSource* channel = channels[i].get();
            if (channel && channel->clip && channel->clip != before_[i])
                started.push_back(channel->clip->name());
        }
        return started;
    }

private:
    std::array<std::shared_ptr<engine::AudioClip>, SoundManager::kChannelCount> before_;
};

}  // namespace game::testing
