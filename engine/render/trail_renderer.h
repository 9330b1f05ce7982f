#pragma once

#include <vector>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

// A trail behind its object: after all frame steps it lays a world-space point each time the
// object is more than `minVertexDistance` from the newest one, and drops points older than
// `time` seconds of game time. Switched off, it neither lays nor ages points.
class TrailRenderer final : public Renderer {
public:
    // Template fields: "time", "minVertexDistance", "emitting", "widthCurve", "widthMultiplier",
    // "colorGradient", and the renderer's "material".
    static void Register(TypeBuilder<TrailRenderer>& t);

    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    AnimationCurve widthCurve = AnimationCurve::Constant(0, 1, 1);
    float widthMultiplier = 1;
    Gradient colorGradient;

    int positionCount() const { return static_cast<int>(points_.size() - first_); }
    // Oldest first; the origin for an index out of range.
    Vector3 GetPosition(int index) const;
    void Clear() {
        points_.clear();
        first_ = 0;
    }

protected:
    void OnLateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float age;
    };
    // The points are those from first_ on (StepLiveRun).
    std::vector<Point> points_;
    std::size_t first_ = 0;
};

}  // namespace engine
