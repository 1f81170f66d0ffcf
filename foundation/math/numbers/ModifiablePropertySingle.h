#pragma once
// A float stat whose value is its base changed by modifiers: coefficients (one-based or
// zero-based, always taken of the base, never compounded) and fixed amounts.
//
// Of several modifiers with the same name one is in force at a time: a new one replaces the one
// in force when it has a higher priority or wins by its replace rule (Compare). An unnamed
// modifier switches off every modifier of lower priority. Removing a modifier brings a
// replacement back into force. Modifiers are matched by identity.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/numbers/IModifier.h"
#include "foundation/math/numbers/ModifiablePropertyScalar.h"

namespace Kestrel {

class ModifiablePropertySingle {
public:
    class ModifierInfo {
    public:
        std::string Name;
        std::shared_ptr<const IModifier> Modifier;
        float Value = 0.0f;  // the contribution for the base it was last calculated from
        std::int32_t IsAdded = 0;  // kept for callers; the stat does not use it
        std::int32_t Priority = 0;
        bool IsActive = false;

        // OneBasedCoef: (modifier - 1) * base; ZeroBasedCoef: modifier * base; Value: modifier.
        // InvalidOperationException for an entry without a modifier (also in Compare).
        float CalculatedValue(float baseValue) const;
        void UpdateCalculatedValue(float baseValue) { Value = CalculatedValue(baseValue); }
    };

    // The three sums over the modifiers in force.
    struct ModifierData {
        float Flat = 0.0f;
        float CoefficientAmount = 0.0f;
        float TotalCoefficient = 1.0f;
    };

    bool CanBeNegative = false;

    ModifiablePropertySingle() = default;
    static ModifiablePropertySingle Create(float value, bool canBeNegative);

    float Value() const noexcept { return _value; }
    float Initial() const noexcept { return _initial; }

    // New base; the modifiers in force are recalculated from it and the value recomputed.
    void SetInitial(float value);
    // Sets the value directly, until the next add, remove or refresh.
    void SetForce(float value) noexcept { _value = value; }

    // ArgumentNullException for a null modifier.
    void AddModifier(std::shared_ptr<const IModifier> modifier);
    // Nothing for a modifier that is not listed.
    void RemoveModifier(const IModifier* modifier);
    void RemoveModifier(const std::shared_ptr<const IModifier>& modifier) { RemoveModifier(modifier.get()); }

    // Stores base + amounts (at least 0 unless CanBeNegative) and returns the total coefficient;
    // with refreshModifiers the contributions in force are first recalculated from the base.
    float RefreshModifiers(bool refreshModifiers);
    // What RefreshModifiers would store, without storing it (contributions are recalculated
    // when asked).
    float CalculateValue(bool refreshModifiersValues);
    ModifierData CalculateModifierData(bool refreshModifiersValues);

    // Value = base + addedValue, at least 0 unless CanBeNegative.
    void ModifyChecked(float addedValue) noexcept;
    void ClampNegative() noexcept;
    float GetModified(float modifier) const noexcept { return _initial * modifier; }
    // The zero-based coefficient that would add value; the base must not be 0.
    float AdditionalValueToModifier(float value) const noexcept { return value / _initial; }

    // Whether entry left replaces right.
    static bool Compare(const ModifierInfo& left, const ModifierInfo& right);

    // The value, " (", the base, ")" in the current culture.
    std::string ToString() const;
    // The fixed-point stat form initial:modifier, as ModifiablePropertyScalar::Parse reads it.
    static ModifiablePropertyScalar Parse(std::string_view text) { return ModifiablePropertyScalar::Parse(text); }

private:
    float Clamped(float value) const noexcept { return !CanBeNegative && value < 0.0f ? 0.0f : value; }
    void ActivateBestNamed(const std::string& name);
    void ActivateLowestUnnamed(std::int32_t removedPriority);

    float _value = 0.0f;
    float _initial = 0.0f;
    std::vector<ModifierInfo> _modifiers;  // in the order added; entries out of force stay
};

}  // namespace Kestrel
