/*
 * Flattens the frame clock and the scene trees into 32-bit words and hashes them in one pass.
 * AddSceneState writes the clock, then each scene's root count, and AddObject recurses from each
 * root; the words stay in the hasher until Finish hashes and clears them.
 */
#include "engine/scene/state_hash.h"

#include <xxhash.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

void AddObject(StateHasher& hasher, const SceneObject& object) {
    const Transform& transform = *object.transform();
    const Vector3 p = transform.localPosition();
    const Quaternion r = transform.localRotation();
    const Vector3 s = transform.localScale();
    // The child count fixes the shape: B under A and B beside A hold the same objects but give
    // different words.
    hasher.Add(std::array<std::uint32_t, 12>{
        object.activeSelf(), static_cast<std::uint32_t>(object.childCount()), Bits(p.x), Bits(p.y),
        Bits(p.z), Bits(r.x), Bits(r.y), Bits(r.z), Bits(r.w), Bits(s.x), Bits(s.y), Bits(s.z)});
    for (std::size_t i = 0; i < object.childCount(); ++i)
        AddObject(hasher, *object.GetChild(i));
}

}  // namespace

std::uint64_t StateHasher::Finish() {
    const std::uint64_t hash = XXH3_64bits(words_.data(), words_.size() * sizeof(std::uint32_t));
    words_.clear();
    return hash;
}

void AddSceneState(StateHasher& hasher) {
    Engine& engine = Engine::Current();
    const Engine::FrameClock& clock = engine.frameClock();
    hasher.Add(clock.frameCount);
    hasher.Add(clock.time);
    hasher.Add(clock.unscaledTime);
    hasher.Add(clock.timeScale);
    for (const Scene* scene : engine.loadedScenes()) {
        // An empty scene slot adds no words, not even a count of zero.
        if (!scene) continue;
        hasher.Add(static_cast<std::uint32_t>(scene->rootCount()));
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            AddObject(hasher, *scene->GetRoot(i));
    }
}

}  // namespace engine
