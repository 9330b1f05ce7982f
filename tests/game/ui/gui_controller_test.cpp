/*
 * Drives the window manager through registering, opening, raising, closing and clearing windows,
 * and checks each step by the depths, the next free depth and which windows count as open. The
 * fixture swaps the manager's layout loader for a map of small templates, so windows are built
 * without an asset bundle unless a test puts the default loader back. Test windows write their own
 * steps into one shared journal, which the fixture empties before each test. Depths grow in steps
 * of 100 from the bottom of the stack, so closing or raising a window shows up as a shift in the
 * others.
 */
#include "game/ui/gui_controller.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/scene.h"
#include "game/core/asset_bundle_manager.h"
#include "game/flow/process.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;

// What the windows' own steps did, in order.
std::vector<std::string> journal;

// The open and close steps call the base class before they write their entry, so a close entry
// comes after the close callbacks that the base class runs.
class JournalWindow : public WindowBase {
public:
    void OpenWindow() override {
        WindowBase::OpenWindow();
        journal.push_back("open " + gameObject()->name());
    }
    void CloseWindow() override {
        WindowBase::CloseWindow();
        journal.push_back("close " + gameObject()->name());
    }
    void UpdateUI() override { journal.push_back("update " + gameObject()->name()); }
};

class GUIControllerTest : public engine::testing::EngineTest {
protected:
    // The types are registered before the layouts are read, since a layout names its components by
    // type.
    GUIControllerTest() {
        journal.clear();
        RegisterTypes(registry);
        for (const char* name : {"Lobby", "Planets", "MessageBox", "Flash", "Shop"})
            layouts[name] = engine::ReadTemplate(R"({"components": [{"type": "Canvas"}]})", name);
        // With no components at all, a window built from this layout has no canvas and therefore
        // no depth of its own.
        layouts["Bare"] = engine::ReadTemplate("{}", "Bare");
        gui = GUIController::Instance();
        // Looks into the fixture's map at the time of the call, so the fixture must outlive the
        // use of this loader. An unknown name gives nullptr, which makes the registration fail.
        gui->LoadLayout = [this](const std::string& name) -> std::shared_ptr<engine::Template> {
            const auto it = layouts.find(name);
            return it == layouts.end() ? nullptr : it->second;
        };
    }

    // The window type is the key: if it is already registered, the existing window comes back and
    // the name plays no part.
    WindowBase* Register(const std::string& name, WindowType type, bool open = false) {
        return gui->RegistWindow<JournalWindow>(name, type, open);
    }
    // Needs a registered type, as the window is used without a null check.
    int Depth(WindowType type) { return gui->GetWindow(type)->GetDepth(); }

    engine::TypeRegistry registry;
    std::map<std::string, std::shared_ptr<engine::Template>> layouts;
    GUIController* gui;
};

TEST_F(GUIControllerTest, KeepsTheOpenWindowsInAStackByDepth) {
    WindowBase* lobby = Register("Lobby", WindowType::Lobby);
    Register("Planets", WindowType::Planets);
    Register("MessageBox", WindowType::MessageBox);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->gameObject()->parent(), gui->gameObject());
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Lobby), nullptr);
    EXPECT_EQ(gui->GetWindow(WindowType::Lobby), lobby);
    EXPECT_TRUE(journal.empty()) << "hiding a new window runs no close step";

    // Three windows in turn.
    for (WindowType type : {WindowType::Lobby, WindowType::Planets, WindowType::MessageBox})
        gui->OpenWindow(type);
    EXPECT_EQ(Depth(WindowType::Lobby), 100);
    EXPECT_EQ(Depth(WindowType::Planets), 200);
    EXPECT_EQ(Depth(WindowType::MessageBox), 300);
    EXPECT_EQ(gui->NextDepth(), 400);
    EXPECT_TRUE(gui->IsPopupWindow());

    // The first one again is raised, without opening it a second time.
    journal.clear();
    // Raising takes Lobby from 100 to the top at 300, and the two that were above it each move
    // down by 100. The number of open windows is the same, so the next depth stays 400.
    EXPECT_EQ(gui->OpenWindow(WindowType::Lobby), lobby);
    EXPECT_EQ(Depth(WindowType::Planets), 100);
    EXPECT_EQ(Depth(WindowType::MessageBox), 200);
    EXPECT_EQ(Depth(WindowType::Lobby), 300);
    EXPECT_EQ(gui->NextDepth(), 400);
    EXPECT_TRUE(journal.empty());

    // Closing the middle one: the one above moves down, the one below stays, and both
    // refresh before it closes.
    EXPECT_TRUE(gui->CloseWindow(WindowType::MessageBox));
    EXPECT_EQ(Depth(WindowType::Planets), 100);
    EXPECT_EQ(Depth(WindowType::Lobby), 200);
    EXPECT_EQ(gui->NextDepth(), 300);
    // The refresh runs from the top down, Lobby before Planets, and the window being closed gets
    // none.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"update Lobby", "update Planets", "close MessageBox"}));
    EXPECT_FALSE(gui->CloseWindow(WindowType::MessageBox)) << "not open any more";
    EXPECT_EQ(gui->NextDepth(), 300);

    // Closing the top one lowers nobody.
    EXPECT_TRUE(gui->CloseWindow(WindowType::Lobby));
    EXPECT_EQ(Depth(WindowType::Planets), 100);
    EXPECT_EQ(gui->NextDepth(), 200);
    // With only Planets open this is false, while it was true with Lobby, Planets and MessageBox
    // open.
    EXPECT_FALSE(gui->IsPopupWindow());

    // Registering a type again makes no second copy.
    const std::size_t copies = gui->gameObject()->childCount();
    // Asks for the layout of Planets under the type Lobby and still gets the Lobby window.
    EXPECT_EQ(Register("Planets", WindowType::Lobby), lobby);
    EXPECT_FALSE(lobby->gameObject()->activeSelf()) << "untouched when not asked to open";
    // Asking for an open window does open one that is already registered. Planets holds 100, so
    // Lobby lands on 200.
    EXPECT_EQ(Register("Lobby", WindowType::Lobby, true), lobby);
    EXPECT_EQ(Depth(WindowType::Lobby), 200);
    EXPECT_EQ(gui->gameObject()->childCount(), copies);
    // The name is logged even when the call only finds an existing window: one line is from the
    // first registration of Planets, the other from the call with the type Lobby.
    EXPECT_EQ(log.Count("GUIController  assetName =  Planets"), 2u);

    // Leaving a scene closes everything and keeps the registrations.
    gui->OpenWindow(WindowType::MessageBox);
    journal.clear();
    gui->RemoveAll(false);
    EXPECT_EQ(gui->NextDepth(), 100);
    // Planets, Lobby and MessageBox were open, so three entries leave room for one step per window
    // and none for the refreshes that closing a single window causes.
    EXPECT_EQ(journal.size(), 3u);
    for (WindowType type : {WindowType::Lobby, WindowType::Planets, WindowType::MessageBox}) {
        EXPECT_EQ(gui->GetOpenWindow(type), nullptr);
        EXPECT_NE(gui->GetWindow(type), nullptr);
    }
    gui->OpenWindow(WindowType::Planets);
    EXPECT_EQ(Depth(WindowType::Planets), 100);

    // Forced, it empties the registry.
    engine::Ref<WindowBase> gone(lobby);
    gui->RemoveAll(true);
    EXPECT_EQ(gui->GetWindow(WindowType::Lobby), nullptr);
    EXPECT_EQ(gui->OpenWindow(WindowType::Planets), nullptr);
    // Destruction waits for the end of the frame, so the checks on the reference and on the child
    // count need this tick first.
    Tick();
    EXPECT_EQ(gone, nullptr) << "destroyed at the end of the frame";
    EXPECT_EQ(gui->gameObject()->childCount(), 0u);
    EXPECT_EQ(Register("Lobby", WindowType::Lobby, true)->GetDepth(), 100);
}

// A loader that returns nullptr leaves no entry behind, so later opening and closing by that type
// fail quietly with nullptr and false. The layout name is logged all the same.
TEST_F(GUIControllerTest, AMissingLayoutRegistersNothing) {
    EXPECT_EQ(Register("Nowhere", WindowType::Shop, true), nullptr);
    EXPECT_EQ(gui->GetWindow(WindowType::Shop), nullptr);
    EXPECT_EQ(gui->OpenWindow(WindowType::Shop), nullptr);
    EXPECT_FALSE(gui->CloseWindow(WindowType::Shop));
    EXPECT_EQ(log.Count("GUIController  assetName =  Nowhere"), 1u);
}

TEST_F(GUIControllerTest, TheDefaultLayoutsComeFromTheGuiBundle) {
    // After the reset no bundle is loaded, so the default loader finds no "gui" bundle, logs that
    // and gives no layout.
    AssetBundles::AssetBundleManager::Reset();
    gui->LoadLayout = &GUIController::LoadGuiLayout;
    EXPECT_EQ(Register("Lobby", WindowType::Lobby), nullptr);
    EXPECT_TRUE(log.Contains("There is no loaded assetBundle with name \"gui\""));
}

// The stack starts as Lobby 100, Shop 200, Flash 300. Flash then refuses to close, which separates
// the calls that respect IsClose from the one that does not.
TEST_F(GUIControllerTest, ClosingFlagsAndTheTopWindow) {
    WindowBase* lobby = Register("Lobby", WindowType::Lobby, true);
    WindowBase* shop = Register("Shop", WindowType::Shop, true);
    WindowBase* flash = Register("Flash", WindowType::Flash, true);
    flash->IsClose = false;
    EXPECT_FALSE(gui->CloseWindow(WindowType::Flash));
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Flash), flash);

    // Flash is on top but is passed over, so Shop at 200 goes and Flash drops from 300 to 200.
    EXPECT_TRUE(gui->CloseWindowLast()) << "the top one that may close is the shop";
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Shop), nullptr);
    EXPECT_EQ(Depth(WindowType::Flash), 200);
    EXPECT_TRUE(gui->CloseWindowLast());
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Lobby), nullptr);
    EXPECT_FALSE(gui->CloseWindowLast()) << "only the flash is left, and it may not close";

    gui->OpenWindow(WindowType::Lobby);
    // Lobby is hidden as usual. Flash leaves the list of open windows but its object stays active.
    gui->CloseWindowAll();
    EXPECT_FALSE(lobby->gameObject()->activeSelf());
    EXPECT_TRUE(flash->gameObject()->activeSelf()) << "forgotten but still shown";
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Flash), nullptr);

    // Puts Flash back among the open windows, so that RemoveAll has to deal with it.
    gui->OpenWindow(WindowType::Flash);
    // Shop is closed by now but still registered. IsDestroy makes even an unforced RemoveAll drop
    // it from the registry and destroy it.
    shop->IsDestroy = true;
    engine::Ref<WindowBase> destroyed(shop);
    gui->RemoveAll(false);
    EXPECT_FALSE(flash->gameObject()->activeSelf()) << "RemoveAll ignores IsClose";
    EXPECT_EQ(gui->GetWindow(WindowType::Shop), nullptr);
    EXPECT_NE(gui->GetWindow(WindowType::Flash), nullptr);
    Tick();
    EXPECT_EQ(destroyed, nullptr);
}

// Bare is opened between Lobby and Shop but takes no step in the depths: Shop gets 200, not 300,
// and the next free depth is 300. Raising or closing it must not shift the others either.
TEST_F(GUIControllerTest, AWindowWithoutACanvasLeavesTheDepthsAlone) {
    Register("Lobby", WindowType::Lobby, true);
    Register("Bare", WindowType::Flash, true);
    Register("Shop", WindowType::Shop, true);
    EXPECT_EQ(Depth(WindowType::Lobby), 100);
    EXPECT_EQ(Depth(WindowType::Flash), 0);
    EXPECT_EQ(Depth(WindowType::Shop), 200);
    EXPECT_EQ(gui->NextDepth(), 300);

    gui->OpenWindow(WindowType::Flash);
    EXPECT_EQ(Depth(WindowType::Shop), 200) << "raising it moves nobody";
    EXPECT_TRUE(gui->CloseWindow(WindowType::Flash));
    EXPECT_EQ(Depth(WindowType::Lobby), 100);
    EXPECT_EQ(Depth(WindowType::Shop), 200);
    EXPECT_EQ(gui->NextDepth(), 300);
    // Planets is not registered yet, so this call opens nothing and uses up no depth. The
    // registration after it still gets 300.
    gui->OpenWindow(WindowType::Planets);
    Register("Planets", WindowType::Planets, true);
    EXPECT_EQ(Depth(WindowType::Planets), 300);
}

// A window whose close callback works the manager, as a window's handlers may.
struct Chain {
    GUIController* gui;
    void OpenShop() { gui->OpenWindow(WindowType::Shop); }
    void CloseLobby() { gui->CloseWindow(WindowType::Lobby); }
    void ReopenPlanets() { gui->OpenWindow(WindowType::Planets); }
};

// Checks that clearing the stack survives callbacks that change it halfway. Windows opened by a
// callback during an unforced clear stay open and are stacked afresh, while a forced clear leaves
// none open.
TEST_F(GUIControllerTest, RemoveAllCopesWithCloseCallbacksThatOpenAndCloseWindows) {
    for (auto [name, type] :
         {std::pair{"Lobby", WindowType::Lobby}, std::pair{"Planets", WindowType::Planets},
          std::pair{"MessageBox", WindowType::MessageBox}}) {
        Register(name, type, true);
    }
    Register("Shop", WindowType::Shop);
    // The callbacks are bound to the address of this object, so it must live for as long as they
    // can run.
    Chain chain{gui};
    // Lobby, Planets, MessageBox: Lobby opens the shop, Planets closes the lobby, and the
    // message box opens Planets again after Planets has closed.
    gui->GetWindow(WindowType::Lobby)->RegisterCloseCallback({&chain, &Chain::OpenShop});
    gui->GetWindow(WindowType::Planets)->RegisterCloseCallback({&chain, &Chain::CloseLobby});
    gui->GetWindow(WindowType::MessageBox)->RegisterCloseCallback({&chain, &Chain::ReopenPlanets});

    gui->RemoveAll(false);
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Lobby), nullptr);
    EXPECT_EQ(gui->GetOpenWindow(WindowType::MessageBox), nullptr);
    for (WindowType type : {WindowType::Shop, WindowType::Planets}) {
        WindowBase* open = gui->GetOpenWindow(type);
        ASSERT_NE(open, nullptr) << static_cast<int>(type);
        EXPECT_TRUE(open->gameObject()->activeSelf()) << "what is open is shown";
    }
    // Shop was opened first, by Lobby's callback, and Planets second, by the message box's, so
    // they take 100 and 200.
    EXPECT_EQ(Depth(WindowType::Shop), 100);
    EXPECT_EQ(Depth(WindowType::Planets), 200);
    EXPECT_EQ(gui->NextDepth(), 300);
    for (WindowType type : {WindowType::Lobby, WindowType::MessageBox})
        EXPECT_FALSE(gui->GetWindow(type)->gameObject()->activeSelf());

    // Forced, with a callback that opens a window about to go: nothing stays open.
    gui->GetWindow(WindowType::Planets)->RegisterCloseCallback({&chain, &Chain::OpenShop});
    // Shop has to be closed beforehand, otherwise the callback of Planets would have nothing to
    // open during the forced clear.
    gui->CloseWindow(WindowType::Shop);
    gui->RemoveAll(true);
    EXPECT_EQ(gui->GetOpenWindow(WindowType::Shop), nullptr);
    EXPECT_EQ(gui->NextDepth(), 100);
}

}  // namespace
}  // namespace game
