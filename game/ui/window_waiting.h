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

    // Opens the window registered as WindowType::Waiting with `message` set first, so that its
    // first second shows it; the window, or none when there is none.
    static Window_Waiting* Open(std::string message);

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
