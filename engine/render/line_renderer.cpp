#include "engine/render/line_renderer.h"

#include "engine/assets/field_codec.h"

#include "engine/assets/type_registry.h"

namespace engine {

void LineRenderer::Register(TypeBuilder<LineRenderer>& t) {
    t.Inherit<Renderer>();
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("widthCurve", &LineRenderer::widthCurve);
    t.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    t.Field("colorGradient", &LineRenderer::colorGradient);
    t.Field("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && index < positionCount())
        positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)]
                                                 : Vector3::zero();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

}  // namespace engine
