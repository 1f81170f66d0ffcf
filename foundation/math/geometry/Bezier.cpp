/*
 * Evaluates cubic Bezier curves in two ways. The object turns its points and tangents into
 * polynomial coefficients whenever a setter runs, so sampling many times costs a few
 * multiplications per axis. The static functions keep nothing and compute from their arguments on
 * each call, either from tangent offsets or from four control points.
 */
#include "foundation/math/geometry/Bezier.h"

using Platform::Vector2;
using Platform::Vector3;

Bezier::Bezier(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3) : p0(v0), p1(v1), p2(v2), p3(v3) { RefreshConstants(); }

void Bezier::SetStart(Vector3 value) {
    p0 = value;
    RefreshConstants();
}

void Bezier::SetStartTangent(Vector3 value) {
    p1 = value;
    RefreshConstants();
}

void Bezier::SetEndTangent(Vector3 value) {
    p2 = value;
    RefreshConstants();
}

void Bezier::SetEnd(Vector3 value) {
    p3 = value;
    RefreshConstants();
}

// For each axis C must be computed before B, and B before A, since each uses the ones before it. A
// is what remains so that p0 + C + B + A equals p3 at t = 1.
void Bezier::RefreshConstants() {
    const Vector3 c1 = p0 + p1;
    const Vector3 c2 = p3 + p2;
    Cx = 3.0f * (c1.x - p0.x);
    Bx = 3.0f * (c2.x - c1.x) - Cx;
    Ax = p3.x - p0.x - Cx - Bx;
    Cy = 3.0f * (c1.y - p0.y);
    By = 3.0f * (c2.y - c1.y) - Cy;
    Ay = p3.y - p0.y - Cy - By;
    Cz = 3.0f * (c1.z - p0.z);
    Bz = 3.0f * (c2.z - c1.z) - Cz;
    Az = p3.z - p0.z - Cz - Bz;
}

Vector3 Bezier::GetPointAtTime(float t) const {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return {p0.x + ((t2 * Bx + t3 * Ax) + Cx * t), p0.y + ((t2 * By + t3 * Ay) + Cy * t),
            p0.z + ((t2 * Bz + t3 * Az) + Cz * t)};
}

namespace {

// Same polynomial as the object form, for one axis. Start 0, tangent 1, end 3 and end tangent -1
// give c = 3, b = 0 and a = 0, a straight line with 1.5 at t = 0.5.
float Evaluate(float start, float startTangent, float end, float endTangent, float t) {
    const float c = 3.0f * startTangent;
    const float b = 3.0f * ((end + endTangent) - (start + startTangent)) - c;
    const float a = end - start - c - b;
    return start + a * (t * t * t) + b * (t * t) + c * t;
}

template <class V>
V Bernstein(const V& p0, const V& p1, const V& p2, const V& p3, float t) {
    // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    const float u = 1.0f - t;
    const float tt = t * t;
    const float uu = u * u;
    V p = uu * u * p0;
    p += 3.0f * uu * t * p1;
    p += 3.0f * u * tt * p2;
    p += tt * t * p3;
    return p;
}

}  // namespace

void Bezier::GetPointAt(Vector3& result, const Vector3& start, const Vector3& startTangent, const Vector3& end,
                        const Vector3& endTangent, float t) {
    // The new value is complete before it is assigned, so result may be the same variable as one
    // of the inputs.
    result = {Evaluate(start.x, startTangent.x, end.x, endTangent.x, t),
              Evaluate(start.y, startTangent.y, end.y, endTangent.y, t),
              Evaluate(start.z, startTangent.z, end.z, endTangent.z, t)};
}

void Bezier::GetAt(Vector2& result, const Vector2& start, const Vector2& startTangent, const Vector2& end,
                   const Vector2& endTangent, float t) {
    result = {Evaluate(start.x, startTangent.x, end.x, endTangent.x, t),
              Evaluate(start.y, startTangent.y, end.y, endTangent.y, t)};
}

float Bezier::GetAt(float start, float startTangent, float end, float endTangent, float t) {
    return Evaluate(start, startTangent, end, endTangent, t);
}

void Bezier::CalculateBezierPoint(Vector3& result, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                  const Vector3& p3, float t) {
    result = Bernstein(p0, p1, p2, p3, t);
}

void Bezier::CalculateBezierPoint(Vector2& result, const Vector2& p0, const Vector2& p1, const Vector2& p2,
                                  const Vector2& p3, float t) {
    result = Bernstein(p0, p1, p2, p3, t);
}
