#pragma once

#include <optional>
#include <string>

#include "engine/scene/task.h"
#include "game/ui/window_base.h"

namespace engine {
class Text;
}

namespace game {

// A message followed by zero to three dots that change once a second, shown while the game
// waits for the games service. Its user sets the message and closes it.
class Window_Waiting : public WindowBase {
public:
    // Shown before the dots; read afresh every second and kept from one opening to the next.
    std::optional<std::string> messageText;

    void SetMessage(std::string message) { messageText = std::move(message); }

    // The children of the layout that Init binds.

    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;
    void OpenWindow() override;
    void CloseWindow() override;

private:
    engine::Task AnimateDots();

    engine::Ref<engine::Text> label;
    engine::TaskHandle dotsTask;
};

}  // namespace game
