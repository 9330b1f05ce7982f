/*
 * Gives battle tests a loaded scene to drive and the checks they share. The constructor fills the
 * tables, registers the windows and swaps in the recording scene switch; Enter then saves the
 * player's records, loads the scene and initialises the controller. A test puts its placements
 * into the player before it calls Enter, because the squads are built from what is saved there.
 * After that it works through the window and controller pointers.
 */
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/battle/pawn_group.h"
#include "game/control/player_controller.h"
#include "game/core/asset_bundle_manager.h"
#include "game/player/player_info.h"
#include "game/screens/window_battle.h"
#include "game/screens/window_message_box.h"
#include "game/screens/window_result.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/animation/sprite_animation.h"
#include "support/ui_fixture.h"

namespace game::testing {

// The battle scene loaded, with the battle, result and message windows registered from their
// layouts, as the start-up registers them; the scene switch is recorded, not carried out.
class BattleScreensTest : public GuiTest {
protected:
    BattleScreensTest() {
        LoadBundles({"pawns", "effects"});
        FighterData::InitFighterData();
        StageData::InitStageData();
        SAnimationController::InitRotation();
        SoundManager::Instance()->LoadSound({"MainBgm", "BattleBgm", "Win", "Lost"});
        box = Gui()->RegistWindow<Window_MessageBox>("MessageBox", WindowType::MessageBox, false);
        battle = Gui()->RegistWindow<Window_Battle>("Battle", WindowType::Battle, false);
        result = Gui()->RegistWindow<Window_Result>("Result", WindowType::Result, false);
        player = PlayerInfo::Instance();
        player->CenterY = 138;
        player->sceneChanger = [this](SceneKey key) {
            switches.push_back(key);
            return true;
        };
    }

    // Loads the battle scene for the player's stage and lets the controller open the window.
    void Enter(std::uint16_t stage) {
        Gui()->RemoveAll(false);  // as leaving the scene before does
        player->basicData.BattleStage = stage;
        player->SaveData(DataKey::BasicData, nullptr, false);
        player->SaveData(DataKey::MapData, nullptr, false);
        auto load =
            AssetBundles::AssetBundleManager::LoadLevelAsync("scenes", "BattleScene", false);
        // Waits at most 50 ticks, so a load that never finishes cannot hang the test; a null or
        // unfinished load falls through to the check for the Game object.
        for (int i = 0; i < 50 && load && !load->IsFinished(); ++i)
            Tick();
        Tick();
        engine::SceneObject* game = engine::SceneObject::Find("Game");
        // A failed ASSERT returns from Enter, not from the calling test, and controller then still
        // holds what it held before the call.
        ASSERT_TRUE(game);
        controller = game->GetComponent<PlayerController>();
        ASSERT_TRUE(controller);
        controller->Init();
        ASSERT_EQ(Gui()->GetOpenWindow(WindowType::Battle), battle);
        Tick();
    }
    // Whether the child of the battle window is shown.
    bool Shown(WindowBase* window, const std::vector<std::string>& path) const {
        engine::SceneObject* node = Child(window, path);
        return node && node->activeSelf();
    }
    static engine::Vector3 At(const PawnGroup* group) { return group->transform()->position(); }
    // The saved placements and the placed squads, side by side.
    void ExpectInStep() const {
        // Stops on a length mismatch, so the loop can index both lists with the same i.
        ASSERT_EQ(battle->playerGroups.size(), player->mapData.Pawns.size());
        for (std::size_t i = 0; i < battle->playerGroups.size(); ++i) {
            const PawnGroup* group = battle->playerGroups[i].get();
            ASSERT_TRUE(group) << i;
            const PawnInfo& saved = player->mapData.Pawns[i];
            EXPECT_EQ(static_cast<int>(group->PawnType), saved.Type) << i;
            // The cast drops the fraction, so a squad at 90.5 would still match a saved 90. The
            // world's z is what the record calls Y.
            EXPECT_EQ(static_cast<int>(At(group).x), saved.X) << i;
            EXPECT_EQ(static_cast<int>(At(group).z), saved.Y) << i;
        }
    }
    // Deals every active unit one overwhelming hit. Missing squads and inactive units are skipped,
    // so a side with losses can be passed too.
    void KillAll(const std::vector<engine::Ref<PawnGroup>>& groups) {
        for (const auto& group : groups) {
            if (!group) continue;
            for (const auto& pawn : group->pawns)
                if (pawn && pawn->gameObject()->activeSelf()) pawn->Hit(1e12f);
        }
    }

    Window_MessageBox* box = nullptr;
    Window_Battle* battle = nullptr;
    Window_Result* result = nullptr;
    PlayerInfo* player = nullptr;
    // Null until the first Enter, and looked up again by each later one.
    PlayerController* controller = nullptr;
    // Grows through the whole test; Enter does not clear it.
    std::vector<SceneKey> switches;
};

}  // namespace game::testing
