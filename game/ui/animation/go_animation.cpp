/*
 * Queues frames and timed events and plays them step by step. Additions carry the current
 * groupLevel; Play starts an idle player or shifts the newest group's events behind the frames
 * already queued, then raises the level. An update spends its time on the start delay first, then
 * on the frames at the head, and last on the event countdown. An update that finds both queues
 * empty resets the level, disables the component and reports the end. Callbacks may change the
 * queues or destroy the player, so the step holds a reference that shows whether the player still
 * exists.
 */
#include "game/ui/animation/go_animation.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// A start delay at most this long begins the first frame inside Play.
constexpr float kNoDelay = 0.001f;

// The time a frame takes: a frame never gives time back, and a length that is no number
// counts as none.
float Length(const AnimationFrame& frame) {
    return frame.duration > 0 ? frame.duration : 0.0f;
}

}  // namespace

// The reference is to the frame on the heap, not to a slot of the vector, so growth of the queue
// moves neither the frame nor the address its tracks keep.
AnimationFrame& GOAnimation::NewFrame(float duration) {
    frames.push_back(std::make_unique<AnimationFrame>(gameObject(), duration, groupLevel));
    return *frames.back();
}

void GOAnimation::AddPosition(Vector3 to, float duration, EaseType type) {
    NewFrame(duration).AddPositionTrack(to, type);
}

void GOAnimation::AddPosition(Vector3 to, Vector3 bezierP, float duration, EaseType type) {
    NewFrame(duration).AddPositionTrack(to, bezierP, type);
}

void GOAnimation::AddRotation(Quaternion to, float duration, EaseType type) {
    NewFrame(duration).AddRotationTrack(to, type);
}

void GOAnimation::AddScale(Vector3 to, float duration, EaseType type) {
    NewFrame(duration).AddScaleTrack(to, type);
}

// Tracks in one frame run side by side; separate AddPosition and AddRotation calls would play one
// after the other.
void GOAnimation::AddPosAndRot(Vector3 pos, Vector3 rot, float duration, EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, type);
    frame.AddEulerRotationTrack(rot, type);
}

void GOAnimation::AddPosAndRot(Vector3 pos, Quaternion rot, float duration, EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, type);
    frame.AddRotationTrack(rot, type);
}

void GOAnimation::AddPosAndRot(Vector3 pos, Vector3 bezierP, Vector3 rot, float duration,
                               EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, bezierP, type);
    frame.AddEulerRotationTrack(rot, type);
}

void GOAnimation::AddPosAndRot(Vector3 pos, Vector3 bezierP, Quaternion rot, float duration,
                               EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, bezierP, type);
    frame.AddRotationTrack(rot, type);
}

void GOAnimation::AddRotAndScl(Quaternion rot, Vector3 scl, float duration, EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddRotationTrack(rot, type);
    frame.AddScaleTrack(scl, type);
}

void GOAnimation::AddTransform(Vector3 pos, Vector3 rot, Vector3 scl, float duration,
                               EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, type);
    frame.AddEulerRotationTrack(rot, type);
    frame.AddScaleTrack(scl, type);
}

void GOAnimation::AddTransform(Vector3 pos, Quaternion rot, Vector3 scl, float duration,
                               EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, type);
    frame.AddRotationTrack(rot, type);
    frame.AddScaleTrack(scl, type);
}

void GOAnimation::AddTransform(Vector3 pos, Vector3 bezierP, Vector3 rot, Vector3 scl,
                               float duration, EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, bezierP, type);
    frame.AddEulerRotationTrack(rot, type);
    frame.AddScaleTrack(scl, type);
}

void GOAnimation::AddTransform(Vector3 pos, Vector3 bezierP, Quaternion rot, Vector3 scl,
                               float duration, EaseType type) {
    AnimationFrame& frame = NewFrame(duration);
    frame.AddPositionTrack(pos, bezierP, type);
    frame.AddRotationTrack(rot, type);
    frame.AddScaleTrack(scl, type);
}

void GOAnimation::AddAnimationFrame(std::unique_ptr<AnimationFrame> frame) {
    if (!frame) return;
    // Overwrites the level the frame was built with, since Play finds a group's first frame by
    // this number.
    frame->groupLevel = groupLevel;
    frames.push_back(std::move(frame));
}

void GOAnimation::InsertEvent(std::shared_ptr<AnimEvent> event) {
    // Never before an event of an earlier group, whose times Play has shifted already, nor
    // before one of equal time.
    const auto at = std::find_if(events.begin(), events.end(), [&](const auto& other) {
        // With events at 1, 2 and 3 in one group, a new one at 2 goes in front of the 3. Without a
        // match it goes to the end.
        return other->time > event->time && other->groupLevel >= event->groupLevel;
    });
    events.insert(at, std::move(event));
}

void GOAnimation::AddSoundEvent(float time, std::shared_ptr<engine::AudioClip> audio) {
    InsertEvent(std::make_shared<SoundEvent>(time, std::move(audio), groupLevel));
}

void GOAnimation::AddCallbackEvent(float time, AnimCallback onCallback, std::string msg) {
    InsertEvent(std::make_shared<CallbackEvent>(this, time, std::move(onCallback), std::move(msg),
                                                groupLevel));
}

void GOAnimation::AddParticleEvent(float time, std::shared_ptr<engine::Template> particle,
                                   Vector3 spawnPos, float scale, float lifeTime) {
    InsertEvent(std::make_shared<ParticleEvent>(time, std::move(particle), spawnPos, scale,
                                                lifeTime, groupLevel));
}

Vector3 GOAnimation::GetLastPathPosition() const {
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        for (const auto& track : (*frame)->tracks) {
            if (const auto* position = dynamic_cast<const PositionTrack*>(track.get()))
                return position->to;
        }
    }
    return transform()->position();
}

void GOAnimation::BeginHead() {
    // Each frame begins once: a track's Begin is not idempotent.
    AnimationFrame& head = *frames.front();
    // Play, the end of the delay and each pass of the step loop all ask for this; only the first
    // request gets through.
    if (head.begun_) return;
    head.begun_ = true;
    head.Begin();
}

void GOAnimation::Play(float delayArg) {
    const float wait = delayArg > 0 ? delayArg : 0.0f;
    if (!isPlaying && (!frames.empty() || !events.empty())) {
        frameTime = 0;
        delay = wait;
        // After a longer wait the frame begins in OnUpdate instead, so its tracks start from where
        // the object stands when the delay ends.
        if (wait <= kNoDelay && !frames.empty()) BeginHead();
        isPlaying = true;
        SetEnabled(true);
    } else {
        // Append behind what is queued: a delay frame goes before the group's first frame, and
        // the group's events count from where that frame begins.
        float sum = 0;
        // With queued frames of 2 and 3 seconds, 0.5 seconds spent in the first and a wait of 1,
        // sum becomes 1.5 + 3 = 4.5, and a group event at 0.2 moves to 5.7. A start delay still
        // running needs no share in the sum, because events are not counted down while it lasts.
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const AnimationFrame& frame = *frames[i];
            if (frame.groupLevel == groupLevel) {
                if (wait >= kNoDelay || i == 0) {
                    frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(i),
                                  std::make_unique<AnimationFrame>(gameObject(), wait, groupLevel));
                }
                // The insertion pushes the group's first frame to i + 1, where another pass would
                // match it again. The group's own frames must not enter the sum either.
                break;
            }
            sum += i == 0 ? Length(frame) - frameTime : Length(frame);
        }
        for (const auto& event : events) {
            if (event->groupLevel == groupLevel) event->time += sum + wait;
        }
    }
    // What is added from here on forms a new group, so a later Play leaves the times of this one
    // alone.
    ++groupLevel;
}

void GOAnimation::Clear() {
    // Stop is called and not End, so the objects are not moved on to their final values.
    for (const auto& frame : frames)
        frame->Stop();
    frames.clear();
    events.clear();
    isPlaying = false;
    SetEnabled(false);
}

void GOAnimation::Finish() {
    if (!frames.empty()) frames.back()->End();
    isPlaying = false;
    frames.clear();
    SetEnabled(false);
}

void GOAnimation::Destroy() {
    Clear();
    engine::Destroy(gameObject());
}

void GOAnimation::OnUpdate() {
    const engine::Ref<GOAnimation> self(this);
    if (frames.empty() && events.empty()) {
        // The state is reset before the callback runs, so onAnimEnd can queue new frames and call
        // Play on a stopped player at level 0. The callback comes last because it may also destroy
        // the player.
        const bool wasPlaying = isPlaying;
        groupLevel = 0;
        isPlaying = false;
        SetEnabled(false);
        if (wasPlaying && onAnimEnd) onAnimEnd(this);
        return;
    }

    float dt = engine::Time::deltaTime();
    if (delay > 0) {
        delay -= dt;
        if (delay > 0) return;
        // The overshoot of the delay is the time left for frames and events: a delay of 0.1 less a
        // step of 0.25 leaves dt at 0.15.
        dt = -delay;
        if (!frames.empty()) BeginHead();
    }
    frameTime += dt;

    // A step's time passes through every frame it outlasts; only the frame it comes to rest in
    // is applied.
    while (!frames.empty()) {
        BeginHead();
        AnimationFrame& head = *frames.front();
        // With frameTime at 0.7 and frames of 0.2, 0.3 and 1 second, the first two end and the
        // third is applied at 0.2. A frame reached exactly at its length is applied in full and
        // leaves the queue in a later step.
        if (frameTime <= Length(head)) {
            head.Apply(frameTime);
            break;
        }
        frameTime -= Length(head);
        // The final values must be written before the next pass begins the following frame, whose
        // tracks read them as their start.
        head.End();
        frames.erase(frames.begin());
    }
    // Drops the time left over, so a frame queued later starts at its beginning and not part of
    // the way in.
    if (frames.empty()) frameTime = 0;

    if (onAnimFrame) {
        onAnimFrame(this);
        if (!self) return;
    }
    // Events use the step's own time after the delay, not frameTime, which starts over with each
    // frame.
    CountDownEvents(dt);
}

void GOAnimation::CountDownEvents(float dt) {
    const engine::Ref<GOAnimation> self(this);
    // Only the events queued when the countdown starts: one that an action adds at time 0 waits
    // for the next step, so an action that adds and plays again cannot loop within a step.
    const std::vector<std::shared_ptr<AnimEvent>> due = events;
    for (const auto& event : due) {
        // The action of an earlier event in this pass may have dropped this one, for instance
        // through Clear, and it must not fire then.
        if (std::find(events.begin(), events.end(), event) == events.end()) continue;
        event->time -= dt;
        // An event at 0.5 with steps of 0.2 goes to 0.3, 0.1 and -0.1, and fires in the third
        // step.
        if (event->time > 0) continue;
        // The list in `due` shares ownership, so the event survives its own action even when that
        // action empties the queue.
        event->Trigger();
        if (!self) return;
        // Looked up afresh because the action may have inserted or removed events, which makes
        // earlier iterators invalid.
        const auto at = std::find(events.begin(), events.end(), event);
        if (at != events.end()) events.erase(at);
    }
}

}  // namespace game
