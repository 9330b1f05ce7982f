#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/task.h"
#include "game/battle/pawn_group.h"
#include "game/control/player_controller.h"
#include "game/tables/pawn_kind.h"
#include "game/ui/window_base.h"

namespace game {

// The battle window, for now without its deployment screen: once the scene has loaded it sets
// the stage's enemy squads against the player's saved squads and starts the fight, as the
// start button would, and counts the deaths of each side.
class Window_Battle : public WindowBase, public BattleWindowLink {
public:
    void OpenWindow() override;

    PawnGroup* SelectedGroup() const override { return nullptr; }
    bool IsReserve() const override { return false; }
    void SetBackupPosition(engine::Vector3 position) override { backupPosition = position; }
    bool IsAddPawnGroup(PawnGroup* group) override;

    // Places the squads and starts them; false (nothing started) without a player squad.
    bool StartBattle();

    engine::Vector3 backupPosition;
    std::vector<engine::Ref<PawnGroup>> playerGroups;
    std::vector<engine::Ref<PawnGroup>> enemyGroups;
    std::uint32_t playerCount = 0;
    std::uint32_t enemyCount = 0;
    std::uint32_t iron = 0;

private:
    engine::Task StartWhenLoaded();
    void OnPlayerDeath(PawnKind kind, std::uint8_t level);
    void OnEnemyDeath(PawnKind kind, std::uint8_t level);
    void EndBattle(bool win);
    engine::Ref<PlayerController> controller_;
    bool started_ = false;
};

}  // namespace game
