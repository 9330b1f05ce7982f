/*
 * Holds the process's games and advert services, each in its own slot that owns it. The getters
 * fill an empty slot with the local default, while setting or resetting destroys the service held
 * before, so a reference obtained earlier must not be used afterwards.
 */
#include "engine/services/services.h"

#include "engine/services/local_games_service.h"
#include "engine/services/local_rewarded_ad_service.h"

namespace engine {
namespace {

// Returns the slot itself by reference, so callers can fill, replace or empty it.
std::unique_ptr<GamesService>& CurrentGames() {
    static std::unique_ptr<GamesService> games;
    return games;
}

std::unique_ptr<RewardedAdService>& CurrentAdverts() {
    static std::unique_ptr<RewardedAdService> adverts;
    return adverts;
}

}  // namespace

GamesService& Services::Games() {
    auto& games = CurrentGames();
    if (!games) games = std::make_unique<LocalGamesService>();
    return *games;
}

void Services::SetGames(std::unique_ptr<GamesService> service) {
    CurrentGames() = std::move(service);
}

RewardedAdService& Services::Adverts() {
    auto& adverts = CurrentAdverts();
    if (!adverts) adverts = std::make_unique<LocalRewardedAdService>();
    return *adverts;
}

void Services::SetAdverts(std::unique_ptr<RewardedAdService> service) {
    CurrentAdverts() = std::move(service);
}

void ResetServices() {
    CurrentGames().reset();
    CurrentAdverts().reset();
}

}  // namespace engine
