#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/ui/animation/anim_track.h"

namespace game {

class GOAnimation;

// One slice of a tween player's time on one object, with the tracks that animate it. A frame
// without tracks only passes time. Its tracks point back at it, so a frame stays where it was
// made.
class AnimationFrame {
public:
    AnimationFrame(engine::SceneObject* go, float duration, std::int32_t groupLevel)
        : duration(duration), go(go), groupLevel(groupLevel) {}
    AnimationFrame(engine::SceneObject* go, float duration) : AnimationFrame(go, duration, 0) {}
    AnimationFrame(const AnimationFrame&) = delete;
    AnimationFrame& operator=(const AnimationFrame&) = delete;

    void AddPositionTrack(engine::Vector3 to, EaseType type);
    void AddPositionTrack(engine::Vector3 to, engine::Vector3 bezierP, EaseType type);
    void AddRotationTrack(engine::Quaternion to, EaseType type);
    void AddEulerRotationTrack(engine::Vector3 to, EaseType type);
    void AddScaleTrack(engine::Vector3 to, EaseType type);

    void Begin();
    void Apply(float elapsed);
    void End();
    void Stop();

    // The object's transform, or none once the object is gone: the tracks then do nothing.
    engine::Transform* target() const;

    float duration;
    // Not owned; reads as none once the object is destroyed.
    engine::Ref<engine::SceneObject> go;
    std::int32_t groupLevel;
    std::vector<std::unique_ptr<AnimTrack>> tracks;

private:
    friend class GOAnimation;
    // Whether the player has begun it: the player begins each frame once.
    bool begun_ = false;
};

}  // namespace game
