#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Engine;
class Task;

namespace detail {

struct TaskPromise;

// One task started on a component: its outermost coroutine and what the innermost one waits for.
struct TaskRecord {
    enum class Wait { None, Frame, GameTime, RealTime, Until };

    std::coroutine_handle<TaskPromise> root;
    std::coroutine_handle<> current;
    Wait wait = Wait::None;
    double until = 0;
    std::function<bool()> condition;
    std::uint64_t frame = 0;  // the frame in which the wait began
    Component* host = nullptr;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
};

}  // namespace detail

// Waits a task can make; anything else cannot be awaited.
struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
// Checked at once, then once per frame until it holds.
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// A pending operation: anything with IsFinished(). A missing operation counts as finished.
template <class Operation>
WaitUntil WaitFor(std::shared_ptr<Operation> operation) {
    return WaitUntil{[operation] { return !operation || operation->IsFinished(); }};
}

// A resumable task: a coroutine that advances one step per frame or when its wait ends.
// Start it with Component::StartTask; inside another task, `co_await` runs it nested.
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise;

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class Engine;
    friend struct detail::TaskPromise;
    std::coroutine_handle<promise_type> handle_;
};

// Weak handle to a started task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<detail::TaskRecord> record) : record_(std::move(record)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<detail::TaskRecord> record_;
};

namespace detail {

void RegisterWait(TaskRecord* record, std::coroutine_handle<> handle, TaskRecord::Wait kind,
                  double until);
double GameTimeNow();
double RealTimeNow();
void ReportTaskFailure();

// Kept trivially copyable: what owns memory (a condition's captures) lives in the task's
// record, so an awaiter holds only plain values and any copy of it is harmless.
struct WaitAwaiter {
    TaskRecord* record;
    TaskRecord::Wait kind;
    double until;
    bool ready;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<> handle) {
        RegisterWait(record, handle, kind, until);
    }
    void await_resume() const noexcept {}
};

struct TaskPromise {
    TaskRecord* record = nullptr;
    std::coroutine_handle<> continuation;
    bool failed = false;

    Task get_return_object() {
        return Task(std::coroutine_handle<TaskPromise>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<TaskPromise> handle) noexcept {
            TaskPromise& promise = handle.promise();
            if (promise.continuation && !promise.failed) return promise.continuation;
            if (promise.record) promise.record->finished = true;
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
        failed = true;
        ReportTaskFailure();
    }

    WaitAwaiter await_transform(NextFrame) { return {record, TaskRecord::Wait::Frame, 0, false}; }
    WaitAwaiter await_transform(WaitForSeconds w) {
        return {record, TaskRecord::Wait::GameTime, GameTimeNow() + w.seconds, false};
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) {
        return {record, TaskRecord::Wait::RealTime, RealTimeNow() + w.seconds, false};
    }
    WaitAwaiter await_transform(WaitUntil&& w) { return Until(std::move(w.condition)); }
    WaitAwaiter await_transform(WaitWhile&& w) {
        return Until([condition = std::move(w.condition)] { return !condition || !condition(); });
    }
    // The condition is checked at once; it is kept by the record only when the task waits.
    WaitAwaiter Until(std::function<bool()> condition) {
        const bool ready = !condition || condition();
        if (!ready) record->condition = std::move(condition);
        return {record, TaskRecord::Wait::Until, 0, ready};
    }

    // Runs a nested task at once; this task goes on when it ends.
    struct NestedAwaiter {
        Task task;
        TaskRecord* record;
        bool await_ready() const noexcept { return !task.valid(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            TaskPromise& child = task.handle_.promise();
            child.record = record;
            child.continuation = parent;
            return task.handle_;
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter await_transform(Task&& task) { return {std::move(task), record}; }
};

}  // namespace detail

inline Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

inline Task::~Task() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
