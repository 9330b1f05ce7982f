/*
 * Cuts the sprites of seven fighter atlases into sets of 16 directions and looks the sets up by
 * name. CutSets points the engine at a pack, loads its manifest and runs the cutting task frame by
 * frame; only then do the tests call FindSprites. The atlases count as one long sequence, so set n
 * starts at sprite (n - 1) * 16 whichever atlas holds it. Besides the default pack, the tests use
 * one with uneven atlas sizes and one that runs out of sprites.
 */
#include "game/tables/anim_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "game/core/asset_bundle_manager.h"
#include "support/engine_fixture.h"
#include "support/pack.h"
#include "support/temp_folder.h"

namespace game {
namespace {

using AssetBundles::AssetBundleManager;

// Has no behaviour of its own; it is the component on which the task is started.
class Host : public engine::Component {};

class AnimDataTest : public engine::testing::EngineTest {
protected:
    // Loads the manifest of the pack in `folder`, then runs the sprite sets' task to its end.
    void CutSets(const std::string& folder) {
        // The path and the bundle directory are set before Initialize, which starts loading the
        // manifest from them.
        engine::Application::SetStreamingAssetsPath(folder);
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
        auto manifest = AssetBundleManager::Initialize();
        // Both waits are bounded, 10 frames here and 200 for the task, so a load that stalls ends
        // in the assertion below and not in an endless loop.
        for (int i = 0; i < 10 && !manifest->IsFinished(); ++i)
            Tick();
        Host* host = engine::SceneObject::Create("host")->AddComponent<Host>();
        engine::TaskHandle task = host->StartTask(AnimData::InitAnimData());
        for (int i = 0; i < 200 && task.IsRunning(); ++i)
            Tick();
        ASSERT_FALSE(task.IsRunning());
    }
    // Names the first frame of a direction. The checked access throws when the direction has no
    // frame.
    static std::string Name(const AnimData::SpriteSet& set, int direction) {
        return set[static_cast<std::size_t>(direction)].at(0)->name();
    }
};

TEST_F(AnimDataTest, CutsTheDefaultAtlasesAsOneSequence) {
    CutSets(STARSQUAD_PACKED_ASSETS);
    struct Case {
        const char* set;
        int direction;
        const char* sprite;
    };
    // Atlases hold 112, 112, 112, 100, ... sprites: set 28 starts in atlas 4 and ends in atlas 5.
    const Case cases[] = {
        {"Fighter1_Idle", 0, "Fighter1_0"},   {"Fighter1_Idle", 15, "Fighter1_15"},
        {"Fighter28_Idle", 3, "Fighter28_3"}, {"Fighter28_Idle", 4, "Fighter28_4"},
        {"Fighter46_Idle", 0, "Fighter46_0"}, {"Fighter46_Idle", 15, "Fighter46_15"},
    };
    for (const auto& c : cases) {
        const AnimData::SpriteSet* set = AnimData::FindSprites(c.set);
        ASSERT_NE(set, nullptr) << c.set;
        ASSERT_EQ(set->size(), 16u);
        EXPECT_EQ(set->at(static_cast<std::size_t>(c.direction)).size(), 1u);
        EXPECT_EQ(Name(*set, c.direction), c.sprite) << c.set << " " << c.direction;
    }
    // Set 28 starts at sprite 27 * 16 = 432. The first three atlases hold 336, so direction 0 is
    // sprite 96 of atlas 4, direction 3 is its sprite 99, and direction 4 moves on to the next
    // atlas.
    EXPECT_EQ(AnimData::FindSprites("Fighter28_Idle")->at(3)[0]->index(), 99) << "last of atlas 4";
    EXPECT_EQ(AnimData::FindSprites("Fighter28_Idle")->at(4)[0]->index(), 0) << "first of atlas 5";
    // One number past the last set, a name without its suffix and an empty name all give null.
    for (const char* missing : {"Fighter47_Idle", "Fighter1", ""}) {
        EXPECT_EQ(AnimData::FindSprites(missing), nullptr) << missing;
    }
}

TEST_F(AnimDataTest, SetsRunOnAcrossAtlasesOfUnevenSizes) {
    // Atlas 1 holds 20 sprites, atlas 2 holds 116 and the other five 120 each: 736 in all.
    engine::testing::TempFolder source;
    // The temporary stream closes at the end of its statement, so each file is complete before the
    // packer reads it.
    const auto write = [&](const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories((source.path() / file).parent_path());
        std::ofstream(source.path() / file) << text;
    };
    write("builtin/FirstScene.scene.json", R"({"objects": []})");
    for (int n = 1; n <= 7; ++n) {
        // 20 + 116 + 5 * 120 = 736 = 46 * 16, so the sprites fill 46 sets with none left over.
        const int count = n == 1 ? 20 : n == 2 ? 116 : 120;
        std::string sprites;
        for (int i = 0; i < count; ++i) {
            // Each sprite is named after its atlas and its index there, so 2.0 is the first sprite
            // of atlas 2 and a name alone tells where a frame was cut.
            sprites += (i ? ", \"" : "\"") + std::to_string(n) + "." + std::to_string(i) + "\"";
        }
        const std::string folder = "fighters/fighter" + std::to_string(n) + "/";
        write(folder + "bundle.json", R"({"name": "fighters/fighter)" + std::to_string(n) + "\"}");
        write(folder + "Fighter" + std::to_string(n) + ".atlas.json",
              "{\"sprites\": [" + sprites + "]}");
    }
    engine::testing::TempFolder packed;
    const auto pack = engine::testing::PackAssets(source.path(), packed.path());
    ASSERT_EQ(pack.exitCode, 0) << pack.errors;
    CutSets(packed.path().string());

    const AnimData::SpriteSet* second = AnimData::FindSprites("Fighter2_Idle");
    ASSERT_NE(second, nullptr);
    // Set 2 covers sprites 16 to 31 of the sequence: the last four of atlas 1, then the first
    // twelve of atlas 2.
    for (int d = 0; d < 16; ++d) {
        const std::string expected =
            d < 4 ? "1." + std::to_string(16 + d) : "2." + std::to_string(d - 4);
        EXPECT_EQ(Name(*second, d), expected) << d;
    }
    const AnimData::SpriteSet* last = AnimData::FindSprites("Fighter46_Idle");
    ASSERT_NE(last, nullptr);
    // Set 46 starts at sprite 720. Atlases 1 to 6 hold 616, which leaves index 104 in atlas 7, and
    // direction 15 takes its last sprite, 119.
    EXPECT_EQ(Name(*last, 0), "7.104");
    EXPECT_EQ(Name(*last, 15), "7.119");
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(AnimDataTest, ShortAtlasesLeaveTheRemainingSetsAbsent) {
    engine::testing::TempFolder packed;
    const auto pack = engine::testing::PackAssets(
        std::filesystem::path(STARSQUAD_FIXTURES) / "tables/short", packed.path());
    ASSERT_EQ(pack.exitCode, 0) << pack.errors;
    CutSets(packed.path().string());
    // Atlas 1 holds 20 sprites and the other six bundles are missing.
    const AnimData::SpriteSet* first = AnimData::FindSprites("Fighter1_Idle");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Name(*first, 15), "s15");
    // The 20 sprites fill set 1 and leave four. That is too few for a second set, which is left
    // out whole and not stored in part.
    EXPECT_EQ(AnimData::FindSprites("Fighter2_Idle"), nullptr);
    EXPECT_TRUE(log.Contains("The sprite atlas Fighter2 in fighters/fighter2 is missing or empty"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(AnimDataTest, ASecondBuildKeepsTheListsHandedOut) {
    CutSets(STARSQUAD_PACKED_ASSETS);
    const AnimData::SpriteSet* set = AnimData::FindSprites("Fighter3_Idle");
    ASSERT_TRUE(set);
    // Keeps the address of one direction's list besides that of the set, since the list could move
    // even if the set stayed in place.
    const AnimData::Frames* facing = &(*set)[4];
    const std::string name = facing->at(0)->name();
    // Builds again while the pointers from the first build are still held.
    CutSets(STARSQUAD_PACKED_ASSETS);
    EXPECT_EQ(AnimData::FindSprites("Fighter3_Idle"), set);
    EXPECT_EQ(&(*AnimData::FindSprites("Fighter3_Idle"))[4], facing);
    // Reads through the old pointer, so the frames must still be there and not just the address.
    EXPECT_EQ(facing->at(0)->name(), name) << "the list handed out is still alive";
}

}  // namespace
}  // namespace game
