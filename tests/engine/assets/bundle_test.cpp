/*
 * Follows asset bundles from request to unload, using real files made by the packer. A request
 * takes effect in engine.Tick(), so the tests ask first, tick once and then look at the result or
 * the error text. A bundle stays open only while someone holds it, which is why tests keep the
 * returned pointer even when they use it little. Failures are checked by their wording: a failed
 * request carries its own error, while an asset that cannot be read is reported in the captured
 * log.
 */
#include "assets_fixture.h"

#include "engine/platform/application.h"

namespace assets_test {
namespace {

namespace fs = std::filesystem;
using engine::AssetBundle;
using engine::AssetBundleRequest;
using Names = std::vector<std::string>;

// The fixture pack, packed once for all the tests here.
class BundleTest : public AssetsTest {
protected:
    // Runs once per suite: for BundleTest, and again for the cases of DamagedBundleTest, which
    // inherits it. The folder must outlive single tests, hence the static pointer rather than a
    // member.
    static void SetUpTestSuite() {
        packed_ = new TempFolder();
        const PackResult result = PackAssets(Fixtures() / "basic", packed_->path());
        ASSERT_EQ(result.exitCode, 0) << result.errors;
    }
    static void TearDownTestSuite() {
        delete packed_;
        packed_ = nullptr;
    }
    // Two tests below set this path through a static call, so it is reset after each test to keep
    // their folder from the next one.
    void TearDown() override { engine::Application::SetStreamingAssetsPath(""); }

    static fs::path BundlePath(const std::string& name) {
        return packed_->path() / "AssetBundles/Linux" / name;
    }
    static std::string Location(const std::string& name) {
        return "file://" + BundlePath(name).string();
    }

    // Opens a bundle and waits for it.
    std::shared_ptr<AssetBundle> Open(const std::string& name) {
        // The request dies on return, which leaves the caller as the bundle's holder. The checks
        // are EXPECT because ASSERT cannot be used in a function that returns a value; after a
        // failure the result may be null.
        auto request = AssetBundle::Request(Location(name));
        engine.Tick();
        EXPECT_TRUE(request->IsFinished());
        EXPECT_EQ(request->error(), "") << name;
        return request->assetBundle();
    }

    static TempFolder* packed_;
};

TempFolder* BundleTest::packed_ = nullptr;

// Before the tick the request gives only its location; the bundle pointer is null.
TEST_F(BundleTest, ARequestFinishesInALaterFrame) {
    auto request = AssetBundle::Request(Location("gui"));
    EXPECT_FALSE(request->IsFinished());
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_EQ(request->location(), Location("gui"));
    engine.Tick();
    ASSERT_TRUE(request->IsFinished());
    EXPECT_EQ(request->error(), "");
    ASSERT_TRUE(request->assetBundle());
    EXPECT_EQ(request->assetBundle()->name(), "gui");
    EXPECT_EQ(request->assetBundle()->GetAllAssetNames(), (Names{"Greeting", "Turret"}));

    // A plain path works as well; the request lets go of the bundle when disposed.
    auto plain = AssetBundle::Request(BundlePath("fighters/fighter1").string());
    engine.Tick();
    ASSERT_TRUE(plain->assetBundle());
    // Weak, so that the test itself does not keep the bundle alive; after Dispose nobody holds it
    // and it must be gone.
    std::weak_ptr<AssetBundle> weak = plain->assetBundle();
    plain->Dispose();
    EXPECT_EQ(plain->assetBundle(), nullptr);
    EXPECT_TRUE(weak.expired());
}

// Each request names a different bundle, since one cannot be open twice. The hash is that of the
// "sounds" file, so it fits the first request and fails for "gui"; the third fails on its CRC of
// 12345.
TEST_F(BundleTest, TheVersionedCacheChecksTheContentHash) {
    const engine::Hash128 hash = engine::Hash128::Of(ReadText(BundlePath("sounds")));
    auto good = AssetBundle::RequestCached(Location("sounds"), hash, 0);
    auto wrong = AssetBundle::RequestCached(Location("gui"), hash, 0);
    auto crc = AssetBundle::RequestCached(Location("shaders"), {}, 12345);
    engine.Tick();
    EXPECT_EQ(good->error(), "");
    EXPECT_TRUE(good->assetBundle());
    EXPECT_TRUE(wrong->IsFinished());
    EXPECT_EQ(wrong->assetBundle(), nullptr);
    EXPECT_TRUE(wrong->error().starts_with("the content hash of " + BundlePath("gui").string()))
        << wrong->error();
    EXPECT_TRUE(crc->error().starts_with("the CRC of")) << crc->error();
}

struct Damage {
    const char* what;
    std::function<std::string(std::string)> damage;
    const char* error;  // the end of the error text
};

class DamagedBundleTest : public BundleTest, public ::testing::WithParamInterface<Damage> {};

// Writes the damaged copy of "gui" to a folder of its own, leaving the shared pack unchanged for
// the other cases. The whole error is compared, so the text after the path must equal the case's
// error.
TEST_P(DamagedBundleTest, IsAnErrorAndNoBundle) {
    TempFolder temp;
    const fs::path file = temp.path() / "gui";
    WriteText(file, GetParam().damage(ReadText(BundlePath("gui"))));
    auto request = AssetBundle::Request("file://" + file.string());
    engine.Tick();
    EXPECT_TRUE(request->IsFinished());
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_EQ(request->error(), "damaged bundle file " + file.string() + ": " + GetParam().error)
        << GetParam().what;
}

// Overwrites four bytes in little-endian order: 99 becomes 63 00 00 00 in hex. There must be four
// bytes from `at` onwards; nearer the end the string would grow.
void PutU32At(std::string& bytes, std::size_t at, std::uint32_t value) {
    std::string little(4, '\0');
    for (std::size_t i = 0; i < 4; ++i)
        little[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    bytes.replace(at, little.size(), little);
}

// The offsets follow from the layout of "gui": format version at 8, name length at 12, the three
// name bytes at 16 to 18, entry count at 19 to 22 and the first entry's kind at 23. Renaming that
// bundle or changing its first entry breaks the cases that rely on them.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBundleTest,
    ::testing::Values(
        Damage{"empty", [](std::string) { return std::string(); }, "not a bundle file"},
        Damage{"foreign", [](std::string) { return std::string("PK\3\4 a zip file"); },
               "not a bundle file"},
        Damage{"cut short", [](std::string b) { return b.substr(0, b.size() / 2); },
               "the file is cut short"},
        Damage{"newer format",
               [](std::string b) {
                   PutU32At(b, 8, 99);
                   return b;
               },
               "bundle format version 99 is not supported"},
        Damage{"huge name length",
               [](std::string b) {
                   // The name starts at 16, and 16 + 0xFFFFFFF0 is 2^32, which wraps to 0 in 32
                   // bits; a bounds check done in 32 bits would let this length through.
                   PutU32At(b, 12, 0xFFFFFFF0u);
                   return b;
               },
               "the file is cut short"},
        Damage{"huge entry count",
               [](std::string b) {
                   PutU32At(b, 19, 0x7FFFFFFFu);  // after the 3-byte name "gui"
                   return b;
               },
               "the entry count is damaged"},
        Damage{"unknown kind",
               [](std::string b) {
                   // Changes one byte. The expected message still has the entry's name, so the
                   // name must be read before the kind is rejected.
                   b.replace(23, 1, 1, static_cast<char>(42));
                   return b;
               },
               "entry \"Greeting\" has an unknown kind 42"},
        Damage{"bytes after the end", [](std::string b) { return b + "x"; },
               "the file has bytes after its last entry"},
        Damage{"bad bundle name",
               [](std::string b) {
                   // The new name is also three bytes long, so the later offsets stay right and
                   // the name alone is at fault.
                   b.replace(16, 3, "../");
                   return b;
               },
               "bad bundle name \"../\": the name has a \"..\" segment"}));

TEST_F(BundleTest, MissingFilesAndOtherSchemesAreErrors) {
    auto missing = AssetBundle::Request(Location("nothing"));
    auto web = AssetBundle::Request("http://example.invalid/gui");
    // The path leads back to the real "gui" file, so it is the ".." segment that is refused and
    // not a missing file.
    auto climbing = AssetBundle::Request(Location("../Linux/gui"));
    auto backslash = AssetBundle::Request("file://C:\\gui");
    engine.Tick();
    EXPECT_EQ(missing->error(), "no file " + BundlePath("nothing").string());
    EXPECT_EQ(web->error(), "unsupported location http://example.invalid/gui");
    EXPECT_EQ(climbing->error(),
              "bad location " + Location("../Linux/gui") + ": it has a \"..\" segment");
    EXPECT_EQ(backslash->error(), "bad location file://C:\\gui: it has a backslash");
    for (const auto& request : {missing, web, climbing, backslash})
        EXPECT_EQ(request->assetBundle(), nullptr);
}

TEST_F(BundleTest, ABundleIsOpenOnlyOnceAtATime) {
    auto gui = Open("gui");
    ASSERT_TRUE(gui);
    auto again = AssetBundle::Request(Location("gui"));
    engine.Tick();
    EXPECT_EQ(again->error(), "the bundle \"gui\" is already open");
    // Unload frees the name although gui still points to the bundle object.
    gui->Unload();
    EXPECT_TRUE(Open("gui"));
}

TEST_F(BundleTest, AssetsLoadByNameAndKindAndResolveAcrossOpenBundles) {
    // All three stay held to the end of the test: the Turret template in "gui" needs the clip from
    // "sounds" when it is loaded.
    auto sounds = Open("sounds");
    auto gui = Open("gui");
    auto atlasBundle = Open("fighters/fighter1");
    ASSERT_TRUE(sounds && gui && atlasBundle);

    auto clip = sounds->LoadAsset<engine::AudioClip>("Shot");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(sounds->LoadAsset<engine::AudioClip>("MainBgm")->frequency(), 0);
    EXPECT_EQ(sounds->LoadAsset("Shot"), clip);  // the same object each time
    // A right name with the wrong kind gives null, just as an unknown name does; the empty log at
    // the end shows that neither is logged.
    EXPECT_EQ(sounds->LoadAsset<engine::Template>("Shot"), nullptr);
    EXPECT_EQ(sounds->LoadAsset("Nothing"), nullptr);

    EXPECT_EQ(gui->LoadAsset<engine::TextAsset>("Greeting")->text(), "Welcome");
    auto turretTemplate = gui->LoadAsset<engine::Template>("Turret");
    ASSERT_TRUE(turretTemplate);
    auto* turret = engine::Instantiate(*turretTemplate)->GetComponent<Turret>();
    EXPECT_EQ(turret->Shot, clip);  // from the bundle "sounds"
    EXPECT_EQ(turret->Ammo, 7);

    auto sprites = atlasBundle->LoadSubAssets<engine::Sprite>("Fighter1");
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[2]->name(), "Fighter1_2");
    EXPECT_EQ(sprites[2]->index(), 2);
    EXPECT_EQ(atlasBundle->LoadAsset<engine::Sprite>("Fighter1_1"), sprites[1]);
    EXPECT_TRUE(atlasBundle->LoadSubAssets<engine::Sprite>("Nothing").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BundleTest, ATemplateWhoseAssetIsNotOpenIsRefused) {
    // With "sounds" not open, the template's Shot field finds no clip, and the whole template is
    // refused rather than loaded with an empty field.
    auto gui = Open("gui");
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->LoadAsset<engine::Template>("Turret"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        R"(gui:Turret: /components/0/fields/Shot: no AudioClip named "Shot")"),
              1u);
    // The failure is remembered rather than logged again.
    EXPECT_EQ(gui->LoadAsset<engine::Template>("Turret"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(BundleTest, TemplatesMayNameEachOtherButNotInALoop) {
    // The argument is pasted in as JSON, so a name has to bring its own quotes while null goes in
    // bare.
    auto turret = [](const char* projectile) {
        return std::string(R"({"components": [{"type": "Turret", "fields": {"Projectile": )") +
               projectile + "}}]}";
    };
    using engine::AssetKind;
    auto bundle = AssetBundle::Open({"effects",
                                     {{AssetKind::Template, "Gun", turret(R"("Shell")")},
                                      {AssetKind::Template, "Shell", turret("null")},
                                      {AssetKind::Template, "Ping", turret(R"("Pong")")},
                                      {AssetKind::Template, "Pong", turret(R"("Ping")")}}});
    auto gun = bundle->LoadAsset<engine::Template>("Gun");
    ASSERT_TRUE(gun);
    auto* shell = engine::Instantiate(*gun)->GetComponent<Turret>();
    EXPECT_EQ(shell->Projectile, bundle->LoadAsset<engine::Template>("Shell"));

    // Loading Ping reads Pong, which asks for Ping while Ping is still being read. The loop is
    // reported at Pong, and Ping then fails because Pong did: one error line for each.
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("Ping"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        R"(effects:Pong: /components/0/fields/Projectile: assets refer to each )"
                        R"(other in a loop through "Ping")"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        R"(effects:Ping: /components/0/fields/Projectile: the asset "Pong" )"
                        R"(could not be read)"),
              1u);
    EXPECT_EQ(bundle->LoadAsset<engine::Template>("Pong"), nullptr);

    // Templates read on their own find assets in whichever bundles are open.
    auto outside = engine::ReadTemplate(turret(R"("Shell")"), "Outside");
    ASSERT_TRUE(outside);
    EXPECT_EQ(engine::Instantiate(*outside)->GetComponent<Turret>()->Projectile,
              bundle->LoadAsset<engine::Template>("Shell"));
}

TEST_F(BundleTest, AssetsTakenStayAliveAfterUnload) {
    auto sounds = Open("sounds");
    auto gui = Open("gui");
    auto atlasBundle = Open("fighters/fighter1");
    auto clip = sounds->LoadAsset<engine::AudioClip>("Shot");
    // Has to come before sounds->Unload(): the clip is looked up when the template is loaded, and
    // the template then holds on to it.
    auto turretTemplate = gui->LoadAsset<engine::Template>("Turret");
    auto sprites = atlasBundle->LoadSubAssets<engine::Sprite>("Fighter1");
    ASSERT_TRUE(clip && turretTemplate && sprites.size() == 3);

    sounds->Unload();
    gui->Unload();
    atlasBundle.reset();  // dropping the last holder closes it too
    EXPECT_FALSE(sounds->isLoaded());
    EXPECT_EQ(AssetBundle::FindOpen("fighters/fighter1"), nullptr);

    EXPECT_EQ(clip->name(), "Shot");
    EXPECT_EQ(sprites[0]->name(), "Fighter1_0");
    auto* turret = engine::Instantiate(*turretTemplate)->GetComponent<Turret>();
    EXPECT_EQ(turret->Shot, clip);

    EXPECT_EQ(sounds->LoadAsset("MainBgm"), nullptr);
    EXPECT_TRUE(log.Contains(R"(The bundle "sounds" is unloaded; "MainBgm" cannot be loaded)"));
}

TEST_F(BundleTest, AnAssetLoadsAsynchronouslyInALaterFrame) {
    auto sounds = Open("sounds");
    // The kind is given here and left out in the next call. A name that is not found finishes with
    // a null asset and does not stay pending.
    auto request = sounds->LoadAssetAsync("MainBgm", engine::AssetKind::AudioClip);
    auto missing = sounds->LoadAssetAsync("Nothing");
    EXPECT_FALSE(request->IsFinished());
    engine.Tick();
    ASSERT_TRUE(request->IsFinished() && missing->IsFinished());
    EXPECT_FLOAT_EQ(request->GetAsset<engine::AudioClip>()->length(), 120.0f);
    EXPECT_EQ(missing->asset(), nullptr);
}

TEST_F(BundleTest, ScenesLoadByNameSingleOrAdditive) {
    auto scenes = Open("scenes");
    ASSERT_TRUE(scenes);
    EXPECT_EQ(scenes->GetSceneNames(), (Names{"BattleScene", "LobbyScene"}));
    engine::SceneObject::Create("Before");

    // A Single load replaces the old scene only when it finishes: "Before" is still found after
    // the call and gone after the tick.
    auto lobby = scenes->LoadSceneAsync("LobbyScene", engine::LoadSceneMode::Single);
    EXPECT_FALSE(lobby->IsFinished());
    EXPECT_TRUE(engine::SceneObject::Find("Before"));
    engine.Tick();
    ASSERT_TRUE(lobby->IsFinished());
    EXPECT_EQ(lobby->error(), "");
    EXPECT_FALSE(engine::SceneObject::Find("Before"));
    ASSERT_TRUE(engine::SceneObject::Find("Lobby"));
    EXPECT_EQ(engine.activeScene(), lobby->scene());

    // Both requests finish in the one tick. The Additive load leaves the open scene in place and
    // the active scene as it was.
    auto battle = scenes->LoadSceneAsync("BattleScene", engine::LoadSceneMode::Additive);
    auto unknown = scenes->LoadSceneAsync("Nowhere", engine::LoadSceneMode::Single);
    engine.Tick();
    EXPECT_TRUE(engine::SceneObject::Find("Lobby"));
    EXPECT_TRUE(engine::SceneObject::Find("Game"));
    EXPECT_EQ(engine::SceneObject::Find("Arena")->scene(), battle->scene());
    EXPECT_EQ(engine.activeScene(), lobby->scene());
    EXPECT_TRUE(unknown->IsFinished());
    EXPECT_EQ(unknown->error(), "no scene \"Nowhere\" in bundle \"scenes\"");
    EXPECT_TRUE(engine::SceneObject::Find("Lobby"));  // a failed single load unloads nothing
}

TEST_F(BundleTest, BuiltinResourcesComeFromThePackagedFolder) {
    engine::Application::SetStreamingAssetsPath(packed_->path().string());
    auto url = engine::LoadBuiltinText("AssetBundleServerURL");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->text(), "http://localhost:7888/\n");
    EXPECT_EQ(engine::LoadBuiltinText("Missing"), nullptr);
    EXPECT_EQ(engine::LoadBuiltinText("../Builtin/AssetBundleServerURL"), nullptr);

    auto first = engine::LoadBuiltinScene("FirstScene");
    ASSERT_TRUE(first);
    // Unlike LoadSceneAsync, this takes effect at once, so the object is found without a tick.
    engine::LoadScene(*first, engine::LoadSceneMode::Single);
    EXPECT_TRUE(engine::SceneObject::Find("Launcher")->GetComponent<Launcher>());
}

TEST_F(BundleTest, TheDefaultPackLoads) {
    // The folder comes from a macro set at build time, so this test reads the default pack and not
    // the fixture's.
    engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
    // The manifest lies in a bundle named after its folder: the file "Linux" in "Linux".
    auto request = AssetBundle::Request("file://" + engine::Application::streamingAssetsPath() +
                                        "/AssetBundles/Linux/Linux");
    engine.Tick();
    ASSERT_TRUE(request->assetBundle()) << request->error();
    auto manifest =
        request->assetBundle()->LoadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    const Names bundles = manifest->GetAllAssetBundles();
    EXPECT_NE(std::find(bundles.begin(), bundles.end(), "shaders"), bundles.end());

    auto first = engine::LoadBuiltinScene("FirstScene");
    ASSERT_TRUE(first);
    engine::LoadScene(*first, engine::LoadSceneMode::Single);
    EXPECT_TRUE(engine::SceneObject::Find("Launcher")->GetComponent<Launcher>());
}

}  // namespace
}  // namespace assets_test
