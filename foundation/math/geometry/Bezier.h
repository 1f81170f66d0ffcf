#pragma once
// One cubic Bezier segment in 3D, given by its end points and the tangent offsets from them
// (the control points are p0 + p1 and p3 + p2), with the polynomial coefficients kept ready;
// and static evaluators for 3D, 2D and scalar curves.

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

class Bezier {
public:
    using Vector2 = Platform::Vector2;
    using Vector3 = Platform::Vector3;

    Vector3 p0;  // start point
    Vector3 p1;  // start tangent
    Vector3 p2;  // end tangent
    Vector3 p3;  // end point
    float ti = 0.0f;

    Bezier() = default;
    Bezier(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3);

    // The setters recompute the coefficients; after writing the fields directly call
    // RefreshConstants.
    Vector3 Start() const noexcept { return p0; }
    void SetStart(Vector3 value);
    Vector3 StartTangent() const noexcept { return p1; }
    void SetStartTangent(Vector3 value);
    Vector3 EndTangent() const noexcept { return p2; }
    void SetEndTangent(Vector3 value);
    Vector3 End() const noexcept { return p3; }
    void SetEnd(Vector3 value);

    void RefreshConstants();

    // t is not clamped.
    Vector3 GetPointAtTime(float t) const;

    // From end points and tangent offsets.
    static void GetPointAt(Vector3& result, const Vector3& start, const Vector3& startTangent, const Vector3& end,
                           const Vector3& endTangent, float t);
    static void GetAt(Vector2& result, const Vector2& start, const Vector2& startTangent, const Vector2& end,
                      const Vector2& endTangent, float t);
    static float GetAt(float start, float startTangent, float end, float endTangent, float t);

    // From four control points (Bernstein form).
    static void CalculateBezierPoint(Vector3& result, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                     const Vector3& p3, float t);
    static void CalculateBezierPoint(Vector2& result, const Vector2& p0, const Vector2& p1, const Vector2& p2,
                                     const Vector2& p3, float t);

private:
    float Ax = 0.0f, Ay = 0.0f, Az = 0.0f;
    float Bx = 0.0f, By = 0.0f, Bz = 0.0f;
    float Cx = 0.0f, Cy = 0.0f, Cz = 0.0f;
};
