/*
 * Runs the frame and holds what it works on: scenes, component lists, operations, tasks, delayed
 * and posted calls. Tick moves the clock first and then calls the phases in a fixed order. Each
 * step list pairs component pointers with live bits; registering appends, leaving makes a hole,
 * and only EndFrame renumbers, so an index stays good while a phase walks a list. Several phases
 * also fix their count beforehand, so that work added during them waits for the next frame.
 */
#include "engine/scene/engine.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <exception>

#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
// Frame steps are floats; a wait that ends within this of a frame ends in that frame.
constexpr double kTimeEpsilon = 1e-6;

// A step that throws is logged and the frame goes on with the next one.
template <class Step>
void Guarded(const char* what, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}
}  // namespace

// Engines nest: the new one becomes current and keeps the one before it for the destructor to
// restore, so they must end in the reverse order of their making. current_ is set ahead of the
// rest so that code run from here on finds this engine.
Engine::Engine(EngineOptions options) : options_(options), previous_(current_) {
    current_ = this;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    if (options_.seed) {
        Random::InitState(*options_.seed);
    } else {
        Random::SeedFromClock();
    }
    Random::ClearScript();
}

Engine::~Engine() {
    // Destroy steps and component destructors call into the current engine, so the scenes are
    // emptied while the lists and tasks are still there, and current_ is reset last.
    for (auto& scene : scenes_)
        scene->DestroyAll();
    persistent_->DestroyAll();
    for (auto& record : tasks_) {
        if (record->root) record->root.destroy();
        record->root = {};
        record->finished = true;
    }
    scenes_.clear();
    persistent_.reset();
    // Components of its own that live on in an outer engine's scene keep no slot here, which
    // a later engine at the same address would take for its own.
    for (Component* component : components_) {
        if (component) Unregister(component);
    }
    current_ = previous_;
}

Scene* Engine::CreateScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return scenes_.back().get();
}

void Engine::UnloadScene(Scene* scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) return;
    // Taken out of the list before its objects are destroyed, so that a destroy step that looks at
    // the scenes, or unloads this one again, no longer finds it.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    owned->DestroyAll();
}

void Engine::UnloadScenesForSingleLoad() {
    while (!scenes_.empty())
        UnloadScene(scenes_.back().get());
    activeScene_ = nullptr;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_)
        out.push_back(scene.get());
    out.push_back(persistent_.get());
    return out;
}

// ---- components ----

void Engine::Register(Component* component) {
    component->engine_ = this;
    component->slot_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(component);
    for (std::size_t step = 0; step < StepCount; ++step) {
        component->stepSlots_[step] = static_cast<std::uint32_t>(steps_[step].items.size());
        steps_[step].Push(component, component->started_ && component->enableState_);
    }
}

void Engine::Unregister(Component* component) {
    // The entry is cleared and not erased, since erasing would shift the slots of the components
    // after it. The bounds test also turns away kNoSlot, so a second call changes nothing.
    if (component->slot_ < components_.size() && components_[component->slot_] == component) {
        components_[component->slot_] = nullptr;
        ++holes_;
    }
    component->slot_ = Component::kNoSlot;
    for (std::size_t step = 0; step < StepCount; ++step)
        DropStep(component, static_cast<Step>(step));
    component->engine_ = nullptr;
}

void Engine::DropStep(Component* component, Step step) {
    StepList& list = steps_[step];
    std::uint32_t& slot = component->stepSlots_[step];
    if (slot < list.items.size() && list.items[slot] == component) {
        list.items[slot] = nullptr;
        // The walk in RunComponentStep follows the bits and doesn't test the pointer, so a cleared
        // entry must have its bit off.
        list.SetLive(slot, false);
        ++list.holes;
    }
    slot = Component::kNoSlot;
}

void Engine::UpdateLive(const Component* component) {
    // In the engine it is registered with, a slot it has is its own (it leaves a list and its
    // slot together), so the lists' entries need not be read; in another it has none.
    if (component->engine_ != this) return;
    const bool live = component->started_ && component->enableState_;
    for (std::size_t step = 0; step < StepCount; ++step) {
        const std::uint32_t slot = component->stepSlots_[step];
        if (slot != Component::kNoSlot) steps_[step].SetLive(slot, live);
    }
}

void Engine::QueueStart(Component* component) {
    component->startQueued_ = true;
    pendingStarts_.emplace_back(component);
}

// ---- the frame ----

void Engine::Tick() {
    Tick(options_.frameStep);
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Tick();
}

void Engine::Tick(float realSeconds) {
    // The clock goes first because later phases compare its frame count with the one stamped on
    // operations, tasks and posted calls. Fixed steps come before the start steps, so a component
    // started in this frame has its first fixed step in the next at the earliest; its frame and
    // late steps can follow in the same frame.
    AdvanceClock(realSeconds);
    PumpOperations();
    RunFixedSteps();
    RunStarts();
    DrainPosted();
    RunUpdates();
    ResumeTasks();
    RunInvocations();
    RunLateUpdates();
    Render();
    EndFrame();
}

void Engine::AdvanceClock(double realSeconds) {
    ++frameClock_.frameCount;
    // A frame time that is not a finite duration would spread NaN through every clock and step.
    if (!std::isfinite(realSeconds) || realSeconds < 0) {
        Log::Warning("Engine: a frame time of " + ToText(realSeconds) + " s counts as 0");
        realSeconds = 0;
    }
    frameClock_.unscaledDeltaTime = realSeconds;
    frameClock_.unscaledTime += realSeconds;
    frameClock_.realtime += realSeconds;
    // Game time scales and real time doesn't: 0.02 s at a timeScale of 0.5 adds 0.01 to time and
    // 0.02 to realtime.
    frameClock_.deltaTime = realSeconds * frameClock_.timeScale;
    if (!std::isfinite(frameClock_.deltaTime)) frameClock_.deltaTime = 0;
    frameClock_.time += frameClock_.deltaTime;
    std::lock_guard lock(postedMutex_);
    postedRealtime_ = frameClock_.realtime;
    postedFrame_ = frameClock_.frameCount;
}

void Engine::Track(std::shared_ptr<AsyncOperation> operation) {
    if (!operation || operation->IsFinished()) return;
    operation->startFrame_ = frameClock_.frameCount;
    operations_.push_back(std::move(operation));
}

void Engine::PumpOperations() {
    // Operations started during the pump wait for the next frame.
    const std::size_t count = operations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto operation = operations_[i];
        if (operation->done_ || operation->startFrame_ >= frameClock_.frameCount) continue;
        Guarded("An operation", [&] {
            if (operation->Advance()) operation->done_ = true;
        });
    }
    std::erase_if(operations_, [](const auto& op) { return op->done_; });
}

void Engine::RunFixedSteps() {
    const double step = frameClock_.fixedDeltaTime;
    if (step <= 0) return;
    // Catches up with game time in whole steps: with a step of 0.02, fixedTime 0.04 and time 0.09,
    // it runs for 0.06 and 0.08 and leaves the remaining 0.01 for a later frame.
    while (frameClock_.fixedTime + step <= frameClock_.time + kTimeEpsilon) {
        frameClock_.fixedTime += step;
        RunComponentStep<&Component::OnFixedUpdate>(FixedStep, "A fixed step");
    }
}

template <void (Component::*Call)()>
void Engine::RunComponentStep(Step step, const char* what) {
    // Components added during the step wait for the next frame; the list only grows until the
    // frame ends, so reading it by index stays valid.
    // Pooled and disabled components stay listed; the walk finds the next live slot by the
    // bits, read afresh after each step since a step may change any of them.
    const StepList& list = steps_[step];
    const std::size_t count = list.items.size();
    const std::size_t words = (count + 63) / 64;
    for (std::size_t w = 0; w < words; ++w) {
        // Masks off slots added during the walk: for a count of 70 the second word keeps its low 6
        // bits, slots 64 to 69. A count that is a multiple of 64 fills its last word, which is
        // handled apart because the shift would give an empty mask.
        const std::uint64_t inRange = w + 1 < words || count % 64 == 0
                                          ? ~std::uint64_t{0}
                                          : (std::uint64_t{1} << (count % 64)) - 1;
        std::uint64_t ahead = inRange;  // the slots of this word not yet passed
        while (const std::uint64_t bits = list.live[w] & ahead) {
            const int bit = std::countr_zero(bits);
            Component* c = list.items[w * 64 + static_cast<std::size_t>(bit)];
            Guarded(what, [c] { (c->*Call)(); });
            // Drops this slot and those below it, so one switched on behind the walk waits for the
            // next pass. There are two shifts because for bit 63 a single shift by 64 would be
            // undefined.
            ahead &= ~std::uint64_t{0} << bit << 1;
        }
    }
}

void Engine::RunStarts() {
    // The size is read each time round, so a start queued by another start step still runs in this
    // frame.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        // Cleared even if the component is now disabled, so that enabling it later queues it
        // again.
        c->startQueued_ = false;
        if (c->started_ || !c->enableState_) continue;
        c->started_ = true;
        UpdateLive(c);
        Guarded("A start step", [c] { c->OnStart(); });
    }
    pendingStarts_.clear();
}

void Engine::RunUpdates() {
    RunComponentStep<&Component::OnUpdate>(FrameStep, "A frame step");
}

void Engine::RunLateUpdates() {
    RunComponentStep<&Component::OnLateUpdate>(LateStep, "A late step");
}

void Engine::Render() {
    for (std::size_t i = 0; i < beforeRender_.size(); ++i) {
        if (!beforeRender_[i].owner) continue;
        // A callback may add callbacks, which moves the list it lives in.
        const auto callback = beforeRender_[i].callback;
        Guarded("A before-render callback", callback);
    }
    std::erase_if(beforeRender_, [](const BeforeRender& b) { return !b.owner; });
    if (frontEnd_) frontEnd_->Render();
}

void Engine::AddBeforeRender(Object* owner, std::function<void()> callback) {
    beforeRender_.push_back({Ref<Object>(owner), std::move(callback)});
}

void Engine::EndFrame() {
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (pendingDestroys_[i].second > frameClock_.time + kTimeEpsilon) continue;
        Object* object = pendingDestroys_[i].first.get();
        // Emptied before the destroy, which may add entries and move the list; the null also marks
        // the entry for removal below.
        pendingDestroys_[i].first = nullptr;
        if (object) Guarded("A destroy", [object] { DestroyImmediate(object); });
    }
    std::erase_if(pendingDestroys_, [](const auto& entry) { return entry.first == nullptr; });
    // Holes are skipped where the lists are read; closing them costs a pass over the whole
    // list, so that waits until they make up a quarter of it.
    if (holes_ > 0 && holes_ * 4 >= components_.size()) {
        std::erase(components_, nullptr);
        for (std::size_t i = 0; i < components_.size(); ++i)
            components_[i]->slot_ = static_cast<std::uint32_t>(i);
        holes_ = 0;
    }
    for (std::size_t step = 0; step < StepCount; ++step) {
        StepList& list = steps_[step];
        if (list.holes == 0 || list.holes * 4 < list.items.size()) continue;
        std::size_t kept = 0;
        // Moves the entries forward in order, each with its live bit; kept never passes i, so no
        // entry is overwritten before it is read.
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            if (!list.items[i]) continue;
            const bool live = list.IsLive(i);
            list.items[kept] = list.items[i];
            list.SetLive(kept, live);
            list.items[kept]->stepSlots_[step] = static_cast<std::uint32_t>(kept);
            ++kept;
        }
        list.items.resize(kept);
        list.live.resize((kept + 63) / 64);
        // The bits past the end must read as off for slots pushed later.
        if (kept % 64 != 0) list.live.back() &= (std::uint64_t{1} << (kept % 64)) - 1;
        list.holes = 0;
    }
}

void Engine::QueueDestroy(Object* object, double due) {
    pendingDestroys_.emplace_back(Ref<Object>(object), due);
}

// ---- posted callbacks ----

void Engine::Post(std::function<void()> callback, double delayRealSeconds) {
    std::lock_guard lock(postedMutex_);
    // Stamped with the current frame, so even a delay of 0 waits for the next one.
    posted_.push_back({std::move(callback), postedRealtime_ + delayRealSeconds, postedFrame_});
}

void Engine::DrainPosted() {
    std::vector<Posted> due;
    {
        std::lock_guard lock(postedMutex_);
        // Waiting callbacks go to the front and due ones to the back, both in posting order, so
        // due callbacks run in the order they were posted and not by due time.
        auto split = std::stable_partition(posted_.begin(), posted_.end(), [&](const Posted& p) {
            return !(p.frame < frameClock_.frameCount &&
                     p.due <= frameClock_.realtime + kTimeEpsilon);
        });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(posted_.end()));
        posted_.erase(split, posted_.end());
    }
    for (auto& p : due)
        Guarded("A posted callback", p.callback);
}

// ---- delayed calls ----

void Engine::CancelInvocations(const Component* owner, const std::string* name) {
    for (auto& inv : invocations_) {
        // Only marked, as this may be called from a delayed call while RunInvocations goes through
        // the list by index.
        if (inv.owner.get() == owner && (!name || inv.name == *name)) inv.cancelled = true;
    }
}

bool Engine::HasInvocation(const Component* owner, std::string_view name) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.owner.get() == owner && inv.name == name;
    });
}

void Engine::RunInvocations() {
    const std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invocations_[i].cancelled || !invocations_[i].owner) {
            invocations_[i].cancelled = true;
            continue;
        }
        if (invocations_[i].due > frameClock_.time + kTimeEpsilon) continue;
        // The call may add invocations, so copy what it needs first.
        auto call = invocations_[i].call;
        if (invocations_[i].rate >= 0) {
            // Counted from the time it was due, not from now, so lateness doesn't add up: due at
            // 1.0 with a rate of 0.5 and run at 1.2, it is next due at 1.5. At most one call is
            // made per frame, and the floor keeps a rate of 0 moving forward.
            invocations_[i].due += std::max(invocations_[i].rate, 1e-4f);
        } else {
            invocations_[i].cancelled = true;
        }
        Guarded("A delayed call", call);
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

// ---- tasks ----

std::shared_ptr<detail::TaskRecord> Engine::AddTask(Component* host, Task task) {
    auto record = std::make_shared<detail::TaskRecord>();
    record->root = std::exchange(task.handle_, {});
    record->root.promise().record = record.get();
    record->current = record->root;
    record->host = host;
    tasks_.push_back(record);
    return record;
}

void Engine::RunStep(const std::shared_ptr<detail::TaskRecord>& record) {
    record->wait = detail::TaskRecord::Wait::None;
    record->condition = nullptr;
    // While this is set, StopTask only leaves a request, as destroying a coroutine that is running
    // is undefined; the request is carried out after resume returns.
    record->running = true;
    record->current.resume();
    record->running = false;
    if (record->finished || record->stopRequested) FinishTask(record);
}

void Engine::FinishTask(const std::shared_ptr<detail::TaskRecord>& record) {
    if (record->root) {
        // root is emptied before the destroy, so that a local's destructor that stops this same
        // task can't destroy the frame twice.
        auto root = std::exchange(record->root, {});
        root.destroy();
    }
    record->finished = true;
    if (Component* host = record->host) {
        record->host = nullptr;
        std::erase(host->tasks_, record);
    }
}

void Engine::StopTask(const std::shared_ptr<detail::TaskRecord>& record) {
    if (record->finished) return;
    if (record->running) {
        record->stopRequested = true;
    } else {
        FinishTask(record);
    }
}

void Engine::ResumeTasks() {
    using Wait = detail::TaskRecord::Wait;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto record = tasks_[i];
        // A task that began its wait in this frame is left until the next, so a Frame wait doesn't
        // end in the frame it began.
        if (record->finished || record->running || record->frame >= frameClock_.frameCount)
            continue;
        bool ready = false;
        switch (record->wait) {
            case Wait::None:
                ready = false;
                break;
            case Wait::Frame:
                ready = true;
                break;
            case Wait::GameTime:
                ready = frameClock_.time + kTimeEpsilon >= record->until;
                break;
            case Wait::RealTime:
                ready = frameClock_.realtime + kTimeEpsilon >= record->until;
                break;
            case Wait::Until:
                ready = !record->condition || record->condition();
                break;
        }
        // Checked again because the condition itself may have stopped the task.
        if (ready && !record->finished) RunStep(record);
    }
    std::erase_if(tasks_, [](const auto& r) { return r->finished; });
}

namespace detail {

void RegisterWait(TaskRecord* record, std::coroutine_handle<> handle, TaskRecord::Wait kind,
                  double until) {
    // The coroutine to resume need not be the root, so it is kept apart from root, which stays the
    // one to destroy.
    record->current = handle;
    record->wait = kind;
    record->until = until;
    if (kind != TaskRecord::Wait::Until) record->condition = nullptr;
    record->frame = Engine::Current().frameClock().frameCount;
}

double GameTimeNow() {
    return Engine::Current().frameClock().time;
}
double RealTimeNow() {
    return Engine::Current().frameClock().realtime;
}

void ReportTaskFailure() {
    try {
        // Rethrows the exception being handled to read its type, so this may only be called from
        // within a handler; with none in flight the program terminates.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A task failed and was stopped: ") + e.what());
    } catch (...) {
        Log::Error("A task failed and was stopped");
    }
}

}  // namespace detail

bool TaskHandle::IsRunning() const {
    auto record = record_.lock();
    // A task asked to stop from within its own step counts as stopped, though its frame lives
    // until that step ends.
    return record && !record->finished && !record->stopRequested;
}

void TaskHandle::Stop() {
    if (auto record = record_.lock(); record && Engine::HasCurrent())
        Engine::Current().StopTask(record);
}

}  // namespace engine
