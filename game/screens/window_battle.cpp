#include "game/screens/window_battle.h"

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "game/battle/pawn_manager.h"
#include "game/player/player_info.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"

namespace game {

namespace {

// The deployment zone's bounds for a stage, both axes.
std::pair<int, int> ZoneOf(std::uint16_t stage) {
    if (stage < 20) return {54, 90};
    if (stage < 200) return {42, 102};
    return {30, 114};
}

}  // namespace

void Window_Battle::OpenWindow() {
    WindowBase::OpenWindow();
    if (engine::SceneObject* game = engine::SceneObject::Find("Game"))
        controller_ = game->GetComponent<PlayerController>();
    if (!started_) StartTask(StartWhenLoaded());
}

engine::Task Window_Battle::StartWhenLoaded() {
    // The controller's Init opens this window and goes on; the fight starts after it.
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{
        [] { return !(PawnManager::IsSceneLoading && PawnManager::IsSceneLoading()); }};
    StartBattle();
}

bool Window_Battle::IsAddPawnGroup(PawnGroup* group) {
    if (!group) return false;
    const auto [low, high] = ZoneOf(PlayerInfo::Instance()->basicData.BattleStage);
    const engine::Vector3 at = group->transform()->position();
    const int x = static_cast<int>(at.x);
    const int z = static_cast<int>(at.z);
    if (x < low || x > high || z < low || z > high) return false;
    for (const auto& other : playerGroups) {
        const PawnGroup* placed = other.get();
        if (!placed || placed == group) continue;
        const engine::Vector3 p = placed->transform()->position();
        if (std::abs(static_cast<int>(p.x) - x) < 12 && std::abs(static_cast<int>(p.z) - z) < 12)
            return false;
    }
    return true;
}

bool Window_Battle::StartBattle() {
    if (started_) return false;
    PlayerInfo* player = PlayerInfo::Instance();
    const std::uint16_t stage = player->basicData.BattleStage;
    std::vector<StageItem> items;
    StageData::StageItems(stage, items);
    std::vector<std::uint8_t> enemyLevels;
    for (const StageItem& item : items) {
        if (PawnGroup* group = FighterData::CreatePawnGroup(
                item.type, {static_cast<float>(item.x), 0, static_cast<float>(item.y)})) {
            enemyGroups.emplace_back(group);
            enemyLevels.push_back(item.level);
        }
    }
    for (const PawnInfo& saved : player->mapData.Pawns) {
        if (PawnGroup* group = FighterData::CreatePawnGroup(
                static_cast<PawnKind>(saved.Type),
                {static_cast<float>(saved.X), 0, static_cast<float>(saved.Y)}))
            playerGroups.emplace_back(group);
    }
    if (playerGroups.empty()) {
        engine::Log::Warning("Window_Battle: the player has no squad placed; the battle waits");
        return false;
    }
    started_ = true;
    for (const auto& group : playerGroups) {
        const auto kind = static_cast<std::size_t>(group->PawnType);
        const auto& levels = player->fighterUpgradeData.Level;
        group->StartGame([this](PawnKind k, std::uint8_t l) { OnPlayerDeath(k, l); },
                         kind < levels.size() ? levels[kind] : 0);
        playerCount += group->PawnCount();
    }
    for (std::size_t i = 0; i < enemyGroups.size(); ++i) {
        enemyGroups[i]->StartGame([this](PawnKind k, std::uint8_t l) { OnEnemyDeath(k, l); },
                                  enemyLevels[i]);
        enemyCount += enemyGroups[i]->PawnCount();
    }
    engine::Log::Info(engine::Format("Battle of stage {0}: {1} player units against {2}", stage,
                                     playerCount, enemyCount));
    if (PlayerController* controller = controller_.get()) controller->OnStart();
    return true;
}

void Window_Battle::OnPlayerDeath(PawnKind, std::uint8_t) {
    if (playerCount == 0) return;
    if (--playerCount == 0) EndBattle(false);
}

void Window_Battle::OnEnemyDeath(PawnKind kind, std::uint8_t level) {
    iron += FighterData::DropIron(kind, level, PlayerInfo::Instance()->basicData.BattleStage);
    if (enemyCount == 0) return;
    if (--enemyCount == 0) EndBattle(true);
}

void Window_Battle::EndBattle(bool win) {
    if (PlayerController* controller = controller_.get())
        controller->StartTask(controller->OnResult(iron, win));
}

}  // namespace game
