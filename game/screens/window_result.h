#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/control/player_controller.h"
#include "game/ui/window_base.h"

namespace game {

// The end of a battle fought to its result: the outcome, the iron earned and, after a win, the
// kinds the next stage unlocks; it applies the result to the player's data. OK goes back to the
// lobby.
class Window_Result : public WindowBase, public ResultWindowLink {
public:
    static constexpr std::size_t kItemCount = 22;

    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;
    // Resets the display from the player's data as it stands before the result, then credits it.
    void Result(std::uint32_t iron, bool win) override;
    void OnOKButton();
    void ReturnToLobby();

    engine::Ref<engine::SceneObject> victory;
    engine::Ref<engine::SceneObject> fail;
    engine::Ref<engine::Text> ironText;
    // Entry i is the item of the player kind i.
    std::vector<engine::Ref<engine::SceneObject>> unlockItems;
};

}  // namespace game
