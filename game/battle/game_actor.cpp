#include "game/battle/game_actor.h"

#include "engine/assets/field_codec.h"
#include "game/battle/world_manager.h"

namespace game {

void GameActor::Register(engine::TypeBuilder<GameActor>& t) {
    t.Field("ActorType", &GameActor::ActorType)
        .Field("sizeMinX", &GameActor::sizeMinX)
        .Field("sizeMaxX", &GameActor::sizeMaxX)
        .Field("sizeMinY", &GameActor::sizeMinY)
        .Field("sizeMaxY", &GameActor::sizeMaxY)
        .Field("IsAir", &GameActor::IsAir);
}

void GameActor::StartGame() {
    CallComeout();
    comeout_.clear();
}

void GameActor::Init() {
    tf = transform();
    gameObject()->SetActive(true);
}

bool GameActor::CallComeout() {
    if (comeout_.empty()) return false;
    // Each tile's handler takes its listing away; the handlers run as they stood when the
    // raise began, and the list is empty afterwards.
    std::vector<std::int32_t> handlers;
    handlers.swap(comeout_);
    if (WorldManager* grid = grid_.get()) {
        for (const std::int32_t index : handlers) {
            if (index >= 0 && static_cast<std::size_t>(index) < grid->tiles.size())
                grid->OnComeout(grid->tiles[static_cast<std::size_t>(index)], this);
        }
    }
    handlers.clear();
    comeout_.swap(handlers);  // keeps the capacity for the next steps
    return true;
}

void GameActor::OnDestroy() {
    CallComeout();
}

}  // namespace game
