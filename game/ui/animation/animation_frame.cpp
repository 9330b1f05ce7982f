/*
 * Passes the player's calls on to the frame's tracks in the order they were added, so where two
 * tracks write the same property, the later one wins. The tracks get this frame as a raw pointer
 * and read its duration and target through it whenever they are applied.
 */
#include "game/ui/animation/animation_frame.h"

namespace game {

void AnimationFrame::AddPositionTrack(engine::Vector3 to, EaseType type) {
    // This constructor leaves useBezier false, so the path is a straight line.
    tracks.push_back(std::make_unique<PositionTrack>(this, to, type));
}

void AnimationFrame::AddPositionTrack(engine::Vector3 to, engine::Vector3 bezierP, EaseType type) {
    tracks.push_back(std::make_unique<PositionTrack>(this, to, bezierP, type));
}

void AnimationFrame::AddRotationTrack(engine::Quaternion to, EaseType type) {
    tracks.push_back(std::make_unique<RotationTrack>(this, to, type));
}

void AnimationFrame::AddEulerRotationTrack(engine::Vector3 to, EaseType type) {
    tracks.push_back(std::make_unique<EulerRotationTrack>(this, to, type));
}

void AnimationFrame::AddScaleTrack(engine::Vector3 to, EaseType type) {
    tracks.push_back(std::make_unique<ScaleTrack>(this, to, type));
}

void AnimationFrame::Begin() {
    for (const auto& track : tracks)
        track->Begin();
}

void AnimationFrame::Apply(float elapsed) {
    for (const auto& track : tracks)
        track->Apply(elapsed);
}

void AnimationFrame::End() {
    for (const auto& track : tracks)
        track->End();
}

void AnimationFrame::Stop() {
    for (const auto& track : tracks)
        track->Stop();
}

engine::Transform* AnimationFrame::target() const {
    engine::SceneObject* object = go.get();
    return object ? object->transform() : nullptr;
}

}  // namespace game
