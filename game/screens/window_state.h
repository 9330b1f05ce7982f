#pragma once

#include "engine/scene/object.h"
#include "game/tables/pawn_kind.h"
#include "game/ui/window_base.h"

namespace engine {
class Text;
}

namespace game {

// Five values of one unit kind, each scaled by the player's upgrade level of the kind. Opened
// over the lobby by the hangar's interceptor tip, which then calls SetPawnType.
class Window_State : public WindowBase {
public:
    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();
    void Init(engine::Transform* parent) override;

    // Writes the kind's values; the labels keep them until the next call.
    void SetPawnType(PawnKind kind);
    // "AllBack".
    void OnClose();

    engine::Ref<engine::Text> hitPointText;
    engine::Ref<engine::Text> defensePowerText;
    engine::Ref<engine::Text> strikingPowerText;
    engine::Ref<engine::Text> attackSpeedText;
    engine::Ref<engine::Text> attackRangeText;
};

}  // namespace game
