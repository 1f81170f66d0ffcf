/*
 * Keeps a stat's value inside its limits while either changes, and converts the stat to and from
 * text. SetValue and Change clamp the new number before storing it; ModifyMax and ResetMax move
 * the maximum first and then have ClampValue pull the stored value after it.
 */
#include "foundation/math/numbers/RangedProperty.h"

#include "foundation/math/numbers/MathUtil.h"
#include "foundation/math/numbers/TextParts.h"

namespace Kestrel {

RangedProperty RangedProperty::Create(FInt value, FInt max) noexcept {
    RangedProperty p;
    p.Value = ModifiablePropertyScalar(value);
    p.Max = ModifiablePropertyScalar(max);
    return p;
}

bool RangedProperty::SetValue(FInt value) noexcept {
    const FInt clamped = MathUtil::Clamp(value, Min.Value, Max.Value);
    Value.Value = clamped;
    return clamped == value;
}

void RangedProperty::ClampValue() noexcept { Value.Value = MathUtil::Clamp(Value.Value, Min.Value, Max.Value); }

void RangedProperty::ModifyMax(FInt value) noexcept {
    Max.ModifyNoNegative(value);
    ClampValue();
}

void RangedProperty::ResetMax() noexcept {
    Max.Reset();
    ClampValue();
}

FInt RangedProperty::Change(FInt delta) noexcept {
    const FInt old = Value.Value;
    const FInt next = MathUtil::Clamp(old + delta, Min.Value, Max.Value);
    if (next == old) return FInt::Zero;
    Value.Value = next;
    // The part really applied, which can be less than delta: value 8, maximum 10 and delta 5 store
    // 10 and return 2.
    return next - old;
}

std::string RangedProperty::ToString() const {
    return Value.Value.ToString() + "|" + Min.Value.ToString() + "|" + Max.Value.ToString();
}

RangedProperty RangedProperty::Parse(std::string_view text) {
    const auto parts = Detail::SplitKeepEmpty(text, '|');
    const FInt first = FInt::Parse(parts[0]);
    RangedProperty p;
    p.Value = ModifiablePropertyScalar(first);
    if (parts.size() == 1) {
        p.Min = p.Max = p.Value;
    } else if (parts.size() == 2) {
        // With two parts the first serves as value and minimum alike: "3|10" gives value 3,
        // minimum 3 and maximum 10.
        p.Min = p.Value;
        p.Max = ModifiablePropertyScalar(FInt::Parse(parts[1]));
    } else {
        p.Min = ModifiablePropertyScalar(FInt::Parse(parts[1]));
        p.Max = ModifiablePropertyScalar(FInt::Parse(parts[2]));
    }
    return p;
}

}  // namespace Kestrel
