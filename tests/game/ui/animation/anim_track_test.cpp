/*
 * Checks the easing curves as plain functions and then the tracks through the AnimationFrame that
 * holds them. The track tests follow the life of a frame: add tracks, Begin, Apply with the
 * elapsed seconds, End. Begin takes the start values from the object, so the object must be in
 * place before it; Apply turns elapsed time over duration into an eased share of the way; End sets
 * the target values whatever Apply did. Several tests leave out a step on purpose to pin down what
 * the others do alone.
 */
#include "game/ui/animation/anim_track.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/ui/animation/animation_frame.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;
using game::AnimationFrame;
using game::AnimTrack;
using game::EaseType;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST(AnimTrackEasing, CurvesGiveTheTabledValues) {
    struct Case {
        float t, start, end;
    };
    // The table has a sample at every tenth, with straight lines between. So 0.25 lies halfway
    // between samples 2 and 3: (0.004 + 0.009) / 2 = 0.0065 for the start curve and (0.54 + 0.732)
    // / 2 = 0.636 for the end curve.
    for (const Case& c : {Case{0, 0, 0}, Case{0.25f, 0.0065f, 0.636f}, Case{0.5f, 0.049f, 0.951f},
                          Case{0.75f, 0.364f, 0.9935f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(AnimTrack::EvalSmoothStart(c.t), c.start, 1e-6f);
        EXPECT_NEAR(AnimTrack::EvalSmoothEnd(c.t), c.end, 1e-6f);
    }
    EXPECT_EQ(AnimTrack::EvalSmoothStart(1), 1.0f);
    EXPECT_EQ(AnimTrack::EvalSmoothEnd(1), 1.0f);
}

TEST(AnimTrackEasing, CurvesPassThroughEverySampleAndMirrorEachOther) {
    const float start[11] = {0,      0.002f, 0.004f, 0.009f, 0.02f, 0.049f,
                             0.114f, 0.268f, 0.46f,  0.7f,   1};
    const float end[11] = {0,     0.3f,   0.54f,  0.732f, 0.886f, 0.951f,
                           0.98f, 0.991f, 0.996f, 0.998f, 1};
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(AnimTrack::smoothStartCurve[i], start[i]);
        EXPECT_EQ(AnimTrack::smoothEndCurve[i], end[i]);
        const float t = static_cast<float>(i) / 10.0f;
        EXPECT_NEAR(AnimTrack::EvalSmoothStart(t), start[i], 1e-6f);
        EXPECT_NEAR(AnimTrack::EvalSmoothEnd(t), end[i], 1e-6f);
        // One curve is the other turned round, for example end[3] = 0.732 = 1 - start[7] = 1 -
        // 0.268. A change to a sample of one table needs the matching change in the other.
        EXPECT_NEAR(end[i], 1.0f - start[10 - i], 1e-6f);
    }
}

TEST(AnimTrackEasing, InputsOutsideTheTableAreClampedAndNaNCountsAsTheEnd) {
    struct Case {
        float t, expected;
    };
    // NaN fails every ordered comparison, so the order in which the clamp tests its bounds decides
    // where NaN goes; here it has to come out as 1. The nextafter case is the smallest float above
    // 1, just past the last sample.
    for (const Case& c : {Case{-0.5f, 0}, Case{-kInf, 0}, Case{1.5f, 1}, Case{kInf, 1},
                          Case{kNaN, 1}, Case{std::nextafter(1.0f, 2.0f), 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(AnimTrack::EvalSmoothStart(c.t), c.expected);
        EXPECT_EQ(AnimTrack::EvalSmoothEnd(c.t), c.expected);
    }
}

TEST(AnimTrackEasing, QuadBezierGoesThroughItsEndsAndWeightsTheControlPoint) {
    const Vector3 p0{0, 0, 0}, p1{2, 4, 0}, p2{4, 0, 8};
    EXPECT_EQ(AnimTrack::QuadBezier(p0, p1, p2, 0), p0);
    EXPECT_EQ(AnimTrack::QuadBezier(p0, p1, p2, 1), p2);
    // At t = 0.5 the weights (1-t)², 2t(1-t) and t² are 0.25, 0.5 and 0.25, which gives (2, 2, 2).
    // The curve is pulled towards p1 but does not reach it.
    ExpectNear(AnimTrack::QuadBezier(p0, p1, p2, 0.5f), p0 * 0.25f + p1 * 0.5f + p2 * 0.25f);
    // With the midpoint as control point it is the straight segment at uniform speed.
    const Vector3 mid = (p0 + p2) * 0.5f;
    for (float t : {0.1f, 0.3f, 0.7f})
        ExpectNear(AnimTrack::QuadBezier(p0, mid, p2, t), Vector3::Lerp(p0, p2, t));
}

class AnimTrackTest : public engine::testing::EngineTest {
protected:
    // Sets the transform before a frame can Begin, since that is where the tracks read their
    // start. Repeated calls make several objects with the same name, so tests must keep the
    // pointer and not search by name.
    SceneObject* Target(Vector3 position = {}, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
        SceneObject* object = SceneObject::Create("Target");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        object->transform()->SetLocalScale(scale);
        return object;
    }
};

TEST_F(AnimTrackTest, StraightPositionAtHalfTimeCoversTheEasedShare) {
    struct Case {
        EaseType type;
        float share;
    };
    for (const Case& c : {Case{EaseType::Linear, 0.5f}, Case{EaseType::SmoothStart, 0.049f},
                          Case{EaseType::SmoothEnd, 0.951f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SceneObject* target = Target({0, 0, 0});
        AnimationFrame frame(target, 2.0f);
        frame.AddPositionTrack({100, 0, -100}, c.type);
        frame.Begin();
        frame.Apply(1.0f);
        // One second of two is the fraction 0.5, which the easing turns into the share:
        // SmoothStart gives 0.049 and so (4.9, 0, -4.9). The check after End is exact because End
        // sets the target without interpolating.
        ExpectNear(target->transform()->position(), Vector3{100, 0, -100} * c.share, 1e-3f);
        frame.End();
        EXPECT_EQ(target->transform()->position(), (Vector3{100, 0, -100}));
    }
}

TEST_F(AnimTrackTest, BezierPositionFollowsTheCurveOnTheEasedFraction) {
    SceneObject* target = Target({1, 0, 0});
    AnimationFrame frame(target, 1.0f);
    // The first vector is the target and the second the control point. The eased 0.951, not the
    // raw 0.5, becomes the curve parameter, which puts x at about 4.80 and y at about 0.37.
    frame.AddPositionTrack({5, 0, 0}, {3, 4, 0}, EaseType::SmoothEnd);
    frame.Begin();
    frame.Apply(0.5f);
    ExpectNear(target->transform()->position(),
               AnimTrack::QuadBezier({1, 0, 0}, {3, 4, 0}, {5, 0, 0}, 0.951f));
}

TEST_F(AnimTrackTest, RotationAndScaleMoveFromTheirStartToTheirTarget) {
    SceneObject* target = Target({}, {0, 0, 0}, {1, 1, 1});
    AnimationFrame frame(target, 1.0f);
    frame.AddRotationTrack(Quaternion::Euler(0, 90, 0), EaseType::Linear);
    frame.AddScaleTrack({3, 5, 1}, EaseType::Linear);
    frame.Begin();
    frame.Apply(0.5f);
    ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 45, 0));
    ExpectNear(target->transform()->localScale(), {2, 3, 1});
    frame.End();
    ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(target->transform()->localScale(), (Vector3{3, 5, 1}));
}

TEST_F(AnimTrackTest, EulerOffsetIsAddedToTheStartAnglesAndCoveredWhole) {
    SceneObject* target = Target({}, {0, 350, 0});
    AnimationFrame frame(target, 1.0f);
    frame.AddEulerRotationTrack({0, 90, 0}, EaseType::Linear);
    // The cast relies on this being the frame's first track. It is needed to read the target
    // angles that Begin works out.
    auto* track = static_cast<game::EulerRotationTrack*>(frame.tracks[0].get());
    frame.Begin();
    // 350 + 90 stays 440 and is not wrapped to 80. Halfway is then 395, the same as 35 degrees;
    // with a wrapped target it would be 215 and the object would turn the long way back.
    ExpectNear(track->to, {0, 440, 0}, 1e-3f);
    frame.Apply(0.5f);
    ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 35, 0));
    frame.End();
    ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 80, 0));
}

TEST_F(AnimTrackTest, EulerEndWithoutBeginSetsTheOffsetAsAbsoluteAngles) {
    SceneObject* target = Target({}, {0, 30, 0});
    AnimationFrame frame(target, 1.0f);
    frame.AddEulerRotationTrack({0, 90, 0}, EaseType::Linear);
    frame.End();
    // The offset is added to the start angles in Begin. Without Begin the 30 degrees are not
    // counted, so the result is 90 and not 120.
    ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(AnimTrackTest, UnknownEaseTypeHoldsStillUntilEndSetsTheFinalValues) {
    SceneObject* target = Target({1, 1, 1});
    AnimationFrame frame(target, 1.0f);
    // The cast makes a value that matches none of the easing types. Apply then has no share to use
    // and must leave the start values standing, while End does not depend on the type.
    const auto unknown = static_cast<EaseType>(3);
    frame.AddPositionTrack({9, 9, 9}, unknown);
    frame.AddEulerRotationTrack({0, 90, 0}, unknown);
    frame.AddScaleTrack({4, 4, 4}, unknown);
    frame.Begin();
    frame.Apply(0.5f);
    EXPECT_EQ(target->transform()->position(), (Vector3{1, 1, 1}));
    ExpectSameRotation(target->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(target->transform()->localScale(), (Vector3{1, 1, 1}));
    frame.End();
    EXPECT_EQ(target->transform()->position(), (Vector3{9, 9, 9}));
    ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(target->transform()->localScale(), (Vector3{4, 4, 4}));
}

// A frame without length is done as soon as it runs (t = 1), and no duration or elapsed time
// lets a NaN into the object.
TEST_F(AnimTrackTest, FramesWithoutLengthOrWithNaNTimesSetTheFinalValues) {
    struct Case {
        const char* name;
        float duration, elapsed;
    };
    // Plain division would go wrong here: 0 / 0 and infinity / infinity are NaN, and 0 / -1 would
    // hold the object at its start. These inputs must count as t = 1 instead.
    for (const Case& c :
         {Case{"zero", 0, 0}, Case{"negative", -1, 0}, Case{"NaN duration", kNaN, 0},
          Case{"NaN elapsed", 1, kNaN}, Case{"infinite both", kInf, kInf}}) {
        for (EaseType type : {EaseType::Linear, EaseType::SmoothStart, EaseType::SmoothEnd}) {
            SCOPED_TRACE(std::string(c.name) + " type " + std::to_string(static_cast<int>(type)));
            SceneObject* target = Target({0, 0, 0}, {0, 0, 0}, {1, 1, 1});
            // A second object is needed because straight and curved positions, like Euler and
            // quaternion rotations, write the same property and would hide each other on one
            // object.
            SceneObject* turned = Target();
            AnimationFrame frame(target, c.duration);
            frame.AddPositionTrack({2, 4, 6}, {1, 8, 0}, type);
            frame.AddEulerRotationTrack({0, 90, 0}, type);
            frame.AddScaleTrack({2, 2, 2}, type);
            AnimationFrame other(turned, c.duration);
            other.AddPositionTrack({3, 0, 0}, type);
            other.AddRotationTrack(Quaternion::Euler(90, 0, 0), type);
            // End is left out, so the final values can come from Apply alone.
            for (AnimationFrame* f : {&frame, &other}) {
                f->Begin();
                f->Apply(c.elapsed);
            }
            ExpectNear(target->transform()->position(), {2, 4, 6});
            ExpectSameRotation(target->transform()->rotation(), Quaternion::Euler(0, 90, 0));
            ExpectNear(target->transform()->localScale(), {2, 2, 2});
            ExpectNear(turned->transform()->position(), {3, 0, 0});
            ExpectSameRotation(turned->transform()->rotation(), Quaternion::Euler(90, 0, 0));
            // States the NaN rule by itself, without relying on how the comparison helpers treat
            // NaN.
            EXPECT_TRUE(Finite(target->transform()->position()));
            EXPECT_TRUE(Finite(target->transform()->rotation()));
            EXPECT_TRUE(Finite(turned->transform()->rotation()));
        }
    }
}

TEST_F(AnimTrackTest, TracksOfAFrameWhoseObjectIsGoneDoNothing) {
    SceneObject* target = Target();
    AnimationFrame frame(target, 1.0f);
    frame.AddPositionTrack({1, 0, 0}, EaseType::Linear);
    frame.AddEulerRotationTrack({0, 90, 0}, EaseType::Linear);
    frame.AddScaleTrack({2, 2, 2}, EaseType::Linear);
    // The object goes away at once, before Begin, so none of the four calls below has a transform
    // to read or write. Passing means that they all return without touching it.
    engine::DestroyImmediate(target);
    EXPECT_EQ(frame.target(), nullptr);
    frame.Begin();
    frame.Apply(0.5f);
    frame.End();
    frame.Stop();
}

}  // namespace
