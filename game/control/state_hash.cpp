/*
 * Reduces the running game to 64-bit hashes, so that equal states give equal numbers.
 * BattleStateHash folds units and effects on its own; GameStateHash feeds that result, the scene,
 * the player and the random source to the engine's hasher. The order and width of the values are
 * part of the result, so moving, adding or resizing one changes the hashes.
 */
#include "game/control/state_hash.h"

#include "engine/runtime/random.h"
#include "engine/scene/state_hash.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_manager.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "game/player/player_info.h"

namespace game {

namespace {

// FNV-1a over the bytes: the battle hashes pinned by the battle tests are in this form.
std::uint64_t Fold(std::uint64_t hash, const void* data, std::size_t size) {
    // Bytes are read as unsigned, since a negative char would be sign-extended and flip the upper
    // bits of the hash as well.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Hashes the value's bytes as they lie in memory, so T must have no padding. That is why callers
// pass single fields and not whole structs.
template <class T>
std::uint64_t Fold(std::uint64_t hash, const T& value) {
    return Fold(hash, &value, sizeof(T));
}

void AddPlayer(engine::StateHasher& hasher) {
    const PlayerInfo* player = PlayerInfo::Existing();
    // The flag goes in first, so a missing player differs from one with default values.
    hasher.Add(player != nullptr);
    if (!player) return;
    hasher.Add(player->IsInit);
    hasher.Add(player->IsSound);
    hasher.Add(static_cast<std::uint32_t>(player->CenterY));
    hasher.Add(player->versionData.Version);
    const auto& uid = player->uidData.UID;
    hasher.Add(uid.has_value());
    if (uid) {
        // The length marks where the text ends, so its characters cannot be confused with the
        // values after it. The cast through unsigned char gives the same number whether or not
        // char is signed.
        hasher.Add(static_cast<std::uint32_t>(uid->size()));
        for (char c : *uid)
            hasher.Add(static_cast<std::uint32_t>(static_cast<unsigned char>(c)));
    }
    const BasicData& basic = player->basicData;
    hasher.Add(static_cast<std::uint32_t>(basic.BattleStage));
    hasher.Add(basic.Iron);
    hasher.Add(basic.Energy);
    hasher.Add(static_cast<std::uint32_t>(basic.AdCount));
    hasher.Add(basic.IsAdSkip);
    hasher.Add(static_cast<std::uint32_t>(player->mapData.Pawns.size()));
    for (const PawnInfo& pawn : player->mapData.Pawns) {
        hasher.Add(static_cast<std::uint32_t>(pawn.Type));
        hasher.Add(static_cast<std::int32_t>(pawn.X));
        hasher.Add(static_cast<std::int32_t>(pawn.Y));
    }
    for (std::uint8_t level : player->fighterUpgradeData.Level)
        hasher.Add(static_cast<std::uint32_t>(level));
}

}  // namespace

std::uint64_t BattleStateHash() {
    std::uint64_t hash = 14695981039346656037ull;
    if (const PawnManager* pawns = PawnManager::Existing()) {
        for (const auto& ref : pawns->pawnActors) {
            const GamePawn* pawn = ref.get();
            // An empty reference adds nothing, so the hash is the same as if the entry were not in
            // the list.
            if (!pawn) continue;
            const engine::Vector3 p = pawn->transform()->position();
            hash = Fold(hash, static_cast<int>(pawn->PawnType));
            hash = Fold(hash, static_cast<int>(pawn->CurrState));
            hash = Fold(hash, pawn->TileX);
            hash = Fold(hash, pawn->TileY);
            hash = Fold(hash, pawn->CurrHP.Value());
            hash = Fold(hash, p.x);
            hash = Fold(hash, p.z);
        }
    }
    if (const EffectManager* effects = EffectManager::Existing()) {
        for (const auto& ref : effects->activeEffects) {
            const GameEffect* effect = ref.get();
            // Effects that are switched off but still listed do not count.
            if (!effect || !effect->gameObject()->activeSelf()) continue;
            const engine::Vector3 p = effect->transform()->position();
            hash = Fold(hash, p.x);
            hash = Fold(hash, p.y);
            hash = Fold(hash, p.z);
        }
    }
    return hash;
}

std::uint64_t GameStateHash(engine::StateHasher& hasher) {
    engine::AddSceneState(hasher);
    hasher.Add(BattleStateHash());
    AddPlayer(hasher);
    for (std::uint32_t word : engine::Random::State())
        hasher.Add(word);
    // Widened to 64 bits, so the result does not depend on the size of the count's own type.
    hasher.Add(static_cast<std::uint64_t>(engine::Random::ScriptedLeft()));
    return hasher.Finish();
}

}  // namespace game
