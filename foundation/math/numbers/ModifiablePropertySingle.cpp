/*
 * Keeps a float stat equal to its base plus the contributions of the modifiers in force. Adding or
 * removing a modifier first settles the IsActive flags, then RefreshModifiers sums the active
 * entries and stores the clamped result. Each entry caches its contribution in Value, which
 * Compare also reads when two entries of one name compete. Entries that lose stay listed, so that
 * a later removal can bring them back.
 */
#include "foundation/math/numbers/ModifiablePropertySingle.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Kestrel {

namespace {
// ModifierInfo is public and starts without a modifier, so the pointer is checked before the
// dereference.
const IModifier& ModifierOf(const ModifiablePropertySingle::ModifierInfo& entry) {
    if (!entry.Modifier) throw Platform::InvalidOperationException("The modifier entry holds no modifier");
    return *entry.Modifier;
}
}  // namespace

float ModifiablePropertySingle::ModifierInfo::CalculatedValue(float baseValue) const {
    switch (ModifierOf(*this).Mode()) {
        // On a base of 200, a one-based 1.5 and a zero-based 0.5 both contribute 100.
        case ModifyMode::OneBasedCoef: return (Modifier->Modifier() - 1.0f) * baseValue;
        case ModifyMode::ZeroBasedCoef: return Modifier->Modifier() * baseValue;
        case ModifyMode::Value: return Modifier->Modifier();
    }
    return 0.0f;
}

ModifiablePropertySingle ModifiablePropertySingle::Create(float value, bool canBeNegative) {
    ModifiablePropertySingle stat;
    stat._initial = value;
    stat._value = value;
    stat.CanBeNegative = canBeNegative;
    return stat;
}

void ModifiablePropertySingle::SetInitial(float value) {
    _initial = value;
    // Passing true is needed here: the cached contributions of coefficients still belong to the
    // old base.
    RefreshModifiers(true);
}

void ModifiablePropertySingle::AddModifier(std::shared_ptr<const IModifier> modifier) {
    Platform::ThrowIfNull(modifier, "modifier");
    ModifierInfo entry;
    // Name and priority are read before the move below empties the parameter.
    entry.Name = modifier->Name();
    entry.Priority = modifier->Priority();
    entry.Modifier = std::move(modifier);
    // Needs entry.Modifier to be set, and must come before Compare, which reads this value.
    entry.Value = entry.CalculatedValue(_initial);

    bool applies = true;
    if (entry.Name.empty()) {
        // Named entries are switched off too. Those of equal or higher priority stay in force, so
        // unnamed modifiers of the same priority add up.
        for (ModifierInfo& listed : _modifiers)
            if (listed.Priority < entry.Priority) listed.IsActive = false;
    } else {
        // Only the entry in force is challenged; if no entry of this name is active, the new one
        // applies at once.
        const auto existing = std::find_if(_modifiers.begin(), _modifiers.end(), [&](const ModifierInfo& m) {
            return m.IsActive && m.Name == entry.Name;
        });
        if (existing != _modifiers.end()) {
            applies = Compare(entry, *existing);
            if (applies) existing->IsActive = false;
        }
    }
    entry.IsActive = applies;
    // A losing entry is listed as inactive; it leaves the sums unchanged, so no refresh follows.
    _modifiers.push_back(std::move(entry));
    if (applies) RefreshModifiers(false);
}

void ModifiablePropertySingle::RemoveModifier(const IModifier* modifier) {
    const auto found = std::find_if(_modifiers.begin(), _modifiers.end(),
                                    [&](const ModifierInfo& m) { return m.Modifier.get() == modifier; });
    if (modifier == nullptr || found == _modifiers.end()) return;
    // Copied because the erase invalidates the iterator.
    const std::string name = found->Name;
    const std::int32_t priority = found->Priority;
    _modifiers.erase(found);
    if (name.empty()) ActivateLowestUnnamed(priority);
    else ActivateBestNamed(name);
    RefreshModifiers(false);
}

// Goes through the remaining entries of the name, active or not, in the order added; each later
// one challenges the best so far by the same rule that AddModifier uses.
void ModifiablePropertySingle::ActivateBestNamed(const std::string& name) {
    ModifierInfo* candidate = nullptr;
    for (ModifierInfo& m : _modifiers) {
        if (m.Name != name) continue;
        if (candidate == nullptr || Compare(m, *candidate)) candidate = &m;
    }
    if (candidate == nullptr) return;
    // One modifier of a name is in force: the winner, whatever was in force before.
    for (ModifierInfo& m : _modifiers)
        if (m.Name == name) m.IsActive = &m == candidate;
}

void ModifiablePropertySingle::ActivateLowestUnnamed(std::int32_t removedPriority) {
    ModifierInfo* lowest = nullptr;
    // The strict comparison lets the entry added first win a tie in priority.
    for (ModifierInfo& m : _modifiers)
        if (m.Name.empty() && (lowest == nullptr || m.Priority < lowest->Priority)) lowest = &m;
    if (lowest != nullptr) lowest->IsActive = true;
    for (ModifierInfo& m : _modifiers)
        if (&m != lowest && m.Priority < removedPriority) m.IsActive = false;
}

float ModifiablePropertySingle::RefreshModifiers(bool refreshModifiers) {
    const ModifierData data = CalculateModifierData(refreshModifiers);
    // Clamping only the finished sum lets contributions offset each other: a base of 10 with -15
    // and +8 gives 3, whatever their order.
    _value = Clamped(_initial + data.Flat + data.CoefficientAmount);
    return data.TotalCoefficient;
}

// Not const, because recalculating writes the cached Value of the active entries.
float ModifiablePropertySingle::CalculateValue(bool refreshModifiersValues) {
    const ModifierData data = CalculateModifierData(refreshModifiersValues);
    return Clamped(_initial + data.Flat + data.CoefficientAmount);
}

ModifiablePropertySingle::ModifierData ModifiablePropertySingle::CalculateModifierData(bool refreshModifiersValues) {
    ModifierData data;
    for (ModifierInfo& m : _modifiers) {
        if (!m.IsActive) continue;
        if (refreshModifiersValues) m.UpdateCalculatedValue(_initial);
        // TotalCoefficient is only reported, while the amounts make up the value: on a base of
        // 100, a one-based 1.2 and a zero-based 0.3 give a total of 1.5 and an amount of 50.
        switch (m.Modifier->Mode()) {
            case ModifyMode::OneBasedCoef:
                data.TotalCoefficient += m.Modifier->Modifier() - 1.0f;
                data.CoefficientAmount += m.Value;
                break;
            case ModifyMode::ZeroBasedCoef:
                data.TotalCoefficient += m.Modifier->Modifier();
                data.CoefficientAmount += m.Value;
                break;
            case ModifyMode::Value: data.Flat += m.Value; break;
        }
    }
    return data;
}

// Starts from the base, so repeated calls do not accumulate and the listed modifiers are left out
// until the next refresh.
void ModifiablePropertySingle::ModifyChecked(float addedValue) noexcept { _value = Clamped(_initial + addedValue); }

void ModifiablePropertySingle::ClampNegative() noexcept {
    if (_value < 0.0f) _value = 0.0f;
}

bool ModifiablePropertySingle::Compare(const ModifierInfo& left, const ModifierInfo& right) {
    // A higher priority wins outright; an equal or lower one is still decided by left's replace
    // rule.
    if (left.Priority > right.Priority) return true;
    switch (ModifierOf(left).Replace()) {
        case ReplaceMode::Auto:
            // Auto lets the stronger value win within one sign: 5 replaces 3 and -5 replaces -3.
            // With opposite signs or a zero, right stays.
            if (left.Value > 0.0f && right.Value > 0.0f) return left.Value > right.Value;
            if (left.Value < 0.0f && right.Value < 0.0f) return left.Value < right.Value;
            return false;
        case ReplaceMode::Higher: return left.Value > right.Value;
        case ReplaceMode::Lower: return left.Value < right.Value;
        case ReplaceMode::HigherAndLower: return true;
    }
    return false;
}

std::string ModifiablePropertySingle::ToString() const {
    const auto& culture = Platform::Culture::Current();
    return Platform::FormatNumber(_value, {}, culture) + " (" + Platform::FormatNumber(_initial, {}, culture) + ")";
}

}  // namespace Kestrel
