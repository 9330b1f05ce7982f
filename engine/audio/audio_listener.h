#pragma once

#include "engine/scene/component.h"

namespace engine {

// Hears the scene's audio. Its pause switch and volume act on all audio output of the process.
class AudioListener final : public Component {
public:
    // While paused nothing is heard and no playing source advances: each resumes where it was.
    // A held source still counts as playing.
    static bool pause();
    static void SetPause(bool paused);
    // Master volume, 0 to 1; a value outside is kept within range, one that is not a number is
    // refused with a warning.
    static float volume();
    static void SetVolume(float volume);
};

// Back to the start state (not paused, full volume), for a fresh engine or a test.
void ResetAudio();

}  // namespace engine
