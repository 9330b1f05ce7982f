#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/task.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_group.h"
#include "game/player/player_persistence.h"
#include "game/player/player_records.h"
#include "game/screens/slot_item.h"
#include "game/shop/iron_display.h"
#include "game/tables/pawn_kind.h"
#include "game/ui/lobby_info.h"
#include "game/ui/window_base.h"

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The home screen over the lobby scene. It shows one content at a time: Base (sound, language,
// sign-in or leaderboard, quit), Fighter (the hangar), Battle (the way into a battle) and
// ViewDetails (a demo fight of the kind selected in the hangar), with a bottom bar of three tabs
// and the player's iron.
//
// Whatever the services report after the lobby has closed, or after its scene has gone, reaches
// the player's data and settings only: nothing of the window or the scene is touched then.
class Window_Lobby : public WindowBase, public IronDisplay {
public:
    enum LobbyContent : int { Base = 0, Fighter = 1, Battle = 2, ViewDetails = 3, Max = 4 };

    using SlotItem = game::SlotItem;

    // The hangar's kinds: Berserker1 to Infinity1.
    static constexpr int kSlotCount = 22;
    // A kind at this level has no next one.
    static constexpr std::uint8_t kMaxLevel = 255;

    void CloseWindow() override;
    // Runs InitLobby after showing the window.
    void OpenWindow() override;
    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();
    void Init(engine::Transform* parent) override;

    // Refreshes the lobby from the settings and the player data; every opening runs it.
    void InitLobby();
    // Shows content n (0 to 3); another value is refused.
    void OnContent(int content);
    void CloseContent(int content);
    // The iron display; in the hangar also the price's colour.
    void UpdateIron() override;
    // True: the sign-in button; false: the leaderboard button.
    void OnLogin(bool showLogin);

    // Buttons.
    void OnLogin();
    void OnSoundOn();
    void OnSoundOff();
    void OnLanguage();
    void OnQuit();
    void OnLeaderboard();
    void OnIronShop();
    void OnSkipAds();
    void OnTabBase();
    void OnTabFighter();
    void OnTabBattle();
    void OpenShop();

    // ---- the hangar ----
    void InitHangar(engine::Transform* root);
    void UpdateHangar();
    // Selects an unlocked kind: stats, price, showcase model and zoom.
    void SelectFighter(int kind);
    void ClearHangarFighter();
    void OnUpgrade();
    void OnInfo();
    void OnInterceptorTip();

    // ---- the battle content and the demo ----
    // The children that InitBattle, InitHangar and InitViewDetails bind, below their content.
    static std::vector<ChildPath> BattleChildren();
    static std::vector<ChildPath> HangarChildren();
    static std::vector<ChildPath> ViewDetailsChildren();
    void InitBattle(engine::Transform* root);
    void UpdateBattleContent();
    void ClearPlanet();
    // The gallery hides the battle content while it is open.
    void VisibleBattle(bool visible);
    void OnPlay();
    void OnPlanets();
    // The advert window's callback: the credits are back.
    void OnAdvertising();
    void InitViewDetails(engine::Transform* root);
    void StartViewDetails();
    void ClearViewDetails();
    void OnBack();

    std::array<engine::Ref<engine::SceneObject>, Max> contents;
    std::array<engine::Ref<engine::SceneObject>, Max> tabEnabled;
    std::array<engine::Ref<engine::SceneObject>, Max> tabDisabled;
    engine::Ref<engine::SceneObject> bottomBar;
    int currentContent = Base;
    engine::Ref<engine::Text> ironText;
    engine::Ref<LobbyInfo> lobbyInfo;
    engine::Ref<engine::SceneObject> soundOnButton;
    engine::Ref<engine::SceneObject> soundOffButton;
    engine::Ref<engine::SceneObject> loginButton;
    engine::Ref<engine::SceneObject> leaderboardButton;
    engine::Ref<engine::SceneObject> adSkipButton;

    // Hangar.
    std::vector<SlotItem> slotItems;
    int selectedSlot = 0;
    // The model of the selected kind on the hangar's stand; none outside the hangar.
    engine::Ref<GamePawn> showcasePawn;
    float showcaseScale = 1.0f;
    engine::Ref<engine::SceneObject> upgradePanel;
    engine::Ref<engine::Text> upgradePriceText;
    engine::Ref<engine::SceneObject> statPanel;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> hitPointText;
    engine::Ref<engine::Text> defensePowerText;
    engine::Ref<engine::Text> strikingPowerText;
    engine::Ref<engine::Text> attackSpeedText;
    engine::Ref<engine::Text> attackRangeText;
    engine::Ref<engine::Text> energyText;
    engine::Ref<engine::SceneObject> strikingPowerRow;
    engine::Ref<engine::SceneObject> interceptorRow;
    engine::Ref<engine::SceneObject> attackSpeedRow;

    // Battle content and demo.
    engine::Ref<engine::Text> planetNameText;
    engine::Ref<engine::Text> stageCurrentText;
    engine::Ref<engine::Text> stageMaxText;
    engine::Ref<engine::SceneObject> planetModel;
    engine::Ref<engine::Text> stateText;
    std::vector<engine::Ref<PawnGroup>> demoPlayerGroups;
    std::vector<engine::Ref<PawnGroup>> demoEnemyGroups;
    std::uint32_t playerPawnCount = 0;
    std::uint32_t enemyPawnCount = 0;
    bool demoOver = false;

    // A unit of the demo has died; the kind and level are not read.
    void OnPlayerDeath(PawnKind kind, std::uint8_t level);
    void OnEnemyDeath(PawnKind kind, std::uint8_t level);
    // How many bouts the demo has started since the window was made.
    std::uint64_t DemoBouts() const { return demoBout; }

private:
    // The sign-in's steps; each belongs to one attempt, and a late one is dropped. A request
    // the games service does not answer in time fails (engine::WithDeadline): the waiting
    // window never stays open for ever.
    void OnSignedIn(bool success);
    void OnCloudVersionRead(LoadResult result);
    // Whether the cloud holds none of the other records either.
    void OnCloudLooked(bool empty);
    void OnOverwriteConfirmed();
    void OnOverwriteCancelled();
    void OnCloudUploaded(SaveResult result);
    void OnCloudPlayerLoaded(LoadResult result);
    // Ends the sign-in under way: the waiting window closes.
    void EndSignIn();
    template <class Step>
    auto ForAttempt(Step step);

    // The showcase model of a kind on the hangar's stand, and its return.
    void MakeShowcase(PawnKind kind);
    void ClearShowcase();
    // Levels, energies and locks of the slots, from the player's stage.
    void RefreshSlots();
    engine::Task ZoomFighter();
    // The anchors of the lobby scene, or none once that scene is gone.
    LobbyInfo* Info() const { return lobbyInfo.get(); }
    bool IsShown() const;

    // One bout of the demo: waits, fights, and once a side is gone starts the next bout.
    engine::Task ViewDetailsLoop();
    // The demo's groups and effects removed; the loop goes on only when asked.
    void RemoveDemo();

    engine::TaskHandle zoomTask;
    engine::TaskHandle viewDetailsTask;
    // Counts the bouts; deaths reported for an earlier bout are not counted.
    std::uint64_t demoBout = 0;
    std::uint64_t signInAttempt = 0;
    // The version record as it stood before the cloud's was read over it.
    VersionData versionBeforeSignIn;
};

}  // namespace game
