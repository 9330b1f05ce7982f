/*
 * Packs source folders into temporary output folders and judges the result from outside: by exit
 * code, error text, the files written, and the manifest read back through the engine's bundle API.
 * Good sources are checked for names, dependencies and content hashes, and for what a second pack
 * changes or removes. Bad sources run through one parameterized test, which first makes a good
 * pack and then expects the next one to fail with a single line while the earlier output stays.
 */
#include "assets_fixture.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;

class PackerTest : public AssetsTest {
protected:
    // The manifest of a packed folder, read through the bundle API.
    std::shared_ptr<engine::AssetBundleManifest> Manifest(const fs::path& packed) {
        // The manifest lies in a bundle named after its platform, inside the platform's folder,
        // which is why "Linux" appears twice in the path.
        auto request = engine::AssetBundle::Request("file://" +
                                                    (packed / "AssetBundles/Linux/Linux").string());
        // The request is started above and its result is read only after the engine has ticked.
        engine.Tick();
        if (!request->assetBundle()) {
            // A failed load is reported with the request's own error, and null goes back; callers
            // must assert the pointer before using it.
            ADD_FAILURE() << request->error();
            return nullptr;
        }
        auto manifest =
            request->assetBundle()->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
        // The bundle is closed here, but the manifest is queried long after this method returns,
        // so it has to outlive its bundle.
        request->assetBundle()->Unload();
        return manifest;
    }

    TempFolder temp;
};

using Names = std::vector<std::string>;

TEST_F(PackerTest, ManifestHoldsEveryBundleWithItsDependenciesAndHash) {
    const fs::path out = temp.path() / "out";
    ASSERT_EQ(PackAssets(Fixtures() / "basic", out).exitCode, 0);
    auto manifest = Manifest(out);
    ASSERT_TRUE(manifest);

    // The lists are compared as vectors, so their order counts too. A variant shows up as a bundle
    // of its own, named with a dot and the variant.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (Names{"fighters/fighter1", "gui", "planets.hd",
                                                     "planets.sd", "scenes", "shaders", "sounds"}));
    EXPECT_EQ(manifest->GetAllAssetBundlesWithVariant(), (Names{"planets.hd", "planets.sd"}));
    EXPECT_EQ(manifest->GetDirectDependencies("fighters/fighter1"), (Names{"gui"}));
    // The only direct dependency is "gui", so "sounds" and "shaders" are reached through it, and
    // they are listed before the bundle that needs them.
    EXPECT_EQ(manifest->GetAllDependencies("fighters/fighter1"),
              (Names{"sounds", "shaders", "gui"}));
    // A dependency on a bundle with variants carries the plain name "planets"; neither
    // "planets.hd" nor "planets.sd" is picked in the manifest.
    EXPECT_EQ(manifest->GetAllDependencies("scenes"),
              (Names{"sounds", "shaders", "gui", "planets"}));
    EXPECT_TRUE(manifest->GetAllDependencies("sounds").empty());
    // An unknown name is no error: it gives an empty list here and an invalid hash below.
    EXPECT_TRUE(manifest->GetAllDependencies("nothing").empty());
    EXPECT_FALSE(manifest->GetAssetBundleHash("nothing").isValid());

    for (const std::string& name : manifest->GetAllAssetBundles()) {
        const std::string bytes = ReadText(out / "AssetBundles/Linux" / name);
        // An empty read stops the test with the bundle's name, before its hash is compared.
        ASSERT_FALSE(bytes.empty()) << name;
        // The hash in the manifest is that of the bundle file's bytes as they lie on disk.
        EXPECT_EQ(manifest->GetAssetBundleHash(name), engine::Hash128::Of(bytes)) << name;
    }
    EXPECT_EQ(ReadText(out / "Builtin/AssetBundleServerURL.txt"), "http://localhost:7888/\n");
    EXPECT_TRUE(fs::exists(out / "Builtin/FirstScene.scene.json"));
}

TEST_F(PackerTest, HashesFollowTheContent) {
    const fs::path sources = temp.path() / "src";
    // The test edits its sources, so it works on a copy and leaves the shared fixtures as they
    // are.
    fs::copy(Fixtures() / "basic", sources, fs::copy_options::recursive);
    ASSERT_EQ(PackAssets(sources, temp.path() / "a").exitCode, 0);
    auto before = Manifest(temp.path() / "a");

    // Formatting alone changes nothing; a changed value changes that bundle's hash only.
    WriteText(sources / "gui/Turret.template.json",
              "  " + ReadText(sources / "gui/Turret.template.json") + "\n\n");
    // Only this edit alters a value: the clip's length. The template above gets nothing but blanks
    // and line breaks around the same JSON.
    WriteText(sources / "sounds/Shot.clip.json", R"({"length": 0.75})");
    ASSERT_EQ(PackAssets(sources, temp.path() / "b").exitCode, 0);
    auto after = Manifest(temp.path() / "b");
    ASSERT_TRUE(before && after);

    for (const std::string& name : before->GetAllAssetBundles()) {
        if (name == "sounds") {
            EXPECT_NE(before->GetAssetBundleHash(name), after->GetAssetBundleHash(name));
        } else {
            // "fighters/fighter1" reaches "sounds" through its dependencies and must still keep
            // its hash: a bundle's hash covers its own content, not that of the bundles it needs.
            EXPECT_EQ(before->GetAssetBundleHash(name), after->GetAssetBundleHash(name)) << name;
        }
    }
}

TEST_F(PackerTest, RepackingRemovesBundlesThatAreGone) {
    const fs::path sources = temp.path() / "src";
    const fs::path out = temp.path() / "out";
    fs::copy(Fixtures() / "basic", sources, fs::copy_options::recursive);
    ASSERT_EQ(PackAssets(sources, out).exitCode, 0);
    // Only one variant goes. "scenes" depends on "planets", and "planets.hd" is still there to
    // meet that, so the second pack must succeed.
    fs::remove_all(sources / "planets-sd");
    ASSERT_EQ(PackAssets(sources, out).exitCode, 0);
    EXPECT_FALSE(fs::exists(out / "AssetBundles/Linux/planets.sd"));
    EXPECT_TRUE(fs::exists(out / "AssetBundles/Linux/planets.hd"));
}

// One way to break the sources. The files are written over a source tree that already holds the
// good bundle "ok", and their paths, like the path of the file blamed, are relative to that tree.
// "SRC" in a message stands for the tree's own path, which is known only at run time.
struct BadSource {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;  // path, content
    const char* file;                                        // named in the error
    const char* message;
    bool prefixOnly = false;  // for texts of the JSON parser
};

class BadSourceTest : public AssetsTest, public ::testing::WithParamInterface<BadSource> {
protected:
    TempFolder temp;
};

TEST_P(BadSourceTest, FailsWithOneLineNamingTheFile) {
    const BadSource& c = GetParam();
    const fs::path sources = temp.path() / "src";
    const fs::path out = temp.path() / "out";
    // The good bundle serves the cases as an existing dependency, as a name already taken and as a
    // folder to put bad assets in. Packing it first also leaves output that the failing pack must
    // not touch.
    WriteText(sources / "ok/bundle.json", R"({"name": "ok"})");
    ASSERT_EQ(PackAssets(sources, out).exitCode, 0);
    for (const auto& [path, content] : c.files)
        WriteText(sources / path, content);

    // The same output folder is used again, so harm done to the earlier pack would show at the end
    // of the test.
    const PackResult result = PackAssets(sources, out);
    EXPECT_EQ(result.exitCode, 1) << c.what;
    std::string message = c.message;
    // For the case "twice the same name", "SRC/b/bundle.json" becomes the full path of that file
    // in this run's temporary folder.
    if (auto at = message.find("SRC"); at != std::string::npos)
        message.replace(at, 3, sources.string());
    const std::string expected =
        "bundle-packer: " + (sources / c.file).string() + ": " + message + "\n";
    if (c.prefixOnly) {
        // The expected text without its last line break has to open the output, for example up to
        // "bad JSON: "; the parser's words after that are left open.
        EXPECT_TRUE(result.errors.starts_with(expected.substr(0, expected.size() - 1)))
            << result.errors;
        // With the rest of the text open, counting line breaks is what keeps the error to one
        // line.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1);
    } else {
        // Comparing the whole output also rules out a second error after the expected one.
        EXPECT_EQ(result.errors, expected) << c.what;
    }
    // What an earlier pack wrote is left as it was.
    EXPECT_TRUE(fs::exists(out / "AssetBundles/Linux/ok"));
}

// Some cases depend on which file gets the blame. The cycle a, b, c is reported once, at "a", and
// the side dependency of "c" on "ok" is left out of the chain. The doubled name is reported at
// "ok/bundle.json", with "b/bundle.json" as the other place. "ok/inner" fails because "ok" is
// written as a file and cannot also be a folder. The builtin folder needs no bundle.json, but its
// JSON is still parsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSourceTest,
    ::testing::Values(
        BadSource{"parent segment",
                  {{"b/bundle.json", R"({"name": "../b"})"}},
                  "b/bundle.json",
                  R"(bad bundle name "../b": the name has a ".." segment)"},
        BadSource{"absolute",
                  {{"b/bundle.json", R"({"name": "/etc/b"})"}},
                  "b/bundle.json",
                  R"(bad bundle name "/etc/b": the name is an absolute path)"},
        BadSource{"backslash",
                  {{"b/bundle.json", R"({"name": "a\\b"})"}},
                  "b/bundle.json",
                  R"(bad bundle name "a\b": the name has a backslash)"},
        BadSource{"empty segment",
                  {{"b/bundle.json", R"({"name": "a//b"})"}},
                  "b/bundle.json",
                  R"(bad bundle name "a//b": the name has an empty segment)"},
        BadSource{"empty name",
                  {{"b/bundle.json", R"({"name": ""})"}},
                  "b/bundle.json",
                  R"(bad bundle name "": the name is empty)"},
        BadSource{"dot in the name",
                  {{"b/bundle.json", R"({"name": "a.b"})"}},
                  "b/bundle.json",
                  R"(bad bundle name "a.b": "." separates a variant; give "variant" instead)"},
        BadSource{"no name", {{"b/bundle.json", R"({})"}}, "b/bundle.json", R"("name" is missing)"},
        BadSource{"unknown dependency",
                  {{"b/bundle.json", R"({"name": "b", "dependencies": ["ok", "gone"]})"}},
                  "b/bundle.json",
                  R"(unknown dependency "gone")"},
        BadSource{"dependency cycle",
                  {{"a/bundle.json", R"({"name": "a", "dependencies": ["b"]})"},
                   {"b/bundle.json", R"({"name": "b", "dependencies": ["c"]})"},
                   {"c/bundle.json", R"({"name": "c", "dependencies": ["a", "ok"]})"}},
                  "a/bundle.json",
                  "dependency cycle: a -> b -> c -> a"},
        BadSource{"depends on itself",
                  {{"b/bundle.json", R"({"name": "b", "dependencies": ["b"]})"}},
                  "b/bundle.json",
                  "dependency cycle: b -> b"},
        BadSource{"twice the same name",
                  {{"b/bundle.json", R"({"name": "ok"})"}},
                  "ok/bundle.json",
                  "the bundle \"ok\" is also defined by SRC/b/bundle.json"},
        BadSource{"the manifest's name",
                  {{"b/bundle.json", R"({"name": "Linux"})"}},
                  "b/bundle.json",
                  R"(the name "Linux" belongs to the manifest bundle)"},
        BadSource{"a bundle inside another's file",
                  {{"b/bundle.json", R"({"name": "ok/inner"})"}},
                  "b/bundle.json",
                  R"(the bundle "ok/inner" would lie inside the file of "ok")"},
        BadSource{"bad JSON",
                  {{"ok/Broken.template.json", R"({"name": )"}},
                  "ok/Broken.template.json",
                  "bad JSON: ",
                  true},
        BadSource{"bad clip",
                  {{"ok/Boom.clip.json", R"({"length": -1})"}},
                  "ok/Boom.clip.json",
                  R"("length" must be a number of seconds, 0 or more)"},
        BadSource{"unknown source kind",
                  {{"ok/picture.png", "PNG"}},
                  "ok/picture.png",
                  "not an asset source (.template.json, .scene.json, .clip.json, .atlas.json, "
                  ".txt)"},
        BadSource{"stray file",
                  {{"loose/thing.txt", "x"}},
                  "loose/thing.txt",
                  "lies in no bundle folder (a folder with a bundle.json)"},
        BadSource{"bad builtin JSON",
                  {{"builtin/FirstScene.scene.json", "{"}},
                  "builtin/FirstScene.scene.json",
                  "bad JSON: ",
                  true}));

}  // namespace
}  // namespace assets_test
