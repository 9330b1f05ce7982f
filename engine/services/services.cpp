#include "engine/services/services.h"

#include "engine/services/local_games_service.h"

namespace engine {
namespace {

std::unique_ptr<GamesService>& CurrentGames() {
    static std::unique_ptr<GamesService> games;
    return games;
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

void ResetServices() {
    CurrentGames().reset();
}

}  // namespace engine
