/*
 * Shows how a battle ended, hands the outcome to the player's data and leads back to the lobby.
 * Init collects the unlock items in kind order and hides them, since Result later picks them by
 * index. Result fills the display first and calls PlayerInfo::Result last, because the unlocks
 * depend on the stage as it was during the battle. The OK button then goes through ReturnToLobby.
 */
#include "game/screens/window_result.h"

#include <string>

#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "game/core/scene_key.h"
#include "game/player/player_info.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/gui_controller.h"
#include "game/ui/layout_parts.h"

namespace game {

namespace {

const ChildPath kVictory{"Victory"};
const ChildPath kFail{"Fail"};
const ChildPath kIronCount{"RewardItems", "Content", "Iron", "Count"};
const ChildPath kOK{"OK"};

// The unlock item of kind n - 1, and the energy label below it.
ChildPath UnlockItem(std::size_t n) {
    // Layout names count from 1 and kinds from 0, so kind 0 has SlotItem1 and kind 21 has
    // SlotItem22.
    return {"RewardItems", "Content", "SlotItem" + std::to_string(n)};
}
ChildPath UnlockEnergy(std::size_t n) {
    return Below(UnlockItem(n), {"Energy", "Text"});
}

}  // namespace

std::vector<ChildPath> Window_Result::BoundChildren() {
    std::vector<ChildPath> children{kVictory, kFail, kIronCount};
    for (std::size_t n = 1; n <= kItemCount; ++n) {
        children.push_back(UnlockItem(n));
        children.push_back(UnlockEnergy(n));
    }
    children.push_back(kOK);
    return children;
}

void Window_Result::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    victory = FindControl<engine::SceneObject>(kVictory);
    fail = FindControl<engine::SceneObject>(kFail);
    ironText = FindControl<engine::Text>(kIronCount);
    // Emptied first, so that a repeated Init doesn't append a second set behind the first.
    unlockItems.clear();
    for (std::size_t n = 1; n <= kItemCount; ++n) {
        engine::Ref<engine::SceneObject> object(FindControl<engine::SceneObject>(UnlockItem(n)));
        if (engine::Text* energy = FindControl<engine::Text>(UnlockEnergy(n))) {
            const auto& table = FighterData::FighterDatas();
            const auto found = table.find(static_cast<PawnKind>(n - 1));
            // A kind that the table lacks gets a blank label in place of an energy value.
            energy->text = found != table.end() ? std::to_string(found->second.energy) : "";
        }
        SetShown(object, false);
        // Pushed even when the layout has no such item; skipping one would shift the later entries
        // away from their kinds.
        unlockItems.push_back(object);
    }
    BindButton(kOK, &Window_Result::OnOKButton);
}

void Window_Result::Result(std::uint32_t iron, bool win) {
    SetShown(victory, win);
    SetShown(fail, !win);
    if (engine::Text* text = ironText.get()) text->text = std::to_string(iron);
    // Hides what an earlier result may have left on show. After a defeat nothing below shows an
    // item again.
    for (const auto& item : unlockItems)
        SetShown(item, false);
    PlayerInfo* player = PlayerInfo::Instance();
    if (win) {
        // The stage just fought: the player's data moves on only below.
        const std::uint16_t stage = player->basicData.BattleStage;
        const int first = StageData::FighterLock(stage);
        const int end = StageData::FighterLock(stage + 1);
        // The range is half open: with locks of 3 for this stage and 5 for the next, kinds 3 and 4
        // show, which are SlotItem4 and SlotItem5. Equal locks show nothing, and the size test
        // keeps a larger lock from indexing past the items.
        for (int kind = first; kind < end && kind < static_cast<int>(unlockItems.size()); ++kind)
            SetShown(unlockItems[static_cast<std::size_t>(kind)], true);
    }
    engine::Log::Info(engine::Format("Window_Result: {0} at stage {1}, iron {2}",
                                     win ? "victory" : "defeat", player->basicData.BattleStage,
                                     iron));
    player->Result(iron, win);
}

void Window_Result::OnOKButton() {
    ReturnToLobby();
}

void Window_Result::ReturnToLobby() {
    GUIController::Instance()->CloseWindow(WindowType::Result);
    // A missing Game object, controller or camera skips just this step; the scene change below is
    // still requested.
    if (engine::SceneObject* game = engine::SceneObject::Find("Game")) {
        if (auto* controller = game->GetComponent<PlayerController>();
            controller && controller->MainCamera)
            controller->MainCamera->gameObject()->SetActive(false);
    }
    // sceneChanger may be empty, in which case the window closes and no scene change is requested
    // from here.
    if (const auto& change = PlayerInfo::Instance()->sceneChanger) change(SceneKey::Lobby);
}

}  // namespace game
