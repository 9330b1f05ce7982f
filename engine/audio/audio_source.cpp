#include "engine/audio/audio_source.h"

#include <cmath>

#include "engine/platform/reset.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
bool listenerPaused = false;
}  // namespace

bool AudioListener::pause() {
    return listenerPaused;
}
void AudioListener::SetPause(bool paused) {
    listenerPaused = paused;
}

void detail::ResetAudio() {
    listenerPaused = false;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    time_ = 0;
    playing_ = clip != nullptr;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnUpdate() {
    if (!playing_ || listenerPaused) return;
    if (!clip) {
        Stop();
        return;
    }
    time_ += Time::unscaledDeltaTime();
    const float length = clip->length();
    if (time_ < length) return;
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

}  // namespace engine
