/*
 * Moves a component through creation, enabling, starting, disabling and destruction, and passes
 * its tasks and delayed calls on to the current engine. SyncState compares the state the flags ask
 * for with the one last reached and runs only the steps between them; RunDestroyStep ends that
 * cycle for good. The steps are overrides that may destroy the component, so flags are set before
 * a call, and life() is checked where members are read after it.
 */
#include "engine/scene/component.h"

#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    StopAllTasks();
    // A task still running its step here stops once the step ends; it must not reach back.
    for (auto& record : tasks_)
        record->host = nullptr;
    tasks_.clear();
    if (Engine::HasCurrent()) Engine::Current().CancelInvocations(this, nullptr);
    // Its own engine's lists, which need not be the current engine's: those would keep it
    // after its end.
    if (engine_) engine_->Unregister(this);
    MarkDead();
}

void Component::OnUpdate() {
    Engine::Current().DropStep(this, Engine::FrameStep);
}

void Component::OnLateUpdate() {
    Engine::Current().DropStep(this, Engine::LateStep);
}

void Component::OnFixedUpdate() {
    Engine::Current().DropStep(this, Engine::FixedStep);
}

void Component::OnEnable() {
    noEnableStep_ = true;
}

void Component::OnDisable() {
    noDisableStep_ = true;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyStepDone_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncState();
}

void Component::SyncState() {
    if (!owner_ || destroyStepDone_) return;
    const bool active = owner_->activeInHierarchy();
    if (!active) StopAllTasks();
    if (active && !created_) {
        created_ = true;
        // Held across OnCreate, which may destroy this component; no member may be read afterwards
        // until alive->object has been checked.
        const auto alive = life();
        OnCreate();
        if (!alive->object || !owner_ || destroyStepDone_) return;
    }
    // Read afresh, since OnCreate may have disabled the component or deactivated its object.
    const bool want = created_ && enabled_ && owner_->activeInHierarchy();
    if (want == enableState_) return;
    enableState_ = want;
    // Never started, it is off in every step list already.
    if (started_) Engine::Current().UpdateLive(this);
    if (want) {
        // A component switched off and on again before its start step must not be queued twice.
        if (!started_ && !startQueued_) Engine::Current().QueueStart(this);
        if (!noEnableStep_) OnEnable();
    } else if (!noDisableStep_) {
        OnDisable();
    }
}

void Component::RunDestroyStep() {
    if (destroyStepDone_) return;
    if (enableState_) {
        enableState_ = false;
        if (started_) Engine::Current().UpdateLive(this);
        if (!noDisableStep_) {
            const auto alive = life();
            OnDisable();
            // The step may have destroyed this component, or run its destroy step already.
            if (!alive->object || destroyStepDone_) return;
        }
    }
    StopAllTasks();
    // Set before OnDestroy, so that step can't enable the component, start tasks or run the
    // destruction a second time.
    destroyStepDone_ = true;
    if (created_) OnDestroy();
}

TaskHandle Component::StartTask(Task task) {
    if (!task.valid()) return {};
    if (!owner_ || !owner_->activeInHierarchy() || destroyStepDone_) {
        Log::Error("Task couldn't be started because the object \"" +
                   (owner_ ? owner_->name() : name()) + "\" is inactive");
        return {};
    }
    auto record = Engine::Current().AddTask(this, std::move(task));
    // Listed before the first step, which may finish the task and take the record off this list
    // again. That step may also destroy the component, so only the local record is used after it.
    tasks_.push_back(record);
    Engine::Current().RunStep(record);
    return TaskHandle(record);
}

void Component::StopTasks() {
    // A copy, because finishing a task erases its record from tasks_ during the loop.
    const auto tasks = tasks_;
    for (const auto& record : tasks)
        Engine::Current().StopTask(record);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    // The rate of -1 marks a call that is made once; InvokeRepeating needs a rate of zero or more
    // to repeat.
    Engine::Current().AddInvocation({Ref<Component>(this), std::move(name),
                                     Engine::Current().frameClock().time + delay, -1.0f,
                                     std::move(call)});
}

void Component::InvokeRepeating(std::string name, float delay, float rate,
                                std::function<void()> call) {
    Engine::Current().AddInvocation({Ref<Component>(this), std::move(name),
                                     Engine::Current().frameClock().time + delay, rate,
                                     std::move(call)});
}

void Component::CancelInvoke(std::string_view name) {
    const std::string key(name);
    Engine::Current().CancelInvocations(this, &key);
}

void Component::CancelInvoke() {
    Engine::Current().CancelInvocations(this, nullptr);
}

bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().HasInvocation(this, name);
}

}  // namespace engine
