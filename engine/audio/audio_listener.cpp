/*
 * Holds one pause switch and one master volume for the whole process in a static made on first
 * use; AudioSource::OnUpdate reads the switch to hold a playing source.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/log.h"

namespace engine {

namespace {

struct ListenerState {
    bool paused = false;
    float volume = 1.0f;
};

ListenerState& State() {
    static ListenerState state;
    return state;
}

}  // namespace

bool AudioListener::pause() {
    return State().paused;
}

void AudioListener::SetPause(bool paused) {
    State().paused = paused;
}

float AudioListener::volume() {
    return State().volume;
}

void AudioListener::SetVolume(float volume) {
    // Comparisons with NaN are false, so clamp alone would let it through.
    if (std::isnan(volume)) {
        Log::Warning("AudioListener: a volume that is not a number was refused");
        return;
    }
    State().volume = std::clamp(volume, 0.0f, 1.0f);
}

void ResetAudio() {
    State() = {};
}

}  // namespace engine
