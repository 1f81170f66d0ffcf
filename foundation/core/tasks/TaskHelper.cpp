#include "foundation/core/tasks/TaskHelper.h"

#include "platform/engine/FloatMath.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Arithmetic.h"

namespace Vask {

using Platform::FloatMath;

namespace {

// Where time lies among count equal segments of overallTime.
struct SegmentPoint {
    float v;   // clamp01(time / overallTime)
    int k0;    // the segment's index
    float t0;  // its start time
    float t1;  // its end time
    float u;   // clamp01 of the position within it
};

SegmentPoint Locate(int count, float time, float overallTime) {
    SegmentPoint p{};
    const float n = static_cast<float>(count);
    p.v = FloatMath::Clamp01(time / overallTime);
    p.k0 = FloatMath::FloorToInt(p.v * n);
    const int k1 = FloatMath::CeilToInt(p.v * n);
    p.t0 = static_cast<float>(p.k0) / n * overallTime;
    p.t1 = static_cast<float>(k1) / n * overallTime;
    // On a segment boundary the segment has no length: the next one starts there.
    p.u = p.t1 == p.t0 ? 0.0f : FloatMath::Clamp01((time - p.t0) / (p.t1 - p.t0));
    return p;
}

}  // namespace

int TaskHelper::GetLinearValue(int min, int max, float current) {
    return FloatMath::RoundToInt(static_cast<float>(min) + static_cast<float>(Platform::WrapSub(max, min)) * current);
}

float TaskHelper::GetLinearValue(float min, float max, float current) { return min + (max - min) * current; }

float TaskHelper::GetNormalizedValue(float value, float overall) { return FloatMath::Clamp01(value / overall); }

float TaskHelper::GetFrequency(float time, float count) { return count / time; }

float TaskHelper::GetFluctAttenuation(float time) { return 4.6051702f / time; }

float TaskHelper::Fluct(float a, float att, float time, float f) {
    return FloatMath::Exp(-att * time) * a * FloatMath::Cos(time * f * FloatMath::PI);
}

float TaskHelper::FluctSignedMagnitudeNormalized(float time, float f) { return FloatMath::Cos(time * f * FloatMath::PI); }

Platform::Vector3 TaskHelper::GetRandomAplitude(float ampValue) {
    const float r = Platform::Random::Range(-ampValue, ampValue);
    const float s = r > 0.0f ? ampValue - r : r - ampValue;
    return Platform::Vector3(r, 0.0f, s);
}

float TaskHelper::GetJumpAmpInSegmentTime(int count, float time, float overallTime) {
    return (Locate(count, time, overallTime).u - 0.5f) * 2.0f;
}

float TaskHelper::Linear(float a, int count, float time, float overallTime) {
    const SegmentPoint p = Locate(count, time, overallTime);
    if (p.v <= 0.0f) return 0.0f;
    const float a0 = FloatMath::Lerp(a, 0.0f, p.t0 / overallTime);
    const float a1 = FloatMath::Lerp(a, 0.0f, p.t1 / overallTime);
    return p.k0 % 2 != 0 ? FloatMath::Lerp(a0, -a1, p.u) : FloatMath::Lerp(-a0, a1, p.u);
}

}  // namespace Vask
