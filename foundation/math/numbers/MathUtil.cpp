/*
 * Holds the longer routines of MathUtil: eased and gradient interpolation, a fixed-point damping
 * step, a sliding mean and conversions between numbers and text. None keeps state of its own;
 * SmoothDamp and AverageStep carry theirs in the caller's velocity and window, which have to be
 * passed in again at the next step.
 */
#include "foundation/math/numbers/MathUtil.h"

#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

bool MathUtil::SmoothStepDouble(float frac, float bumpFrac, float start, float end, float bump, float& result) {
    if (frac < bumpFrac) {
        result = Platform::FloatMath::Lerp(start, bump, SmoothCos(frac / bumpFrac));
        return true;
    }
    if (frac < 1.0f) {
        // With bumpFrac 0.25, frac 0.625 is halfway through this leg and lands midway between bump
        // and end. A bumpFrac of 1 never gets here, so the divisor is not 0.
        result = Platform::FloatMath::Lerp(bump, end, SmoothCos((frac - bumpFrac) / (1.0f - bumpFrac)));
        return true;
    }
    result = end;
    return false;
}

void MathUtil::MatrixLerp(const Platform::Matrix4x4& from, const Platform::Matrix4x4& to, float time,
                          Platform::Matrix4x4& result) {
    for (int i = 0; i < 16; ++i) result[i] = Platform::FloatMath::Lerp(from[i], to[i], time);
}

Platform::Color MathUtil::Lerp(float frac, Platform::Color colorLeft, Platform::Color colorMiddle, Platform::Color colorRight,
                               float transitionMin, float transitionMiddle, float transitionMax) {
    // f is the position within the range, and transitionMiddle is compared with it as a fraction:
    // over 10 to 20, frac 15 gives f = 0.5.
    const float f = (Platform::FloatMath::Clamp(frac, transitionMin, transitionMax) - transitionMin) / (transitionMax - transitionMin);
    if (f < transitionMiddle) return Platform::Color::Lerp(colorLeft, colorMiddle, 2.0f * f);
    return Platform::Color::Lerp(colorMiddle, colorRight, 2.0f * (f - transitionMiddle));
}

FInt MathUtil::SmoothDamp(FInt current, FInt target, FInt& currentVelocity, FInt smoothTime, FInt maxSpeed, FInt deltaTime) {
    // The lower limit keeps the divisor of rate above zero.
    smoothTime = Max(FInt(0.0001), smoothTime);
    // 2 / smoothTime: raw 2.0 shifted left by 15, over the raw divisor.
    const FInt rate = FInt::FromRaw(Platform::CheckedDiv(std::int64_t{1} << 31, smoothTime.RawValue));
    const double x = static_cast<double>((rate * deltaTime).Float());
    // A rational approximation of exp(-x), the decay over this step.
    const FInt factor(1.0 / (1.0 + x + static_cast<double>(0.48f) * x * x + static_cast<double>(0.235f) * x * x * x));
    const FInt maxChange = maxSpeed * smoothTime;
    // A distance beyond maxSpeed * smoothTime is cut, so the step then aims at current - change
    // instead of target.
    const FInt change = Clamp(current - target, -maxChange, maxChange);
    const FInt temp = (currentVelocity + rate * change) * deltaTime;
    FInt output = (change + temp) * factor + current - change;
    currentVelocity = (currentVelocity - rate * temp) * factor;
    // Passing the target snaps to it and stops: from 0 toward 10, an output of 10.5 becomes 10
    // with velocity 0.
    const bool approachingFromBelow = static_cast<double>(target.Float()) - static_cast<double>(current.Float()) > 0.0;
    if (approachingFromBelow == (output.Float() > target.Float())) {
        output = target;
        currentVelocity = FInt::Zero;
    }
    return output;
}

float MathUtil::AverageStep(std::span<float> values, float newValue) {
    if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
    // {1, 2, 3} with 7 becomes {2, 3, 7}, mean 4. Slots not yet fed count with whatever they hold.
    for (std::size_t i = 0; i + 1 < values.size(); ++i) values[i] = values[i + 1];
    values.back() = newValue;
    float sum = 0.0f;
    for (float v : values) sum += v;
    return sum / static_cast<float>(values.size());
}

FInt MathUtil::ScalarFromIntString(std::string_view value) { return FInt::FromRaw(Platform::ParseInt64(value)); }

// Decimals that are not needed are dropped: 1.5 gives "1.5", not "1.50".
std::string MathUtil::ToStringDecimal2(float value) { return Platform::FormatNumber(value, "0.##", Platform::Culture::Invariant()); }

std::string MathUtil::ToStringDecimal3(float value) { return Platform::FormatNumber(value, "0.###", Platform::Culture::Invariant()); }

}  // namespace Kestrel
