/*
 * Carries a unit through its life on the battle grid. Init readies the object, StartGame gives it
 * full hit points, OnAttack on one unit leads to Hit on another, and Hit calls Death once the
 * points run out. EndGame then hands the unit back to PawnManager, by a path that depends on
 * CurrState. Init and StartGame both advance life_, which is what makes a PawnRef taken earlier
 * read as none.
 */
#include "game/battle/game_pawn.h"

#include <array>
#include <bit>

#include "engine/assets/field_codec.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "game/battle/pawn_manager.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/player/player_info.h"

namespace game {

namespace {

// Compares bit patterns, not numbers: 0.0 and -0.0 count as different, and a NaN equals itself, so
// a match means exactly the stored value.
bool SameBits(engine::Quaternion a, engine::Quaternion b) {
    using Bits = std::array<std::uint32_t, 4>;
    return std::bit_cast<Bits>(a) == std::bit_cast<Bits>(b);
}

}  // namespace

void GamePawn::Register(engine::TypeBuilder<GamePawn>& t) {
    // HitPoint, AttackPower and DefensePower are not template fields; FighterData::CreatePawn
    // fills them from the unit table.
    t.Inherit<GameActor>()
        .Field("AttackSpeed", &GamePawn::AttackSpeed)
        .Field("AimTime", &GamePawn::AimTime)
        .Field("AttackDistance", &GamePawn::AttackDistance)
        .Field("MoveSpeed", &GamePawn::MoveSpeed)
        .Field("HitOffsetY", &GamePawn::HitOffsetY)
        .Field("MuzzleTF", &GamePawn::MuzzleTF)
        .Field("destroyEffect", &GamePawn::destroyEffect)
        .Field("sAnimator", &GamePawn::sAnimator)
        .Field("sRenderer", &GamePawn::sRenderer);
}

void GamePawn::StartGame() {
    GameActor::StartGame();
    ++life_;
    // Drops the callback of the earlier life, so a receiver must be set after StartGame, not
    // before.
    OnDeath = nullptr;
    CurrState = PawnState::Idle;
    // Takes HitPoint as it stands, so a level must be set before the start for its raise to count.
    CurrHP.Value(static_cast<float>(HitPoint));
    SearchRange = kStartSearchRange;
}

void GamePawn::Init() {
    GameActor::Init();
    stepTransform_ = transform();
    ++life_;
    centerY = PlayerInfo::Instance()->CenterY;
    if (sAnimator) sAnimator->Init(this, sRenderer);
}

// A lambda without captures converts to the plain function pointer. It still calls MyUpdate
// virtually, so a type that overrides only MyUpdate is stepped correctly.
GamePawn::StepFunction GamePawn::Stepper() const {
    return [](GamePawn& unit) { unit.MyUpdate(); };
}

void GamePawn::OnRotation(float angle) {
    if (!MuzzleTF) return;
    const auto bits = std::bit_cast<std::uint32_t>(angle);
    if (!muzzleTurnKnown_ || bits != muzzleTurnAngle_) {
        muzzleTurn_ = engine::Quaternion::AngleAxis(angle, engine::Vector3::up());
        muzzleTurnAngle_ = bits;
        muzzleTurnKnown_ = true;
        // The muzzle still stands at the old angle, so the shortcut below must not be taken for
        // the new one.
        muzzleTurnSet_ = false;
    }
    // The local turn the muzzle takes depends on the turn above it and on this one alone: while
    // both and the muzzle's own are as this unit left them, setting it again would change
    // nothing but the caches of world values. A watched muzzle is always told, for its watchers.
    const engine::Transform* above = MuzzleTF->parent();
    if (!above || MuzzleTF->watched()) {
        MuzzleTF->SetRotation(muzzleTurn_);
        muzzleTurnSet_ = false;
        return;
    }
    // This is the world turn, so a change in any transform further up is noticed as well.
    const engine::Quaternion aboveTurn = above->rotation();
    if (muzzleTurnSet_ && SameBits(aboveTurn, muzzleAboveTurn_) &&
        SameBits(MuzzleTF->localRotation(), muzzleLocalTurn_))
        return;
    MuzzleTF->SetRotation(muzzleTurn_);
    muzzleAboveTurn_ = aboveTurn;
    // Read back after the set, because SetRotation takes a world turn while the next call compares
    // the local one.
    muzzleLocalTurn_ = MuzzleTF->localRotation();
    muzzleTurnSet_ = true;
}

void GamePawn::Death() {
    // Keeps death to once per life: a further hit on a dead unit neither notifies nor plays the
    // effect again.
    if (CurrState == PawnState::Death) return;
    if (WorldManager* grid = WorldManager::WorldMgr.get()) {
        grid->RemoveActor(this);
    } else {
        CallComeout();
    }
    // Set before the callback, so the receiver sees the unit as dead and a nested Death returns at
    // once.
    CurrState = PawnState::Death;
    if (OnDeath) {
        // The receiver may end the battle or restart squads; it gets its own copy.
        const DeathCallback notify = OnDeath;
        notify(PawnType, Level);
    }
    gameObject()->SetActive(false);
    if (!destroyEffect.empty())
        EffectManager::Instance()->ActiveEffect(destroyEffect, nullptr, transform()->position());
}

void GamePawn::OnAttack(std::span<GamePawn* const> targets) {
    for (GamePawn* target : targets) {
        if (!target || target->CurrHP.Value() <= 0.0f) continue;
        // Attack 30 against defence 12 gives 18; attack 10 against 12 would give -2 and is raised
        // to 0, so that strong armour never heals.
        float damage = static_cast<float>(AttackPower) - static_cast<float>(target->DefensePower);
        if (damage < 0.0f) damage = 0.0f;
        target->Hit(damage);
    }
}

void GamePawn::Hit(float damage) {
    const int r = engine::Random::Range(0, 41);
    // Scales the damage around its nominal value: r of 0 gives 0.8, 20 gives 1.0 and 40 gives 1.2,
    // so a damage of 50 takes 40, 50 or 60 points.
    const float factor = 1.0f + static_cast<float>(r - 20) / 100.0f;
    CurrHP.Value(CurrHP.Value() - factor * damage);
    if (CurrHP.Value() <= 0.0f) Death();
}

void GamePawn::EndGame() {
    if (WorldManager* grid = WorldManager::WorldMgr.get()) {
        grid->RemoveActor(this);
    } else {
        // Without a grid there are no tiles to update, but the unit's own list of entered tiles
        // still has to be emptied.
        CallComeout();
    }
    PawnManager* registry = PawnManager::Instance();
    if (CurrState == PawnState::Death) {
        // Dead units are not pooled; released here, a removed squad leaves nothing behind.
        registry->ReleaseDead(this);
    } else {
        registry->DisableActor(this);
    }
}

// Raises each statistic by a tenth of itself per level, cut to a whole number: at level 3, 105
// gains 31 (from 31.5) and becomes 136. The raise is made in place and compounds, so a second call
// at level 3 would start from 136 and give 176. Level 0 changes nothing, and CurrHP is left alone.
void GamePawn::SetLevel(std::uint8_t level) {
    Level = level;
    const float f = static_cast<float>(level) / 10.0f;
    auto raise = [f](std::int32_t& value) {
        value += engine::Mathf::TruncToInt(f * static_cast<float>(value));
    };
    raise(HitPoint);
    raise(AttackPower);
    raise(DefensePower);
}

}  // namespace game
