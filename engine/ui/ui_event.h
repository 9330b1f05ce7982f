#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {

// Identifies one listener of a UiEvent, for removal. Zero never names a listener.
using ListenerId = std::uint64_t;

// An ordered list of listeners raised by a control: a button's click, a slider's new value.
// Invoke calls the listeners that were registered when it began, in the order they were added;
// a listener removed meanwhile is skipped, and one added meanwhile waits for the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(listener), false});
        entries_.push_back(entry);
        return entry->id;
    }
    // Whether a listener with this id was registered.
    bool RemoveListener(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            entries_.erase(it);
            return true;
        }
        return false;
    }
    void RemoveAllListeners() {
        for (auto& entry : entries_)
            entry->removed = true;
        entries_.clear();
    }
    std::size_t listenerCount() const { return entries_.size(); }

    // A listener that throws is reported and the others still run: one faulty handler must not
    // take the control, or the frame, down with it.
    void Invoke(Args... args) {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            try {
                entry->call(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("A UI event listener failed: ") + error.what());
            } catch (...) {
                Log::Error("A UI event listener failed");
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener call;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
