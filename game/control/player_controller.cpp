#include "game/control/player_controller.h"

#include <cstdio>
#include "engine/assets/field_codec.h"

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/time.h"
#include "game/battle/pawn_group.h"
#include "game/battle/pawn_manager.h"
#include "game/core/sound_manager.h"
#include "game/effects/effect_manager.h"
#include "game/player/player_info.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_base.h"

namespace game {

void PlayerController::Register(engine::TypeBuilder<PlayerController>& t) {
    t.Field("MainCamera", &PlayerController::MainCamera)
        .Field("Green", &PlayerController::Green)
        .Field("Red", &PlayerController::Red)
        .Field("Terrain", &PlayerController::Terrain)
        .Field("PlanetPos", &PlayerController::PlanetPos);
}

float PlayerController::MarkerSize(std::uint16_t battleStage) {
    if (battleStage < 20) return 48.0f;
    if (battleStage < 200) return 72.0f;
    return 96.0f;
}

BattleWindowLink* PlayerController::battleWindow() const {
    return battleWindow_ ? battleLink_ : nullptr;
}

void PlayerController::Init() {
    WindowBase* window = GUIController::Instance()->OpenWindow(WindowType::Battle);
    battleLink_ = dynamic_cast<BattleWindowLink*>(window);
    battleWindow_ = battleLink_ ? window : nullptr;
    if (MainCamera) MainCamera->gameObject()->SetActive(true);
    if (Terrain) Terrain->SetActive(true);
    const float size = MarkerSize(PlayerInfo::Instance()->basicData.BattleStage);
    for (engine::SceneObject* marker : {Green, Red}) {
        if (marker) marker->transform()->SetLocalScale({size, size, 0});
    }
}

void PlayerController::OnUpdate() {
    if (!battleWindow()) return;
    EffectManager::Instance()->UpdateEffects();
    // Read once: a result during the unit pass stops the units from the next frame on.
    if (isPlaying) PawnManager::Instance()->UpdateActors();
    // The touch input of each mode (camera, squad drag, zoom) is not built yet; Result has none.
}

void PlayerController::OnStart() {
    if (!battleWindow()) return;
    isPlaying = true;
    startTime_ = engine::Time::time();
    SoundManager* sound = SoundManager::Instance();
    sound->Stop("MainBgm");
    sound->Play("BattleBgm", kMusicVolume, true);
}

engine::Task PlayerController::OnResult(std::uint32_t reward, bool isResult) {
    if (result_) {
        engine::Log::Info(std::string("A second battle result (") + (isResult ? "won" : "lost") +
                          ") is ignored");
        return []() -> engine::Task { co_return; }();
    }
    result_ = isResult;
    return ResultRoutine(reward, isResult);
}

engine::Task PlayerController::ResultRoutine(std::uint32_t reward, bool isResult) {
    isPlaying = false;
    controlMode = ControlMode::Result;
    fightSeconds_ = engine::Time::time() - startTime_;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(fightSeconds_));
    engine::Log::Info(engine::Format("Battle over: {0} won after {1} s of game time; iron {2}",
                                     isResult ? "the player" : "the enemy", seconds, reward));
    co_await engine::WaitForSeconds{kResultDelay};
    SoundManager* sound = SoundManager::Instance();
    sound->Stop("BattleBgm");
    sound->Play(isResult ? "Win" : "Lost", kMusicVolume, true);
    if (auto* window = dynamic_cast<ResultWindowLink*>(
            GUIController::Instance()->OpenWindow(WindowType::Result))) {
        window->Result(reward, isResult);
    } else {
        engine::Log::Error("The result window is not registered; the battle ends without it");
    }
}

void PlayerController::OnMovement(bool show) {
    for (engine::SceneObject* marker : {Green, Red}) {
        if (marker) marker->SetActive(show);
    }
}

void PlayerController::BackupPosition() {
    BattleWindowLink* window = battleWindow();
    if (!window) return;
    PawnGroup* selected = window->SelectedGroup();
    if (!selected || window->IsReserve() || !window->IsAddPawnGroup(selected)) return;
    window->SetBackupPosition(selected->transform()->position());
}

}  // namespace game
