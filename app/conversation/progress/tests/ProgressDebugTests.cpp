// The progress models' debug buttons and the recognitions the player model counts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/tests/ProgressTestSupport.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;
using Name = WordStatisticParameterName;

// Checks the debug buttons through the menu, by title, and the recognition count that one of them
// shows. The menu and the recognizer sit in the permanent layer and outlive the models, so
// disposing or restarting the data layer shows whether a model takes back its buttons and stops
// listening. Clicks go through the same lookup by exact title, so a button whose title changes
// must be clicked by its current one.
class ProgressDebug : public ProgressTest {
protected:
    // The counters first, then the loading state's "Data" layer.
    void LaunchAll() {
        // The counters join the data layer before LaunchData fills and initializes it, which puts
        // their button first in the Reset group. SetLoaded has to come last because LaunchData
        // creates the accessor it uses.
        MakeAvatar({{1, 0}, {2, 100}, {3, 200}, {4, 500}});
        LaunchPermanent();
        counters = std::make_shared<GameCountersProvider>();
        ServiceContainer::DataServices().Add<GameCountersProvider>(counters);
        LaunchData();
        SetLoaded();
    }
    std::shared_ptr<GameCountersProvider> counters;
};

TEST_F(ProgressDebug, EveryModelOffersItsButtonsAndTakesThemAwayWhenDisposed) {
    LaunchAll();
    EXPECT_THAT(DebugTitles("Reset"),
                ElementsAre("GameCounters Reset", "WordStats Reset", "WordStats ResetAllPlayToday", "All Reset", "Customization Reset"));
    EXPECT_THAT(DebugTitles("Player"), ElementsAre("Level+", "Level-", "Player Reset", "Recognitions+[0]", "Recognitions Reset"));
    EXPECT_THAT(DebugTitles("MainGroup"), ElementsAre("Srv[LIVE]", "Reset", "Player"));

    ServiceContainer::Dispose(std::string(ServiceContainer::DataLayerId));
    // An empty list means the group is still there without buttons, while "-" means the group
    // itself is gone. Reset therefore outlives the models, and Player leaves together with its
    // entry in MainGroup.
    EXPECT_THAT(DebugTitles("Reset"), ElementsAre());
    EXPECT_THAT(DebugTitles("Player"), ElementsAre("-"));
    EXPECT_THAT(DebugTitles("MainGroup"), ElementsAre("Srv[LIVE]", "Reset"));

    // A restart offers them again, the counter button with the stored count.
    LaunchData();
    EXPECT_THAT(DebugTitles("Player"), ElementsAre("Level+", "Level-", "Player Reset", "Recognitions+[0]", "Recognitions Reset"));
}

TEST_F(ProgressDebug, TheButtonsRunTheirModelsActions) {
    LaunchAll();
    ClickDebug("Player", "Level+");
    EXPECT_EQ(player->AvatarLevel(), 2);
    // 50 is below the 200 that level 3 needs, so the level stays at 2 and the next click has
    // experience to discard.
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 50});
    ClickDebug("Player", "Level+");
    EXPECT_EQ(player->AvatarLevel(), 3);
    EXPECT_EQ(player->Experience(), 0) << "a debug level starts with no experience";
    ClickDebug("Player", "Level-");
    EXPECT_EQ(player->AvatarLevel(), 2);
    ClickDebug("Player", "Player Reset");
    EXPECT_EQ(player->AvatarLevel(), 1);
    ClickDebug("Player", "Level-");
    EXPECT_EQ(player->AvatarLevel(), 1) << "no level below 1";

    // "All Reset" resets the player too; "Customization Reset" only the parts.
    player->IncreaseAvatarLevel();
    ClickDebug("Reset", "Customization Reset");
    EXPECT_EQ(player->AvatarLevel(), 2);
    ClickDebug("Reset", "All Reset");
    EXPECT_EQ(player->AvatarLevel(), 1);

    counters->SetCounterValue("Laundry", "Start", 2);
    ClickDebug("Reset", "GameCounters Reset");
    EXPECT_TRUE(counters->Values().Empty());

    // One answer moves both a daily and a total counter, so the first button can be seen to clear
    // only the daily one before the second clears the word.
    words->AddCorrectAnswer("word_cat", true);
    EXPECT_EQ(words->GetParameter("word_cat", Name::PlayToday), 1);
    ClickDebug("Reset", "WordStats ResetAllPlayToday");
    EXPECT_EQ(words->GetParameter("word_cat", Name::PlayToday), 0);
    EXPECT_EQ(words->GetParameter("word_cat", Name::TotalCorrectAnswers), 1);
    ClickDebug("Reset", "WordStats Reset");
    EXPECT_TRUE(words->IsNew("word_cat"));
}

TEST_F(ProgressDebug, RecognitionsTheRecognizerStartsAreCountedWhileTheModelLives) {
    LaunchAll();
    recognizer->Started();
    EXPECT_EQ(player->RecognitionCount(), 1);
    // Index 3 is the counter button. Its title starts as "Recognitions+[0]" and takes the "Today"
    // form once the count changes, even when a reset brings it back to 0; a restarted model shows
    // the first form again.
    EXPECT_EQ(DebugTitles("Player")[3], "TodayRecognitions+[1]");
    ClickDebug("Player", "TodayRecognitions+[1]");
    EXPECT_EQ(player->RecognitionCount(), 2);
    EXPECT_EQ(DebugTitles("Player")[3], "TodayRecognitions+[2]");
    ClickDebug("Player", "Recognitions Reset");
    EXPECT_EQ(player->RecognitionCount(), 0);
    EXPECT_EQ(DebugTitles("Player")[3], "TodayRecognitions+[0]");

    recognizer->Started();
    // This extra reference keeps the old model alive after RestartData lets go of it. If it were
    // still subscribed, the next Started would raise its count to 2.
    const std::shared_ptr<PlayerModel> disposed = player;
    RestartData();
    EXPECT_EQ(DebugTitles("Player")[3], "Recognitions+[1]") << "the count survives the restart";
    recognizer->Started();
    EXPECT_EQ(disposed->RecognitionCount(), 1) << "a disposed model hears nothing";
    EXPECT_EQ(player->RecognitionCount(), 2);
}

}  // namespace
}  // namespace Parlorama::Testing
