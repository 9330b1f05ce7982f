#pragma once

#include <cstdint>

#include "engine/scene/object.h"
#include "game/ui/window_base.h"

namespace engine {
class Text;
}

namespace game {

// The notice of the iron just received, with OK to dismiss it.
class Window_Reward : public WindowBase {
public:
    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();
    void Init(engine::Transform* parent) override;

    // Shows the amount given, in plain digits; kept until the next call.
    void SetIron(std::uint64_t iron);
    void OnClose();

    engine::Ref<engine::Text> ironText;
};

}  // namespace game
