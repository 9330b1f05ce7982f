#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/runtime/slab_pool.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// An object in a scene: a name, an active flag, a layer, a transform, ordered children and
// ordered components. It owns its children and components.
class SceneObject final : public Object {
public:
    // A new active object at the root of the active scene, or under `parent`.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    // As Create, but inactive: its components get their creation step on first activation.
    static SceneObject* CreateInactive(std::string name, Transform* parent = nullptr);
    ~SceneObject() override;

    // Scene objects lie together, as components of one kind do.
    static void* operator new(std::size_t size) { return AllocateObject(size); }
    static void operator delete(void* block, std::size_t size) { FreeObject(block, size); }

    Transform* transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    Scene* scene() const;
    std::size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // One watcher for all objects is told of each change of activeInHierarchy() of the objects
    // that asked for it, as the flag changes and before any step runs, so that a room above the
    // scene can keep lists of active objects. Set the watcher before the first ask.
    using ActivityWatcher = void (*)(SceneObject& object);
    static void SetActivityWatcher(ActivityWatcher watcher) { activityWatcher_ = watcher; }
    void WatchActivity() { activityWatched_ = true; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    template <class T>
    T* GetComponent() const {
        for (std::size_t i = FirstCandidate<T>(); i < components_.size(); ++i) {
            const auto& c = components_[i];
            if (auto* t = As<T>(c.get()); t && !c->IsDestroyRequested()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (std::size_t i = FirstCandidate<T>(); i < components_.size(); ++i) {
            if (auto* t = As<T>(components_[i].get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    // The first active object with this name in the loaded scenes; a path "A/B" names a chain.
    static SceneObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(Object*);

    explicit SceneObject(std::string name);
    static SceneObject* Make(std::string name, Transform* parent, bool active);

    // dynamic_cast<T*>, with each answer kept per dynamic type: whether a component of one
    // type is a T is the same for all of them. The type's record only picks the slot.
    template <class T>
    static T* As(Component* component) {
        if constexpr (!std::is_base_of_v<Component, T>) {
            return dynamic_cast<T*>(component);
        } else {
            struct Known {
                const std::type_info* type = nullptr;
                bool is = false;
            };
            static Known known[16];
            const std::type_info* type = &typeid(*component);
            Known& k = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % std::size(known)];
            if (k.type != type) k = {type, dynamic_cast<T*>(component) != nullptr};
            return k.is ? static_cast<T*>(component) : nullptr;
        }
    }
    // The transform comes first and stays to the end (it cannot be destroyed alone), and no
    // type below it can be one that it is not a kind of: searches for those start after it.
    template <class T>
    static constexpr std::size_t FirstCandidate() {
        return std::is_base_of_v<T, Transform> ? 0 : 1;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (std::size_t i = FirstCandidate<T>(); i < components_.size(); ++i) {
            if (auto* t = As<T>(components_[i].get())) out.push_back(t);
        }
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }

    class Walk;
    // Before either list changes, so that walks under way over them keep them as they were.
    void ListsChanging() {
        if (walkers_ != 0) KeepListsForWalks();
    }
    void KeepListsForWalks();
    void RecomputeActive(bool parentActive);
    void SyncComponents();
    void RunDestroySteps();
    std::unique_ptr<SceneObject> Detach();
    static void Attach(std::unique_ptr<SceneObject> self, SceneObject* newParent, Scene* newScene,
                       std::size_t index);

    static inline ActivityWatcher activityWatcher_ = nullptr;
    // What activations read comes first, in one line's span: the parent, the flags and both
    // lists.
    SceneObject* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool activityWatched_ = false;
    std::uint32_t walkers_ = 0;  // walks under way that read the lists below
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    Transform* transform_ = nullptr;
    int layer_ = 0;
    Scene* scene_ = nullptr;  // set on roots only
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_ ? owner_->GetComponents<T>() : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace engine
