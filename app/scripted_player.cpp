/*
 * Plays a fixed trip through the game as a small state machine, moved on once per frame. A button
 * press under way comes first: until it ends, the stage is not looked at. Otherwise the current
 * stage waits for the game to be ready, acts, and names the next stage, skipping those not asked
 * for. A refused press runs the callback given with it, which may end the trip.
 */
#include "app/scripted_player.h"

#include "app/player_hands.h"

#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls.h"
#include "game/flow/game_engine.h"
#include "game/player/player_info.h"
#include "game/screens/window_result.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_login.h"

namespace app {

// `refused` may run before this returns, when the press cannot even start, or in a later Step,
// when it ends with a problem. Callers must set their own state first.
void ScriptedPlayer::PressButton(game::WindowType window, const std::string& name,
                                 std::function<void()> refused) {
    engine::Log::Info("Player presses " + name);
    std::string problem;
    press_ = ButtonPress::Start(window, name, problem);
    if (press_) {
        refused_ = std::move(refused);
        return;
    }
    engine::Log::Warning("Player: " + problem);
    if (refused) refused();
}

void ScriptedPlayer::Choose() {
    auto* login = dynamic_cast<game::Window_Login*>(
        game::GUIController::Instance()->GetOpenWindow(game::WindowType::Login));
    // Made once only. The stage stays at Choose, so after the press a later step comes back here
    // and sees whether the login window has gone.
    if (choice_ != Choice::None && !chosen_) {
        chosen_ = true;
        if (!login) {
            engine::Log::Info("Player: the login window is not shown; there is no choice to make");
        } else {
            PressButton(
                game::WindowType::Login, choice_ == Choice::Guest ? "Guest" : "ServiceLogin", [] {
                    engine::Log::Warning("Player: the login window's button could not be pressed");
                });
        }
        return;
    }
    if (login) {
        // The sign-in is still running; look again next frame.
        if (login->isProcessing) return;
        // A new player who has not chosen, or whose sign-in failed, stays there.
        engine::Log::Info("Player stays at the login window");
        stage_ = Stage::Done;
        return;
    }
    stage_ = hangar_ ? Stage::Hangar : battle_ ? Stage::ToBattle : Stage::Done;
}

void ScriptedPlayer::Hangar() {
    game::PlayerInfo* player = game::PlayerInfo::Instance();
    engine::Log::Info("Player places a Berserker1 group");
    const bool placed = player->AddPawnGroup(game::PawnKind::Berserker1, 42, 90);
    engine::Log::Info("Player upgrades Berserker1");
    player->UpgradeFighter(game::PawnKind::Berserker1);
    if (placed) {
        engine::Log::Info("Player removes the group");
        // Removes the last entry of the list: with 5 groups that is index 4.
        player->RemovePawnGroup(static_cast<std::int32_t>(player->mapData.Pawns.size()) - 1);
    }
    stage_ = battle_ ? Stage::ToBattle : Stage::Done;
}

void ScriptedPlayer::Step() {
    if (press_) {
        std::string problem;
        if (!press_->Step(problem)) return;
        press_.reset();
        if (!problem.empty()) {
            engine::Log::Warning("Player: " + problem);
            if (refused_) refused_();
        }
        // Dropped so that the callback cannot outlast the press it belongs to.
        refused_ = {};
        return;
    }
    switch (stage_) {
        case Stage::Choose:
            if (game::PlayerInfo::Instance()->IsInit && !game::GameEngine::Instance()->IsEntering())
                Choose();
            return;
        case Stage::Hangar:
            if (GameBusy()) return;
            Hangar();
            return;
        case Stage::ToBattle:
            if (GameBusy()) return;
            engine::Log::Info("Player presses Play");
            // No battle was entered, so there is no result to wait for.
            if (!game::PlayerInfo::Instance()->Battle()) {
                stage_ = Stage::Done;
                return;
            }
            stage_ = Stage::InBattle;
            return;
        case Stage::InBattle: {
            if (GameBusy()) return;
            if (!started_) {
                // The saved squads stand placed; Start begins the fight.
                game::WindowBase* deployment =
                    game::GUIController::Instance()->GetOpenWindow(game::WindowType::Battle);
                if (!deployment) return;
                // From the next step on, this stage waits for the result window instead of
                // pressing Start again.
                started_ = true;
                PressButton(game::WindowType::Battle, "Start", [this] {
                    engine::Log::Warning("Player: Start could not be pressed; no squad is placed");
                    stage_ = Stage::Done;
                });
                return;
            }
            // The fight runs to its result; OK on the result window goes back to the lobby.
            auto* result = dynamic_cast<game::Window_Result*>(
                game::GUIController::Instance()->GetOpenWindow(game::WindowType::Result));
            if (!result) return;
            // Set before the press, because a refusal can run at once and set Done, which a later
            // assignment would overwrite.
            stage_ = Stage::ToLobby;
            PressButton(game::WindowType::Result, "OK", [this] { stage_ = Stage::Done; });
            return;
        }
        case Stage::ToLobby:
            if (GameBusy()) return;
            stage_ = Stage::Done;
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace app
