/*
 * Keeps the trail off until Delay seconds have been counted, then turns it on and copies another
 * object's position at each update.
 */
#include "game/effects/behaviours/follow_transform.h"

#include "engine/assets/field_codec.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void FollowTransform::Register(engine::TypeBuilder<FollowTransform>& t) {
    t.Field("Trail", &FollowTransform::Trail);
    t.Field("CopiedTransform", &FollowTransform::CopiedTransform);
    t.Field("Delay", &FollowTransform::Delay);
}

void FollowTransform::OnStart() {
    isFollowing = false;
    followTimer = 0;
    if (engine::TrailRenderer* trail = Trail.get()) trail->SetEnabled(false);
}

void FollowTransform::OnUpdate() {
    if (isFollowing) {
        // Without a target the object stays where it is.
        if (engine::SceneObject* copied = CopiedTransform.get())
            transform()->SetPosition(copied->transform()->position());
        return;
    }
    followTimer += engine::Time::deltaTime();
    if (followTimer >= Delay) {
        // This frame only switches over; the first position copy comes with the next update.
        isFollowing = true;
        if (engine::TrailRenderer* trail = Trail.get()) trail->SetEnabled(true);
    }
}

}  // namespace game
