#pragma once

#include <memory>

#include "engine/services/games_service.h"
#include "engine/services/rewarded_ad_service.h"

namespace engine {

// The process's platform services, replaceable by tests and by the app. Main thread only.
class Services {
public:
    // The current games service. Until one is set this is a LocalGamesService with its default
    // options (storage in the persistent data folder, "LocalPlayer" signs in, no latency),
    // made on first use.
    static GamesService& Games();
    // Replaces the games service; none goes back to the default. The local service's requests
    // in flight still report after it is replaced.
    static void SetGames(std::unique_ptr<GamesService> service);
    // The current rewarded advert service; until one is set a LocalRewardedAdService with its
    // default options, made on first use. Subscriptions stay with the service they were made on.
    static RewardedAdService& Adverts();
    static void SetAdverts(std::unique_ptr<RewardedAdService> service);
};

// Drops every service set or made so far; the next use makes the defaults again.
void ResetServices();

}  // namespace engine
