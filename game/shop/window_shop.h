#pragma once

#include "engine/scene/object.h"
#include "game/ui/window_base.h"

namespace engine {
class Text;
}

namespace game {

// The iron shop over the lobby: one pack of iron whose size grows with the stage. "Buy" credits
// and saves it, closes the shop, shows the amount in the reward window and refreshes the
// lobby's iron display.
class Window_Shop : public WindowBase {
public:
    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();
    void Init(engine::Transform* parent) override;
    void OpenWindow() override;

    void OnBuy();
    void OnClose();

    engine::Ref<engine::Text> amountText;
};

}  // namespace game
