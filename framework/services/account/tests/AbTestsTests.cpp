/*
 * Checks how an A/B test option is chosen for a user, how option texts are taken apart, and how an
 * account stores, replaces and removes its choices. The first tests call the static functions
 * directly with the sets built by Sets. The account tests go through a TestAccount registered in
 * the permanent services, and a second TestAccount stands for the next launch by reading what the
 * first one stored. The reset test adds a fake updater that holds the completion callback, so the
 * test decides when the update ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/account/AbTestResetHelper.h"
#include "framework/services/account/AbTests.h"
#include "framework/services/account/IUserUpdater.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Json.h"

namespace Corvane::Testing {
namespace {

using namespace Playforge::Account;
using Kestrel::Engine::Localization::LanguageInfo;
using Kestrel::Engine::Localization::Localizator;
using Text = std::optional<std::string>;

// Set "S": T1 for "GB" with an override, T2 for the "Default" country drawing X or Y and moving
// X to Z, T3 for English users.
std::vector<ABTestSet> Sets() {
    ABTest t1;
    t1.CountryCodes = {"GB"};
    t1.OverrideTestOption = "O";
    ABTest t2;
    t2.CountryCodes = {"Default"};
    t2.SelectiveReplaceTestOptions = {{"X", "Z"}};
    t2.TestOptions = {"X", "Y"};
    ABTest t3;
    t3.Languages = {"English"};
    t3.TestOptions = {"L"};
    return {ABTestSet{.TestSetName = "S", .Tests = {t1, t2, t3}}};
}

// The table fixes the precedence: a known country selects the test, and the language is consulted
// when there is no country. For "GB" with "English" both T1 and T3 could apply, and the expected
// "O" shows that the country wins.
TEST(AbTestChoiceTest, CountryThenLanguageThenOverrideDrawOrReplacement) {
    struct Case {
        const char* name;
        Text country;
        Text language;
        Text old;
        std::set<std::string> allowed;  // empty: none
    };
    // For "FR" no test lists the country, so T2 serves as the default. Its old option "X" becomes
    // "Z" by rule, while "Q" has no rule and stays although it is not among the options to draw.
    // In the last case the old "L" is not kept, because no test matches at all.
    const Case cases[] = {
        {"override of the country's test", "GB", "English", std::nullopt, {"O"}},
        {"draw of the Default country", "FR", "English", std::nullopt, {"X", "Y"}},
        {"replacement of the old option", "FR", "English", "X", {"Z"}},
        {"an old option without a rule stays", "FR", "English", "Q", {"Q"}},
        {"no country: by language", std::nullopt, "English", std::nullopt, {"L"}},
        {"no country, empty language: none", std::nullopt, "", std::nullopt, {}},
        {"no country, no language: none", std::nullopt, std::nullopt, "L", {}},
    };
    for (const Case& c : cases) {
        const Text chosen = ABTestSet::ChooseOption(Sets(), "S", c.country, c.language, c.old);
        // A draw may give either option, so membership is checked instead of one exact value.
        if (c.allowed.empty()) EXPECT_EQ(chosen, std::nullopt) << c.name;
        else EXPECT_TRUE(chosen && c.allowed.count(*chosen)) << c.name << ": " << chosen.value_or("<none>");
    }
    EXPECT_EQ(ABTestSet::ChooseOption(Sets(), "Other", "GB", "English", std::nullopt), std::nullopt);
}

// Equal seeds must repeat the draw, and the sixteen seeds together must reach both options. A draw
// that gave none would enter the set as "" and fail the final comparison.
TEST(AbTestChoiceTest, TheDrawFollowsTheSeededEngineRandom) {
    std::set<std::string> seen;
    for (int seed = 1; seed <= 16; ++seed) {
        Platform::Random::InitState(seed);
        const Text first = ABTestSet::ChooseOption(Sets(), "S", "FR", "English", std::nullopt);
        // The first draw has moved the generator on, so the seed is set again before the second
        // one.
        Platform::Random::InitState(seed);
        EXPECT_EQ(ABTestSet::ChooseOption(Sets(), "S", "FR", "English", std::nullopt), first) << seed;
        seen.insert(first.value_or(""));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"X", "Y"}));
}

// A missing list, an empty list and a null list must act alike: nothing is drawn.
TEST(AbTestChoiceTest, NoOptionsToDrawFromChooseNone) {
    for (const char* json : {R"({"countryCodes": ["Default"]})", R"({"countryCodes": ["Default"], "testOptions": []})",
                             R"({"countryCodes": ["Default"], "testOptions": null})"}) {
        const std::vector<ABTestSet> sets{ABTestSet{.TestSetName = "S", .Tests = {Platform::Json::Deserialize<ABTest>(json)}}};
        EXPECT_EQ(ABTestSet::ChooseOption(sets, "S", "FR", std::nullopt, std::nullopt), std::nullopt) << json;
        // An old option needs no draw, so "K" survives without any list to choose from.
        EXPECT_EQ(ABTestSet::ChooseOption(sets, "S", "FR", std::nullopt, "K"), "K") << json;
    }
}

TEST(AbTestOptionTest, ShortNamesAndIntegerParameters) {
    // The raw literal keeps its backslashes, so the parameters arrive with escaped quotes and must
    // still be read; the name is the part before "#".
    const std::string option = R"(M#{\"n\":\"3\"})";
    EXPECT_EQ(ABTestOptionId::ExtractShortOptionName(option), "M");
    EXPECT_EQ((ABTestOptionId{"S", option}.ShortOptionName()), "M");
    EXPECT_EQ(ABTestOptionId::ExtractShortOptionName(std::string("Plain")), "Plain");
    EXPECT_EQ(ABTestOptionId::ExtractShortOptionName(std::nullopt), std::nullopt);
    EXPECT_EQ(ABTestOptionId::ExtractABTestParameterInt(option, "n", 0), 3);
    // The default is used when the parameter is absent, here 7 for "m"; a parameter that is
    // present but unreadable raises an error instead, as the next test shows.
    EXPECT_EQ(ABTestOptionId::ExtractABTestParameterInt(option, "m", 7), 7);
    // Without a "#" the whole text is read as the parameters.
    EXPECT_EQ(ABTestOptionId::ExtractABTestParameterInt(R"({"n":"-12"})", "n", 0), -12);
}

TEST(AbTestOptionTest, ParametersThatAreNoIntegersOrNoObjectRaiseFormatErrorsNamingTheParameter) {
    // "99999999999" is all digits but exceeds 32 bits, so it counts as no integer. "M#" has a
    // separator with nothing behind it and fails too, rather than giving the default.
    for (const char* option : {R"(M#{"n":"three"})", R"(M#{"n":"99999999999"})", "M#not json", "M#[1,2]", "M#\"text\"", "M#"}) {
        try {
            ABTestOptionId::ExtractABTestParameterInt(option, "n", 0);
            // Reached when nothing was thrown; an exception of another type passes the catch and
            // fails the test as well.
            ADD_FAILURE() << option;
        } catch (const Platform::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find("'n'"), std::string::npos) << option << ": " << error.what();
        }
    }
}

class AccountAbTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        account = std::make_shared<TestAccount>();
        account->testSets = Sets();
        Kestrel::Service::ServiceContainer::PermanentServices().Add<AccountBase>(account);
    }

    std::shared_ptr<TestAccount> account;
};

// The result reports a change of the stored option, not whether one was chosen: going from "O" to
// none is true, and staying at none is false.
TEST_F(AccountAbTest, CheckStoresAChangedChoiceOnce) {
    account->country = "GB";
    EXPECT_TRUE(account->CheckAbTestOption("S"));
    EXPECT_FALSE(account->CheckAbTestOption("S"));
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("S"), "O");

    // Without a matching test the choice is none: stored only because an option was there.
    account->testSets.clear();
    EXPECT_TRUE(account->CheckAbTestOption("S"));
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("S"), std::nullopt);
    EXPECT_FALSE(account->CheckAbTestOption("S"));
    EXPECT_FALSE(account->CheckAbTestOption("Unknown")) << "none before and none now";
}

TEST_F(AccountAbTest, TheStoredListKeepsOneEntryPerSetAcrossLaunches) {
    account->SetAbTestSelectedOptionBySetName("A", std::string("a_1"));
    account->SetAbTestSelectedOptionBySetName("B", std::string("b"));
    account->SetAbTestSelectedOptionBySetName("A", std::string("a_2"));

    // A new object has no memory of the calls above, so what it returns must come from storage.
    auto relaunched = std::make_shared<TestAccount>();
    EXPECT_EQ(relaunched->GetAbTestSelectedOptionBySetName("A"), "a_2");
    // Three writes leave two entries, because the second write for "A" replaced "a_1" in place of
    // adding to the list.
    EXPECT_EQ(relaunched->ABTestSelectedOptions()->Value()->size(), 2u);
    EXPECT_EQ(relaunched->GetAbTestId("A"), "a");
    EXPECT_EQ(relaunched->GetAbTestId("B"), std::nullopt);

    // An id exists when the option has exactly one underscore: "a_2" gives "a", while "b" and
    // "c_1_2" give none.
    account->SetAbTestSelectedOptionBySetName("C", std::string("c_1_2"));
    EXPECT_EQ(account->GetAbTestId("C"), std::nullopt);
    account->RemoveAbTest("A");
    EXPECT_EQ(std::make_shared<TestAccount>()->GetAbTestSelectedOptionBySetName("A"), std::nullopt);
}

// No country is set here, so the choice falls to T3. The language list has to be in place before
// FindLanguage can look a name up in it.
TEST_F(AccountAbTest, ALanguageMatchUsesTheCurrentInterfaceLanguage) {
    Localizator::SetLanguageList(Localizator::LanguageList{std::make_shared<LanguageInfo>("English", false, "en")});
    Localizator::SetForcedLanguage(Localizator::FindLanguage("English"));
    EXPECT_TRUE(account->CheckAbTestOption("S"));
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("S"), "L");
}

// Keeps the callback instead of running it, which leaves the update open until the test calls
// pending. Each further request overwrites the callback held before.
class FakeUpdater : public Platform::Object, public virtual IUserUpdater {
public:
    std::function<void()> pending;
    int updates = 0;

    void ForceUpdateUser(std::function<void()> done) override {
        ++updates;
        pending = std::move(done);
    }
    const std::string& Layer() const override { return layer; }
    void SetLayer(std::string l) override { layer = std::move(l); }
    void Initialize() override {}
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return std::nullopt; }
    std::string layer;
};

TEST_F(AccountAbTest, ResetRemovesTheOptionsAndLogsTheNewOnesOnceTheUpdateEnds) {
    auto updater = std::make_shared<FakeUpdater>();
    Kestrel::Service::ServiceContainer::PermanentServices().Add<IUserUpdater>(updater);
    account->SetAbTestSelectedOptionBySetName("Onboarding", std::string("old"));
    account->SetAbTestSelectedOptionBySetName("Recognition", std::string("kept"));

    // "Missing" has no stored option, which must neither stop the reset nor keep it out of the
    // later log.
    AbTestResetHelper::Reset({"Onboarding", "Missing"});
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Onboarding"), std::nullopt);
    EXPECT_EQ(account->GetAbTestSelectedOptionBySetName("Recognition"), "kept");
    // An assertion that ends the test is needed here: without a request pending would be empty,
    // and calling it below would throw.
    ASSERT_EQ(updater->updates, 1);
    EXPECT_EQ(Lines("[ABTest]"), 0);

    // Plays the part of the update delivering a new choice. It has to come before pending, since
    // the log reports the option held when the callback runs.
    account->SetAbTestSelectedOptionBySetName("Onboarding", std::string("new"));
    updater->pending();
    EXPECT_EQ(Lines("[ABTest] Onboarding new value 'new'"), 1);
    // A set that still has no option is logged with empty quotes.
    EXPECT_EQ(Lines("[ABTest] Missing new value ''"), 1);
}

}  // namespace
}  // namespace Corvane::Testing
