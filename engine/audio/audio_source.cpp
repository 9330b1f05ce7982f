/*
 * Tracks where a source stands in its clip. Play, Pause and Stop set two flags and a time, which
 * OnUpdate moves on by the unscaled frame time. Disabling stops the source, so enabling it again
 * starts from the beginning or not at all.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/audio/audio_listener.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

void AudioSource::Register(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
}

double AudioSource::ClipLength() const {
    if (!clip) return 0;
    // A missing clip or an unusable length counts as 0, which keeps the bounds in SetTime valid
    // and the fmod in OnUpdate away from a zero divisor. With length 0 even a looping source stops
    // at its first advance.
    const double length = clip->length();
    return std::isfinite(length) && length > 0 ? length : 0;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    time_ = 0;
    paused_ = false;
    playing_ = clip != nullptr;
    startFrame_ = Time::frameCount();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    if (std::isnan(seconds)) {
        Log::Warning("AudioSource: a time that is not a number was refused");
        return;
    }
    time_ = std::clamp(static_cast<double>(seconds), 0.0, ClipLength());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnUpdate() {
    if (!isPlaying() || AudioListener::pause()) return;
    // A clip started during this frame begins to advance with the next one, wherever this
    // source stands in the frame's order.
    if (Time::frameCount() == startFrame_) return;
    time_ += Time::unscaledDeltaTime();
    const double length = ClipLength();
    if (time_ < length) return;
    if (loop && length > 0) {
        // Keeps the overshoot so that loops do not drift: with a length of 2, a time of 2.25 goes
        // on at 0.25.
        time_ = std::fmod(time_, length);
    } else {
        Stop();
    }
}

}  // namespace engine
