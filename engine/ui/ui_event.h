#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "engine/runtime/listener_list.h"

namespace engine {

// An ordered list of listeners raised by a control: a button's click, a slider's new value.
// Invoke calls the listeners that were registered when it began, in the order they were added;
// a listener removed meanwhile is skipped, and one added meanwhile waits for the next Invoke. A
// listener that throws is reported and the others still run: one faulty handler must not take
// the control, or the frame, down with it.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    // Whether a listener with this id was registered.
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    std::size_t listenerCount() const { return listeners_.Count(); }

    void Invoke(Args... args) { listeners_.Invoke(args...); }

private:
    ListenerList<Listener> listeners_{"A UI event listener"};
};

}  // namespace engine
