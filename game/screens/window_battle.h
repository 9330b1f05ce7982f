#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/ui/graphic.h"
#include "game/battle/pawn_group.h"
#include "game/control/arrow_controller.h"
#include "game/control/player_controller.h"
#include "game/screens/slot_item.h"
#include "game/tables/pawn_kind.h"
#include "game/ui/window_base.h"

namespace game {

// The battle scene's window: the deployment of the player's squads on the zone of the grid
// before the fight, the start, the counting of each side's losses, and Back.
class Window_Battle : public WindowBase, public BattleWindowLink {
public:
    using SlotItem = game::SlotItem;

    static constexpr int kSlotCount = 22;
    // The layout of the movement arrows, which Init makes beside the window.
    static constexpr const char* ArrowsLayout = "Arrows";
    static constexpr float kCell = 12;
    static constexpr std::uint32_t kGroundMask = 256;
    static constexpr float kGroundRayLength = 10000;

    struct Zone {
        int lowest;
        int highest;
    };
    // The cell centres a squad may stand on at a stage, on both axes.
    static Zone ZoneOf(std::uint16_t battleStage);
    // The centre of the cell under a ground point.
    static engine::Vector3 CellCentre(engine::Vector3 point);

    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;
    void OpenWindow() override;
    void CloseWindow() override;

    PawnGroup* SelectedGroup() const override { return selectedGroup.get(); }
    bool IsReserve() const override { return isReserve; }
    void SetBackupPosition(engine::Vector3 position) override { BackupPosition = position; }
    bool IsAddPawnGroup(PawnGroup* group) override;
    void SelectedFighterGroup(PawnGroup* group, bool reserve) override;

    void SelectSlot(int index);
    void ConfirmReserve();
    void CancelSelected();
    void SubPawnGroup(PawnGroup* group);
    void AskReset();
    void ResetDeployment();
    void UpdateEnergy();

    // Starts the fight with the placed squads; nothing without one.
    void StartBattle();
    void OnBack();

    void OnPlayerDeath(PawnKind kind, std::uint8_t level);
    void OnEnemyDeath(PawnKind kind, std::uint8_t level);

    int selectedSlot = -1;
    std::vector<SlotItem> slotItems;
    engine::Ref<PawnGroup> selectedGroup;
    bool isReserve = false;
    engine::Vector3 BackupPosition;
    engine::Ref<engine::SceneObject> reserveButtons;
    engine::Ref<engine::SceneObject> removeButtons;
    engine::Ref<engine::SceneObject> inventory;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::SceneObject> arrows;
    engine::Ref<ArrowController> arrowController;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::SceneObject> resetButton;
    engine::Ref<engine::SceneObject> startButton;
    engine::Ref<engine::SceneObject> backButton;
    engine::Ref<engine::SceneObject> rewardPanel;
    engine::Ref<engine::Text> rewardText;
    // Entry i is the squad of the saved placement i (none when the record's kind has no squad).
    std::vector<engine::Ref<PawnGroup>> playerGroups;
    std::vector<engine::Ref<PawnGroup>> enemyGroups;
    std::vector<std::uint8_t> enemyLevels;
    std::uint32_t playerPawnCount = 0;
    std::uint32_t enemyPawnCount = 0;
    std::uint32_t earnedIron = 0;

private:
    engine::Task SelectedPawnUpdate();
    void StopFollow();
    void ShowSelection(bool shown);
    void RefreshCount(int kind);
    void ShowStartButtons();
    void EndBattle(bool win);
    engine::TaskHandle follow_;
};

}  // namespace game
