// The player model: levels from results, the rest mode, server copies and mirrors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/conversation/progress/tests/ProgressTestSupport.h"
#include "app/shell/account/VersionSettings.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;

// Drives the player model through results, recognitions and server copies, then reads back its
// state, events, log lines and stored text. A test sets up content and the permanent services
// first, launches the data layer that builds the player, and hands over the level table with
// SetLoaded only when levels must advance. Listeners added by Record append to events_, so an
// expected list shows the order in which events were raised. A restart builds a new player over
// the same preferences, which is how stored state is told apart from state in memory.
class Player : public ProgressTest {
protected:
    // Each row holds the experience needed to reach its level from the one before: 100 leaves
    // level 1, 200 leaves level 2, 500 leaves level 3, and level 4 is the top.
    void Levels() { MakeAvatar({{1, 0}, {2, 100}, {3, 200}, {4, 500}}); }
    // The settings hang on the account, which belongs to the permanent layer, so the limits stay
    // in force when RestartData builds a new player.
    void RestLimits(int maximum, int seconds) {
        auto settings = std::make_shared<Brindlewick::Core::VersionSettings>();
        settings->RecognitionSettings.emplace();
        settings->RecognitionSettings->RecognitionPeriodSettings = RecognitionPeriodSettings{maximum, seconds};
        account->VersionSettings()->SetValue(settings);
    }
    std::vector<std::string> Record() {
        std::vector<std::string> events;
        player->ModelChanged.Add([this] { events_.push_back("ModelChanged"); });
        player->ActionLevelIncreased.Add([this](int level) { events_.push_back("Level " + std::to_string(level)); });
        return events;
    }
    std::vector<std::string> events_;
};

TEST_F(Player, AResultRaisesEveryLevelItCoversAndTheTopLevelKeepsNoExperience) {
    Levels();
    LaunchData();
    SetLoaded();
    Record();
    // 350 pays 100 for level 2 and 200 for level 3, which leaves 50 of the 500 that level 4 needs,
    // hence the fraction 0.1. Each level gained raises its own pair of events, and a last
    // ModelChanged follows for the remainder.
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 350});
    EXPECT_THAT(events_, ElementsAre("ModelChanged", "Level 2", "ModelChanged", "Level 3", "ModelChanged"));
    EXPECT_EQ(player->AvatarLevel(), 3);
    EXPECT_EQ(player->Experience(), 50);
    EXPECT_FLOAT_EQ(player->GetExperience(), 0.1f);

    // 50 + 1000 covers the 500 for level 4; the other 550 is dropped, because the top level holds
    // no experience.
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 1000});
    EXPECT_EQ(player->AvatarLevel(), 4);
    EXPECT_EQ(player->Experience(), 0);
    EXPECT_EQ(player->GetExperience(), 0.0f);
    EXPECT_TRUE(player->MaxLevelReached());
    events_.clear();
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Good, 10});
    EXPECT_THAT(events_, ElementsAre("ModelChanged"));
    EXPECT_EQ(player->Experience(), 0);

    // The user property carries the same state as text, in exactly this layout, ready for the
    // upload that is now scheduled.
    EXPECT_EQ(Property("Qzr.Player"), "{\n  \"Level\": 4,\n  \"Experience\": 0\n}");
    EXPECT_EQ(Property("Qzr.StartConversationPlayed"), "False");
    EXPECT_TRUE(UploadScheduled());
}

TEST_F(Player, AShortLevelTableIsReportedOnceAndItsLastPositionCountsAsTheTop) {
    // Rows (1: 0), (5: 300): the entry at position 1 (leaving level 1) is 300; level 2 has none.
    MakeAvatar({{1, 0}, {5, 300}});
    LaunchData();
    SetLoaded();
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 400});
    EXPECT_EQ(player->AvatarLevel(), 2);
    EXPECT_TRUE(player->MaxLevelReached());
    EXPECT_EQ(player->Experience(), 0);
    // A further raise at the top changes nothing, and looking for the missing entry again adds no
    // second log line.
    player->IncreaseAvatarLevel();
    EXPECT_EQ(player->AvatarLevel(), 2);
    EXPECT_EQ(Lines("[PlayerModel] No level entry at position 2"), 1);
}

TEST_F(Player, TooManyRecognitionsRestUntilAQuietPeriodHasPassed) {
    Levels();
    LaunchData();
    SetLoaded();
    RestLimits(10, 600);
    ServerProperty("TotalNumberOfSleepModeActivations", "0");
    int changes = 0;
    player->RecognitionCounterChanged.Add([&] { ++changes; });
    // Ten recognitions only reach the limit; rest needs the count to exceed it, so the eleventh
    // starts it. The twelfth still raises the counter event but not the activation total.
    for (int i = 0; i < 10; ++i) player->IncreaseRecognitionCounter();
    EXPECT_FALSE(player->IsResting());
    player->IncreaseRecognitionCounter();
    EXPECT_TRUE(player->IsResting());
    player->IncreaseRecognitionCounter();
    EXPECT_EQ(changes, 12);
    EXPECT_EQ(player->CounterButtonTitle(), "TodayRecognitions+[12]");
    EXPECT_EQ(Property("TotalNumberOfSleepModeActivations"), "1") << "counted once";
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.SleepByRecognitionCounter"), "true");

    // The flag survives a restart, so the activation is not counted again.
    RestartData();
    SetLoaded();
    player->ForceModelUpdate();
    EXPECT_TRUE(player->IsResting());
    EXPECT_EQ(Property("TotalNumberOfSleepModeActivations"), "1");

    clock.Advance(std::chrono::seconds(600));
    // 70 frames of 1/60 s make about 1.17 s of engine time, enough for a check made once a second
    // to run.
    Platform::Engine::RunFrames(70, 1.0f / 60.0f);
    EXPECT_TRUE(player->IsResting()) << "600 s is not past the period";
    clock.Advance(std::chrono::seconds(1));
    Platform::Engine::RunFrames(70, 1.0f / 60.0f);
    EXPECT_FALSE(player->IsResting()) << "the next whole-second check wakes";
    EXPECT_EQ(player->RecognitionCount(), 0);
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.SleepByRecognitionCounter"), "false");
}

TEST_F(Player, WithoutRestSettingsThePlayerNeverRests) {
    Levels();
    LaunchData();
    SetLoaded();
    for (int i = 0; i < 20; ++i) player->IncreaseRecognitionCounter();
    // 20 recognitions and a forced update would expose a default limit if the model had one.
    player->ForceModelUpdate();
    EXPECT_FALSE(player->IsResting());
    EXPECT_EQ(Property("Qzr.SleepByRecognitionCounter"), "");
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.SleepByRecognitionCounter"), "") << "never resting, never stored";
}

// Each case pairs a stored local record with a server copy. Level is compared first and experience
// breaks a tie: 3/60 beats 3/50, while 2/0 loses to it and makes the local record go up. SetLoaded
// is not called, so the comparison does not depend on the level table.
TEST_F(Player, TheServerRecordIsTakenOnlyWhenAhead) {
    struct Case {
        const char* local;
        const char* server;
        int level;
        std::int64_t experience;
        bool upload;
        int unreadable;
    };
    const Case cases[] = {
        {R"({"Level":3,"Experience":50})", R"({"Level": 2, "Experience": 0})", 3, 50, true, 0},
        {R"({"Level":3,"Experience":50})", R"({"Level": 5, "Experience": 0})", 5, 0, false, 0},
        {R"({"Level":3,"Experience":50})", R"({"Level": 3, "Experience": 60})", 3, 60, false, 0},
        {"", "", 1, 0, false, 0},
        {"", "null", 1, 0, false, 0},
        {R"({"Level":3,"Experience":50})", "{bad", 3, 50, false, 1},
        {R"({"Level":3,"Experience":50})", R"({"Level": "high"})", 3, 50, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.local) + " / " + c.server);
        FreshCase();
        Levels();
        // Both copies must be in place before LaunchData, since the player compares them while it
        // initializes. The server copy also needs the account that LaunchPermanent makes.
        if (*c.local) Platform::Preferences::SetString("Qzr.Player", c.local);
        LaunchPermanent();
        if (*c.server) ServerProperty("Qzr.Player", c.server);
        LaunchData();
        EXPECT_EQ(player->AvatarLevel(), c.level);
        EXPECT_EQ(player->Experience(), c.experience);
        EXPECT_EQ(UploadScheduled(), c.upload);
        EXPECT_EQ(Lines("[PlayerModel] Unreadable server copy of Qzr.Player: "), c.unreadable);
        // The log names the property but must not quote the value that could not be read.
        EXPECT_EQ(Lines("high"), 0);
    }
}

TEST_F(Player, TheFirstStartFlagStaysTrueOnEitherSideAndALaterCopyRaisesModelChanged) {
    Levels();
    LaunchPermanent();
    ServerProperty("Qzr.StartConversationPlayed", "True");
    ServerProperty("Qzr.Player", R"({"Level": 1, "Experience": 0})");
    LaunchData();
    EXPECT_TRUE(player->StartConversationPlayed());

    Record();
    // ServerProperty only stores text. The player looks at it when the loaded event is raised by
    // hand below.
    ServerProperty("Qzr.Player", R"({"Level": 2, "Experience": 10})");
    ServerProperty("Qzr.StartConversationPlayed", "False");
    remote->ForceUpdateUserProperties();
    account->UserPropertiesLoadedInvoke();
    // The level goes from 1 to 2, yet no level event is expected: a level taken from the server is
    // not one the player has just earned.
    EXPECT_THAT(events_, ElementsAre("ModelChanged"));
    EXPECT_EQ(player->AvatarLevel(), 2);
    EXPECT_TRUE(player->StartConversationPlayed()) << "true on this side stays";
    // The server's False is overwritten with this side's True, so the two copies agree again.
    EXPECT_EQ(Property("Qzr.StartConversationPlayed"), "True");

    // Reset is the way back: it clears the flag that no server copy could clear.
    player->Reset();
    EXPECT_FALSE(player->StartConversationPlayed());
    EXPECT_EQ(player->AvatarLevel(), 1);
}

}  // namespace
}  // namespace Parlorama::Testing
