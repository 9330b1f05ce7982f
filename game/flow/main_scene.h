#pragma once

#include <memory>

#include "engine/scene/object.h"
#include "engine/scene/task.h"
#include "game/flow/scene_base.h"

namespace engine {
class SceneObject;
}

namespace game {

// The lobby and battle scenes. The first entry of the process does the whole first loading
// behind the loading window and ends in the lobby; every later entry wraps the scene load in
// the wormhole, a wait of at least a second, and the flash.
class MainScene : public SceneBase {
public:
    engine::Task LoadingStart() override;

    // The login window's close action: the lobby is refreshed for the player just chosen.
    void OnLoginClosed();

private:
    // What one entry's callbacks report to it; shared, since a callback may outlive the entry.
    struct EntryState {
        bool isLoadUID = false;
        bool isLogin = false;
    };

    engine::Task FirstEntry(std::shared_ptr<EntryState> state);
    engine::Task LaterEntry();
    // Loads the player as the stored settings say; `state->isLogin` is set when it has ended,
    // or at once when there is nothing to load.
    static void LoadStoredPlayer(const std::shared_ptr<EntryState>& state);
    // Reads the cloud's device record and, when another device owns the save, takes the whole
    // player from the cloud behind the waiting window; sets `state->isLoadUID` when done.
    static void CheckDevice(const std::shared_ptr<EntryState>& state);
    // Initialises the battle controller on the scene object "Game".
    static void InitBattle();

    engine::Ref<engine::SceneObject> wormhole;
};

}  // namespace game
