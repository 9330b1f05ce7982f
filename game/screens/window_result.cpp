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

void Window_Result::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    if (engine::Transform* node = FindChildByTreePath(transform(), {"Victory"}))
        victory = node->gameObject();
    if (engine::Transform* node = FindChildByTreePath(transform(), {"Fail"}))
        fail = node->gameObject();
    ironText = FindControl<engine::Text>({"RewardItems", "Content", "Iron", "Count"});
    unlockItems.clear();
    for (std::size_t n = 1; n <= kItemCount; ++n) {
        const std::string name = "SlotItem" + std::to_string(n);
        engine::Transform* item =
            FindChildByTreePath(transform(), {"RewardItems", "Content", name});
        if (engine::Text* energy =
                FindControl<engine::Text>({"RewardItems", "Content", name, "Energy", "Text"})) {
            const auto& table = FighterData::FighterDatas();
            const auto found = table.find(static_cast<PawnKind>(n - 1));
            energy->text = found != table.end() ? std::to_string(found->second.energy) : "";
        }
        engine::Ref<engine::SceneObject> object(item ? item->gameObject() : nullptr);
        SetShown(object, false);
        unlockItems.push_back(object);
    }
    BindButton({"OK"}, &Window_Result::OnOKButton);
}

void Window_Result::Result(std::uint32_t iron, bool win) {
    SetShown(victory, win);
    SetShown(fail, !win);
    if (engine::Text* text = ironText.get()) text->text = std::to_string(iron);
    for (const auto& item : unlockItems)
        SetShown(item, false);
    PlayerInfo* player = PlayerInfo::Instance();
    if (win) {
        // The stage just fought: the player's data moves on only below.
        const std::uint16_t stage = player->basicData.BattleStage;
        const int first = StageData::FighterLock(stage);
        const int end = StageData::FighterLock(stage + 1);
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
    if (engine::SceneObject* game = engine::SceneObject::Find("Game")) {
        if (auto* controller = game->GetComponent<PlayerController>();
            controller && controller->MainCamera)
            controller->MainCamera->gameObject()->SetActive(false);
    }
    if (const auto& change = PlayerInfo::Instance()->sceneChanger) change(SceneKey::Lobby);
}

}  // namespace game
