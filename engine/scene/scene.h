#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

// A loaded scene: the root objects it owns.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    SceneObject* GetRoot(std::size_t index) const {
        return index < roots_.size() ? roots_[index].get() : nullptr;
    }
    // Destroys every root object at once, running their steps.
    void DestroyAll();

private:
    friend class SceneObject;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Destroys a scene object (with everything under it) or a component at the end of the frame;
// with a delay, at the end of the first frame at least that much game time later.
void Destroy(Object* object);
void Destroy(Object* object, float delaySeconds);
// Destroys at once. Prefer Destroy inside a step of the object being destroyed.
void DestroyImmediate(Object* object);
// Keeps the root of the object's hierarchy across single scene loads.
void DontDestroyOnLoad(Object* object);

// The first component of type T on an active object in the loaded scenes, in creation order.
template <class T>
T* FindObjectOfType() {
    for (Component* c : Engine::Current().ComponentsInCreationOrder()) {
        if (!c || c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c); t && c->gameObject()->activeInHierarchy()) return t;
    }
    return nullptr;
}

// Every such component, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : Engine::Current().ComponentsInCreationOrder()) {
        if (!c || c->IsDestroyRequested()) continue;
        if (auto* t = dynamic_cast<T*>(c); t && c->gameObject()->activeInHierarchy())
            out.push_back(t);
    }
    return out;
}

}  // namespace engine
