#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/slab_pool.h"
#include "engine/scene/object.h"
#include "engine/scene/task.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

// A behaviour on a scene object. Its steps run in this order: creation, first enabling, once
// the start step before its first frame step, then each frame the fixed, frame and late steps;
// disable and enable at every deactivation and activation; destruction last.
class Component : public Object {
public:
    Component();
    ~Component() override;

    // Components of one kind lie together, so the frame's passes over them stay in cache.
    static void* operator new(std::size_t size) { return AllocateObject(size); }
    static void operator delete(void* block, std::size_t size) { FreeObject(block, size); }

    SceneObject* gameObject() const { return owner_; }
    Transform* transform() const { return transform_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Runs the task's first step now; later steps in the frame's task phase. The task stops
    // when its object is deactivated or destroyed, not when this component is disabled.
    TaskHandle StartTask(Task task);
    void StopAllTasks() {
        if (!tasks_.empty()) StopTasks();
    }

    // Delayed calls by name, in game time.
    void Invoke(std::string name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend void DestroyImmediate(Object*);

    // The frame loop's steps. Reaching one of these bodies means the component's type left the
    // step to this base, so the loop takes it off that step's list. They are private so that
    // only the loop calls them: an override calling up here would be taken for an empty step.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnFixedUpdate();
    // As above for the enable and disable steps: reaching these bodies marks the component, whose
    // later activations and deactivations then pass the call over without reading its type.
    virtual void OnEnable();
    virtual void OnDisable();

    // Runs whichever creation, enable or disable step the current flags call for.
    void SyncState();
    void RunDestroyStep();
    void StopTasks();

    // What activations and deactivations read comes first, within one line's span; the
    // transform last, beside the fields of the component's own type that its steps read.
    SceneObject* owner_ = nullptr;
    Engine* engine_ = nullptr;  // the one it is registered with, whose lists its slots index
    std::vector<std::shared_ptr<detail::TaskRecord>> tasks_;
    static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
    // Where this component sits in each of the frame loop's step lists; none once it left one.
    std::uint32_t stepSlots_[3] = {kNoSlot, kNoSlot, kNoSlot};
    std::uint32_t slot_ = kNoSlot;
    bool enabled_ = true;
    bool created_ = false;
    bool enableState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyStepDone_ = false;
    bool noEnableStep_ = false;
    bool noDisableStep_ = false;
    Transform* transform_ = nullptr;  // the owner's, which outlives every other component on it
};

}  // namespace engine
