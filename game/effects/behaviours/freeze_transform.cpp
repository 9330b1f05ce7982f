/*
 * Holds an object at a world pose recorded shortly after it is enabled. Creation saves the local
 * pose, and each enabling puts it back and restarts the clock. The late steps then either record
 * the world pose or write the recorded one back. All of this rests on recorded_ and CurrentTime.
 */
#include "game/effects/behaviours/freeze_transform.h"

#include "engine/assets/field_codec.h"

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

void FreezeTransform::Register(engine::TypeBuilder<FreezeTransform>& t) {
    t.Field("FreezePosition", &FreezeTransform::FreezePosition);
    t.Field("FreezeRotation", &FreezeTransform::FreezeRotation);
    t.Field("TimeDelay", &FreezeTransform::TimeDelay);
}

void FreezeTransform::OnCreate() {
    startLocalPosition = transform()->localPosition();
    startLocalEuler = transform()->localEulerAngles();
}

void FreezeTransform::OnEnable() {
    transform()->SetLocalPosition(startLocalPosition);
    transform()->SetLocalRotation(engine::Quaternion::Euler(startLocalEuler));
    CurrentTime = engine::Time::time();
    recorded_ = false;
}

void FreezeTransform::OnLateUpdate() {
    engine::Transform* own = transform();
    // With TimeDelay 0.5 the pose is recorded afresh up to and including 0.5 s, and the last
    // recording is written back from then on.
    if (recorded_ && std::abs(engine::Time::time() - CurrentTime) > TimeDelay) {
        if (FreezePosition) own->SetPosition(frozenPosition);
        if (FreezeRotation) own->SetRotation(engine::Quaternion::Euler(frozenEuler));
    } else {
        frozenPosition = own->position();
        frozenEuler = own->eulerAngles() + startLocalEuler;
        recorded_ = true;
    }
}

}  // namespace game
