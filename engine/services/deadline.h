#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/engine.h"

namespace engine {

// How long the game waits on one request of the games service before it gives it up: 30 s of
// real time, as the advert window waits on an advert load. A request that is answered at all is
// answered within a few seconds even on a slow mobile network, and a player kept behind
// "Waiting" for longer has nothing to do. Real time, so that a paused game (time scale 0) still
// gets its answer or its time-out.
inline constexpr double ServiceDeadlineSeconds = 30.0;

// Gives a games-service callback a deadline. The returned callback runs `callback` once: with the
// service's answer when it comes within ServiceDeadlineSeconds, else with `timeoutArgs` when the
// time is up; an answer after that is dropped (logged). `what` names the request in the log.
// Without a running engine the request cannot report either: the callback is returned unchanged,
// and so is an empty one.
//   service.Authenticate(WithDeadline<GamesService::SignInCallback>("A sign-in", done, false));
template <class Callback, class... TimeoutArgs>
Callback WithDeadline(std::string what, Callback callback, TimeoutArgs... timeoutArgs) {
    if (!callback || !Engine::HasCurrent()) return callback;
    // Holds the callback until the answer or the time-out takes it.
    auto pending = std::make_shared<Callback>(std::move(callback));
    auto take = [](Callback& slot) {
        Callback taken = std::move(slot);
        slot = nullptr;
        return taken;
    };
    Engine::Current().Post(
        [pending, what, take, timeout = std::make_tuple(std::move(timeoutArgs)...)]() mutable {
            if (!*pending) return;
            Log::Warning(Format("{0}: no answer from the games service in {1} s; it is given up",
                                what, ServiceDeadlineSeconds));
            std::apply(take(*pending), std::move(timeout));
        },
        ServiceDeadlineSeconds);
    return [pending, what = std::move(what), take](auto... answer) {
        if (!*pending) {
            Log::Info(what + ": the games service answered too late; the answer is ignored");
            return;
        }
        take (*pending)(std::move(answer)...);
    };
}

}  // namespace engine
