/*
 * Plays named clips on a fixed set of audio sources and keeps, per name, a list of the sources
 * started. LoadSound has to come first, since it fills both the channels and the clip table that
 * Play reads. Play and PlayFX add to playingSources, while Stop, RemoveAll and MyUpdate take
 * entries out and disable the sources.
 */
#include "game/core/sound_manager.h"

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "game/core/asset_bundle_manager.h"

namespace game {

using engine::AudioSource;

void SoundManager::LoadSound(const std::vector<std::string>& names) {
    for (auto& slot : channels) {
        auto* channel = gameObject()->AddComponent<AudioSource>();
        channel->playOnAwake = false;
        channel->volume = 1;
        channel->loop = false;
        slot = channel;
    }
    for (const std::string& name : names) {
        // Loading a name again replaces its clip.
        clips.insert_or_assign(
            name, AssetBundles::AssetBundleManager::LoadAsset<engine::AudioClip>("sounds", name));
    }
}

// Takes the first idle slot in array order, or null when none is idle. The lists are not
// consulted, so a channel still listed under an older name can be handed out again.
AudioSource* SoundManager::GetFreeChannel() const {
    for (const auto& channel : channels) {
        if (channel && !channel->isPlaying()) return channel.get();
    }
    return nullptr;
}

void SoundManager::Play(const std::string& name, float volume, bool loop) {
    auto clip = clips.find(name);
    if (clip == clips.end()) return;
    AudioSource* channel = GetFreeChannel();
    if (!channel) {
        engine::Log::Error("Sound Play" + name);
        return;
    }
    channel->clip = clip->second;
    channel->volume = volume;
    channel->loop = loop;
    channel->SetEnabled(true);
    channel->Play();
    playingSources[name].push_back(channel);
    // Music and the battle-end sounds loop; the log shows what is heard, and a clip that failed
    // to load is not heard.
    if (loop && clip->second)
        engine::Log::Info(engine::Format("Sound {0} plays, looping, at volume {1}", name, volume));
}

void SoundManager::Stop(const std::string& name) {
    auto listed = playingSources.find(name);
    if (listed == playingSources.end()) return;
    bool stopped = false;
    for (const auto& channel : listed->second) {
        // A channel taken for another clip since is left playing.
        if (!channel || (channel->clip && channel->clip->name() != name)) continue;
        // Read before Stop(), which ends the playing this asks about.
        stopped = stopped || channel->isPlaying();
        --playingCount;
        channel->Stop();
        channel->SetEnabled(false);
    }
    listed->second.clear();
    // Only what was heard is said to stop.
    if (stopped) engine::Log::Info("Sound " + name + " stopped");
}

void SoundManager::RemoveAll() {
    bool any = false;
    for (auto& [name, list] : playingSources) {
        for (const auto& channel : list) {
            if (!channel) continue;
            any = any || channel->isPlaying();
            channel->Stop();
            channel->SetEnabled(false);
        }
        // The names stay as keys, so PlayFX no longer sees them as fresh.
        list.clear();
    }
    playingCount = 0;
    if (any) engine::Log::Info("Sounds stopped");
}

void SoundManager::PlayFX(AudioSource* source) {
    if (!source || !source->clip) return;
    const std::string& key = source->clip->name();
    auto [listed, fresh] = playingSources.try_emplace(key);
    // Both limits must be met: with playingCount at 16, a third source of one clip is turned away
    // and not enabled, but a second one still gets in.
    if (!fresh && listed->second.size() >= 2 && playingCount > 15) return;
    ++playingCount;
    source->SetEnabled(true);
    listed->second.push_back(source);
}

void SoundManager::MyUpdate() {
    for (auto& [name, list] : playingSources) {
        for (std::size_t i = 0; i < list.size();) {
            AudioSource* source = list[i].get();
            if (source && source->isPlaying()) {
                ++i;
                continue;
            }
            --playingCount;
            if (source) source->SetEnabled(false);
            // The next entry moves into place i, so i advances only past a source that is kept.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace game
