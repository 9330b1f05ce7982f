#include "engine/render/trail_renderer.h"

#include "engine/assets/field_codec.h"

#include <algorithm>

#include "engine/assets/type_registry.h"
#include "engine/render/live_run.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

void TrailRenderer::Register(TypeBuilder<TrailRenderer>& t) {
    t.Inherit<Renderer>();
    t.Field("time", &TrailRenderer::time);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("emitting", &TrailRenderer::emitting);
    t.Field("widthCurve", &TrailRenderer::widthCurve);
    t.Field("widthMultiplier", &TrailRenderer::widthMultiplier);
    t.Field("colorGradient", &TrailRenderer::colorGradient);
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount()
               ? points_[first_ + static_cast<std::size_t>(index)].position
               : Vector3::zero();
}

void TrailRenderer::OnLateUpdate() {
    const float dt = Time::deltaTime();
    // Ages every point and drops those past `time`, in order, in one pass.
    first_ = StepLiveRun(points_, first_, [dt, this](Point& p) {
        p.age += dt;
        return p.age <= time;
    });
    if (!emitting) return;
    const Vector3 here = transform()->position();
    // At most one point a frame, so the count stays within time / frame step.
    if (positionCount() == 0 ||
        Vector3::Distance(points_.back().position, here) > minVertexDistance)
        points_.push_back({here, 0});
}

}  // namespace engine
