#pragma once
// A/B tests as the backend describes them (named test sets of tests targeted by country and
// language, each with its options), the option chosen for the user, and the text forms read out
// of an option:
//   "<id>_<variant>"                the test id is the part before the one "_";
//   "<id>_{<p1>;<p2>...}"           a parameter list after the first "_";
//   "<short name>#{<JSON object>}"  a short name and parameters whose values are texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/storage/Json.h"

namespace Corvane::Playforge::Account {

// One selected option: an element of the stored list and of the server user record's "abTests".
struct ABTestOptionId {
    std::string TestSetName;
    std::optional<std::string> SelectedOption;

    // ExtractShortOptionName(SelectedOption).
    std::optional<std::string> ShortOptionName() const { return ExtractShortOptionName(SelectedOption); }

    // None for none; the text before the first "#", or the whole text without one.
    static std::optional<std::string> ExtractShortOptionName(const std::optional<std::string>& fullName);
    // The parameter paramName of the JSON object after the first "#" (the whole text without
    // one; every \" read as "), as a decimal 32-bit integer; defaultValue when the object has no
    // such member. FormatException naming the parameter when the text is no JSON object or the
    // member is no decimal integer.
    static std::int32_t ExtractABTestParameterInt(std::string_view test, std::string_view paramName, std::int32_t defaultValue);

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("testSetName", &ABTestOptionId::TestSetName), Member("selectedOption", &ABTestOptionId::SelectedOption)};
    }
    friend bool operator==(const ABTestOptionId&, const ABTestOptionId&) = default;
};

// Moves users who hold one option to another.
struct ABTestSelectiveReplaceOption {
    std::string SourceTestOption;
    std::string TargetTestOption;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("sourceTestOption", &ABTestSelectiveReplaceOption::SourceTestOption),
                          Member("targetTestOption", &ABTestSelectiveReplaceOption::TargetTestOption)};
    }
    friend bool operator==(const ABTestSelectiveReplaceOption&, const ABTestSelectiveReplaceOption&) = default;
};

// One targeted test of a set.
struct ABTest {
    // Language names, or "Default".
    std::vector<std::string> Languages;
    // Country codes, or "Default".
    std::vector<std::string> CountryCodes;
    // When set, every user of this test gets it.
    std::optional<std::string> OverrideTestOption;
    std::vector<ABTestSelectiveReplaceOption> SelectiveReplaceTestOptions;
    std::vector<std::string> TestOptions;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("languages", &ABTest::Languages), Member("countryCodes", &ABTest::CountryCodes),
                          Member("overrideTestOption", &ABTest::OverrideTestOption),
                          Member("selectiveReplaceTestOptions", &ABTest::SelectiveReplaceTestOptions),
                          Member("testOptions", &ABTest::TestOptions)};
    }
    friend bool operator==(const ABTest&, const ABTest&) = default;
};

// A test set as the backend sends it inside the app's server settings.
struct ABTestSet {
    std::string TestSetName;
    std::vector<ABTest> Tests;

    // The first test for the country code (none or empty: no country), else the first for the
    // "Default" country; without either, the first for the language, else the first for the
    // "Default" language; none when the language is none or empty too.
    const ABTest* FindTest(const std::optional<std::string>& countryCode, const std::optional<std::string>& language) const;

    // The choice of a concrete account over its sets: the set by name, its test (FindTest); the
    // test's override option when not empty; without an old value a uniformly random option of the
    // engine random (none when the test has none); else the target of the first replace rule for
    // the old value, or the old value itself.
    static std::optional<std::string> ChooseOption(const std::vector<ABTestSet>& sets, std::string_view testSetName,
                                                   const std::optional<std::string>& countryCode,
                                                   const std::optional<std::string>& language,
                                                   const std::optional<std::string>& oldValue);

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple{Member("testSetName", &ABTestSet::TestSetName), Member("tests", &ABTestSet::Tests)};
    }
    friend bool operator==(const ABTestSet&, const ABTestSet&) = default;
};

}  // namespace Corvane::Playforge::Account
