/*
 * Drives a unit that fires volleys from a list of muzzle lines, and parses those lines from JSON.
 * SearchTarget starts the first volley through AttackTarget, which enters Action and sets the
 * attack timer; MyUpdate repeats the volley when that timer runs out, as long as the target still
 * qualifies. Otherwise the unit goes back to Idle and decides anew.
 */
#include "game/units/valkyrie.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/units/fighter.h"
#include "game/weapons/game_projectile.h"

// Works in two stages: the JSON is checked here, and the returned function fills in the transforms
// later, once an instance context exists. An unknown key or a bad reference rejects the whole
// line, while a missing Start or End is accepted and leaves that pointer null.
std::optional<engine::FieldAssign<game::Valkyrie::MuzzleInfo>>
engine::FieldCodec<game::Valkyrie::MuzzleInfo>::Parse(const nlohmann::json& json,
                                                      FieldReader& reader) {
    using Line = game::Valkyrie::MuzzleInfo;
    if (!json.is_object()) {
        reader.Error("expected a muzzle line {\"Start\": path, \"End\": path}, got " +
                     detail::JsonKindName(json));
        return std::nullopt;
    }
    std::optional<FieldAssign<Transform*>> start;
    std::optional<FieldAssign<Transform*>> end;
    for (const auto& [key, value] : json.items()) {
        FieldReader::Scope scope(reader, key);
        if (key != "Start" && key != "End") {
            reader.Error("unknown muzzle line field \"" + key + "\"");
            return std::nullopt;
        }
        auto point = detail::ParseSceneReference<Transform, Transform*>(value, reader);
        if (!point) return std::nullopt;
        (key == "Start" ? start : end) = std::move(point);
    }
    // Captured by value, because the function is called after these locals are gone.
    return FieldAssign<Line>([start, end](Line& out, const InstanceContext& context) {
        // Starts from an empty line so that an absent end becomes null rather than keeping an
        // earlier pointer.
        out = Line{};
        if (start) (*start)(out.Start, context);
        if (end) (*end)(out.End, context);
    });
}

namespace game {

void Valkyrie::Register(engine::TypeBuilder<Valkyrie>& t) {
    t.Inherit<GamePawn>()
        .Field("Muzzles", &Valkyrie::Muzzles)
        .Field("AttackEffect", &Valkyrie::AttackEffect);
}

void Valkyrie::Init() {
    GamePawn::Init();
    thinkTimer = 0;
}

void Valkyrie::MyUpdate() {
    switch (CurrState) {
        case PawnState::Idle:
            unit_steps::Think(thinkTimer, engine::Time::deltaTime(), [this] { SearchTarget(); });
            return;
        case PawnState::Run:
            if (unit_steps::Walk(*this, movePosition, engine::Time::deltaTime())) SearchTarget();
            return;
        case PawnState::Action: {
            attackTimer -= engine::Time::deltaTime();
            // The target is looked at only when the period is over, so a unit whose target dies
            // early stays in Action until then.
            if (attackTimer > 0.0f) return;
            GamePawn* target = CurrTarget.get();
            if (!target || target->CurrState == PawnState::Death ||
                !WorldManager::IsRange(this, target, AttackDistance)) {
                CurrState = PawnState::Idle;
                return;
            }
            AttackTarget(target);
            return;
        }
        case PawnState::Aim:
        case PawnState::Death:
        case PawnState::None:
            return;
    }
}

void Valkyrie::SearchTarget() {
    GamePawn* enemy = unit_steps::NearestEnemy(*this);
    if (enemy && WorldManager::IsRange(this, enemy, AttackDistance)) {
        AttackTarget(enemy);
        return;
    }
    unit_steps::StepToward(*this, enemy, movePosition);
}

void Valkyrie::AttackTarget(GamePawn* target) {
    CurrTarget = target;
    CurrState = PawnState::Action;
    unit_steps::Face(*this, target->transform()->position());
    // Set before the shots are made, so a volley for which the pool yields nothing still waits a
    // full period. The time by which the old timer overshot zero is not carried over.
    attackTimer = unit_steps::AttackPeriod(*this);
    const ActorSide side = EnemySide();
    EffectManager* effects = EffectManager::Instance();
    for (std::size_t i = 0; i < Muzzles.size(); ++i) {
        const MuzzleInfo muzzle = Muzzles[i];
        // A line with only one end has no direction; the other muzzles still fire.
        if (!muzzle.Start || !muzzle.End) continue;
        engine::SceneObject* object = effects->ActiveEffect(
            AttackEffect, this, muzzle.Start, {}, EffectManager::EffectAttach::StartPosition);
        if (!object) continue;
        auto* shot = object->GetComponent<GameProjectile>();
        if (!shot) {
            // Not a shot: handed straight back, so the pool does not lose it.
            if (auto* effect = object->GetComponent<GameEffect>()) effect->DeleteEffect();
            continue;
        }
        // The shot follows the muzzle line, not the target's position, and the vector is passed
        // unnormalized.
        shot->Fire(muzzle.End->position() - muzzle.Start->position(), side);
    }
}

}  // namespace game
