/*
 * Runs a carrier together with the interceptors it owns. StartGame makes a hidden, parked
 * interceptor for each hangar that yields one. Each frame MyUpdate rebuilds at most one dead
 * interceptor, flies the visible ones, then lets the carrier walk or think; SearchTarget gives out
 * targets and launches parked pawns, and Fly chases, strikes and docks. All of them share the slot
 * list, which a strike's callbacks can empty. Death moves the pawns to a second list, and EndGame
 * releases what either list holds.
 */
#include "game/units/zeus.h"

#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/pawn_manager.h"
#include "game/battle/world_manager.h"
#include "game/player/player_info.h"
#include "game/tables/fighter_data.h"
#include "game/units/fighter.h"

namespace game {

namespace {
// Lengths up to this count as zero in TurnToward; squared lengths are compared with its square.
constexpr float kZeroLength = 0.00001f;
}

// Heading and TurnRate are left alone, because SearchTarget sets both when it launches a parked
// interceptor.
void Zeus::InterceptorInfo::Reset() {
    AttackCooldown = 0;
    CanAttack = true;
    Target = nullptr;
}

void Zeus::Register(engine::TypeBuilder<Zeus>& t) {
    t.Inherit<GamePawn>().Field("Interceptor", &Zeus::Interceptor).Field("Hangars", &Zeus::Hangars);
}

engine::Vector3 Zeus::HangarPosition(const InterceptorInfo& slot) const {
    return slot.Hangar ? slot.Hangar->position() : transform()->position();
}

// Appends to the slot list, so it relies on Death or EndGame having emptied it. Slots can be fewer
// than hangars, which is why each slot keeps its own hangar pointer instead of relying on its
// index.
void Zeus::StartGame() {
    GamePawn::StartGame();
    const std::uint8_t level =
        PlayerInfo::Instance()
            ->fighterUpgradeData.Level[static_cast<std::size_t>(PawnKind::Interceptor1)];
    for (std::size_t i = 0; i < Hangars.size(); ++i) {
        GamePawn* pawn = FighterData::CreatePawn(Interceptor, engine::Vector3::zero());
        // A kind that yields no unit leaves its hangar empty.
        if (!pawn) continue;
        auto slot = std::make_shared<InterceptorInfo>();
        slot->Pawn = pawn;
        pawn->gameObject()->SetActive(false);
        pawn->SetLevel(level);
        pawn->StartGame();
        slot->Hangar = Hangars[i];
        const engine::Vector3 hangar = HangarPosition(*slot);
        pawn->transform()->SetPosition({hangar.x, 0.0f, hangar.z});
        interceptors.push_back(std::move(slot));
    }
}

void Zeus::MyUpdate() {
    if (CurrState == PawnState::Death) return;
    const float dt = engine::Time::deltaTime();
    Rebuild(dt);
    // Goes by index and reads the size again on each pass, since a list emptied during Fly would
    // invalidate iterators.
    for (std::size_t i = 0; i < interceptors.size(); ++i) {
        GamePawn* pawn = interceptors[i]->Pawn.get();
        if (!pawn || pawn->CurrState == PawnState::Death || !pawn->gameObject()->activeSelf())
            continue;
        // Held for the flight: a strike's callbacks may clear the list under it.
        const std::shared_ptr<InterceptorInfo> slot = interceptors[i];
        Fly(*slot, dt);
        // A strike may end the battle, or kill this carrier through its death callbacks.
        if (CurrState == PawnState::Death) return;
    }
    // A living carrier thinks in every state but Run; launching interceptors leaves it in Idle, so
    // it keeps handing out targets.
    if (CurrState != PawnState::Run) {
        unit_steps::Think(thinkTimer, dt, [this] { SearchTarget(); });
    } else if (unit_steps::Walk(*this, movePosition, dt)) {
        SearchTarget();
    }
}

// One timer serves all slots and runs only while some interceptor is dead. The first dead one in
// the list is rebuilt and left parked, then the call ends. Adding the period keeps the overshoot:
// a timer at -0.1 becomes 4.9.
void Zeus::Rebuild(float dt) {
    for (const auto& entry : interceptors) {
        InterceptorInfo& slot = *entry;
        GamePawn* pawn = slot.Pawn.get();
        if (!pawn || pawn->CurrState != PawnState::Death) continue;
        CreateTimer -= dt;
        if (CreateTimer > 0.0f) return;
        pawn->gameObject()->SetActive(false);
        pawn->StartGame();
        slot.Reset();
        const engine::Vector3 hangar = HangarPosition(slot);
        pawn->transform()->SetPosition({hangar.x, 0.0f, hangar.z});
        CreateTimer += kRebuildEvery;
        return;
    }
}

// With a frame of 0.02 and a rate of 2.5, a cosine of 1 gives 0.05 radians, 0.1 gives 0.5, and
// 0.04 would give 1.25 and is capped at 1. The negated comparisons also send NaN to the cap.
float Zeus::TurnAngle(float deltaTime, float turnRate, engine::Vector3 heading,
                      engine::Vector3 direction) {
    const float cosine = std::fabs(engine::Vector3::Dot(direction, heading));
    // Abeam (or with nothing to compare) the turn takes its cap.
    if (!(cosine > 0.0f)) return 1.0f;
    const float angle = deltaTime * turnRate / cosine;
    if (!(angle < 1.0f)) return 1.0f;
    return angle > 0.0f ? angle : 0.0f;
}

// Expects a unit direction. Turning (1, 0, 0) toward (0, 0, 1) by 0.5 radians gives about (0.878,
// 0, 0.479).
engine::Vector3 Zeus::TurnToward(engine::Vector3 heading, engine::Vector3 direction,
                                 float radians) {
    const float length = heading.magnitude();
    if (direction.sqrMagnitude() == 0.0f) return heading;
    if (!(length > kZeroLength)) return direction;
    const engine::Vector3 from = heading / length;
    float cosine = engine::Vector3::Dot(from, direction);
    // Rounding can push the dot product just past 1, where acos returns NaN.
    cosine = cosine > 1.0f ? 1.0f : (cosine < -1.0f ? -1.0f : cosine);
    const float between = std::acos(cosine);
    if (between <= radians) return direction * length;
    // The turn lies in the plane of both; straight behind, any plane through the vertical.
    engine::Vector3 axis = engine::Vector3::Cross(from, direction);
    if (axis.sqrMagnitude() <= kZeroLength * kZeroLength) {
        axis = engine::Vector3::Cross(from, engine::Vector3::up());
        // A vertical heading is parallel to up as well, so a third vector supplies the axis.
        if (axis.sqrMagnitude() <= kZeroLength * kZeroLength)
            axis = engine::Vector3::Cross(from, engine::Vector3::right());
    }
    axis = axis.normalized();
    // Rodrigues' rotation of `from` about `axis`, which is perpendicular to it.
    const engine::Vector3 turned =
        from * std::cos(radians) + engine::Vector3::Cross(axis, from) * std::sin(radians);
    // Normalized again because the heading is fed back every frame and rounding errors would add
    // up.
    return turned.normalized() * length;
}

void Zeus::Fly(InterceptorInfo& slot, float dt) {
    GamePawn* pawn = slot.Pawn.get();
    if (!slot.CanAttack) {
        slot.AttackCooldown -= dt;
        if (slot.AttackCooldown <= 0.0f) slot.CanAttack = true;
    }
    GamePawn* target = slot.Target.get();
    // A target back in its pool (its squad removed) or parked is out of the battle, like a dead
    // one: a strike there could kill a unit that is no longer fighting.
    if (target &&
        (target->CurrState == PawnState::Death || !target->gameObject()->activeInHierarchy())) {
        slot.Target = nullptr;
        target = nullptr;
    }
    engine::Vector3 destination;
    if (target) {
        if (slot.CanAttack && WorldManager::IsRange(pawn, target, kStrikeRange)) {
            slot.CanAttack = false;
            // A speed of 2 gives 0.5 seconds between strikes; a speed of 0 makes the interceptor
            // ready again on its next frame.
            slot.AttackCooldown = pawn->AttackSpeed > 0.0f ? 1.0f / pawn->AttackSpeed : 0.0f;
            GamePawn* const targets[] = {target};
            pawn->OnAttack(targets);
        }
        destination = target->transform()->position();
    } else {
        destination = HangarPosition(slot);
    }
    engine::Transform* own = pawn->transform();
    const engine::Vector3 offset = destination - own->position();
    const float remaining = offset.sqrMagnitude();
    const engine::Vector3 direction = offset.normalized();
    if (!(slot.Heading.sqrMagnitude() > 0.0f)) {
        // Launched onto its destination: it leaves along the carrier's forward.
        slot.Heading =
            direction.sqrMagnitude() > 0.0f ? direction : transform()->forward().normalized();
    }
    const float angle = TurnAngle(dt, slot.TurnRate, slot.Heading, direction);
    slot.Heading = TurnToward(slot.Heading, direction, angle);
    if (pawn->sAnimator) pawn->sAnimator->Rotation(slot.Heading);
    const engine::Vector3 move = slot.Heading * (kFlightSpeed * dt);
    own->SetPosition(own->position() + move);
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (grid) grid->AddActor(pawn, true);
    // Docks once this frame's step is at least as long as the distance left before it: a step of
    // 0.4 docks from 0.3 away. The pawn is not moved onto the hangar here; SearchTarget places it
    // there at the next launch. The target is read from the slot again, so one that is still set
    // prevents docking.
    if (!slot.Target && move.sqrMagnitude() >= remaining) {
        pawn->gameObject()->SetActive(false);
        if (grid) grid->RemoveActor(pawn);
    }
}

void Zeus::SearchTarget() {
    WorldManager* grid = WorldManager::WorldMgr.get();
    found_.clear();
    if (grid && IsOnGrid()) grid->FindActors(TileX, TileY, EnemySide(), SearchRange, found_);
    // The entries are dereferenced below without a check, so nulls must go first.
    std::erase(found_, nullptr);
    GamePawn* first = found_.empty() ? nullptr : found_.front();
    if (first && WorldManager::IsRange(this, first, AttackDistance)) {
        std::size_t next = 0;
        for (const auto& entry : interceptors) {
            InterceptorInfo& slot = *entry;
            GamePawn* pawn = slot.Pawn.get();
            // Slots that are still chasing keep their target and use up no turn. Free ones take
            // the enemies in rotation: with two enemies and five free slots the order is 0, 1, 0,
            // 1, 0.
            if (!pawn || pawn->CurrState == PawnState::Death || slot.Target) continue;
            GamePawn* target = found_[next];
            slot.Target = target;
            slot.TurnRate = engine::Random::Range(2.3f, 2.7f);
            // An interceptor already in the air on its way home is redirected from where it is,
            // keeping its heading.
            if (!pawn->gameObject()->activeSelf()) {
                pawn->gameObject()->SetActive(true);
                pawn->transform()->SetPosition(HangarPosition(slot));
                slot.Heading =
                    (target->transform()->position() - pawn->transform()->position()).normalized();
                if (grid) grid->AddActor(pawn, true);
            }
            if (++next == found_.size()) next = 0;
        }
        CurrState = PawnState::Idle;
        return;
    }
    unit_steps::StepToward(*this, first, movePosition);
}

void Zeus::Death() {
    // Read before the base call, which may change the state; a repeated death must not release the
    // interceptors again.
    const bool wasDead = CurrState == PawnState::Death;
    GamePawn::Death();
    if (wasDead) return;
    for (const auto& entry : interceptors) {
        GamePawn* pawn = entry->Pawn.get();
        if (!pawn) continue;
        released_.emplace_back(pawn);
        // Interceptors that died earlier are listed for release as well, but take no second blow.
        if (pawn->CurrState != PawnState::Death) pawn->Hit(kDeathBlow);
    }
    interceptors.clear();
}

void Zeus::Release(GamePawn* pawn) {
    if (!pawn) return;
    if (pawn->CurrState != PawnState::Death && !pawn->gameObject()->activeSelf()) {
        // A parked interceptor is alive but hidden; the pool takes only what is shown.
        if (PawnManager::IsSceneLoading && PawnManager::IsSceneLoading()) return;
        pawn->gameObject()->SetActive(true);
    }
    pawn->EndGame();
}

// Covers both endings: a living carrier still has its pawns in the slots, a dead one has them in
// the released list. Death clears the slots after moving them, so no pawn is released twice.
void Zeus::EndGame() {
    GamePawn::EndGame();
    for (const auto& entry : interceptors)
        Release(entry->Pawn.get());
    interceptors.clear();
    for (const engine::Ref<GamePawn>& pawn : released_)
        Release(pawn.get());
    released_.clear();
}

}  // namespace game
