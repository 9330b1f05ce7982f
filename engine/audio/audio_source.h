#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// Plays a clip. Playback runs on real time (the time scale does not slow it down), advances
// once per frame from the frame after Play, and holds while the listener is paused. A clip
// that does not loop stops by itself at its end; one that loops starts over.
class AudioSource final : public Component {
public:
    static void Register(TypeBuilder<AudioSource>& t);

    std::shared_ptr<AudioClip> clip;
    // 0 to 1.
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    // Plays the clip whenever the source is enabled (and its object active).
    bool playOnAwake = true;

    // Starts the clip from its beginning. A source that is disabled or whose object is inactive
    // cannot play: a warning, and nothing happens. Without a clip nothing is heard and the
    // source does not count as playing.
    void Play();
    // Stops and goes back to the beginning.
    void Stop();
    // Holds playback where it is; UnPause goes on from there.
    void Pause();
    void UnPause();

    // Playing, and not paused by Pause (the listener's pause does not count).
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds from the start of the clip.
    float time() const { return static_cast<float>(time_); }
    // Kept within the clip; a value that is not a number is refused with a warning.
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    double ClipLength() const;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::uint64_t startFrame_ = 0;
};

}  // namespace engine
