/*
 * Runs the pack check at two levels. CheckLayoutChildren gets a layout parsed from text, which
 * shows how child paths are matched without touching any file; CheckAssetPack then runs on a
 * platform folder that the fixture packs from the basic sources. Both return an optional message
 * that is absent when nothing is wrong, and the tests compare its full text.
 */
#include "engine/assets/pack_check.h"

#include "assets_fixture.h"
#include "engine/serialization/json_form.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using engine::CheckAssetPack;
using engine::CheckLayoutChildren;
using engine::LayoutChildren;

// A root with two children named "Panel": windows take the first, which has no "Ok".
constexpr const char* kLayout = R"({
  "children": [
    {"name": "Title"},
    {"name": "Panel", "children": [{"name": "Cancel"}]},
    {"name": "Panel", "children": [{"name": "Ok"}]},
    {"name": "Bottom", "children": [{"name": "Row", "children": [{"name": "Price"}]}]}
  ]
})";

// A text that does not parse is recorded as a test failure and yields a default Json, so the
// caller never reads an empty result.
engine::Json Parsed(std::string_view text) {
    auto json = engine::ParseJson(text, 1u << 20);
    EXPECT_TRUE(json);
    return json ? *json : engine::Json();
}

struct ChildCase {
    const char* name;
    std::vector<std::string> path;
    const char* problem;  // empty: the child is there
};

TEST(LayoutChildrenTest, EachChildIsFoundAsWindowsFindThem) {
    const ChildCase cases[] = {
        {"a child of the root", {"Title"}, ""},
        {"a deep child", {"Bottom", "Row", "Price"}, ""},
        {"names compared without regard to case", {"bottom", "ROW", "price"}, ""},
        {"the root itself", {}, ""},
        {"a missing leaf",
         {"Bottom", "Row", "Cost"},
         R"(the layout "gui:Box" has no child "Bottom/Row/Cost")"},
        {"a missing step on the way",
         {"Bottom", "Line", "Price"},
         R"(the layout "gui:Box" has no child "Bottom/Line/Price")"},
        {"only the first of two equal names counts",
         {"Panel", "Ok"},
         R"(the layout "gui:Box" has no child "Panel/Ok")"},
    };
    for (const ChildCase& c : cases) {
        // The path stands alone in its list, so a message can come from no other path. value_or
        // turns "no problem" into the empty text used in the table.
        const auto problem = CheckLayoutChildren({"gui", "Box", {c.path}}, Parsed(kLayout));
        EXPECT_EQ(problem.value_or(""), c.problem) << c.name;
    }
}

TEST(LayoutChildrenTest, TheFirstMissingChildIsNamedAndAValueThatIsNoTemplateFails) {
    // "Gone" and "Panel/Gone" are both missing, yet only the earlier one may be named: the list
    // order decides.
    const LayoutChildren layout{"gui", "Box", {{"Title"}, {"Gone"}, {"Panel", "Gone"}}};
    EXPECT_EQ(CheckLayoutChildren(layout, Parsed(kLayout)).value_or(""),
              R"(the layout "gui:Box" has no child "Gone")");
    EXPECT_EQ(CheckLayoutChildren(layout, Parsed("[1, 2]")).value_or(""),
              R"(the layout "gui:Box" is no template)");
}

class PackCheckTest : public AssetsTest {
protected:
    // The platform folder of the packed basic sources.
    fs::path Pack() {
        const fs::path out = temp.path() / "out";
        // ASSERT macros return without a value, which a function returning a path does not allow,
        // hence EXPECT.
        EXPECT_EQ(PackAssets(Fixtures() / "basic", out).exitCode, 0);
        return out / "AssetBundles/Linux";
    }

    TempFolder temp;
};

TEST_F(PackCheckTest, ALayoutMissingAChildFailsTheCheckNamingTheLayoutAndThePath) {
    const fs::path folder = Pack();
    EXPECT_EQ(CheckAssetPack(folder, "Linux"), std::nullopt);
    // "muzzle" here and "Muzzle" below must reach the same child, since case is ignored.
    EXPECT_EQ(CheckAssetPack(folder, "Linux", {{"gui", "Turret", {{"muzzle"}}}}), std::nullopt);
    EXPECT_EQ(
        CheckAssetPack(folder, "Linux", {{"gui", "Turret", {{"Muzzle"}, {"Muzzle", "Flash"}}}})
            .value_or(""),
        R"(the layout "gui:Turret" has no child "Muzzle/Flash")");
}

TEST_F(PackCheckTest, ALayoutThatIsNotInThePackFailsTheCheck) {
    const fs::path folder = Pack();
    // No paths are asked for, so the message can only be about the layout itself.
    EXPECT_EQ(CheckAssetPack(folder, "Linux", {{"gui", "Tower", {}}}).value_or(""),
              R"(the layout "gui:Tower" is not in the pack)");
    // "gui" does hold a Turret; the layout must be looked up in the bundle that was named.
    EXPECT_EQ(CheckAssetPack(folder, "Linux", {{"hud", "Turret", {}}}).value_or(""),
              R"(the layout "hud:Turret" is not in the pack)");
    // A text asset is no layout.
    EXPECT_EQ(CheckAssetPack(folder, "Linux", {{"gui", "Greeting", {}}}).value_or(""),
              R"(the layout "gui:Greeting" is not in the pack)");
}

}  // namespace
}  // namespace assets_test
