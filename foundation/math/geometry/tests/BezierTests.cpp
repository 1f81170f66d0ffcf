/*
 * Checks the Bezier curve as an object with cached coefficients and as static functions, which
 * must agree for the same ends and tangents. The cases cover the end points, zero tangents and the
 * moment a changed control value takes effect.
 */
#include "foundation/math/geometry/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/geometry/tests/GeometryTestSupport.h"

using Kestrel::Testing::ExpectNear;
using Platform::Vector2;
using Platform::Vector3;

namespace {

TEST(BezierTests, EndsAndTheStaticFormsAgree) {
    const Vector3 start(1, 2, 3), startTangent(4, 0, -1), endTangent(-2, 5, 0), end(10, -3, 2);
    Bezier curve(start, startTangent, endTangent, end);
    ExpectNear(curve.GetPointAtTime(0.0f), start);
    ExpectNear(curve.GetPointAtTime(1.0f), end);
    // 1.5 lies past the end, so the forms must also agree when the curve is extended.
    for (const float t : {0.0f, 0.3f, 0.5f, 1.0f, 1.5f}) {
        Vector3 byTangents, byControls;
        Bezier::GetPointAt(byTangents, start, startTangent, end, endTangent, t);
        // Tangents are offsets from their own end point: the second control is end + endTangent =
        // (8, 2, 2).
        Bezier::CalculateBezierPoint(byControls, start, start + startTangent, end + endTangent, end, t);
        ExpectNear(curve.GetPointAtTime(t), byTangents);
        ExpectNear(byTangents, byControls);
        Vector2 flat;
        Bezier::GetAt(flat, Vector2(start.x, start.y), Vector2(startTangent.x, startTangent.y), Vector2(end.x, end.y),
                      Vector2(endTangent.x, endTangent.y), t);
        EXPECT_NEAR(flat.x, byTangents.x, 1e-5f);
        EXPECT_NEAR(flat.y, byTangents.y, 1e-5f);
        EXPECT_NEAR(Bezier::GetAt(start.z, startTangent.z, end.z, endTangent.z, t), byTangents.z, 1e-5f);
    }
    Vector2 p;
    Bezier::CalculateBezierPoint(p, Vector2(0, 0), Vector2(1, 5), Vector2(2, 5), Vector2(3, 0), 0.0f);
    EXPECT_EQ(p, Vector2(0, 0));
    Bezier::CalculateBezierPoint(p, Vector2(0, 0), Vector2(1, 5), Vector2(2, 5), Vector2(3, 0), 1.0f);
    EXPECT_EQ(p, Vector2(3, 0));
}

// With zero tangents x is 8(3t² - 2t³). That is 4 at t = 0.5 but 1.25 at t = 0.25, where even
// speed would give 2.
TEST(BezierTests, ZeroTangentsGiveTheSegmentAtVaryingSpeed) {
    const Bezier curve(Vector3(0, 0, 0), Vector3::zero, Vector3::zero, Vector3(8, 0, 0));
    ExpectNear(curve.GetPointAtTime(0.5f), Vector3(4, 0, 0));
    const Vector3 quarter = curve.GetPointAtTime(0.25f);
    EXPECT_NEAR(quarter.y, 0.0f, 1e-6f);
    EXPECT_GT(std::abs(quarter.x - 2.0f), 0.1f);
}

// SetEnd recomputes the cached coefficients, while a direct write to p3 has no effect on the curve
// until RefreshConstants. A default curve stays at the origin.
TEST(BezierTests, SettersRefreshButFieldWritesWaitForRefresh) {
    Bezier curve(Vector3(0, 0, 0), Vector3::zero, Vector3::zero, Vector3(1, 0, 0));
    curve.SetEnd(Vector3(0, 4, 0));
    ExpectNear(curve.GetPointAtTime(1.0f), Vector3(0, 4, 0));
    curve.p3 = Vector3(0, 0, 6);
    ExpectNear(curve.GetPointAtTime(1.0f), Vector3(0, 4, 0));  // stale coefficients
    curve.RefreshConstants();
    ExpectNear(curve.GetPointAtTime(1.0f), Vector3(0, 0, 6));
    const Bezier none;
    ExpectNear(none.GetPointAtTime(0.7f), Vector3::zero);
}

}  // namespace
