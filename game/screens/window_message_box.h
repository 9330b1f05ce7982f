#pragma once

#include <functional>
#include <string>

#include "engine/scene/object.h"
#include "game/ui/window_base.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The game's one question window: a text, OK and Cancel (either may be hidden) and a callback
// for each. The caller opens it through the window manager, then calls MessageBox on it.
class Window_MessageBox : public WindowBase {
public:
    // The buttons shown, as bit flags.
    enum class MessageBoxType : int { OK = 1, Cancle = 2, OK_Cancle = 3 };
    using Action = std::function<void()>;

    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;

    // Fills the box; the callbacks of an earlier question that did not run are dropped.
    void MessageBox(const std::string& text, MessageBoxType type, Action onOK, Action onCancel);
    // Opens the one box through the window manager and asks; none, and nothing asked, when the
    // manager has no box to open.
    static Window_MessageBox* Ask(const std::string& text, MessageBoxType type, Action onOK,
                                  Action onCancel);
    void OnOK();
    // Cancel, and the background while Cancel shows.
    void OnClose();

    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::SceneObject> okButton;
    engine::Ref<engine::SceneObject> cancelButton;
    Action onOKAction;
    Action onCancelAction;
};

}  // namespace game
