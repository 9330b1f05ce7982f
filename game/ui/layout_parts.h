#pragma once

#include <string>
#include <utility>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace game {

// What a window does with the parts of its layout that it holds: a part that is gone (or was
// never found) is passed over.
inline void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* live = object.get()) live->SetActive(shown);
}

// Whether the part is there and shown by its own flag.
inline bool IsShownSelf(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* live = object.get();
    return live && live->activeSelf();
}

inline void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* live = label.get()) live->text = std::move(text);
}

}  // namespace game
