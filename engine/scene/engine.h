#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/async_operation.h"
#include "engine/scene/object.h"
#include "engine/scene/task.h"

namespace engine {

class Component;
class Scene;
class SceneObject;

struct EngineOptions {
    float frameStep = 1.0f / 25.0f;     // virtual clock: each headless frame lasts this long
    std::optional<std::uint32_t> seed;  // random seed; from the clock when absent
};

// What draws a frame; headless runs have none.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual void Render() = 0;
};

// The run time: scenes, the frame loop, time, tasks, delayed calls and destroys. One engine is
// current at a time; tests make a fresh one per case.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Read on every clock query and step; inline so a read costs a load.
    static Engine& Current() {
        assert(current_ && "no engine is running");
        return *current_;
    }
    static bool HasCurrent() { return current_ != nullptr; }

    // One frame of the virtual clock's step, or of the given real duration.
    void Tick();
    void Tick(float realSeconds);
    void RunFrames(int count);
    float frameStep() const { return options_.frameStep; }
    void SetFrameStep(float seconds) { options_.frameStep = seconds; }

    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene* CreateScene(std::string name);
    // Destroys every loaded scene but the one kept across loads.
    void UnloadScenesForSingleLoad();
    void UnloadScene(Scene* scene);
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> loadedScenes() const;

    const std::vector<Component*>& ComponentsInCreationOrder() const { return components_; }

    void Track(std::shared_ptr<AsyncOperation> operation);
    void SetFrontEnd(FrontEnd* frontEnd) { frontEnd_ = frontEnd; }
    // Called in the render phase before the front end draws (cameras' before-render steps).
    void AddBeforeRender(Object* owner, std::function<void()> callback);

    // Hands a callback to the main thread; it runs at the start of a later frame's frame-step
    // phase, at least `delayRealSeconds` of real time from now. Safe from any thread.
    void Post(std::function<void()> callback, double delayRealSeconds = 0);

    // The frame clock (game and real time as frames see them), read through engine::Time; the
    // wall clock of dates is engine::Clock.
    struct FrameClock {
        double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0, realtime = 0;
        double fixedTime = 0;
        float timeScale = 1, fixedDeltaTime = 0.02f;
        std::uint64_t frameCount = 0;
    };
    FrameClock& frameClock() { return frameClock_; }

private:
    friend class Component;
    friend class SceneObject;
    friend void Destroy(Object*, float);
    friend void Destroy(Object*);
    friend class TaskHandle;

    struct Invocation {
        Ref<Component> owner;
        std::string name;
        double due;
        float rate;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct Posted {
        std::function<void()> callback;
        double due;
        std::uint64_t frame;
    };
    struct BeforeRender {
        Ref<Object> owner;
        std::function<void()> callback;
    };

    // The frame loop's steps, each with its list of the components that may have it, in
    // creation order. A component leaves a list once it is found to lack that step.
    enum Step : std::size_t { FixedStep, FrameStep, LateStep, StepCount };
    // `live` mirrors, a bit per slot, whether the component is started and enabled, so the loop
    // reads only the components it steps and passes over 64 others at a time.
    struct StepList {
        std::vector<Component*> items;
        std::vector<std::uint64_t> live;
        std::size_t holes = 0;
        void SetLive(std::size_t slot, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
            if (on) {
                live[slot / 64] |= bit;
            } else {
                live[slot / 64] &= ~bit;
            }
        }
        bool IsLive(std::size_t slot) const { return (live[slot / 64] >> (slot % 64)) & 1; }
        void Push(Component* component, bool on) {
            if (items.size() % 64 == 0) live.push_back(0);
            items.push_back(component);
            SetLive(items.size() - 1, on);
        }
    };

    void Register(Component* component);
    void Unregister(Component* component);
    void DropStep(Component* component, Step step);
    // After a change of the component's started or enabled state.
    void UpdateLive(const Component* component);
    // The step's function is a template argument, so that each call is a plain virtual call.
    template <void (Component::*Call)()>
    void RunComponentStep(Step step, const char* what);
    void QueueStart(Component* component);
    void RunStep(const std::shared_ptr<detail::TaskRecord>& record);
    void FinishTask(const std::shared_ptr<detail::TaskRecord>& record);
    void StopTask(const std::shared_ptr<detail::TaskRecord>& record);
    std::shared_ptr<detail::TaskRecord> AddTask(Component* host, Task task);
    void AddInvocation(Invocation invocation) { invocations_.push_back(std::move(invocation)); }
    void CancelInvocations(const Component* owner, const std::string* name);
    bool HasInvocation(const Component* owner, std::string_view name) const;
    void QueueDestroy(Object* object, double due);

    void AdvanceClock(double realSeconds);
    void PumpOperations();
    void RunFixedSteps();
    void RunStarts();
    void DrainPosted();
    void RunUpdates();
    void ResumeTasks();
    void RunInvocations();
    void RunLateUpdates();
    void Render();
    void EndFrame();

    EngineOptions options_;
    FrameClock frameClock_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* activeScene_ = nullptr;

    std::vector<Component*> components_;  // creation order; holes are closed at a frame end
    std::size_t holes_ = 0;
    StepList steps_[StepCount];
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<std::shared_ptr<detail::TaskRecord>> tasks_;
    std::vector<Invocation> invocations_;
    std::vector<std::pair<Ref<Object>, double>> pendingDestroys_;
    std::vector<std::shared_ptr<AsyncOperation>> operations_;
    std::vector<BeforeRender> beforeRender_;
    FrontEnd* frontEnd_ = nullptr;

    std::mutex postedMutex_;
    std::vector<Posted> posted_;
    // The clock as other threads may read it, under postedMutex_.
    double postedRealtime_ = 0;
    std::uint64_t postedFrame_ = 0;

    Engine* previous_ = nullptr;
    static inline Engine* current_ = nullptr;
};

}  // namespace engine
