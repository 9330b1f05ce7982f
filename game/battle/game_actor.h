#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/tables/pawn_kind.h"

namespace game {

class GamePawn;
class WorldManager;

// Whatever takes part in a fight: a side, a footprint of tiles, the tile it stands on, and the
// tiles it has entered and not yet left (its Comeout handlers, one per tile).
class GameActor : public engine::Component {
public:
    ActorSide ActorType = ActorSide::Player;
    std::int32_t sizeMinX = 0;
    std::int32_t sizeMaxX = 0;
    std::int32_t sizeMinY = 0;
    std::int32_t sizeMaxY = 0;
    std::uint8_t TileX = 0;
    std::uint8_t TileY = 0;
    engine::Transform* tf = nullptr;
    bool IsAir = false;

    static void Register(engine::TypeBuilder<GameActor>& t);

    std::int32_t SizeMinX() const { return sizeMinX; }
    std::int32_t SizeMaxX() const { return sizeMaxX; }
    std::int32_t SizeMinY() const { return sizeMinY; }
    std::int32_t SizeMaxY() const { return sizeMaxY; }

    // Leaves the tiles of an earlier start first, so that no listing outlives its handler.
    virtual void StartGame();
    // Caches the transform and activates the object.
    virtual void Init();
    // Leaves every tile entered; false when on none.
    bool CallComeout();

    // Handlers in Comeout: tiles entered and not yet left.
    std::size_t ComeoutCount() const { return comeout_.size(); }
    // Whether the actor's tile lies on the grid: false before the first placement and after a
    // placement outside it. Such an actor is on no tile and cannot step or be reached.
    bool IsOnGrid() const { return onGrid_; }
    // The unit behind the actor; every actor the game lists is one.
    virtual GamePawn* AsPawn() { return nullptr; }

protected:
    // A destroyed actor leaves its tiles, so no tile lists a ghost.
    void OnDestroy() override;

private:
    friend class WorldManager;
    engine::Ref<WorldManager> grid_;
    std::vector<std::int32_t> comeout_;  // tile indices, in the order entered
    bool onGrid_ = false;
};

}  // namespace game
