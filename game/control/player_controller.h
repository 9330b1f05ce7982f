#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "engine/scene/transform.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

class PawnGroup;
class WindowBase;

// What the battle controller needs of the battle window, which lives on a higher floor and
// implements it.
class BattleWindowLink {
public:
    virtual PawnGroup* SelectedGroup() const = 0;
    virtual bool IsReserve() const = 0;
    virtual void SetBackupPosition(engine::Vector3 position) = 0;
    virtual bool IsAddPawnGroup(PawnGroup* group) = 0;
    // Settles the current selection, then selects `group` (none: nothing).
    virtual void SelectedFighterGroup(PawnGroup* group, bool reserve) = 0;

protected:
    ~BattleWindowLink() = default;
};

// What the result routine hands the result window.
class ResultWindowLink {
public:
    virtual void Result(std::uint32_t reward, bool isResult) = 0;

protected:
    ~ResultWindowLink() = default;
};

// Drives one battle scene: each frame the effects, then (while the fight runs) the units, then
// the input of the current mode.
class PlayerController : public engine::Component {
public:
    enum class ControlMode : std::int32_t {
        Idle = 0,
        CameraMove = 1,
        PawnMove = 2,
        CameraZoom = 3,
        Result = 4,
    };

    static constexpr float kMusicVolume = 0.1f;
    static constexpr float kResultDelay = 0.5f;

    // The battle camera: the deployment's rays and screen points; switched off before the
    // game goes back to the lobby.
    engine::Camera* MainCamera = nullptr;
    engine::SceneObject* Green = nullptr;
    engine::SceneObject* Red = nullptr;
    engine::SceneObject* Terrain = nullptr;
    engine::SceneObject* PlanetPos = nullptr;
    ControlMode controlMode = ControlMode::Idle;
    bool isPlaying = false;

    // Touch input: world units per frame of the camera's pan and glide (y stays 0).
    engine::Vector3 cameraVelocity;
    std::array<std::optional<engine::Vector2>, 2> lastTouches;
    // The camera's orthographic size that the pinch keeps, 10 to 50. A scene whose camera starts
    // at another size gives its own, so that the first pinch step does not jump the view.
    float zoomSize = 50;
    engine::Vector3 touchStart;
    engine::Vector3 dragOrigin;
    std::int32_t groupStartX = 0;
    std::int32_t groupStartZ = 0;
    bool touchPending = false;
    bool touchOnUI = false;
    // The rectangle the camera's x and z stay in; the battle scene sets it around its field.
    float cameraMinX = -470;
    float cameraMaxX = -395;
    float cameraMinZ = 570;
    float cameraMaxZ = 748;

    static constexpr std::uint32_t kGroupMask = 1024;
    static constexpr std::uint32_t kGroundMask = 256;
    static constexpr float kRayLength = 10000;
    static constexpr float kCell = 12;

    static void Register(engine::TypeBuilder<PlayerController>& t);

    void Init();
    // Starts the fight. The name is also the engine's start step, which runs in the first
    // frame after the scene loads, long before Init: without a battle window it does nothing.
    void OnStart() override;
    // The routine that ends the battle, for the caller to run as a task of this controller.
    // Only the first request of a battle counts: a later one (a shot still in flight, both
    // sides emptied in one frame) gives a routine that does nothing.
    engine::Task OnResult(std::uint32_t reward, bool isResult);
    void OnMovement(bool show);
    void BackupPosition();

    void UpdateIdle();
    void UpdateCameraMove();
    void UpdatePawnMove();
    void UpdateCameraZoom();
    void ClampCamera();
    static bool IsPointerOverUI(engine::Vector2 point);
    // Whole cells of a drag along one axis, as the squad follows the finger.
    static std::int32_t CellsOf(float distance);
    // The share of the glide velocity kept over a frame of `deltaTime` seconds, 0 to 1.
    static float GlideFactor(float deltaTime);

    BattleWindowLink* battleWindow() const;
    // The outcome once a result has been asked for.
    std::optional<bool> result() const { return result_; }
    // Game seconds from OnStart to the result.
    float fightSeconds() const { return fightSeconds_; }

    // The marker side for a stage: the deployment zone's width in world units.
    static float MarkerSize(std::uint16_t battleStage);

protected:
    void OnUpdate() override;

private:
    engine::Task ResultRoutine(std::uint32_t reward, bool isResult);
    engine::Ref<WindowBase> battleWindow_;
    BattleWindowLink* battleLink_ = nullptr;
    std::optional<bool> result_;
    float startTime_ = 0;
    float fightSeconds_ = 0;
};

}  // namespace game
