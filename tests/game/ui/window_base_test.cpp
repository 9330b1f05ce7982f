/*
 * Checks the base class of all windows on its own, without the manager: attaching to a parent, the
 * depth, the close callbacks, the look-up of child nodes and the binding of buttons. Init comes
 * before anything that needs the canvas, since that is when the window takes it. Close callbacks
 * belong to one closing only: they run when a shown window is hidden and are then dropped.
 * Look-ups walk down the children by name, and button bindings build on them, so a wrong path is
 * reported the same way in both.
 */
#include "game/ui/window_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Transform;

// Records the order in which its callbacks run; one of them registers another.
struct Recorder {
    // The window pointer has to be set before AddsThird runs; the other callbacks do without it.
    std::vector<std::string> calls;
    WindowBase* window = nullptr;

    void First() { calls.push_back("first"); }
    void Second() { calls.push_back("second"); }
    void AddsThird() {
        calls.push_back("adds third");
        window->RegisterCloseCallback({this, &Recorder::Third});
    }
    void Third() { calls.push_back("third"); }
};

class WindowBaseTest : public engine::testing::EngineTest {
protected:
    // A window object with a canvas (or none) and a parent to hang it under.
    WindowBase* MakeWindow(bool withCanvas) {
        SceneObject* object = SceneObject::Create("Window");
        // The canvas is added before Init, because a window takes its canvas there and not later.
        if (withCanvas) object->AddComponent<engine::Canvas>();
        auto* window = object->AddComponent<WindowBase>();
        window->Init(root->transform());
        return window;
    }

    // Initialised after the base fixture has been constructed, so the scene is ready for the new
    // object.
    SceneObject* root = SceneObject::Create("Root");
};

TEST_F(WindowBaseTest, InitHangsTheWindowUnderItsParentAndTakesItsCanvas) {
    SceneObject* object = SceneObject::Create("Window");
    object->AddComponent<engine::Canvas>();
    auto* window = object->AddComponent<WindowBase>();
    EXPECT_TRUE(window->IsClose);
    EXPECT_FALSE(window->IsDestroy);
    EXPECT_EQ(window->CloseCallbackCount(), 0u);
    EXPECT_FALSE(window->HasCanvas()) << "no canvas until Init";

    window->Init(root->transform());
    EXPECT_EQ(object->parent(), root);
    EXPECT_TRUE(window->HasCanvas());
    EXPECT_EQ(window->GetDepth(), 0);
    // The depth is kept in the canvas as its sorting order, so both must read 300 afterwards.
    window->SetDepth(300);
    EXPECT_EQ(window->GetDepth(), 300);
    EXPECT_EQ(object->GetComponent<engine::Canvas>()->sortingOrder, 300);
}

// There is no canvas to hold the value, so the 300 is dropped and the depth reads 0.
TEST_F(WindowBaseTest, WithoutACanvasTheDepthStaysZero) {
    WindowBase* window = MakeWindow(false);
    EXPECT_FALSE(window->HasCanvas());
    window->SetDepth(300);
    EXPECT_EQ(window->GetDepth(), 0);
}

// A callback is the pair of object and method, so registering First twice counts once and leaves
// two callbacks. They run in the order of registration, and the list is empty after the close.
TEST_F(WindowBaseTest, CloseCallbacksRunOnceWithoutDuplicates) {
    WindowBase* window = MakeWindow(true);
    Recorder recorder;
    window->RegisterCloseCallback({&recorder, &Recorder::First});
    window->RegisterCloseCallback({&recorder, &Recorder::First});
    window->RegisterCloseCallback({&recorder, &Recorder::Second});
    EXPECT_EQ(window->CloseCallbackCount(), 2u);

    window->OpenWindow();
    EXPECT_TRUE(window->gameObject()->activeSelf());
    window->CloseWindow();
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(window->CloseCallbackCount(), 0u);

    window->OpenWindow();
    window->CloseWindow();
    EXPECT_EQ(recorder.calls.size(), 2u) << "a later close runs nothing";
}

// Closing a window that is already hidden runs nothing and keeps the list, so the callback is
// still there for the next real close.
TEST_F(WindowBaseTest, ClosingAHiddenWindowKeepsItsCallbacks) {
    WindowBase* window = MakeWindow(true);
    window->gameObject()->SetActive(false);
    Recorder recorder;
    window->RegisterCloseCallback({&recorder, &Recorder::First});

    window->CloseWindow();
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(window->CloseCallbackCount(), 1u);

    window->OpenWindow();
    window->CloseWindow();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first"}));
}

// The list grows while it is being run. The close has to pick up the new entry as well, and still
// end with an empty list.
TEST_F(WindowBaseTest, ACallbackAddedDuringTheCloseRunsInTheSameClose) {
    WindowBase* window = MakeWindow(true);
    Recorder recorder;
    recorder.window = window;
    window->RegisterCloseCallback({&recorder, &Recorder::AddsThird});
    window->CloseWindow();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"adds third", "third"}));
    EXPECT_EQ(window->CloseCallbackCount(), 0u);
}

// Names are compared without case and the first matching child wins, so "ok" finds the node "OK"
// although a later child is spelled exactly that way. An empty path gives the starting node
// itself. A path that goes on below a childless node gives nullptr, and so does a null start, even
// with an empty path.
TEST_F(WindowBaseTest, ChildPathsMatchWithoutCaseAndTakeTheFirstMatch) {
    Transform* window = root->transform();
    SceneObject* english = SceneObject::Create("English", window);
    SceneObject* check = SceneObject::Create("Check", english->transform());
    SceneObject* firstOk = SceneObject::Create("OK", window);
    SceneObject::Create("ok", window);
    SceneObject::Create("Leaf", window);

    struct Case {
        std::vector<std::string> path;
        Transform* expected;
    };
    const Case cases[] = {
        {{"english", "check"}, check->transform()},
        {{"ENGLISH"}, english->transform()},
        {{"ok"}, firstOk->transform()},
        {{"OK"}, firstOk->transform()},
        {{}, window},
        {{"Leaf", "anything"}, nullptr},
        {{"English", "Nothing"}, nullptr},
        {{"Nowhere"}, nullptr},
    };
    for (const Case& c : cases) {
        // Joins the path into one string, so that a failed case can be told from the others.
        std::string shown;
        for (const auto& name : c.path)
            shown += name + "/";
        EXPECT_EQ(WindowBase::FindChildByTreePath(window, c.path), c.expected) << shown;
    }
    EXPECT_EQ(WindowBase::FindChildByTreePath(nullptr, {}), nullptr);
    EXPECT_EQ(WindowBase::FindChildByTreePath(nullptr, {"English"}), nullptr);
}

// Opens the window's look-ups and bindings to the test.
struct LookupWindow : WindowBase {
    using WindowBase::BindButton;
    using WindowBase::FindControl;
    void Press() { ++presses; }
    int presses = 0;
};

TEST_F(WindowBaseTest, LookUpsFromTheWindowOrANodeOfItNameTheirMissesInFull) {
    SceneObject* object = SceneObject::Create("Lobby");
    auto* window = object->AddComponent<LookupWindow>();
    SceneObject* panel = SceneObject::Create("Panel", object->transform());
    SceneObject* name = SceneObject::Create("Name", panel->transform());
    auto* control = name->AddComponent<engine::Canvas>();
    Transform* from = panel->transform();

    EXPECT_EQ(window->FindControl<engine::Canvas>({"panel", "name"}), control);
    EXPECT_EQ(window->FindControl<engine::Canvas>(from, {"Name"}), control);
    // Asking for SceneObject gives the node's object itself, not a component on it.
    EXPECT_EQ(window->FindControl<SceneObject>(from, {"Name"}), name);
    EXPECT_EQ(window->FindControl<SceneObject>(from, {}), panel);
    // Successful look-ups write nothing to the log.
    EXPECT_TRUE(log.Lines().empty());

    // The path is given from Panel, but the message starts at the window: "Panel/Name/Text" and
    // not "Name/Text".
    EXPECT_EQ(window->FindControl<SceneObject>(from, {"Name", "Text"}), nullptr);
    EXPECT_TRUE(log.Contains("Window \"Lobby\": the child \"Panel/Name/Text\" is missing"));
    // The node exists but lacks the component, which gets a message of its own, different from
    // that of a missing node.
    EXPECT_EQ(window->FindControl<WindowBase>(from, {"Name"}), nullptr);
    EXPECT_TRUE(log.Contains("the child \"Panel/Name\" has no such control"));
    // With no starting node there is nothing to put in front, so the message has only the path
    // that was asked for.
    EXPECT_EQ(window->FindControl<SceneObject>(nullptr, {"Name"}), nullptr);
    EXPECT_TRUE(log.Contains("the child \"Name\" is missing"));
}

TEST_F(WindowBaseTest, ABoundButtonCallsItsWindowWhileTheWindowLives) {
    SceneObject* object = SceneObject::Create("Shop");
    auto* window = object->AddComponent<LookupWindow>();
    SceneObject* panel = SceneObject::Create("Panel", object->transform());
    SceneObject* buy = SceneObject::Create("Buy", panel->transform());
    auto* button = buy->AddComponent<engine::Button>();

    EXPECT_EQ(window->BindButton({"Panel", "Buy"}, &LookupWindow::Press).get(), buy);
    // Binds the same method to the same button a second time, now from the panel. Unlike close
    // callbacks, bindings are not merged, so a single click counts two presses.
    EXPECT_EQ(window->BindButton(panel->transform(), {"Buy"}, &LookupWindow::Press).get(), buy);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(window->presses, 2);

    EXPECT_EQ(window->BindButton({"Panel", "Sell"}, &LookupWindow::Press), nullptr);
    EXPECT_TRUE(log.Contains("the child \"Panel/Sell\" is missing"));

    // The button is moved to the root so that it remains after the window has gone. The tick
    // completes the destruction, and Click still returns true because the button itself is intact.
    buy->transform()->SetParent(root->transform(), true);  // outlives the window
    engine::Destroy(window);
    Tick();
    EXPECT_TRUE(button->Click()) << "a button whose window is gone does nothing";
}

}  // namespace
}  // namespace game
