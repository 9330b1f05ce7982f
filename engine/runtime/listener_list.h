#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/log.h"

namespace engine {

// Identifies one listener of a list, for removal. Zero never names a listener.
using ListenerId = std::uint64_t;

// Whether a listener taken out while the list is being invoked still hears that invocation.
enum class RemovalDuringInvoke { Skips, StillHears };

// The one list of listeners behind UI events and observable values. Invoke runs over the
// listeners as they were when it began, in the order they were added: one added meanwhile waits
// for the next invocation; one removed meanwhile is skipped or still called, as the list's
// kind says. A listener that throws is logged and the others still run. Nothing of the list is
// touched once the first listener runs, so a listener may destroy the list's owner.
template <class Listener, RemovalDuringInvoke kRemoval = RemovalDuringInvoke::Skips>
class ListenerList {
public:
    // `what` names a listener in failure logs, as in "A UI event listener".
    explicit ListenerList(const char* what) : what_(what) {}
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Appends; the same listener added twice is called twice. An empty one is not added: 0.
    ListenerId Add(Listener listener) {
        if (!listener) return 0;
        entries_.push_back(std::make_shared<Entry>(Entry{++lastId_, std::move(listener), false}));
        return entries_.back()->id;
    }

    // Whether a listener with this id was there.
    bool Remove(ListenerId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) return Erase(it);
        }
        return false;
    }

    // Takes out the most recently added listener equal to this one; whether there was one.
    bool Remove(const Listener& listener) requires std::equality_comparable<Listener> {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->listener == listener) return Erase(std::next(it).base());
        }
        return false;
    }

    void Clear() {
        for (auto& entry : entries_)
            entry->removed = true;
        entries_.clear();
    }

    std::size_t Count() const { return entries_.size(); }

    template <class... Args>
    void Invoke(const Args&... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        const char* what = what_;
        for (const auto& entry : snapshot) {
            if (kRemoval == RemovalDuringInvoke::Skips && entry->removed) continue;
            try {
                entry->listener(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string(what) + " failed: " + error.what());
            } catch (...) {
                Log::Error(std::string(what) + " failed");
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    template <class Iterator>
    bool Erase(Iterator it) {
        (*it)->removed = true;
        entries_.erase(it);
        return true;
    }

    const char* what_;
    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
