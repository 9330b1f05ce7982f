#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {

// The one listener of the run time. Pausing it holds every source where it is; the sources
// still count as playing.
class AudioListener {
public:
    static bool pause();
    static void SetPause(bool paused);
};

// Plays one clip at a time. Nothing is heard headless: a source keeps the play position of its
// clip in real time, so a clip that does not loop ends by itself after its length.
class AudioSource final : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    // Starts the clip whenever the source is enabled.
    bool playOnAwake = true;

    // From the start of the clip. A disabled source refuses with a warning; a source with no
    // clip stays silent.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
