// Game counters (stored, mirrored, the device's copy winning) and balanced random sequences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/tests/ProgressTestSupport.h"
#include "platform/engine/Random.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;

// Starts a GameCountersProvider on chosen stored and server texts; the sequence tests use only the
// base fixture and make their own provider.
class Counters : public ProgressTest {
protected:
    // The order matters: the stored text is set before the provider exists, and the server copy
    // after the permanent layer is up but before the data layer's initialization, where the
    // provider can take it.
    GameCountersProvider& Launch(const std::string& storedCounters = "", const std::string& serverCopy = "") {
        if (!storedCounters.empty()) Platform::Preferences::SetString("Qzr.GameCounters", storedCounters);
        LaunchPermanent();
        if (!serverCopy.empty()) ServerProperty("GameCounters", serverCopy);
        counters = std::make_shared<GameCountersProvider>();
        ServiceContainer::DataServices().Add<GameCountersProvider>(counters);
        ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
        return *counters;
    }
    std::shared_ptr<GameCountersProvider> counters;
};

TEST_F(Counters, AChangeRaisesSavesAndMirrorsAndAnEqualValueDoesNothing) {
    GameCountersProvider& provider = Launch();
    std::vector<std::string> events;
    provider.CounterChanged.Add([&](const std::string& game, const std::string& counter, std::int32_t value) {
        events.push_back(game + "." + counter + "=" + std::to_string(value));
    });
    provider.SetCounterValue("Bathroom", "Start", 0);
    EXPECT_THAT(events, ElementsAre("Bathroom.Start=0")) << "0 on an absent counter creates it";
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.GameCounters"), R"({"Bathroom":{"Start":0}})");
    EXPECT_TRUE(UploadScheduled());
    EXPECT_EQ(Property("GameCounters"), "{\n  \"Bathroom\": {\n    \"Start\": 0\n  }\n}");

    // Carries out the pending upload, so that the request from the first change does not linger.
    remote->ForceUpdateUserProperties();
    // Replaces the stored text behind the provider's back; any save would overwrite this marker,
    // so its survival proves that none happened.
    Platform::Preferences::SetString("Qzr.GameCounters", "untouched");
    provider.SetCounterValue("Bathroom", "Start", 0);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.GameCounters"), "untouched") << "same value, no save";

    provider.SetCounterValue("Bathroom", "NextItemIndex", 5);
    provider.SetCounterValue("Bathroom", "Start", 3);
    EXPECT_EQ(provider.GetCounterValue("Bathroom", "Start"), 3);
    EXPECT_EQ(provider.GetCounterValue("Laundry", "Start"), 0);
    // The marker is gone because a save writes all counters from memory. Start stays ahead of
    // NextItemIndex, as updating a counter keeps its place.
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.GameCounters"), R"({"Bathroom":{"Start":3,"NextItemIndex":5}})");
    provider.Reset();
    // The three are Start=0, NextItemIndex=5 and Start=3; the repeated 0 and the reset add none.
    EXPECT_EQ(events.size(), 3u) << "a reset raises nothing";
    EXPECT_EQ(Property("GameCounters"), "{}");
}

TEST_F(Counters, TheServerCopyServesOnlyADeviceWithoutCounters) {
    struct Case {
        const char* stored;
        const char* server;
        std::int32_t laundryStart;
        std::int32_t bathroomStart;
        int unreadableLines;
    };
    // In order: the copy is taken, local counters keep it out, "null" is no copy, broken JSON is
    // reported, and so is valid JSON with a text where a number belongs.
    const Case cases[] = {
        {"", R"({"Laundry": {"Start": 2}})", 2, 0, 0},
        {R"({"Bathroom":{"Start":4}})", R"({"Laundry": {"Start": 2}})", 0, 4, 0},
        {"", "null", 0, 0, 0},
        {"", "{bad", 0, 0, 1},
        {"", R"({"Laundry": {"Start": "two"}})", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.server);
        FreshCase();
        GameCountersProvider& provider = Launch(c.stored, c.server);
        EXPECT_EQ(provider.GetCounterValue("Laundry", "Start"), c.laundryStart);
        EXPECT_EQ(provider.GetCounterValue("Bathroom", "Start"), c.bathroomStart);
        EXPECT_EQ(Lines("[GameCounters] Unreadable server copy of GameCounters: "), c.unreadableLines);
        EXPECT_EQ(Lines("two"), 0) << "the line never holds the text";
        // Holds for each case: neither taking a copy nor refusing one sends anything back.
        EXPECT_FALSE(UploadScheduled());
    }
}

TEST_F(Counters, BalancedSequencesGiveEveryValueOncePerPassAndNeverRepeatAcrossPasses) {
    BalancedRandomProvider provider;
    {
        // count 1: always 0, whatever is drawn.
        auto script = Platform::Random::Script({0, 0, 0});
        // With a single value the rule against repeats across passes cannot apply. Three calls use
        // three draws, one for each pass.
        EXPECT_EQ(provider.CalculateNext("One:1"), 0);
        EXPECT_EQ(provider.CalculateNext("One:1"), 0);
        EXPECT_EQ(provider.CalculateNext("One:1"), 0);
    }
    {
        // count 2: each pass starts with what did not end the last, so the values alternate.
        auto script = Platform::Random::Script({0, 1, 0, 0, 1, 0, 1});
        // The seven draws make three passes: 0, 1 build 0 1; 0, 0 build 1 0, which would repeat
        // the last 1, so the extra draw 1 swaps it to 0 1; the final 0, 1 build 0 1 again.
        std::vector<int> drawn;
        for (int i = 0; i < 6; ++i) drawn.push_back(provider.CalculateNext("Two:2"));
        for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << i;
    }
    {
        // count 3: insertions at 0, 0, 0 give 2, 1, 0; the next pass (0, 1, 2 inserted at 0, 1,
        // 2 gives 0, 1, 2) starts with the last value 0 and swaps it with the drawn index 2.
        auto script = Platform::Random::Script({0, 0, 0, 0, 1, 2, 2});
        EXPECT_TRUE(provider.Check("Three:3:x", 2));
        EXPECT_TRUE(provider.Check("Three:3:x", 2)) << "Check consumes nothing";
        // The 2 that Check confirmed is the value the sequence stands on; the call moves past it
        // and returns the next one, 1.
        EXPECT_EQ(provider.CalculateNext("Three:3:x"), 1);
        EXPECT_EQ(provider.CalculateNext("Three:3:x"), 0);
        // The first pass is used up here. The second is 0 1 2 before the swap and 2 1 0 after it,
        // so 2 follows 0 without a repeat.
        EXPECT_EQ(provider.CalculateNext("Three:3:x"), 2);
        EXPECT_EQ(provider.CalculateNext("Three:3:x"), 1);
        EXPECT_EQ(provider.CalculateNext("Three:3:x"), 0);
    }
    const auto stored = Platform::Preferences::GetString("Qzr.BalancedRandom");
    // After the fifth call the value just returned, 0, is still in Values, and PreviousValue holds
    // the 1 before it.
    EXPECT_NE(stored.find(R"("Three:3:x":{"PreviousValue":1,"MaxValue":3,"Values":[0]})"), std::string::npos) << stored;
}

TEST_F(Counters, ABadSequenceNameIsReportedOnceAndCountsOne) {
    BalancedRandomProvider provider;
    // The names fail in different ways: no count at all, zero, not a number, negative and a
    // fraction.
    for (const char* name : {"NoCount", "Zero:0", "Word:x", "Neg:-2", "Half:1.5"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(provider.CalculateNext(name), 0);
        // The second call shows that the sequence goes on giving 0 while the log line below stays
        // at one for each name.
        EXPECT_EQ(provider.CalculateNext(name), 0);
        EXPECT_EQ(Lines("[BalancedRandom] Bad sequence name '" + std::string(name) + "'"), 1);
    }
}

}  // namespace
}  // namespace Parlorama::Testing
