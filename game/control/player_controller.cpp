/*
 * Runs the input and the course of a battle. Init opens the battle window and keeps a link to it;
 * without that link neither OnUpdate nor OnStart does anything. UpdateIdle is the hub of the
 * input: it tells a tap from a drag and hands over to the camera pan, the squad drag or the pinch,
 * and those fall back to Idle when the finger count no longer fits. OnResult closes the battle,
 * after which no input handler runs.
 */
#include "game/control/player_controller.h"

#include <cmath>
#include <cstdio>
#include "engine/assets/field_codec.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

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
        .Field("PlanetPos", &PlayerController::PlanetPos)
        .Field("cameraMinX", &PlayerController::cameraMinX)
        .Field("cameraMaxX", &PlayerController::cameraMaxX)
        .Field("cameraMinZ", &PlayerController::cameraMinZ)
        .Field("cameraMaxZ", &PlayerController::cameraMaxZ)
        .Field("zoomSize", &PlayerController::zoomSize);
}

// The bounds are exclusive: stage 19 gives 48, stage 20 gives 72 and stage 200 gives 96, which is
// 4, 6 and 8 cells of 12 units.
float PlayerController::MarkerSize(std::uint16_t battleStage) {
    if (battleStage < 20) return 48.0f;
    if (battleStage < 200) return 72.0f;
    return 96.0f;
}

// The raw link is given out only while the reference to the window holds, so callers ask again at
// each use and check for null.
BattleWindowLink* PlayerController::battleWindow() const {
    return battleWindow_ ? battleLink_ : nullptr;
}

void PlayerController::Init() {
    WindowBase* window = GUIController::Instance()->OpenWindow(WindowType::Battle);
    // The cast goes sideways from the window base to the link interface. A window that does not
    // implement it leaves both fields empty, and the controller then stays idle.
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
    // The mode is read after the unit pass, so a change made during that pass already counts in
    // this frame.
    switch (controlMode) {
        case ControlMode::Idle:
            UpdateIdle();
            break;
        case ControlMode::CameraMove:
            UpdateCameraMove();
            break;
        case ControlMode::PawnMove:
            UpdatePawnMove();
            break;
        case ControlMode::CameraZoom:
            UpdateCameraZoom();
            break;
        // Input is ignored from here on, while the effects above keep running.
        case ControlMode::Result:
            break;
    }
}

namespace {

// The fingers on the screen: a finger lifted this frame is listed once more, as ended.
std::vector<engine::Touch> Down() {
    std::vector<engine::Touch> down;
    for (const engine::Touch& touch : engine::Input::touches()) {
        // Leaving out ended touches makes the list's size the number of fingers still down, which
        // is what the mode handlers decide on.
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled)
            down.push_back(touch);
    }
    return down;
}

std::optional<engine::RaycastHit> Cast(const engine::Camera* camera, engine::Vector3 point,
                                       std::uint32_t mask) {
    // A missing camera reads as a miss, so callers have one empty result to test.
    if (!camera) return std::nullopt;
    return engine::Physics::Raycast(camera->ScreenPointToRay(point), PlayerController::kRayLength,
                                    mask);
}

}  // namespace

float PlayerController::GlideFactor(float deltaTime) {
    // A long frame stops the glide instead of reversing or blowing up the velocity.
    const float factor = 1 - 4 * deltaTime;
    // Written as a negation so that a NaN also gives 0. A 0.02 s frame keeps 0.92 of the velocity,
    // and 0.25 s or more keeps nothing.
    if (!(factor > 0)) return 0;
    return factor > 1 ? 1 : factor;
}

std::int32_t PlayerController::CellsOf(float distance) {
    // Half a cell is added before the cast cuts off the fraction, so a positive drag of 6 up to
    // just under 18 units counts as one cell.
    return static_cast<std::int32_t>((distance + kCell / 2) / kCell);
}

bool PlayerController::IsPointerOverUI(engine::Vector2 point) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverUI(point);
}

// Called right after each pan or glide step, so the camera does not end a step outside the
// rectangle. The height is left as it is.
void PlayerController::ClampCamera() {
    if (!MainCamera) return;
    engine::Vector3 p = MainCamera->transform()->position();
    if (p.x > cameraMaxX) {
        p.x = cameraMaxX;
    } else if (p.x < cameraMinX) {
        p.x = cameraMinX;
    }
    if (p.z > cameraMaxZ) {
        p.z = cameraMaxZ;
    } else if (p.z < cameraMinZ) {
        p.z = cameraMinZ;
    }
    MainCamera->transform()->SetPosition(p);
}

void PlayerController::UpdateIdle() {
    // The velocity left by the last pan step carries the camera on and shrinks each frame, until
    // its x and z parts sum to less than 0.01.
    if (std::abs(cameraVelocity.x) + std::abs(cameraVelocity.z) >= 0.01f && MainCamera) {
        cameraVelocity = cameraVelocity * GlideFactor(engine::Time::deltaTime());
        MainCamera->transform()->SetPosition(MainCamera->transform()->position() + cameraVelocity);
        ClampCamera();
    }
    const std::vector<engine::Touch> down = Down();
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // A touch that began on the UI is ignored until all fingers are up, even if it slides off the
    // UI.
    if (touchOnUI) {
        if (down.empty()) touchOnUI = false;
        return;
    }
    BattleWindowLink* window = battleWindow();
    if (touchPending) {
        // The halved distance must exceed 10, so a move of 20 pixels along one axis is still a tap
        // and 21 is a drag.
        const bool drag = std::abs((pointer.x - touchStart.x) * 0.5f) > 10 ||
                          std::abs((pointer.y - touchStart.y) * 0.5f) > 10;
        if (drag) {
            touchPending = false;
            PawnGroup* selected = window ? window->SelectedGroup() : nullptr;
            bool onSelected = false;
            if (selected && MainCamera) {
                // The ray starts from where the finger landed, because by now it has moved over 20
                // pixels away. All hits are searched, so another group in front does not hide the
                // selected one.
                for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
                         MainCamera->ScreenPointToRay(touchStart), kRayLength, kGroupMask)) {
                    if (hit.gameObject()->GetComponent<PawnGroup>() == selected) onSelected = true;
                }
            }
            if (onSelected) {
                const engine::Vector3 at = selected->transform()->position();
                // The start cell and dragOrigin stay fixed during the drag. UpdatePawnMove
                // measures from them each frame, so rounding does not add up.
                groupStartX = static_cast<std::int32_t>(at.x);
                groupStartZ = static_cast<std::int32_t>(at.z);
                const auto ground = Cast(MainCamera, pointer, kGroundMask);
                // With no ground under the pointer the mode stays Idle, and a finger still down
                // starts a new pending touch in the next frame.
                if (!ground) return;
                // Must come before the first move, while the group still stands at its old place.
                BackupPosition();
                dragOrigin = ground->point;
                controlMode = ControlMode::PawnMove;
            } else {
                touchStart = pointer;
                controlMode = ControlMode::CameraMove;
            }
            return;
        }
        // One finger, not yet moved far enough: keep waiting. Any other count settles the touch as
        // a tap.
        if (down.size() == 1) return;
        touchPending = false;
        // Groups cannot be selected by tapping once the fight runs, and a reserve selection is not
        // replaced by a tap.
        if (isPlaying || !window) return;
        if (window->SelectedGroup() && window->IsReserve()) return;
        PawnGroup* picked = nullptr;
        if (const auto hit = Cast(MainCamera, pointer, kGroupMask)) {
            // The test below relies on the declared order of PawnKind: kinds after Interceptor1
            // are not picked. A tap on one clears the selection, as a tap on empty ground does.
            PawnGroup* group = hit->gameObject()->GetComponent<PawnGroup>();
            if (group &&
                static_cast<int>(group->PawnType) <= static_cast<int>(PawnKind::Interceptor1))
                picked = group;
        }
        window->SelectedFighterGroup(picked, false);
        // Follows the selection call, which first settles the previous group, so that this
        // position belongs to the new one.
        if (picked) window->SetBackupPosition(picked->transform()->position());
        controlMode = ControlMode::Idle;
        return;
    }
    const bool began = !engine::Input::touches().empty() &&
                       engine::Input::touches().front().phase == engine::TouchPhase::Began;
    // The UI is tested only in the frame in which the first touch lands, so a drag that later
    // crosses a button goes on.
    if (began && IsPointerOverUI({pointer.x, pointer.y})) {
        touchOnUI = true;
    } else if (down.size() == 1) {
        // Putting a finger down stops the glide.
        cameraVelocity = {};
        touchPending = true;
        touchStart = pointer;
    } else if (down.size() == 2) {
        cameraVelocity = {};
        // Seeds the pinch, so that its first step compares with these positions and not with those
        // of an earlier pinch.
        lastTouches = {down[0].position, down[1].position};
        controlMode = ControlMode::CameraZoom;
    }
}

void PlayerController::UpdateCameraMove() {
    const std::vector<engine::Touch> down = Down();
    if (down.size() == 2) {
        lastTouches = {down[0].position, down[1].position};
        cameraVelocity = {};
        controlMode = ControlMode::CameraZoom;
    } else if (down.size() == 1) {
        const engine::Vector2 d = down[0].deltaPosition;
        // The pan is turned 45 degrees from screen to world: a delta of (10, 0) gives (0.4, 0,
        // 0.4), and (0, 10) gives (-0.4, 0, 0.4). The velocity is replaced each frame, so a finger
        // held still before lifting leaves no glide.
        cameraVelocity = engine::Vector3{d.x - d.y, 0, d.x + d.y} * 0.04f;
        if (MainCamera) {
            MainCamera->transform()->SetPosition(MainCamera->transform()->position() +
                                                 cameraVelocity);
            ClampCamera();
        }
    } else {
        // The velocity is kept on purpose here: UpdateIdle lets it run out as the glide.
        controlMode = ControlMode::Idle;
    }
}

void PlayerController::UpdatePawnMove() {
    BattleWindowLink* window = battleWindow();
    PawnGroup* selected = window ? window->SelectedGroup() : nullptr;
    // Lifting the finger, adding a second one or losing the selection ends the drag, and the squad
    // stays where the last step put it.
    if (Down().size() != 1 || !selected) {
        controlMode = ControlMode::Idle;
        return;
    }
    const auto hit = Cast(MainCamera, engine::Input::mousePosition(), kGroundMask);
    // Off the ground the squad waits in place, and the drag goes on once the ray hits again.
    if (!hit) return;
    const std::int32_t kx = CellsOf(hit->point.x - dragOrigin.x);
    const std::int32_t kz = CellsOf(hit->point.z - dragOrigin.z);
    // The squad moves in whole cells from its start: from x = 100, a drag of 20 units is 2 cells
    // and leads to 124. MovePosition is given the difference from the present position, not the
    // target itself.
    const engine::Vector3 target{static_cast<float>(groupStartX + 12 * kx), 0,
                                 static_cast<float>(groupStartZ + 12 * kz)};
    selected->MovePosition(target - selected->transform()->position());
}

void PlayerController::UpdateCameraZoom() {
    const std::vector<engine::Touch> down = Down();
    if (down.size() != 2) {
        controlMode = ControlMode::Idle;
        lastTouches = {};
        return;
    }
    const engine::Vector2 p0 = down[0].position;
    const engine::Vector2 p1 = down[1].position;
    // Without an earlier position the present one stands in, which makes the change zero.
    const engine::Vector2 l0 = lastTouches[0].value_or(p0);
    const engine::Vector2 l1 = lastTouches[1].value_or(p1);
    // The span is the sum of the x and y gaps, not the straight distance. Spreading the fingers
    // from 100 to 200 lowers the size by 4, which brings the view closer.
    const float oldSpan = std::abs(l0.x - l1.x) + std::abs(l0.y - l1.y);
    const float newSpan = std::abs(p0.x - p1.x) + std::abs(p0.y - p1.y);
    zoomSize += (oldSpan - newSpan) / 25;
    // The stored size itself is limited, so pinching past an end does not pile up and reversing
    // takes effect at once.
    if (zoomSize < 10) {
        zoomSize = 10;
    } else if (zoomSize > 50) {
        zoomSize = 50;
    }
    lastTouches = {p0, p1};
    if (MainCamera) MainCamera->orthographicSize = zoomSize;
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
    // Set here and not in the routine, so that a second request is refused even if the first
    // routine has not run yet.
    result_ = isResult;
    return ResultRoutine(reward, isResult);
}

engine::Task PlayerController::ResultRoutine(std::uint32_t reward, bool isResult) {
    // Play and input stop before the wait below, so nothing more is decided during the delay.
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
    // A window of another type, or none, is only logged; by then the music has already changed.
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
    // Only a squad that is not in reserve and that the window reports as added is recorded. In the
    // other cases the earlier backup stays.
    if (!selected || window->IsReserve() || !window->IsAddPawnGroup(selected)) return;
    window->SetBackupPosition(selected->transform()->position());
}

}  // namespace game
