/*
 * Checks character equality in the ordinal and case-ignoring modes, then the parameter name and
 * message that argument errors carry. Both tests rely on the same message suffix, " (Parameter
 * 'name')", which appears when the exception was given a name.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/StringComparison.h"

namespace {

using Platform::StringComparison;

TEST(StringComparisonTest, IgnoringCaseFoldsTheSimpleLettersOnly) {
    struct Case {
        char32_t a;
        char32_t b;
        bool ordinal;
        bool ignoringCase;
    };
    // Each row runs through both modes. '÷' and '×' lie 0x20 apart (U+00F7 and U+00D7), just like
    // 'é' and 'É', so folding by that one bit would wrongly match them.
    for (const Case& c : {Case{U'a', U'a', true, true}, Case{U'a', U'A', false, true}, Case{U'z', U'Z', false, true},
                          Case{U'é', U'É', false, true}, Case{U'ÿ', U'Ÿ', false, true}, Case{U'ё', U'Ё', false, true},
                          Case{U'я', U'Я', false, true}, Case{U'ς', U'Σ', false, true}, Case{U'÷', U'×', false, false},
                          Case{U'[', U'{', false, false}, Case{U'1', U'!', false, false}}) {
        EXPECT_EQ(Platform::CharsEqual(c.a, c.b, StringComparison::Ordinal), c.ordinal) << static_cast<int>(c.a);
        EXPECT_EQ(Platform::CharsEqual(c.a, c.b, StringComparison::OrdinalIgnoreCase), c.ignoringCase)
            << static_cast<int>(c.a);
    }
    try {
        // The two characters are equal, so the exception has to come from checking the mode
        // itself.
        Platform::CharsEqual(U'a', U'a', static_cast<StringComparison>(99));
        FAIL() << "no error";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "comparisonType");
        EXPECT_NE(error.Message().find(" (Parameter 'comparisonType')"), std::string::npos);
    }
}

TEST(StringComparisonTest, ArgumentErrorsKeepTheirParameterNames) {
    const Platform::ArgumentNullException missing("source");
    EXPECT_EQ(missing.ParamName(), "source");
    EXPECT_EQ(missing.Message(), "Value cannot be null. (Parameter 'source')");
    const Platform::ArgumentException plain("Bad.");
    EXPECT_EQ(plain.ParamName(), "");
    EXPECT_EQ(plain.Message(), "Bad.");
}

}  // namespace
