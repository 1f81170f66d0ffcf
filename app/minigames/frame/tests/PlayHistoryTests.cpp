// The play history: the games queued at each level and the counts of games started.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/conversation/progress/tests/ProgressTestSupport.h"
#include "platform/engine/Debug.h"

namespace Parlorama::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds four games to the shared progress fixture, whose LaunchData() and SetLoaded() let a test
// act between the launch and the loading of the description.
class PlayHistory : public ProgressTest {
protected:
    void AddGames() {
        // Each pair is a level and the experience it needs, so 100 points reach level 2.
        MakeAvatar({{1, 0}, {2, 100}, {3, 200}, {4, 500}});
        // A and B open at level 1, C at 2 and Z at 0. No game opens at 3 or 4, which the level-up
        // test relies on.
        for (auto [name, level] : {std::pair{"A", 1}, {"B", 1}, {"C", 2}, {"Z", 0}}) {
            auto& header = Platform::DataAsset::Create<MiniGameHeaderDescription>();
            header.MiniGameName = name;
            header.MinimalAvatarLevel = level;
            general().MiniGames.push_back(header);
        }
    }
};

// Goes through three launches: two without a tap, which both queue the first level's games, and
// one after taps, which queues nothing.
TEST_F(PlayHistory, AFirstStartQueuesTheFirstLevelsGamesOnceTheDescriptionLoadsAndATapTakesAGameOut) {
    AddGames();
    LaunchData();
    EXPECT_THAT(history->GetPriorityPlayGames(), IsEmpty()) << "nothing before the description is loaded";
    SetLoaded();
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("A", "B"));

    // Two launches without a tap queue them twice; a tap takes out every entry of the game.
    RestartData();
    SetLoaded();
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("A", "B", "A", "B"));
    // Both entries of A go at once, so A, B, A, B becomes B, B.
    history->IncreaseGamePlayCounter("A");
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("B", "B"));
    // A is no longer queued, but its count still rises to 2. A name that belongs to no game gets a
    // count as well.
    history->IncreaseGamePlayCounter("A");
    history->IncreaseGamePlayCounter("Nobody");

    RestartData();
    SetLoaded();
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("B", "B")) << "a history stops the first-start queue";
    // Reads the saved text back, so the counts are checked as stored and not just in memory.
    const auto stored = Platform::Json::Deserialize<MiniGamesPlayHistoryData>(Platform::Preferences::GetString("Qzr.MiniGamesPlayHistoryData"));
    ASSERT_EQ(stored.History.size(), 2u);
    EXPECT_EQ(stored.History[0], (MiniGameHistoryData{"A", 2}));
    EXPECT_EQ(stored.History[1], (MiniGameHistoryData{"Nobody", 1}));
}

TEST_F(PlayHistory, ALevelUpQueuesTheGamesOpeningThereAndAResetQueuesOnlyLevelZero) {
    AddGames();
    LaunchData();
    SetLoaded();
    // Takes A out of the queue and leaves B, which is why B stands before C below.
    history->IncreaseGamePlayCounter("A");
    // 100 points lift the player to level 2, where C opens and joins the end of the queue.
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 100});
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("B", "C"));
    const std::string saved = Platform::Preferences::GetString("Qzr.MiniGamesPlayHistoryData");
    // The total is now 300, past the 200 for level 3 but short of the 500 for level 4.
    player->AddResult(MiniGameResult{0, MiniGameResultStatus::Excellent, 200});
    EXPECT_EQ(player->AvatarLevel(), 3);
    // Comparing the whole saved text shows that neither the queue nor the counts changed.
    EXPECT_EQ(Platform::Preferences::GetString("Qzr.MiniGamesPlayHistoryData"), saved) << "no game opens at 3";

    // The reset drops B and C and queues Z, the game of level 0. The games of level 1 do not come
    // back.
    player->Reset();
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("Z"));
}

TEST_F(PlayHistory, ADescriptionReportingItsLoadTwiceQueuesTheFirstLevelOnceAndATapEndsTheFirstStart) {
    AddGames();
    LaunchData();
    SetLoaded();
    // A second report within one launch must not queue the games again, whereas a new launch
    // without a history does.
    SetLoaded();
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("A", "B"));
    history->IncreaseGamePlayCounter("A");
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("B"));
    const auto stored = Platform::Json::Deserialize<MiniGamesPlayHistoryData>(Platform::Preferences::GetString("Qzr.MiniGamesPlayHistoryData"));
    EXPECT_EQ(stored.History, (std::vector<MiniGameHistoryData>{{"A", 1}}));

    // The one stored tap is enough to make this launch no first start, so only B remains.
    RestartData();
    SetLoaded();
    EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("B"));
}

TEST_F(PlayHistory, ADamagedStoredHistoryReadsAsEmptyWithALogLine) {
    // The texts are broken JSON, a bare null, an array in place of an object, and an object whose
    // fields have the wrong types.
    for (const char* text : {"{not json", "null", "[1, 2]", R"({"PriorityPlayGames": "A", "History": 5})"}) {
        SCOPED_TRACE(text);
        // All four texts run in one test, so the state left by the previous pass has to go first.
        FreshCase();
        AddGames();
        // Stored before LaunchData(), which is when the history is read.
        Platform::Preferences::SetString("Qzr.MiniGamesPlayHistoryData", text);
        // Created before the launch to catch the line written while reading, and anew in each pass
        // so that earlier lines do not count.
        Platform::RecordingLogSink log;
        LaunchData();
        EXPECT_GE(log.Count(Platform::LogType::Warning) + log.Count(Platform::LogType::Error), 1u);
        SetLoaded();
        EXPECT_THAT(history->GetPriorityPlayGames(), ElementsAre("A", "B")) << "an empty history is a first start";
        // The tap must work on the recovered history: B leaves the queue, A stays, and the saved
        // text is valid again.
        history->IncreaseGamePlayCounter("B");
        const auto stored = Platform::Json::Deserialize<MiniGamesPlayHistoryData>(Platform::Preferences::GetString("Qzr.MiniGamesPlayHistoryData"));
        EXPECT_EQ(stored.PriorityPlayGames, std::vector<std::string>{"A"});
        EXPECT_EQ(stored.History, (std::vector<MiniGameHistoryData>{{"B", 1}}));
    }
}

}  // namespace
}  // namespace Parlorama::Testing

namespace Parlorama::Testing {
namespace {

// Follows one accessor through its whole life in a layer of its own, from loading in
// InitializeLayer() to giving up its hold on the bundles in Dispose().
TEST_F(PlayHistory, TheAccessorLoadsOnceBothBundlesAreReadyAndLetsThemGoWhenDisposed) {
    LaunchPermanent();
    auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
    auto mine = std::make_shared<GeneralDescriptionAccessor>();
    int loaded = 0;
    // Added before InitializeLayer(), since the event is raised during that call. Loaded() must
    // already be true when the handler runs.
    mine->GeneralDescriptionLoaded.Add([&] {
        EXPECT_TRUE(mine->Loaded());
        ++loaded;
    });
    ServiceContainer::Add<GeneralDescriptionAccessor>("Check", mine);
    ServiceContainer::InitializeLayer("Check");
    EXPECT_EQ(loaded, 1) << "\"general\" reports first and waits for \"loc-general\"";
    // The cast to the fake handler gives access to UsageCounter(), the number of users that hold
    // the bundle.
    auto general = std::dynamic_pointer_cast<Corvane::Services::FakeAssetBundleFileHandler>(assets.GetStreamingAssetsBundle("general"));
    auto texts = std::dynamic_pointer_cast<Corvane::Services::FakeAssetBundleFileHandler>(assets.GetStreamingAssetsBundle("loc-general"));
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->UsageCounter(), 1);
    // Disposing the layer must release both bundles, taking the count of "general" from 1 to 0,
    // although the test still holds the accessor itself.
    ServiceContainer::Dispose("Check");
    EXPECT_EQ(general->UsageCounter(), 0);
    EXPECT_EQ(texts->UsageCounter(), 0);
}

}  // namespace
}  // namespace Parlorama::Testing
