/*
 * Carries out the destroying of scene objects and components, at once or by way of the engine's
 * queue, and moves hierarchies to the persistent scene. Destroy only queues; DestroyImmediate and
 * DestroyAll run the destroy steps first and free the memory after. Steps can destroy further
 * objects, so weak references or life records are checked before a pointer is used again.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/log.h"

namespace engine {

Scene::~Scene() {
    DestroyAll();
}

void Scene::DestroyAll() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& root : roots_)
        roots.emplace_back(root.get());
    // All roots run their steps before this function frees one, so a step can still reach the
    // other roots.
    for (const auto& root : roots) {
        if (root) root->RunDestroySteps();
    }
    // Steps may have added roots; those go too.
    while (!roots_.empty()) {
        auto last = std::move(roots_.back());
        roots_.pop_back();
        last->RunDestroySteps();
        last.reset();
    }
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    // A step may destroy what is already being destroyed, or an ancestor of it; whoever began
    // first frees it, and nothing is touched once it is gone.
    const auto alive = object->life();
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        if (sceneObject->destroying_) return;
        sceneObject->RunDestroySteps();
        if (!alive->object) return;
        auto owned = sceneObject->Detach();
        owned.reset();
        return;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        // SyncComponents starts at index 1, counting on the transform staying in slot 0.
        if (dynamic_cast<Transform*>(component)) {
            Log::Error("Can't destroy Transform component of \"" + component->gameObject()->name() +
                       "\"; destroy the object instead");
            return;
        }
        SceneObject* owner = component->gameObject();
        component->RunDestroyStep();
        if (!alive->object) return;
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& p) { return p.get() == component; });
        if (it != list.end()) {
            // Walks under way copy the list here, while it still holds the component; after the
            // move its slot would be null.
            owner->ListsChanging();
            auto owned = std::move(*it);
            list.erase(it);
        }
        return;
    }
    Log::Warning("Destroy: \"" + object->name() + "\" is not a scene object or component");
}

void Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    // Minus infinity is due whatever the clock reads.
    Engine::Current().QueueDestroy(object, -std::numeric_limits<double>::infinity());
}

void Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // At time 10 a delay of 2 gives 12. The requested flag stays unset, so a plain Destroy can
    // still queue the object sooner.
    Engine::Current().QueueDestroy(object, Engine::Current().frameClock().time + delaySeconds);
}

void DontDestroyOnLoad(Object* object) {
    SceneObject* target = dynamic_cast<SceneObject*>(object);
    if (!target) {
        if (auto* component = dynamic_cast<Component*>(object)) target = component->gameObject();
    }
    if (!target) return;
    // Only a root has scene_ set; Attach clears it on children.
    while (target->parent_)
        target = target->parent_;
    Scene* keep = Engine::Current().persistentScene();
    if (target->scene_ == keep) return;
    auto owned = target->Detach();
    if (owned) SceneObject::Attach(std::move(owned), nullptr, keep, static_cast<std::size_t>(-1));
}

}  // namespace engine
