/*
 * Picks the sprite that matches a facing direction. InitRotation fills a static table of angles,
 * and Init hands the owner and the renderer to the animations on the same object. Rotation then
 * turns a direction or an index into a table entry, which Face reports to the owner as an angle
 * and to the current animation as an index. Until the table is filled, Rotation does nothing.
 */
#include "game/ui/animation/sprite_animation.h"

#include <bit>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"

namespace game {

void SAnimation::Register(engine::TypeBuilder<SAnimation>& t) {
    t.Field("animSetName", &SAnimation::animSetName);
}

void SAnimation::Init(SpriteFacingOwner* owner, engine::SpriteRenderer* renderer,
                      SAnimationController* controllerValue) {
    Owner = owner;
    spriteRenderer = renderer;
    controller = controllerValue;
    sprites = AnimData::FindSprites(animSetName);
    if (!sprites) engine::Log::Info("AnimSetNames  = " + animSetName);
}

// Shows the first sprite of the direction's list. Without a set, a renderer or a sprite for that
// direction, the renderer keeps the sprite it has.
void SAnimation::UpdateRot(std::int32_t index) {
    if (!sprites || !spriteRenderer || index < 0) return;
    const auto direction = static_cast<std::size_t>(index);
    if (direction >= sprites->size() || (*sprites)[direction].empty()) return;
    spriteRenderer->sprite = (*sprites)[direction].front();
}

std::vector<float>& SAnimationController::Table() {
    static std::vector<float> table;
    return table;
}

void SAnimationController::InitRotation() {
    std::vector<float>& table = Table();
    if (!table.empty()) return;
    // Gives 17 entries. Multiples of 22.5 are exact in a float, so the sum reaches 360 precisely;
    // that last entry gives angles just below a full turn an upper neighbour.
    for (float angle = 0.0f; angle <= 360.0f; angle += 22.5f)
        table.push_back(angle);
}

void SAnimationController::Init(SpriteFacingOwner* owner, engine::SpriteRenderer* renderer) {
    owner_ = owner;
    const std::vector<SAnimation*> animations = gameObject()->GetComponents<SAnimation>();
    for (SAnimation* animation : animations)
        animation->Init(owner, renderer, this);
    currentAnimation = animations.empty() ? nullptr : animations.front();
}

// Finds the nearest entry. For 30 the first larger one is 45 at index 2, but 22.5 is closer, so
// the result is 1. A tie such as 11.25 goes to the larger angle. 355 is nearest to the 360 entry,
// which folds back to 0.
std::int32_t SAnimationController::IndexOfAngle(float a) {
    const std::vector<float>& table = Table();
    const auto n = static_cast<std::int32_t>(table.size());
    std::int32_t c = 0;
    for (std::int32_t k = 1; k < n; ++k) {
        if (table[static_cast<std::size_t>(k)] > a) {
            c = k;
            break;
        }
    }
    if (c > 0 && std::abs(table[static_cast<std::size_t>(c - 1)] - a) <
                     std::abs(table[static_cast<std::size_t>(c)] - a))
        --c;
    return c >= n - 1 ? 0 : c;
}

std::int32_t SAnimationController::GetRotationIndex(engine::Vector3 direction) {
    // Over all three components: a height difference tilts the angle.
    float a = engine::Vector3::Angle(direction, engine::Vector3::forward());
    // The angle alone does not tell left from right, so a negative x mirrors it into the upper
    // half: 90 becomes 270.
    if (direction.x < 0) {
        a = (180.0f - a) + 180.0f;
        if (a >= 360.0f) a -= 360.0f;
    }
    return IndexOfAngle(a);
}

void SAnimationController::Rotation(engine::Vector3 direction) {
    if (Table().empty()) return;
    // A walking unit faces the same step many times running; the table, once built, is always
    // the same, so the index depends on the direction's bits alone.
    const auto bits = std::bit_cast<DirectionBits>(direction);
    if (!lastDirectionKnown_ || bits != lastDirection_) {
        lastDirectionIndex_ = GetRotationIndex(direction);
        lastDirection_ = bits;
        lastDirectionKnown_ = true;
    }
    Face(lastDirectionIndex_);
}

void SAnimationController::Rotation(std::int32_t index) {
    const auto n = static_cast<std::int32_t>(Table().size());
    if (n == 0) return;
    // The last entry, 360, is the same facing as 0.
    Face(index >= n - 1 || index < 0 ? 0 : index);
}

// The index must lie inside a filled table; both Rotation overloads see to that before they call.
void SAnimationController::Face(std::int32_t index) {
    rotIndex = index;
    if (owner_) owner_->OnRotation(Table()[static_cast<std::size_t>(index)]);
    if (currentAnimation) currentAnimation->UpdateRot(index);
}

}  // namespace game
