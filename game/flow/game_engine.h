#pragma once

#include <map>

#include "engine/scene/object.h"
#include "engine/scene/task.h"
#include "game/core/scene_key.h"
#include "game/core/singleton.h"
#include "game/flow/scene_base.h"

namespace game {

// The spine of the game: the start-up, the two scenes and every switch between them. Its
// object lasts across scene loads and carries the scene components and their entry tasks.
class GameEngine : public Singleton<GameEngine> {
public:
    // The start-up: platform settings, the stored sound and language, the scene table, the
    // bundle manifest, then the first entry into the lobby scene.
    engine::Task StartEngine();
    // Points the bundle loader at this platform's folder and waits for the manifest.
    engine::Task InitAssetBundles();
    // The only way to change scene: leaves the current one and starts the entry of `key`. A
    // switch asked for while an entry is still under way, or to a key without a scene, is
    // refused with a warning. True when the switch was accepted.
    bool ChangedScene(SceneKey key);
    // None for a key without a scene.
    SceneBase* GetScene(SceneKey key) const;
    SceneBase* CurrScene() const { return currScene.get(); }
    // Whether the entry of the current scene is still running.
    bool IsEntering() const { return entryTask.IsRunning(); }

    std::map<SceneKey, engine::Ref<SceneBase>> scenes;
    SceneKey CurrSceneKey = SceneKey::Lobby;
    // From a scene switch until the entry it started has ended.
    bool IsLoading = false;

private:
    // Makes `key` current and starts its entry on this object.
    void EnterScene(SceneKey key);

    engine::Ref<SceneBase> currScene;
    engine::TaskHandle entryTask;
};

}  // namespace game
