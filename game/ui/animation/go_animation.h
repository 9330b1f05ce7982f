#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/ui/animation/anim_event.h"
#include "game/ui/animation/animation_frame.h"

namespace game {

// A tween player on the object that carries it: a queue of frames played one after another on
// scaled game time, and beside it a list of timed events. Frames and events added before a
// Play form one group; a Play while the player runs appends the new group behind the queued
// frames, and the group's events count from the moment its first frame begins. The player
// switches itself off when both queues have run empty and then calls onAnimEnd.
class GOAnimation : public engine::Component {
public:
    using PlayerCallback = std::function<void(GOAnimation*)>;

    // Called when the player, having played, finds both queues empty.
    PlayerCallback onAnimEnd;
    // Called in every step after the start delay, before that step's events fire.
    PlayerCallback onAnimFrame;

    // The head is the current frame.
    std::vector<std::unique_ptr<AnimationFrame>> frames;
    // Group by group, each group by time. Shared so that a step can keep the events it counts
    // down while their actions change the list.
    std::vector<std::shared_ptr<AnimEvent>> events;
    // Seconds spent in the head frame.
    float frameTime = 0;
    // Start delay still to wait.
    float delay = 0;
    // The group the add operations fill: Play calls since the player last ran empty.
    std::int32_t groupLevel = 0;
    bool isPlaying = false;

    void AddPosition(engine::Vector3 to, float duration, EaseType type);
    void AddPosition(engine::Vector3 to, engine::Vector3 bezierP, float duration, EaseType type);
    void AddRotation(engine::Quaternion to, float duration, EaseType type);
    void AddScale(engine::Vector3 to, float duration, EaseType type);
    // `rot` as a Vector3 is an offset of Euler angles in degrees.
    void AddPosAndRot(engine::Vector3 pos, engine::Vector3 rot, float duration, EaseType type);
    void AddPosAndRot(engine::Vector3 pos, engine::Quaternion rot, float duration, EaseType type);
    void AddPosAndRot(engine::Vector3 pos, engine::Vector3 bezierP, engine::Vector3 rot,
                      float duration, EaseType type);
    void AddPosAndRot(engine::Vector3 pos, engine::Vector3 bezierP, engine::Quaternion rot,
                      float duration, EaseType type);
    void AddRotAndScl(engine::Quaternion rot, engine::Vector3 scl, float duration, EaseType type);
    void AddTransform(engine::Vector3 pos, engine::Vector3 rot, engine::Vector3 scl, float duration,
                      EaseType type);
    void AddTransform(engine::Vector3 pos, engine::Quaternion rot, engine::Vector3 scl,
                      float duration, EaseType type);
    void AddTransform(engine::Vector3 pos, engine::Vector3 bezierP, engine::Vector3 rot,
                      engine::Vector3 scl, float duration, EaseType type);
    void AddTransform(engine::Vector3 pos, engine::Vector3 bezierP, engine::Quaternion rot,
                      engine::Vector3 scl, float duration, EaseType type);
    // A frame of the caller's own, which may animate any object; it joins the current group.
    void AddAnimationFrame(std::unique_ptr<AnimationFrame> frame);

    void AddSoundEvent(float time, std::shared_ptr<engine::AudioClip> audio);
    void AddCallbackEvent(float time, AnimCallback onCallback, std::string msg);
    void AddParticleEvent(float time, std::shared_ptr<engine::Template> particle,
                          engine::Vector3 spawnPos, float scale, float lifeTime);

    // Where the queued movement ends: the target of the last queued position track, else the
    // object's own world position.
    engine::Vector3 GetLastPathPosition() const;

    // Starts the player, or appends the current group behind the running one. A delay below 0
    // (or not a number) counts as 0.
    void Play(float delay);
    // Stops and drops everything queued; dropped events never fire.
    void Clear();
    // Sets the last queued frame's final values and stops; pending events stay for a later Play.
    void Finish();
    // Clear, then destroys the player's object at the end of the frame.
    void Destroy();

protected:
    void OnUpdate() override;

private:
    AnimationFrame& NewFrame(float duration);
    void InsertEvent(std::shared_ptr<AnimEvent> event);
    void BeginHead();
    void CountDownEvents(float dt);
};

}  // namespace game
