#pragma once

#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"

namespace game {

// The volley unit: walks to the nearest enemy and, within its reach, fires one straight shot
// along every muzzle line at the rhythm of its attack speed, turning to its target first.
class Valkyrie : public GamePawn {
public:
    // One muzzle line: a shot starts at Start and flies toward End.
    struct MuzzleInfo {
        engine::Transform* Start = nullptr;
        engine::Transform* End = nullptr;
    };

    // First: the walk, think and attack steps read these, in the line of GamePawn's last fields.
    engine::Vector3 movePosition;
    float thinkTimer = 0;
    float attackTimer = 0;
    std::vector<MuzzleInfo> Muzzles;
    std::string AttackEffect;
    PawnRef CurrTarget;

    static void Register(engine::TypeBuilder<Valkyrie>& t);

    void Init() override;
    // Final, so that the registry steps it without reading the type (Stepper).
    void MyUpdate() final;
    StepFunction Stepper() const final { return FinalStep<Valkyrie>(); }
    virtual void AttackTarget(GamePawn* target);

private:
    void SearchTarget();
};

}  // namespace game

// A muzzle line in a template: {"Start": path, "End": path}.
template <>
struct engine::FieldCodec<game::Valkyrie::MuzzleInfo> {
    static std::optional<FieldAssign<game::Valkyrie::MuzzleInfo>> Parse(const nlohmann::json& json,
                                                                        FieldReader& reader);
};
