/*
 * Checks that the child paths a window type lists, the paths its Init looks up, the packed layouts
 * and the asset-pack check all agree. The table kKinds ties each window type to its layout and
 * lets the tests loop over the types. The fixture tests rename nodes in a fresh copy of a layout,
 * run Init and read the missing-child errors back from the log, so they depend on the wording of
 * those lines. The pack tests make no windows: they read the packed bundle as JSON and compare it
 * with WindowLayouts(). The last test compares that same list with the layout names logged during
 * a start-up.
 */
#include "game/screens/window_layouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/bundle_file.h"
#include "engine/assets/template.h"
#include "engine/platform/files.h"
#include "engine/runtime/text.h"
#include "engine/serialization/json_form.h"
#include "game/flow/flow_fixture.h"
#include "game/localization/window_languages.h"
#include "game/screens/window_battle.h"
#include "game/screens/window_lobby.h"
#include "game/screens/window_message_box.h"
#include "game/screens/window_planets.h"
#include "game/screens/window_result.h"
#include "game/screens/window_state.h"
#include "game/shop/window_advertising.h"
#include "game/shop/window_reward.h"
#include "game/shop/window_shop.h"
#include "game/ui/window_loading.h"
#include "game/ui/window_login.h"
#include "game/ui/window_waiting.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every window type, by the layout it is made from.
struct WindowKind {
    // Used only in failure messages. It can differ from the layout: the "Advertising" row is made
    // from the "Waiting" layout.
    const char* name;
    const char* layout;
    // A plain function pointer, so the tests can ask for the list before any window exists.
    std::vector<ChildPath> (*children)();
    WindowBase* (*add)(engine::SceneObject* object);
};

// Gives the creation of every window type one signature, so that its address fits in the table as
// a plain pointer. T must derive from WindowBase for the return to convert.
template <class T>
WindowBase* Add(engine::SceneObject* object) {
    return object->AddComponent<T>();
}

// A window type has to have a row here to be covered; the loops below go over nothing else.
const WindowKind kKinds[] = {
    {"Loading", "Loading", &Window_Loading::BoundChildren, &Add<Window_Loading>},
    {"Lobby", "Lobby", &Window_Lobby::BoundChildren, &Add<Window_Lobby>},
    {"Planets", "Planets", &Window_Planets::BoundChildren, &Add<Window_Planets>},
    {"Battle", "Battle", &Window_Battle::BoundChildren, &Add<Window_Battle>},
    {"MessageBox", "MessageBox", &Window_MessageBox::BoundChildren, &Add<Window_MessageBox>},
    {"Languages", "Languages", &Window_Languages::BoundChildren, &Add<Window_Languages>},
    {"Login", "Login", &Window_Login::BoundChildren, &Add<Window_Login>},
    {"Waiting", "Waiting", &Window_Waiting::BoundChildren, &Add<Window_Waiting>},
    {"Advertising", "Waiting", &Window_Advertising::BoundChildren, &Add<Window_Advertising>},
    {"Result", "Result", &Window_Result::BoundChildren, &Add<Window_Result>},
    {"State", "State", &Window_State::BoundChildren, &Add<Window_State>},
    {"Shop", "Shop", &Window_Shop::BoundChildren, &Add<Window_Shop>},
    {"Reward", "Reward", &Window_Reward::BoundChildren, &Add<Window_Reward>},
};

// Writes a path the way the error messages do: the steps "Header" and "Text" become "Header/Text".
// The slash is left out while the result is still empty, so there is none in front.
std::string Joined(const ChildPath& path) {
    std::string joined;
    for (const std::string& step : path)
        joined += (joined.empty() ? "" : "/") + step;
    return joined;
}

// The windows made from their real layouts, with parts of the layout hidden from their look-ups
// by a changed name before Init runs.
class WindowLayoutsTest : public testing::GuiTest {
protected:
    using Edit = std::function<void(engine::Transform* root)>;

    // The "the child ... " errors of the window's Init on its layout after `edit`.
    std::vector<std::string> MissingAfter(const WindowKind& kind, const Edit& edit) {
        // The result is read from the whole log, so lines from an earlier call must be gone first.
        log.Clear();
        auto layout = GUIController::LoadGuiLayout(kind.layout);
        EXPECT_TRUE(layout) << kind.layout;
        // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a
        // value, hence the explicit return before the layout is dereferenced.
        if (!layout) return {};
        // Each call renames nodes in its own instance and destroys it afterwards, so a node hidden
        // for one path has its name again for the next.
        engine::SceneObject* copy = engine::Instantiate(*layout);
        // The edit has to come before Init, because Init is what looks the children up by name; a
        // later rename would cause no error.
        edit(copy->transform());
        WindowBase* window = kind.add(copy);
        window->Init(Gui()->transform());
        // The object goes at once and not at the end of a frame, so windows do not pile up over
        // the many calls of one test. The window pointer is dead from here on; only the log is
        // read.
        engine::DestroyImmediate(window->gameObject());
        std::vector<std::string> missing;
        // Both the level and the wording must match, so other errors that Init may log do not
        // count as missing children.
        for (const auto& line : log.Lines()) {
            if (line.level == engine::LogLevel::Error &&
                line.text.find(": the child \"") != std::string::npos)
                missing.push_back(line.text);
        }
        return missing;
    }

    // Look-ups go by name, so after this neither the node nor anything below it can be reached by
    // its path. The node itself stays in the tree, and a walk over the children still meets it.
    static void Hide(engine::Transform* node) { node->gameObject()->SetName("(hidden)"); }
};

TEST_F(WindowLayoutsTest, EveryWindowLooksUpEachChildItListsAndReportsItMissing) {
    for (const WindowKind& kind : kKinds) {
        // The untouched layout must give no error first; otherwise an error seen after hiding a
        // node would prove nothing.
        EXPECT_TRUE(MissingAfter(kind, [](engine::Transform*) {}).empty()) << kind.name;
        for (const ChildPath& path : kind.children()) {
            // Carries the result of the look-up out of the lambda, so that the assertion can stop
            // the test itself and not just the lambda.
            bool found = true;
            const auto missing = MissingAfter(kind, [&](engine::Transform* root) {
                engine::Transform* node = WindowBase::FindChildByTreePath(root, path);
                found = node != nullptr;
                if (node) Hide(node);
            });
            ASSERT_TRUE(found) << kind.name << ": " << Joined(path);
            // The text is compared without regard to case, since the path looked up and the path
            // listed may differ in case. Only one line has to match: hiding a parent also makes
            // the children below it unreachable, so more errors may follow.
            const std::string expected = "the child \"" + Joined(path) + "\" is missing";
            bool named = false;
            for (const std::string& line : missing)
                named = named ||
                        engine::EqualsIgnoreCase(line.substr(line.find("the child \"")), expected);
            EXPECT_TRUE(named) << kind.name << ": " << expected;
        }
    }
}

TEST_F(WindowLayoutsTest, NoWindowLooksUpAChildItDoesNotList) {
    // The opposite direction to the test above: with every unlisted node hidden, an error can only
    // come from a look-up of something the window does not list.
    for (const WindowKind& kind : kKinds) {
        const auto missing = MissingAfter(kind, [&](engine::Transform* root) {
            // Every node on the way to a listed child stays; every other one is hidden.
            std::set<engine::Transform*> kept;
            for (const ChildPath& path : kind.children()) {
                // Keeps each prefix of the path. For "A/B/C" these are "A", "A/B" and "A/B/C";
                // were "A" hidden, the listed "A/B/C" would be reported too.
                for (std::size_t n = 1; n <= path.size(); ++n) {
                    kept.insert(WindowBase::FindChildByTreePath(
                        root, ChildPath(path.begin(), path.begin() + static_cast<long>(n))));
                }
            }
            // A walk with its own stack instead of recursion. The kept nodes were all resolved
            // beforehand, because hiding changes the names that the look-up relies on. The root is
            // never hidden, as only children are tested.
            std::vector<engine::Transform*> open{root};
            while (!open.empty()) {
                engine::Transform* at = open.back();
                open.pop_back();
                for (int i = 0; i < at->childCount(); ++i) {
                    engine::Transform* child = at->GetChild(i);
                    if (!kept.count(child)) Hide(child);
                    open.push_back(child);
                }
            }
        });
        EXPECT_TRUE(missing.empty()) << kind.name << ": " << (missing.empty() ? "" : missing[0]);
    }
}

// The JSON of the layouts in the packed bundle "gui".
engine::BundleContents PackedGui() {
    const fs::path file = fs::path(STARSQUAD_PACKED_ASSETS) / "AssetBundles/Linux/gui";
    auto bytes = engine::ReadFileBytes(file, 64u << 20);
    EXPECT_TRUE(bytes) << file;
    auto contents = engine::ReadBundleFile(bytes ? *bytes : std::string());
    EXPECT_TRUE(contents);
    // A failed read or parse is recorded above and yields contents without entries, so the caller
    // then stops at the first layout it cannot find.
    return contents ? std::move(contents).Value() : engine::BundleContents{};
}

// The node at `path` of a template's JSON, found as windows find their children, or none.
engine::Json* NodeInJson(engine::Json& root, const ChildPath& path) {
    // Goes down one level per step and takes the first child whose name matches, ignoring case.
    // The pointer leads into the caller's JSON, so a change made through it changes that document.
    engine::Json* at = &root;
    for (const std::string& step : path) {
        engine::Json* match = nullptr;
        for (engine::Json& child : (*at)["children"]) {
            // A child without a name is passed over, as it cannot match any step.
            if (child.contains("name") &&
                engine::EqualsIgnoreCase(child["name"].get<std::string>(), step)) {
                match = &child;
                break;
            }
        }
        if (!match) return nullptr;
        at = match;
    }
    return at;
}

TEST(WindowLayoutsPackTest, TheDefaultPackHoldsEveryChildTheWindowsBind) {
    const fs::path folder = fs::path(STARSQUAD_PACKED_ASSETS) / "AssetBundles/Linux";
    // An empty optional means that the check has no complaint; otherwise it holds the message.
    EXPECT_EQ(engine::CheckAssetPack(folder, "Linux", WindowLayouts()), std::nullopt);
}

TEST(WindowLayoutsPackTest, TheCheckAsksForEveryChildOfEveryWindowType) {
    const auto layouts = WindowLayouts();
    for (const WindowKind& kind : kKinds) {
        const engine::LayoutChildren* entry = nullptr;
        // The pointer refers to an element of the local list, which is why the list is stored and
        // not asked for anew in each round.
        for (const auto& layout : layouts)
            if (layout.bundle == "gui" && layout.layout == kind.layout) entry = &layout;
        ASSERT_TRUE(entry) << kind.name;
        for (const ChildPath& path : kind.children()) {
            // Only inclusion is required. The entry for "Waiting" has to hold the children of both
            // Waiting and Advertising, so it may list more than one of them binds.
            EXPECT_NE(std::find(entry->children.begin(), entry->children.end(), path),
                      entry->children.end())
                << kind.name << ": " << Joined(path);
        }
    }
}

TEST(WindowLayoutsPackTest, ALayoutMissingAnyBoundChildFailsTheCheckNamingLayoutAndPath) {
    const engine::BundleContents gui = PackedGui();
    for (const engine::LayoutChildren& layout : WindowLayouts()) {
        const engine::BundleEntry* entry = nullptr;
        for (const auto& held : gui.entries)
            if (held.kind == engine::AssetKind::Template && held.name == layout.layout)
                entry = &held;
        ASSERT_TRUE(entry) << layout.layout;
        auto json = engine::ParseJson(entry->payload, 64u << 20);
        ASSERT_TRUE(json);
        // The unchanged layout has to pass, so that a failure further down is due to the rename
        // alone.
        EXPECT_EQ(engine::CheckLayoutChildren(layout, *json), std::nullopt);
        for (const ChildPath& path : layout.children) {
            engine::Json* node = NodeInJson(*json, path);
            ASSERT_TRUE(node) << layout.layout << ": " << Joined(path);
            // The name is kept and put back at the end of the round, because one parsed document
            // serves all paths of the layout.
            const std::string name = (*node)["name"].get<std::string>();
            (*node)["name"] = "(hidden)";
            EXPECT_TRUE(engine::CheckLayoutChildren(layout, *json)) << Joined(path);
            // The full list above only has to fail, since hiding a parent breaks several paths and
            // any of them could be named. A list with this single path makes the expected message
            // exact.
            EXPECT_EQ(
                engine::CheckLayoutChildren({"gui", layout.layout, {path}}, *json).value_or(""),
                "the layout \"gui:" + layout.layout + "\" has no child \"" + Joined(path) + "\"");
            (*node)["name"] = name;
        }
    }
}

// The check asks for the layouts the start-up makes its windows from, and no other.
class WindowLayoutsStartupTest : public testing::StartupTest {};

TEST_F(WindowLayoutsStartupTest, TheCheckedLayoutsAreTheOnesTheWindowsAreMadeFrom) {
    StartUp();
    const std::string prefix = "GUIController  assetName =  ";
    // The arrows layout is added by hand, so the comparison does not depend on a start-up log line
    // for it.
    std::set<std::string> made{Window_Battle::ArrowsLayout};
    // Finding the prefix at position 0 means that the line starts with it; the rest of the line is
    // the layout name. The spaces in the prefix must match the logged text exactly.
    for (const auto& line : log.Lines())
        if (line.text.rfind(prefix, 0) == 0) made.insert(line.text.substr(prefix.size()));
    // Sets on both sides, so order and repeats do not matter: a layout that several windows share
    // counts once.
    std::set<std::string> checked;
    for (const auto& layout : WindowLayouts())
        checked.insert(layout.layout);
    EXPECT_EQ(checked, made);
}

}  // namespace
}  // namespace game
