#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/runtime/listener_list.h"
#include "engine/runtime/log.h"

namespace game {

// A callable that can be compared: two handlers are equal when they call the same operation
// on the same receiver. That is what lets a subscriber unsubscribe by making the handler
// again, which a std::function cannot offer.
template <class... Args>
class Handler {
public:
    using Function = void (*)(Args...);

    Handler() = default;
    // A free function (or a lambda without captures, converted with unary +).
    Handler(Function function) : receiver_(nullptr), invoke_(&CallFunction), same_(&SameFunction) {
        Store(function);
    }
    // A member function on an object.
    template <class R, class C>
    requires std::convertible_to<R*, C*> Handler(R* receiver, void (C::*method)(Args...))
        : receiver_(static_cast<C*>(receiver)),
          invoke_(&CallMember<C, void (C::*)(Args...)>),
          same_(&SameMember<void (C::*)(Args...)>) {
        Store(method);
    }
    template <class R, class C>
    requires std::convertible_to<const R*, const C*> Handler(const R* receiver,
                                                             void (C::*method)(Args...) const)
        : receiver_(const_cast<C*>(static_cast<const C*>(receiver))),
          invoke_(&CallMember<const C, void (C::*)(Args...) const>),
          same_(&SameMember<void (C::*)(Args...) const>) {
        Store(method);
    }

    // False for a default handler, a null function or a null receiver.
    explicit operator bool() const { return invoke_ != nullptr && !empty_; }

    void operator()(Args... args) const {
        if (*this) invoke_(*this, std::forward<Args>(args)...);
    }

    friend bool operator==(const Handler& a, const Handler& b) {
        if (a.invoke_ != b.invoke_ || a.receiver_ != b.receiver_) return false;
        return a.invoke_ == nullptr || a.same_(a, b);
    }

private:
    // Room for a member function pointer (two words here) or a function pointer.
    using Storage = unsigned char[2 * sizeof(void*)];

    template <class Callable>
    void Store(Callable callable) {
        static_assert(sizeof(Callable) <= sizeof(Storage));
        static_assert(std::is_trivially_copyable_v<Callable>);
        std::memcpy(storage_, &callable, sizeof(Callable));
        empty_ = callable == nullptr ||
                 (std::is_member_function_pointer_v<Callable> && receiver_ == nullptr);
    }
    template <class Callable>
    Callable Load() const {
        Callable callable;
        std::memcpy(&callable, storage_, sizeof(Callable));
        return callable;
    }

    static void CallFunction(const Handler& self, Args... args) {
        self.Load<Function>()(std::forward<Args>(args)...);
    }
    static bool SameFunction(const Handler& a, const Handler& b) {
        return a.Load<Function>() == b.Load<Function>();
    }
    template <class C, class Method>
    static void CallMember(const Handler& self, Args... args) {
        (static_cast<C*>(self.receiver_)->*self.Load<Method>())(std::forward<Args>(args)...);
    }
    template <class Method>
    static bool SameMember(const Handler& a, const Handler& b) {
        return a.Load<Method>() == b.Load<Method>();
    }

    void* receiver_ = nullptr;
    void (*invoke_)(const Handler&, Args...) = nullptr;
    bool (*same_)(const Handler&, const Handler&) = nullptr;
    Storage storage_{};
    bool empty_ = true;
};

template <class T>
class ObservableValue;

// The subscriptions of one event. A notification runs over the handlers as they were when it
// began: handlers may add or remove handlers (a removed one still hears the running
// notification) or destroy the value while it runs.
template <class... Args>
class HandlerList {
public:
    using HandlerType = Handler<Args...>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    // Appends; a handler added twice is called twice.
    void Add(HandlerType handler) {
        if (!handler) {
            engine::Log::Error("HandlerList.Add: empty handler ignored");
            return;
        }
        handlers_.Add(std::move(handler));
    }

    // Takes out the most recently added handler equal to the given one; none: nothing happens.
    void Remove(const HandlerType& handler) { handlers_.Remove(handler); }

    std::size_t Count() const { return handlers_.Count(); }

private:
    template <class T>
    friend class ObservableValue;

    engine::ListenerList<HandlerType, engine::RemovalDuringInvoke::StillHears> handlers_{
        "A value change handler"};
};

namespace observable_detail {

template <class T>
bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        // +0 equals -0, and NaN equals NaN here.
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (std::is_pointer_v<T>) {
        if (a == b) return true;
        if (!a || !b) return false;
        if constexpr (std::equality_comparable<std::remove_cv_t<std::remove_pointer_t<T>>>) {
            return *b == *a;
        } else {
            return false;
        }
    } else {
        return a == b;
    }
}

}  // namespace observable_detail

// One value with change notification. Setting an equal value does nothing; a different one is
// stored and then announced to the value-taking handlers when there are any, else to the
// plain ones.
template <class T>
class ObservableValue {
public:
    explicit ObservableValue(T initValue) : value_(std::move(initValue)) {}
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& Value() const { return value_; }

    void Value(T newValue) {
        if (observable_detail::SameValue(newValue, value_)) return;
        value_ = newValue;
        // Nothing of this object is touched once the first handler runs: a handler may destroy
        // the owner of the value.
        if (OnValueChanged.Count() > 0) {
            OnValueChanged.handlers_.Invoke(newValue);
            return;
        }
        OnChanged.handlers_.Invoke();
    }

    HandlerList<> OnChanged;
    HandlerList<T> OnValueChanged;

private:
    T value_;
};

}  // namespace game
