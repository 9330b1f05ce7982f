#pragma once

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// Where the lobby scene keeps what the lobby window shows behind itself: one backdrop per
// content, the jump gate, the stand of the current planet and that of the hangar's unit. Set in
// the scene on the object "LobbyInfo"; code only reads it. A field whose object is gone reads
// as none.
class LobbyInfo : public engine::Component {
public:
    static void Register(engine::TypeBuilder<LobbyInfo>& t);

    engine::Ref<engine::SceneObject> Base;
    engine::Ref<engine::SceneObject> Hangar;
    engine::Ref<engine::SceneObject> Battle;
    engine::Ref<engine::SceneObject> JumpGate;
    engine::Ref<engine::SceneObject> ViewDetails;
    engine::Ref<engine::Transform> PlanetTF;
    engine::Ref<engine::Transform> FighterPoint;
    engine::Ref<engine::Transform> VDPoint1;
    engine::Ref<engine::Transform> VDPoint2;
};

}  // namespace game
