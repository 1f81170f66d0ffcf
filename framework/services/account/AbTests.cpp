/*
 * Picks an A/B option for a user and reads parts out of an option's text. ChooseOption finds the
 * set by name, has FindTest match the user's country or language to one test, then settles between
 * override, random draw, replacement and old value. The Extract functions work on text alone, and
 * nothing here stores the choice.
 */
#include "framework/services/account/AbTests.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormat.h"

namespace Corvane::Playforge::Account {

namespace {

bool Holds(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The member pointer lets one search serve both CountryCodes and Languages. The result points into
// tests, so it holds only while that vector lives unchanged.
const ABTest* FirstHolding(const std::vector<ABTest>& tests, std::vector<std::string> ABTest::*list, std::string_view item) {
    const auto found = std::find_if(tests.begin(), tests.end(), [&](const ABTest& test) { return Holds(test.*list, item); });
    return found != tests.end() ? &*found : nullptr;
}

[[noreturn]] void ThrowBadParameter(std::string_view paramName, std::string_view reason) {
    throw Platform::FormatException("A/B test parameter '" + std::string(paramName) + "': " + std::string(reason));
}

}  // namespace

std::optional<std::string> ABTestOptionId::ExtractShortOptionName(const std::optional<std::string>& fullName) {
    if (!fullName) return std::nullopt;
    // Without a "#", find gives npos and substr keeps the whole text: "blue#{...}" gives "blue",
    // and "blue" stays "blue".
    return fullName->substr(0, fullName->find('#'));
}

std::int32_t ABTestOptionId::ExtractABTestParameterInt(std::string_view test, std::string_view paramName, std::int32_t defaultValue) {
    const std::size_t hash = test.find('#');
    std::string parameters(hash == std::string_view::npos ? test : test.substr(hash + 1));
    Platform::Debug::Log(parameters);
    // Each replacement leaves the quote at the found position, so the search resumes one past it:
    // {\"speed\":\"5\"} becomes {"speed":"5"}.
    for (std::size_t at = parameters.find("\\\""); at != std::string::npos; at = parameters.find("\\\"", at + 1))
        parameters.replace(at, 2, "\"");

    Platform::Json::Value object;
    if (!Platform::Json::TryParse(parameters, object) || !object.is_object())
        ThrowBadParameter(paramName, "the option's parameters are not a JSON object.");
    // Malformed text has thrown by now, so defaultValue stands in only for an absent member.
    const auto member = object.find(std::string(paramName));
    if (member == object.end()) return defaultValue;
    // The values are texts; a bare number stands for its text.
    const std::string text = member->is_string() ? member->get<std::string>() : (member->is_number() ? member->dump() : std::string());
    std::int32_t value = 0;
    if (!Platform::TryParseInt32(text, Platform::Culture::Invariant(), value))
        ThrowBadParameter(paramName, "the value is not a decimal 32-bit integer.");
    return value;
}

const ABTest* ABTestSet::FindTest(const std::optional<std::string>& countryCode, const std::optional<std::string>& language) const {
    // A "Default" country test ends the search before languages are tried, even if another test
    // names the user's language. Languages count only when no country is given or neither country
    // search matches.
    if (countryCode && !countryCode->empty()) {
        if (const ABTest* test = FirstHolding(Tests, &ABTest::CountryCodes, *countryCode)) return test;
        if (const ABTest* test = FirstHolding(Tests, &ABTest::CountryCodes, "Default")) return test;
    }
    if (!language || language->empty()) return nullptr;
    if (const ABTest* test = FirstHolding(Tests, &ABTest::Languages, *language)) return test;
    return FirstHolding(Tests, &ABTest::Languages, "Default");
}

std::optional<std::string> ABTestSet::ChooseOption(const std::vector<ABTestSet>& sets, std::string_view testSetName,
                                                   const std::optional<std::string>& countryCode,
                                                   const std::optional<std::string>& language,
                                                   const std::optional<std::string>& oldValue) {
    const auto set = std::find_if(sets.begin(), sets.end(), [&](const ABTestSet& s) { return s.TestSetName == testSetName; });
    if (set == sets.end()) return std::nullopt;
    const ABTest* test = set->FindTest(countryCode, language);
    if (test == nullptr) return std::nullopt;
    // Checked before the old value, so an override also moves users who already hold an option.
    if (test->OverrideTestOption && !test->OverrideTestOption->empty()) return test->OverrideTestOption;
    if (!oldValue) {
        // No options to draw from: no choice, rather than a draw from an empty list.
        if (test->TestOptions.empty()) return std::nullopt;
        const int index = Platform::Random::Range(0, static_cast<int>(test->TestOptions.size()));
        return test->TestOptions.at(static_cast<std::size_t>(index));
    }
    // Rules are not chained: with A to B and B to C, an old A gives B, and C follows only once B
    // comes back as the old value.
    for (const ABTestSelectiveReplaceOption& rule : test->SelectiveReplaceTestOptions)
        if (rule.SourceTestOption == *oldValue) return rule.TargetTestOption;
    return oldValue;
}

}  // namespace Corvane::Playforge::Account
