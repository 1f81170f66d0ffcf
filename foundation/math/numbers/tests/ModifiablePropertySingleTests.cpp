/*
 * Checks how a stat combines its initial value with a changing set of modifiers. Amounts are
 * summed, coefficients are summed and applied to the initial value, and names, priorities and
 * replace rules decide which modifiers count at the moment. The tests add and remove shared
 * modifier objects and read the value after each change, so every expectation depends on the calls
 * before it. Compare is also tested directly, since it decides which of two rival modifiers wins.
 */
#include "foundation/math/numbers/ModifiablePropertySingle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/Culture.h"

namespace Kestrel {
namespace {

class TestModifier final : public IModifier {
public:
    TestModifier(std::string name, int priority, ModifyMode mode, ReplaceMode replace, float modifier)
        : _name(std::move(name)), _priority(priority), _mode(mode), _replace(replace), _modifier(modifier) {}

    std::string Name() const override { return _name; }
    std::int32_t Priority() const override { return _priority; }
    ModifyMode Mode() const override { return _mode; }
    ReplaceMode Replace() const override { return _replace; }
    float Modifier() const override { return _modifier; }

private:
    std::string _name;
    int _priority;
    ModifyMode _mode;
    ReplaceMode _replace;
    float _modifier;
};

// Takes the value before the replace rule, unlike the constructor, so that the rule can be left
// out. Tests that remove a modifier must keep the returned pointer, because an equal copy is not
// recognised.
std::shared_ptr<const IModifier> Mod(std::string name, int priority, ModifyMode mode, float modifier,
                                     ReplaceMode replace = ReplaceMode::Auto) {
    return std::make_shared<TestModifier>(std::move(name), priority, mode, replace, modifier);
}

TEST(ModifiablePropertySingle, CoefficientsAndAmountsAddToTheBase) {
    auto stat = ModifiablePropertySingle::Create(10.0f, false);
    stat.AddModifier(Mod("", 0, ModifyMode::ZeroBasedCoef, 0.2f));
    EXPECT_FLOAT_EQ(stat.Value(), 12.0f);
    stat.AddModifier(Mod("", 0, ModifyMode::Value, 5.0f));
    EXPECT_FLOAT_EQ(stat.Value(), 17.0f);
    const auto oneBased = Mod("", 0, ModifyMode::OneBasedCoef, 1.5f);
    stat.AddModifier(oneBased);
    // A one-based 1.5 adds 0.5 of the base: 10 + 10 * (0.2 + 0.5) + 5 = 22. Coefficients are
    // added, not multiplied with one another.
    EXPECT_FLOAT_EQ(stat.Value(), 22.0f);
    // The refresh returns the combined coefficient, 1 + 0.2 + 0.5, without the amount of 5.
    EXPECT_FLOAT_EQ(stat.RefreshModifiers(false), 1.7f);

    // Coefficients are taken of the new base, the amount stays.
    stat.SetInitial(20.0f);
    // 20 * 1.7 + 5 = 39; without the one-based modifier it is 20 * 1.2 + 5 = 29.
    EXPECT_FLOAT_EQ(stat.Value(), 39.0f);
    stat.RemoveModifier(oneBased);
    EXPECT_FLOAT_EQ(stat.Value(), 29.0f);
    EXPECT_FLOAT_EQ(stat.Initial(), 20.0f);
}

TEST(ModifiablePropertySingle, NegativeValuesAreRaisedToZeroUnlessAllowed) {
    for (const bool canBeNegative : {false, true}) {
        auto stat = ModifiablePropertySingle::Create(10.0f, canBeNegative);
        stat.AddModifier(Mod("", 0, ModifyMode::Value, -20.0f));
        EXPECT_FLOAT_EQ(stat.Value(), canBeNegative ? -10.0f : 0.0f);
        stat.ModifyChecked(-15.0f);
        // The amount is applied to the initial value and replaces the earlier result: 10 - 15 =
        // -5. Taken from the current -10 it would be -25.
        EXPECT_FLOAT_EQ(stat.Value(), canBeNegative ? -5.0f : 0.0f);
    }
    ModifiablePropertySingle stat;
    // SetForce stores the negative number as it is; the floor at zero comes with the explicit
    // ClampNegative call.
    stat.SetForce(-3.0f);
    EXPECT_FLOAT_EQ(stat.Value(), -3.0f);
    stat.ClampNegative();
    EXPECT_FLOAT_EQ(stat.Value(), 0.0f);
}

TEST(ModifiablePropertySingle, OneNamedModifierIsInForce) {
    auto stat = ModifiablePropertySingle::Create(10.0f, false);
    const auto first = Mod("speed", 0, ModifyMode::OneBasedCoef, 1.5f, ReplaceMode::Higher);
    const auto second = Mod("speed", 0, ModifyMode::OneBasedCoef, 1.2f, ReplaceMode::Higher);
    stat.AddModifier(first);
    stat.AddModifier(second);
    // 1.5 is higher than 1.2, so it alone counts; both together would give 17. The loser stays in
    // the list, which is why removing the winner brings back 12.
    EXPECT_FLOAT_EQ(stat.Value(), 15.0f);
    stat.RemoveModifier(first);
    EXPECT_FLOAT_EQ(stat.Value(), 12.0f);

    // A higher priority replaces whatever the rule says.
    stat.AddModifier(Mod("speed", 1, ModifyMode::OneBasedCoef, 1.1f, ReplaceMode::Higher));
    // 1.1 is lower than 1.2 and the rule is Higher, yet priority is looked at first, so the result
    // is 10 * 1.1.
    EXPECT_FLOAT_EQ(stat.Value(), 11.0f);
}

TEST(ModifiablePropertySingle, RemovingAModifierOutOfForceKeepsOneInForce) {
    // Auto compares only values of the same sign, so the walk over the rest may pick another
    // winner than the one in force; still only one of the name may count.
    auto stat = ModifiablePropertySingle::Create(10.0f, true);
    const auto a = Mod("bonus", 0, ModifyMode::Value, -3.0f);
    const auto b = Mod("bonus", 0, ModifyMode::Value, 5.0f);
    const auto c = Mod("bonus", 0, ModifyMode::Value, -4.0f);
    stat.AddModifier(a);
    stat.AddModifier(b);  // mixed signs: does not replace a
    stat.AddModifier(c);  // the larger reduction replaces a
    EXPECT_FLOAT_EQ(stat.Value(), 6.0f);
    stat.RemoveModifier(a);
    // 10 + 5 = 15, while b and c together would give 11.
    EXPECT_FLOAT_EQ(stat.Value(), 15.0f);  // b alone, not b and c together
}

TEST(ModifiablePropertySingle, UnnamedModifierSwitchesOffLowerPriorities) {
    auto stat = ModifiablePropertySingle::Create(10.0f, false);
    stat.AddModifier(Mod("named", 0, ModifyMode::Value, 1.0f));
    stat.AddModifier(Mod("", 1, ModifyMode::Value, 2.0f));
    const auto top = Mod("", 5, ModifyMode::Value, 4.0f);
    stat.AddModifier(top);
    // The unnamed modifier of priority 5 switches off both the named one and the lower unnamed
    // one: 10 + 4, where all three would give 17.
    EXPECT_FLOAT_EQ(stat.Value(), 14.0f);
    // The lowest unnamed one comes back; the rest below the removed priority stay off.
    stat.RemoveModifier(top);
    // 10 + 2 = 12; with the named one back as well it would be 13.
    EXPECT_FLOAT_EQ(stat.Value(), 12.0f);
}

TEST(ModifiablePropertySingle, RemovingWhatWasNeverAddedDoesNothing) {
    auto stat = ModifiablePropertySingle::Create(10.0f, false);
    const auto never = Mod("", 0, ModifyMode::Value, 1.0f);
    stat.RemoveModifier(never);  // no list yet
    stat.RemoveModifier(nullptr);
    EXPECT_FLOAT_EQ(stat.Value(), 10.0f);
    stat.AddModifier(Mod("", 0, ModifyMode::Value, 1.0f));
    // This modifier has the same name, priority, mode and value as the one just added. The value
    // stays 11, so removal goes by object identity, not by content.
    stat.RemoveModifier(never);
    EXPECT_FLOAT_EQ(stat.Value(), 11.0f);
    // Null is ignored when removing but refused when adding.
    EXPECT_THROW(stat.AddModifier(nullptr), Platform::ArgumentNullException);
}

TEST(ModifiablePropertySingle, CompareRules) {
    struct Case {
        ReplaceMode replace;
        float left, right;
        bool wins;
    };
    // Auto picks the larger magnitude when the signs agree, so -3 beats -2, and lets nothing win
    // when they differ. Higher and Lower compare plain numbers. HigherAndLower lets 0 win against
    // 5, and a rule value outside the enum does not win.
    const Case cases[] = {
        {ReplaceMode::Auto, 3, 2, true},         {ReplaceMode::Auto, 2, 3, false},
        {ReplaceMode::Auto, -3, -2, true},       {ReplaceMode::Auto, 3, -2, false},
        {ReplaceMode::Higher, -1, -2, true},     {ReplaceMode::Lower, -2, -1, true},
        {ReplaceMode::Lower, 2, 1, false},       {ReplaceMode::HigherAndLower, 0, 5, true},
        {static_cast<ReplaceMode>(9), 5, 0, false},
    };
    for (const Case& c : cases) {
        ModifiablePropertySingle::ModifierInfo left, right;
        left.Modifier = Mod("", 0, ModifyMode::Value, c.left, c.replace);
        left.Value = c.left;
        // The right side keeps the default rule, so the outcome comes from the left one: 2 against
        // 1 loses under Lower, though Auto would let it win.
        right.Modifier = Mod("", 0, ModifyMode::Value, c.right);
        right.Value = c.right;
        EXPECT_EQ(ModifiablePropertySingle::Compare(left, right), c.wins) << c.left << " vs " << c.right;
        // Left keeps its default priority, which is above -1, so it must win in every case,
        // including those its rule just lost.
        right.Priority = -1;
        EXPECT_TRUE(ModifiablePropertySingle::Compare(left, right));
    }
}

TEST(ModifiablePropertySingle, TextAndHelpers) {
    auto stat = ModifiablePropertySingle::Create(2.5f, false);
    stat.AddModifier(Mod("", 0, ModifyMode::Value, 1.0f));
    {
        const Platform::CultureScope scope(Platform::Culture("de-DE", ",", ".", "-"));
        EXPECT_EQ(stat.ToString(), "3,5 (2,5)");
    }
    // Works from the initial value, 2.5 * 2 = 5; the current value of 3.5 would give 7.
    EXPECT_FLOAT_EQ(stat.GetModified(2.0f), 5.0f);
    // Turns an amount into a share of the initial value: 1.25 / 2.5 = 0.5.
    EXPECT_FLOAT_EQ(stat.AdditionalValueToModifier(1.25f), 0.5f);
    EXPECT_FLOAT_EQ(stat.CalculateValue(false), 3.5f);
    // The text holds a base and a zero-based coefficient: 10 + 10 * 0.5 = 15.
    const ModifiablePropertyScalar parsed = ModifiablePropertySingle::Parse("10:0.5");
    EXPECT_EQ(parsed.Value, FInt(15));
}

}  // namespace
}  // namespace Kestrel
