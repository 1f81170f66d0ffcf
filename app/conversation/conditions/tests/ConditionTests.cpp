/*
 * Checks the conditions one by one and then the guards, sets and content loading built on them.
 * The conversation fixture supplies the clock, counters, statistics, balanced random and captured
 * log, and the tests change these and ask the same condition again. Local helpers create named
 * conditions and wrap them into guards. The order of steps inside a test matters, since counters,
 * the random sequence and a set's remembered conversation carry over from one check to the next.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/conversation/conditions/Conditions.h"
#include "app/conversation/runner/tests/ConversationTestSupport.h"
#include "app/conversation/steps/FlowSteps.h"
#include "platform/content/Content.h"

namespace Parlorama {
namespace {

using Testing::ConversationTest;

class ConditionTest : public ConversationTest {
protected:
    // Creates a condition asset and names it; the name is what shows up in the log lines that a
    // test may count.
    template <class T>
    static T& Condition(const std::string& name) {
        T& condition = Platform::DataAsset::Create<T>();
        condition.SetName(name);
        return condition;
    }
    // Builds a guard that has a list even when no conditions are given, because SetConditions is
    // called in every case. A guard without a list has to be created by hand, as the test of the
    // absent list does.
    static ConversationWithConditionDescription& Guarded(ConversationDescription* conversation, const std::vector<ConditionBase*>& conditions) {
        auto& description = Platform::DataAsset::Create<ConversationWithConditionDescription>();
        description.SetName(conversation != nullptr ? conversation->name() + "Guard" : "Guard");
        description.SetConversation(conversation);
        std::vector<Platform::Ref<Platform::DataAsset>> items;
        // Each condition is stored as a plain data asset reference, the form in which the guard
        // keeps its children.
        for (ConditionBase* condition : conditions) items.emplace_back(condition);
        description.SetConditions(ConditionProperty(std::move(items)));
        return description;
    }
    void AtLocal(int hour, int minute) {
        // The hour is added to a UTC midnight, so it is the local hour only while the test's local
        // time has no offset from UTC.
        const auto midnight = std::chrono::floor<std::chrono::days>(Platform::Clock::UtcNow());
        app.Clock().SetUtcNow(midnight + std::chrono::hours(hour) + std::chrono::minutes(minute));
    }
};

TEST(ConditionCompareOperationChecker, ComparesByTheOperationsBits) {
    struct Case {
        int a, b;
        CompareOperation operation;
        bool expected;
    };
    // The combined operations get both an equal pair and a pair on the wrong side, so a lost bit
    // or an extra one would show. NotEqual is tried both ways because it is decided outside the
    // bit tests.
    const Case cases[] = {{3, 3, CompareOperation::NotEqual, false},      {2, 3, CompareOperation::NotEqual, true},
                          {3, 3, CompareOperation::LessOrEqual, true},    {4, 3, CompareOperation::LessOrEqual, false},
                          {2, 3, CompareOperation::GreaterOrEqual, false}, {3, 3, CompareOperation::GreaterOrEqual, true},
                          {2, 3, CompareOperation::Less, true},           {3, 3, CompareOperation::Greater, false},
                          {3, 3, CompareOperation::Equal, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ConditionCompareOperationChecker::Check(c.a, c.b, c.operation), c.expected)
            << c.a << " " << static_cast<int>(c.operation) << " " << c.b;
}

TEST_F(ConditionTest, TimeOfDayAndLanguageFollowTheDevicesHourAndTheInterfaceLanguage) {
    struct Case {
        TimeOfDay timeOfDay;
        int hour, minute;
        bool expected;
    };
    // The cases sit on the edges of the parts: 5:59 still has hour 5 and is Night, 6:00 is not,
    // and 18:00 has already left Day.
    const Case cases[] = {{TimeOfDay::Night, 0, 0, true},    {TimeOfDay::Night, 5, 59, true},    {TimeOfDay::Night, 6, 0, false},
                          {TimeOfDay::Evening, 23, 59, true}, {TimeOfDay::Morning, 11, 59, true}, {TimeOfDay::Day, 18, 0, false},
                          {TimeOfDay::All, 3, 0, true}};
    auto& time = Condition<TimeOfDayCondition>("Time");
    for (const Case& c : cases) {
        time.SetTimeOfDay(c.timeOfDay);
        AtLocal(c.hour, c.minute);
        EXPECT_EQ(time.Check(), c.expected) << static_cast<int>(c.timeOfDay) << " " << c.hour << ":" << c.minute;
    }

    auto& language = Condition<LanguageCondition>("Language");
    // An empty list contains no language, so InList must fail and NotInList must pass whatever the
    // current one is.
    language.Set(VariantOperations::InList, {});
    EXPECT_FALSE(language.Check());
    language.Set(VariantOperations::NotInList, {});
    EXPECT_TRUE(language.Check());
    language.Set(VariantOperations::InList, {"Russian", "English"});
    EXPECT_TRUE(language.Check());
    // Switched on for a single check only, so that exactly one line is expected below; the earlier
    // checks of this condition wrote nothing.
    ConditionDebugSymbols::DetailedLogs = true;
    language.Set(VariantOperations::NotInList, {});
    language.Check();
    // The switch is static and would otherwise stay on for the tests that follow.
    ConditionDebugSymbols::DetailedLogs = false;
    // Fixes the wording of the log: the result is written as True, the operation by its name, and
    // an empty list as Empty.
    EXPECT_EQ(Lines("CheckConditions. Language True // Language[English] NotInList Empty"), 1);
}

TEST_F(ConditionTest, CountersAndStatisticsThatWereNeverSetCompareAsZero) {
    auto& counter = Condition<GameCounterCondition>("Counter");
    // Equal to 0 passes before the counter has been written, so a missing counter needs no setup.
    counter.Set("Market", "Visits", CompareOperation::Equal, 0);
    EXPECT_TRUE(counter.Check());
    counters->SetCounterValue("Market", "Visits", 2);
    EXPECT_FALSE(counter.Check());

    auto& word = Platform::DataAsset::Create<WordDescription>();
    // The first text id is the key of the word's statistics, so it has to match the id given to
    // AddErrorAnswer below.
    word.NameTextIds = {"Word_Cat"};
    auto& statistic = Condition<WordStatisticCondition>("Statistic");
    // Less than 1 means no errors so far: 0 passes, and after one wrong answer 1 < 1 fails.
    statistic.Set(&word, WordStatisticParameterName::TotalErrorAnswers, CompareOperation::Less, 1);
    EXPECT_TRUE(statistic.Check());
    statistics->AddErrorAnswer("Word_Cat");
    EXPECT_FALSE(statistic.Check());
}

TEST_F(ConditionTest, OnlyAnAbsentListFailsAndTheFirstFailureStopsTheRest) {
    ConversationDescription& conversation = Conversation("Welcome", {});
    // SetConditions is not called on this one, which is what sets it apart from the guard with an
    // empty list below.
    auto& absent = Platform::DataAsset::Create<ConversationWithConditionDescription>();
    absent.SetName("Absent");
    EXPECT_FALSE(absent.CheckConditions());
    EXPECT_TRUE(Guarded(&conversation, {}).CheckConditions());

    // A failing condition first: the balanced random placed after it is not drawn.
    auto& failing = Condition<GameCounterCondition>("Never");
    // The counter was not set and reads 0, so Greater than 100 cannot pass.
    failing.Set("Market", "Visits", CompareOperation::Greater, 100);
    auto& random = Condition<BalancedRandomCondition>("Random");
    const int current = balanced->GetCurrent("Welcome:2");
    // The sequence counts from 0 and the condition from 1, hence the + 1. The random condition
    // would pass if asked, so an unchanged sequence proves that it was not reached.
    random.Set("Welcome:2", current + 1);
    EXPECT_FALSE(Guarded(&conversation, {&failing, &random}).CheckConditions());
    EXPECT_EQ(balanced->GetCurrent("Welcome:2"), current);

    // A failing balanced random leaves its sequence; a passing one moves it on.
    random.Set("Welcome:2", (1 - current) + 1);
    // (1 - current) + 1 names the other of two values: 2 when the sequence stands at 0, and 1 when
    // it stands at 1.
    EXPECT_FALSE(random.Check());
    EXPECT_EQ(balanced->GetCurrent("Welcome:2"), current);
    random.Set("Welcome:2", current + 1);
    EXPECT_TRUE(random.Check());
}

TEST_F(ConditionTest, ASetGivesItsConversationOnceAfterACheck) {
    ConversationDescription& first = Conversation("First", {});
    ConversationDescription& second = Conversation("Second", {});
    auto& never = Condition<GameCounterCondition>("Never");
    never.Set("Market", "Visits", CompareOperation::Greater, 100);
    auto& set = Platform::DataAsset::Create<ConversationWithConditionSet>();
    // The first guard fails on its counter and the second has an empty list, so the choice has to
    // move past an entry to reach Second.
    set.SetConversations({&Guarded(&first, {&never}), &Guarded(&second, {})});
    EXPECT_EQ(CheckConditionHelper::GetWithCorrectCondition({&set}), &second);
    // The helper has already read and cleared the remembered conversation, so a new check is
    // needed before reading it directly.
    EXPECT_TRUE(set.CheckConditions());
    EXPECT_EQ(set.Conversation(), &second);
    // The second read finds nothing, since the first one cleared it.
    EXPECT_EQ(set.Conversation(), nullptr);

    auto& empty = Platform::DataAsset::Create<ConversationWithConditionSet>();
    EXPECT_EQ(CheckConditionHelper::GetWithCorrectCondition({&empty}), nullptr);
    // Pointers to the base class show that the template works for any guarded description. The
    // result is compared with the guard itself, not with its conversation.
    const std::vector<BaseWithConditionDescription*> levels = {&Guarded(&first, {&never}), &Guarded(&second, {})};
    EXPECT_EQ(CheckConditionHelper::GetWithCorrectCondition<BaseWithConditionDescription>(levels), levels[1]);
}

}  // namespace
}  // namespace Parlorama

namespace Parlorama {
namespace {

// Content that gives an empty condition list has one; content without it has none.
TEST_F(ConditionTest, ContentTellsAnEmptyListFromNone) {
    // The two texts differ only in the _conditions field: here it is present with no items, below
    // it is left out.
    const std::string given = R"({"type": "Parlorama.ConversationWithConditionDescription", "name": "Given", "fields": {"_conditions": {"_items": []}}})";
    const std::string none = R"({"type": "Parlorama.ConversationWithConditionDescription", "name": "None", "fields": {}})";
    // The comparison is given by its registered name, and the condition is nested as a whole asset
    // inside _items.
    const std::string counted = R"({"type": "Parlorama.ConversationWithConditionDescription", "name": "Counted", "fields": {"_conditions": {"_items": [
        {"type": "Parlorama.GameCounterCondition", "name": "Visits", "fields": {"_gameName": "Market", "_counterName": "Visits",
         "_compareOperation": "Greater", "_value": 1}}]}}})";
    auto load = [](const std::string& text) {
        // The cast turns an asset of another type into null, which the assertions catch before the
        // pointer is used. Each call loads the text anew.
        return dynamic_cast<BaseWithConditionDescription*>(Platform::Content::LoadAsset(Platform::Content::Document{"Condition", text, "", {}, {}}));
    };
    ASSERT_NE(load(given), nullptr);
    EXPECT_TRUE(load(given)->CheckConditions());
    EXPECT_FALSE(load(none)->CheckConditions());
    // Kept in a variable so that the same loaded guard is asked twice: at 0 visits 0 > 1 fails,
    // and at 2 visits 2 > 1 passes without reloading.
    BaseWithConditionDescription* withCounter = load(counted);
    ASSERT_NE(withCounter, nullptr);
    EXPECT_FALSE(withCounter->CheckConditions());
    counters->SetCounterValue("Market", "Visits", 2);
    EXPECT_TRUE(withCounter->CheckConditions());
    // Loading the three texts must not leave any Content: lines in the log.
    EXPECT_EQ(Lines("Content:"), 0);
}

}  // namespace
}  // namespace Parlorama
