#pragma once

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace game {

// The layout nodes of one unit-kind slot, as the hangar and the deployment window show it.
struct SlotItem {
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::Text> countText;  // the deployment's squads of the kind; none in the hangar
    engine::Ref<engine::SceneObject> lock;
    engine::Ref<engine::SceneObject> level;
    engine::Ref<engine::SceneObject> energy;
    engine::Ref<engine::SceneObject> disable;
    engine::Ref<engine::SceneObject> enable;
};

}  // namespace game
