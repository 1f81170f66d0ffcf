// Word statistics: answers, picks, skip values, the per-day counters and the server copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/conversation/progress/tests/ProgressTestSupport.h"

namespace Parlorama::Testing {
namespace {

using P = WordStatisticParameterName;

// Feeds answers and picks to the word statistics and reads back the counters per word, the text
// mirrored to the account and the skip value derived from them. Daily counters are checked by
// moving the clock and restarting the data layer, since the day is compared at a start and not
// while running. The server copy is tried against a device with words and one without. No test
// here needs SetLoaded, because the statistics work without any content.
class WordStatistics : public ProgressTest {};

TEST_F(WordStatistics, AnswersAndPicksMoveTheirCountersAndAreMirrored) {
    LaunchData();
    for (int i = 0; i < 3; ++i) words->AddCorrectAnswer("Cat", false);
    EXPECT_EQ(words->GetParameter("Cat", P::ContinuousCorrectAnswers), 3);
    // The error ends the run of 3 but leaves the total at 3. PlayToday counts both kinds of
    // answer, so it reaches 3 + 1 = 4.
    words->AddErrorAnswer("Cat");
    EXPECT_EQ(words->GetParameter("Cat", P::ContinuousCorrectAnswers), 0);
    EXPECT_EQ(words->GetParameter("Cat", P::TotalCorrectAnswers), 3);
    EXPECT_EQ(words->GetParameter("Cat", P::TotalErrorAnswers), 1);
    EXPECT_EQ(words->GetParameter("Cat", P::PlayToday), 4);
    EXPECT_TRUE(words->CanAskWithoutHint("Cat"));
    EXPECT_EQ(Lines("[WordStat]AddErrorAnswer Cat"), 1);

    words->AddCorrectAnswer("Dog", true);
    EXPECT_EQ(words->GetParameter("Dog", P::PlayToday), 1);
    EXPECT_EQ(words->GetParameter("Dog", P::TotalCorrectAnswers), 1);
    EXPECT_EQ(words->GetParameter("Dog", P::ContinuousCorrectAnswers), 0) << "a hinted answer is not in a row";
    EXPECT_FALSE(words->CanAskWithoutHint("Dog"));

    EXPECT_EQ(words->GetParameter("Owl", P::TotalCount), 0);
    EXPECT_TRUE(words->IsNew("Owl"));
    EXPECT_FALSE(words->Values().ContainsKey("Owl")) << "reading creates nothing";

    EXPECT_TRUE(UploadScheduled());
    // Cat's run, back at 0, is not written, and Owl, which was only read, has no entry.
    EXPECT_EQ(Property("WordStatistics"), "{\n  \"Cat\": {\n    \"PlayToday\": 4,\n    \"TotalCorrectAnswers\": 3,\n"
                                          "    \"TotalErrorAnswers\": 1\n  },\n  \"Dog\": {\n    \"PlayToday\": 1,\n"
                                          "    \"TotalCorrectAnswers\": 1\n  }\n}");
    words->ResetStatistic("Dog");
    EXPECT_TRUE(words->IsNew("Dog"));
}

TEST_F(WordStatistics, TheSkipValueIsTheFirstRowThatHolds) {
    LaunchData();
    struct Case {
        const char* word;
        std::int32_t picks, answers, errors, total, skip;
    };
    // A pick value of -1 leaves the word without any parameters, whereas Empty has them all set to
    // 0; both must give 0. FourRow and TwoRow also have the pick that gives Picked a 2 and the
    // total that gives Spoken a 1, yet their runs of 4 and 2 answers decide, with 5 and 3. Their
    // single error does not change that.
    const Case cases[] = {
        {"New", -1, 0, 0, 0, 0},   {"Picked", 1, 0, 0, 0, 2}, {"Spoken", 0, 0, 0, 2, 1},
        {"FourRow", 1, 4, 1, 4, 5}, {"TwoRow", 1, 2, 1, 2, 3}, {"Empty", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        if (c.picks >= 0) {
            words->SetParameter(c.word, P::ContinuousCorrectPicks, c.picks);
            words->SetParameter(c.word, P::ContinuousCorrectAnswers, c.answers);
            words->SetParameter(c.word, P::ContinuousErrorAnswers, c.errors);
            words->SetParameter(c.word, P::TotalCorrectAnswers, c.total);
        }
        words->UpdateSkipCount(c.word);
        EXPECT_EQ(words->GetParameter(c.word, P::SkipCount), c.skip);
    }
    // The same row as Picked, reached through a real pick instead of a value set by hand.
    words->AddCorrectPick("Pick");
    words->UpdateSkipCount("Pick");
    EXPECT_EQ(words->GetParameter("Pick", P::SkipCount), 2);
}

TEST_F(WordStatistics, TodaysCountersLastUntilTheFirstStartOfTheNextUtcDay) {
    // Ten minutes before midnight UTC, set before LaunchData so that the first start falls on 1
    // March.
    clock.SetUtcNow(std::chrono::sys_days(std::chrono::year(2024) / 3 / 1) + std::chrono::hours(23) + std::chrono::minutes(50));
    LaunchData();
    words->AddCorrectAnswer("Cat", false);
    words->IncreaseParameter("Cat", P::HintToday);
    words->IncreaseParameter("Dog", P::HintToday);

    // 23:55, still 1 March, so this restart keeps the daily counters.
    clock.Advance(std::chrono::minutes(5));
    RestartData();
    EXPECT_EQ(words->GetParameter("Cat", P::PlayToday), 1) << "the same UTC day";
    EXPECT_EQ(words->GetParameter("Dog", P::HintToday), 1);

    // 00:05 on 2 March. The date has changed, but the counters are cleared only by the restart
    // that follows.
    clock.Advance(std::chrono::minutes(10));
    EXPECT_EQ(words->GetParameter("Cat", P::PlayToday), 1) << "not at midnight while running";
    RestartData();
    EXPECT_EQ(words->GetParameter("Cat", P::PlayToday), 0);
    EXPECT_EQ(words->GetParameter("Cat", P::HintToday), 0);
    EXPECT_EQ(words->GetParameter("Dog", P::HintToday), 0);
    EXPECT_EQ(words->GetParameter("Cat", P::TotalCorrectAnswers), 1);
    // The day is stored as a count of days from 1 January 1970, and 19784 is 2 March 2024.
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.LastStartDay"), "19784");
}

TEST_F(WordStatistics, AnEmptyDeviceTakesTheServerCopyAndAnUnreadableOneIsReportedWithoutItsText) {
    LaunchPermanent();
    // The copy is stored before LaunchData so that the statistics find it while they initialize
    // with no words of their own.
    ServerProperty("WordStatistics", R"({"Cat": {"TotalCorrectAnswers": 3}})");
    LaunchData();
    EXPECT_EQ(words->GetParameter("Cat", P::TotalCorrectAnswers), 3);
    EXPECT_FALSE(UploadScheduled()) << "a taken copy is not sent back";

    // The copy is refused as a whole: Dog is not merged in, although the device has no entry for
    // it.
    ServerProperty("WordStatistics", R"({"Dog": {"TotalCorrectAnswers": 9}})");
    account->UserPropertiesLoadedInvoke();
    EXPECT_TRUE(words->IsNew("Dog")) << "a device with words keeps them";

    // With Cat still present the copy would not be taken in any case; emptying the device makes
    // the unreadable text the reason.
    words->Reset();
    ServerProperty("WordStatistics", R"({"Dog": {"TotalCorrectAnswers": "secret"}})");
    account->UserPropertiesLoadedInvoke();
    EXPECT_EQ(Lines("[WordStatistics] Unreadable server copy of WordStatistics: "), 1);
    EXPECT_EQ(Lines("secret"), 0);
    // Nothing of the failed copy is kept, not even the word's name as an entry.
    EXPECT_TRUE(words->IsNew("Dog"));
}

}  // namespace
}  // namespace Parlorama::Testing
