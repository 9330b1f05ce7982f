#pragma once

#include <span>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

// A line through a list of points, in world space or in its object's space.
class LineRenderer final : public Renderer {
public:
    // Template fields: "useWorldSpace", "widthCurve", "widthMultiplier", "colorGradient",
    // "positions", and the renderer's "material".
    static void Register(TypeBuilder<LineRenderer>& t);

    bool useWorldSpace = true;
    AnimationCurve widthCurve = AnimationCurve::Constant(0, 1, 1);
    float widthMultiplier = 1;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points stand at the origin; a negative count is taken as 0.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
