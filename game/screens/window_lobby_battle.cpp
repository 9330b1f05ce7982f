// The Battle content of the lobby window (the way into a battle) and the ViewDetails content
// (the demo fight of the kind selected in the hangar).

#include <optional>

#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "game/battle/pawn_group.h"
#include "game/battle/pawn_manager.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/sound_manager.h"
#include "game/effects/effect_manager.h"
#include "game/player/player_info.h"
#include "game/screens/screen_texts.h"
#include "game/screens/window_lobby.h"
#include "game/shop/window_advertising.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/gui_controller.h"
#include "game/ui/layout_parts.h"

namespace game {

namespace {

// Fills the battle content from the player's stage, opens the way into a battle, and runs a demo
// fight that repeats until it is left. StartViewDetails builds both sides, counts their units and
// gives each group a death callback; the callbacks lower the counts, and a count that reaches zero
// sets demoOver. ViewDetailsLoop checks that flag every frame, lets the effects play on for a
// moment, then removes the groups and calls StartViewDetails for the next bout. The bout number
// ties callbacks to the fight they were made for, so it has to be raised before they are built.
constexpr float kClickVolume = 0.1f;
constexpr std::uint8_t kRefilledCredits = 12;
constexpr float kMusicVolume = 0.1f;
// The x and z lists are crossed, so a side gets up to four groups: the player's stand at (66,
// 114), (66, 102), (78, 114) and (78, 102). The front rows, z 114 and z 162, are 48 apart.
constexpr float kDemoX[] = {66.0f, 78.0f};
constexpr float kDemoPlayerZ[] = {114.0f, 102.0f};
constexpr float kDemoEnemyZ[] = {162.0f, 174.0f};
constexpr float kDemoWaitSeconds = 1.0f;
constexpr float kDemoEndSeconds = 1.0f;

// Back from the battle music, with one copy of the lobby's.
void RestoreLobbyMusic() {
    // MainBgm may still be playing here, because a demo left during its opening wait has not
    // stopped it yet. Without the second Stop, Play would add another copy on top.
    SoundManager* sound = SoundManager::Instance();
    sound->Stop("BattleBgm");
    sound->Stop("MainBgm");
    sound->Play("MainBgm", kMusicVolume, true);
}

// The children lists and the Init methods share these paths, so what is announced as bound and
// what is looked up cannot drift apart.
const ChildPath kPlanetName{"Header", "Text"};
const ChildPath kStageCurrent{"StageGroup", "CountGroup", "Current"};
const ChildPath kStageMax{"StageGroup", "CountGroup", "Max"};
const ChildPath kPlay{"Play"};
const ChildPath kPlanets{"Planets"};
const ChildPath kAdSkip{"AdSkip"};
const ChildPath kState{"State"};
const ChildPath kBack{"Back"};

}  // namespace

std::vector<ChildPath> Window_Lobby::BattleChildren() {
    return {kPlanetName, kStageCurrent, kStageMax, kPlay, kPlanets, kAdSkip};
}

std::vector<ChildPath> Window_Lobby::ViewDetailsChildren() {
    return {kState, kBack};
}

void Window_Lobby::InitBattle(engine::Transform* root) {
    planetNameText = FindControl<engine::Text>(root, kPlanetName);
    stageCurrentText = FindControl<engine::Text>(root, kStageCurrent);
    stageMaxText = FindControl<engine::Text>(root, kStageMax);
    BindButton(root, kPlay, &Window_Lobby::OnPlay);
    BindButton(root, kPlanets, &Window_Lobby::OnPlanets);
    adSkipButton = BindButton(root, kAdSkip, &Window_Lobby::OnSkipAds);
}

void Window_Lobby::UpdateBattleContent() {
    const BasicData& basic = PlayerInfo::Instance()->basicData;
    const Tuple<int, int> place = StageData::PlanetLevel(basic.BattleStage);
    const int planet = place.Item1();
    // The old model goes first, whatever follows: if the new planet has no model or the stand is
    // gone, the previous planet must not stay beside the new title.
    ClearPlanet();
    const auto& names = StageData::Planets();
    LobbyInfo* info = Info();
    engine::Transform* stand = info ? info->PlanetTF.get() : nullptr;
    // A planet index outside the table gets no model, and its stage count below falls back to 0,
    // so the text reads " / 0" instead of indexing past the array.
    if (planet >= 0 && planet < static_cast<int>(names.size()) && stand) {
        const std::string& name = names[static_cast<std::size_t>(planet)];
        // A planet without a model is shown without one.
        if (auto model =
                AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("planets", name)) {
            planetModel = engine::Instantiate(*model, stand);
        } else {
            engine::Log::Warning("Window_Lobby: no planet model \"" + name + "\"");
        }
    }
    SetText(planetNameText, PlanetTitle(planet));
    SetText(stageCurrentText, engine::ToText(place.Item2()));
    const int count =
        planet >= 0 && planet < StageData::kPlanetCount ? StageData::StageCount[planet] : 0;
    SetText(stageMaxText, " / " + engine::ToText(count));
    SetShown(adSkipButton, !basic.IsAdSkip);
}

void Window_Lobby::ClearPlanet() {
    // Dropping the reference before destroying makes a second call do nothing.
    engine::SceneObject* model = planetModel.get();
    planetModel = nullptr;
    if (model) engine::Destroy(model);
}

void Window_Lobby::VisibleBattle(bool visible) {
    if (LobbyInfo* info = Info()) SetShown(info->JumpGate, visible);
    SetShown(contents[Battle], visible);
    SetShown(bottomBar, visible);
}

void Window_Lobby::OnPlanets() {
    SoundManager::Instance()->Play("Click1", kClickVolume, false);
    GUIController::Instance()->OpenWindow(WindowType::Planets);
}

void Window_Lobby::OnPlay() {
    PlayerInfo* player = PlayerInfo::Instance();
    // One remaining credit is enough, and the ad skip passes even with a count of 0.
    if (player->basicData.AdCount != 0 || player->basicData.IsAdSkip) {
        player->Battle();
        return;
    }
    auto* advert = dynamic_cast<Window_Advertising*>(
        GUIController::Instance()->OpenWindow(WindowType::Advertising));
    if (!advert) return;
    // The callback refills the credits but does not start the battle, so Play has to be pressed
    // again. It holds a Ref because the advert can finish after this window is gone.
    advert->LoadAd([self = engine::Ref<Window_Lobby>(this)] {
        // The credits are the player's whether or not the lobby is still there.
        if (Window_Lobby* lobby = self.get()) {
            lobby->OnAdvertising();
        } else {
            PlayerInfo::Instance()->SetAdCount(kRefilledCredits);
        }
    });
}

void Window_Lobby::OnAdvertising() {
    PlayerInfo::Instance()->SetAdCount(kRefilledCredits);
}

void Window_Lobby::InitViewDetails(engine::Transform* root) {
    stateText = FindControl<engine::Text>(root, kState);
    BindButton(root, kBack, &Window_Lobby::OnBack);
}

void Window_Lobby::OnBack() {
    OnContent(Fighter);
}

void Window_Lobby::StartViewDetails() {
    // Slots are stored in kind order, so the selected index is also the kind's number.
    const auto kind = static_cast<PawnKind>(selectedSlot);
    const auto& pairs = FighterData::FighterGood();
    const auto paired = pairs.find(kind);
    ++demoBout;
    auto make = [](PawnKind of, float x, float z, std::vector<engine::Ref<PawnGroup>>& into) {
        // A group that could not be made is left out, which is why the loops below use their
        // groups without a null check.
        if (PawnGroup* group = FighterData::CreatePawnGroup(of, {x, 0.0f, z}))
            into.push_back(group);
    };
    for (float x : kDemoX)
        for (float z : kDemoPlayerZ)
            make(kind, x, z, demoPlayerGroups);
    // A kind without a pair gets no enemy groups. The enemy count then stays 0, demoOver is set at
    // once, and the bout runs through its wait and ending without a fight.
    if (paired != pairs.end()) {
        for (float x : kDemoX)
            for (float z : kDemoEnemyZ)
                make(paired->second, x, z, demoEnemyGroups);
    }
    playerPawnCount = 0;
    enemyPawnCount = 0;
    const engine::Ref<Window_Lobby> self(this);
    const std::uint64_t bout = demoBout;
    auto report = [self, bout](void (Window_Lobby::*side)(PawnKind, std::uint8_t)) {
        return [self, bout, side](PawnKind dead, std::uint8_t level) {
            Window_Lobby* lobby = self.get();
            if (lobby && lobby->demoBout == bout) (lobby->*side)(dead, level);
        };
    };
    for (const auto& ref : demoPlayerGroups) {
        PawnGroup* group = ref.get();
        playerPawnCount += group->PawnCount();
        group->StartGame(report(&Window_Lobby::OnPlayerDeath), 0);
    }
    for (const auto& ref : demoEnemyGroups) {
        PawnGroup* group = ref.get();
        enemyPawnCount += group->PawnCount();
        group->StartGame(report(&Window_Lobby::OnEnemyDeath), 0);
    }
    // A side without units has lost before the first shot.
    demoOver = playerPawnCount == 0 || enemyPawnCount == 0;
    viewDetailsTask = StartTask(ViewDetailsLoop());
}

void Window_Lobby::OnPlayerDeath(PawnKind, std::uint8_t) {
    // The counts are unsigned: a further report at 0 would wrap to the largest value, and the side
    // would never count as beaten.
    if (playerPawnCount == 0) return;
    if (--playerPawnCount == 0) demoOver = true;
}

void Window_Lobby::OnEnemyDeath(PawnKind, std::uint8_t) {
    if (enemyPawnCount == 0) return;
    if (--enemyPawnCount == 0) demoOver = true;
}

engine::Task Window_Lobby::ViewDetailsLoop() {
    co_await engine::WaitForSeconds{kDemoWaitSeconds};
    SoundManager* sound = SoundManager::Instance();
    sound->Stop("MainBgm");
    sound->Play("BattleBgm", kMusicVolume, true);
    std::optional<float> ending;
    while (true) {
        EffectManager* effects = EffectManager::Instance();
        if (!demoOver) {
            effects->UpdateEffects();
            PawnManager::Instance()->UpdateActors();
        } else if (!ending) {
            // From here the units stand still and only the effects advance. With frames of 0.25 s
            // the value goes 0.25, 0.5, 0.75, 1.0, and the fifth frame starts the next bout.
            ending = engine::Time::deltaTime();
            effects->UpdateEffects();
        } else if (*ending < kDemoEndSeconds) {
            *ending += engine::Time::deltaTime();
            effects->UpdateEffects();
        } else {
            // This task is the one running: the next bout gets a task of its own.
            RemoveDemo();
            RestoreLobbyMusic();
            StartViewDetails();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Window_Lobby::RemoveDemo() {
    for (auto* groups : {&demoPlayerGroups, &demoEnemyGroups}) {
        for (const auto& ref : *groups) {
            // The lists hold references, not the groups themselves, so a group that is already
            // gone reads as null and is skipped.
            if (PawnGroup* group = ref.get()) {
                group->RemovePawnGroup();
                engine::Destroy(group->gameObject());
            }
        }
        groups->clear();
    }
    EffectManager::Instance()->RemoveAll();
}

// For leaving the demo from outside the loop. ViewDetailsLoop calls RemoveDemo instead, since
// stopping viewDetailsTask there would stop the very task that still has to start the next bout.
void Window_Lobby::ClearViewDetails() {
    RemoveDemo();
    viewDetailsTask.Stop();
    RestoreLobbyMusic();
}

}  // namespace game
