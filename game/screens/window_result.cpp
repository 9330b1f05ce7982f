#include "game/screens/window_result.h"

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_key.h"
#include "game/player/player_info.h"

namespace game {

void Window_Result::Result(std::uint32_t rewardValue, bool won) {
    reward = rewardValue;
    isResult = won;
    engine::Log::Info(
        engine::Format("Window_Result: {0}, iron {1}", won ? "victory" : "defeat", rewardValue));
    PlayerInfo::Instance()->Result(rewardValue, won);
}

void Window_Result::OnOK() {
    if (engine::SceneObject* game = engine::SceneObject::Find("Game")) {
        if (auto* controller = game->GetComponent<PlayerController>();
            controller && controller->MainCamera)
            controller->MainCamera->gameObject()->SetActive(false);
    }
    if (const auto& change = PlayerInfo::Instance()->sceneChanger) change(SceneKey::Lobby);
}

}  // namespace game
