#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/battle/game_pawn.h"
#include "game/core/singleton.h"
#include "game/tables/pawn_kind.h"

namespace game {

// A listed unit with its scene object and its step beside it, so the tick decides whether to
// step a unit, and steps it, without reaching into it first. A component keeps its object for
// life and the object is freed only after its components, so the object is there whenever the
// unit still is.
class PawnEntry {
public:
    PawnEntry() = default;
    PawnEntry(std::nullptr_t) {}
    PawnEntry(GamePawn* pawn);

    GamePawn* get() const { return ref_.get(); }
    GamePawn* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const PawnEntry& a, const GamePawn* b) { return a.get() == b; }

    // The unit when it is there and active in the hierarchy, else none.
    GamePawn* Steppable() const {
        GamePawn* pawn = ref_.get();
        return pawn && object_->activeInHierarchy() ? pawn : nullptr;
    }
    // Steps the unit Steppable gave, by the step its type gave when listed.
    void Step(GamePawn& pawn) const {
        const GamePawn::StepFunction step = step_;
        step(pawn);
    }

private:
    engine::Ref<GamePawn> ref_;
    const engine::SceneObject* object_ = nullptr;
    GamePawn::StepFunction step_ = nullptr;
};

// The registry of units: makes them from templates, pools them by kind, ticks them.
class PawnManager final : public Singleton<PawnManager> {
public:
    // Whether a scene change is under way; the scene flow sets it. Pooling waits meanwhile.
    static inline std::function<bool()> IsSceneLoading;

    // Per kind, the template loaded on first request; none (kept) when it could not be had.
    std::map<PawnKind, std::shared_ptr<engine::Template>> pawnTemplates;
    // Units put away for reuse, oldest first.
    std::map<PawnKind, std::deque<engine::Ref<GamePawn>>> pawnPools;
    // Every unit made since the last RemoveAll, in creation order.
    std::vector<PawnEntry> pawnActors;

    // A pooled or new unit of the kind, initialised and placed; none (logged once per kind)
    // when the kind's template or its unit component is missing.
    GamePawn* CreateActor(PawnKind kind, engine::Vector3 position, engine::Quaternion rotation);
    void DisableActor(GamePawn* pawn);
    // Drops a dead unit for good: destroyed and gone from the unit list.
    void ReleaseDead(GamePawn* pawn);
    void UpdateActors();
    void RemoveAll();
    void AddBaseActor(engine::SceneObject* object);
    void SubBaseActor(engine::SceneObject* object);

    // True the first time a missing template name is reported, so each is logged once.
    bool FirstMissing(const std::string& name) { return missing_.insert(name).second; }
    // Units in the pools, for checks.
    std::size_t PooledCount() const;

private:
    const std::shared_ptr<engine::Template>& TemplateOf(PawnKind kind);
    std::set<std::string> missing_;
    bool updating_ = false;
    bool holes_ = false;  // released units leave empty slots while a tick walks the list
};

}  // namespace game
