#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "game/tables/anim_data.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// What a facing controller tells its unit: the angle of the chosen direction, in degrees
// clockwise from +Z seen from above. The battle's pawn implements it.
class SpriteFacingOwner {
public:
    virtual void OnRotation(float angle) = 0;

protected:
    ~SpriteFacingOwner() = default;
};

class SAnimationController;

// One sprite set of a unit; shows the sprite of a facing direction.
class SAnimation : public engine::Component {
public:
    std::string animSetName;
    // Shared with the game tables; none when the name was not found.
    const AnimData::SpriteSet* sprites = nullptr;
    SpriteFacingOwner* Owner = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    SAnimationController* controller = nullptr;

    static void Register(engine::TypeBuilder<SAnimation>& t);

    virtual void Init(SpriteFacingOwner* owner, engine::SpriteRenderer* renderer,
                      SAnimationController* controller);
    // Shows the first sprite of direction index; a set that was not found, or a direction
    // without sprites, keeps the current sprite.
    void UpdateRot(std::int32_t index);
};

// Turns a unit's sprites to one of sixteen directions and tells the unit the angle.
class SAnimationController : public engine::Component {
public:
    std::int32_t rotIndex = 0;
    SAnimation* currentAnimation = nullptr;

    static void Register(engine::TypeBuilder<SAnimationController>&) {}

    // The shared direction table: 0, 22.5, ... 360 degrees once built.
    static const std::vector<float>& rotationInfos() { return Table(); }
    // Builds the table; later calls leave it as it is.
    static void InitRotation();
    // Empties the table, as at process start.
    static void ResetRotation() { Table().clear(); }

    void Init(SpriteFacingOwner* owner, engine::SpriteRenderer* renderer);
    void Rotation(engine::Vector3 direction);
    void Rotation(std::int32_t index);
    SpriteFacingOwner* Owner() const { return owner_; }

    // The direction index of a vector, and of a clockwise angle from +Z in [0, 360).
    static std::int32_t GetRotationIndex(engine::Vector3 direction);
    static std::int32_t IndexOfAngle(float angle);

private:
    static std::vector<float>& Table();
    // Tells the owner and shows the direction; before the table is built nothing changes.
    void Face(std::int32_t index);
    SpriteFacingOwner* owner_ = nullptr;
    using DirectionBits = std::array<std::uint32_t, 3>;
    bool lastDirectionKnown_ = false;
    DirectionBits lastDirection_{};
    std::int32_t lastDirectionIndex_ = 0;
};

}  // namespace game
