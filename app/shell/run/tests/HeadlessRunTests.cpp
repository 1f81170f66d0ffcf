// The app's headless run over the shipped content, as ./run.sh walks it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/conversation/recognition/RecognitionEmulatorScript.h"
#include "app/shell/AppModule.h"
#include "app/shell/run/HeadlessRun.h"
#include "foundation/components/ComponentsModule.h"
#include "foundation/engine/FoundationEngineModule.h"
#include "framework/services/config/Config.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Parlorama::Testing {
namespace {

// Shared set-up for the tests: SetUp fills the options, a test adjusts them and then builds its
// own HeadlessRun. The run takes the options by value, so a change made after construction has no
// effect on it.
class Run : public ::testing::Test {
protected:
    // The modules are registered before a test constructs its run. Data is set to the fixture's
    // folder, so the run does not fall back to a temporary folder of its own.
    void SetUp() override {
        Kestrel::RegisterFoundationModules();
        Kestrel::RegisterComponentsModule();
        Corvane::RegisterFrameworkModules();
        RegisterAppModules();
        options.Content = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content";
        options.Data = folder.path();
        // The run's copy of this function still holds the fixture pointer, so its lines land in
        // the fixture's list and Printed() can show them when an expectation fails.
        options.Print = [this](const std::string& line) { printed.push_back(line); };
    }
    // In the run's order. A name's index is its printed number less one: "bathroom" is at index 8
    // and is printed as 9.
    static std::vector<std::string> CheckpointNames() {
        return {"start-up", "logo", "loading", "menu", "welcome", "answer", "completion", "menu open", "bathroom", "laundry", "market"};
    }
    // Matches whole items, so "s4" does not count "s40"; HeadlessRun::Heard looks for text within
    // a line instead.
    static int Count(const std::vector<std::string>& items, const std::string& item) {
        return static_cast<int>(std::count(items.begin(), items.end(), item));
    }
    // A failed ASSERT_EQ here returns from this helper only, and the calling test goes on. A
    // caller that then indexes Passed() has to check its size again.
    void ExpectEveryCheckpointInOrder(const HeadlessRun& run) const {
        ASSERT_EQ(run.Passed().size(), CheckpointNames().size()) << Printed() << "first missed: " << run.FirstMissed();
        // Only the start of the line is compared, such as "[run] 9 bathroom: ok", because the
        // checkpoint's detail follows it.
        for (std::size_t i = 0; i < CheckpointNames().size(); ++i)
            EXPECT_TRUE(run.Passed()[i].starts_with("[run] " + std::to_string(i + 1) + " " + CheckpointNames()[i] + ": ok")) << run.Passed()[i];
    }
    std::string Printed() const {
        std::string all;
        for (const auto& line : printed) all += line + "\n";
        return all;
    }

    Platform::Testing::TempFolder folder;
    HeadlessRunOptions options;
    std::vector<std::string> printed;
};

TEST_F(Run, TheSeedIsExpandedWithTheContentFolder) {
    const auto seed = HeadlessRun::SeedPreferences(options.Content);
    ASSERT_FALSE(seed.empty());
    // Stays false when the key is absent from the seed as well, so a missing entry fails the test
    // just as an unexpanded one does.
    bool expanded = false;
    for (const auto& [key, value] : seed) {
        EXPECT_EQ(value.find("{content}"), std::string::npos) << key;
        if (key == "Account.VersionSettingsV5") expanded = value.find(options.Content.filename().string() + "/remote/Android/") != std::string::npos;
    }
    EXPECT_TRUE(expanded);
}

TEST_F(Run, TheBackendClientIsOfflineOverTheShippedEnvironment) {
    bool offline = false;
    // About six frames of 1/60 s. The value is read in BeforeStart, ahead of the start scene, so
    // the run need not get far and its status is not checked.
    options.TimeLimitSeconds = 0.1f;
    options.BeforeStart = [&offline] {
        const Corvane::Services::Config* config = Corvane::Services::Config::Instance();
        // A failed ASSERT leaves only the lambda; offline is then still false and the expectation
        // after the run fails.
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->IsLiveConfig());
        offline = config->EnvConfig()->OfflineMode();
    };
    HeadlessRun run(options);
    run.Run();
    EXPECT_TRUE(offline);
}

TEST_F(Run, StartUpToTheOpenMenuAndIntoEachGamePassesEveryCheckpointInOrder) {
    HeadlessRun run(options);
    const int status = run.Run();
    EXPECT_EQ(status, 0) << Printed();
    ExpectEveryCheckpointInOrder(run);
    // Stops before the detail checks, which would index past the end of a shorter list.
    if (run.Passed().size() != CheckpointNames().size()) return;
    // The shipped content loads without a single error.
    EXPECT_TRUE(run.Errors().empty()) << ::testing::PrintToString(run.Errors());
    // Takes the printed number, counted from 1, and looks for the text anywhere in that
    // checkpoint's line.
    const auto detailed = [&run](std::size_t checkpoint, const std::string& detail) {
        EXPECT_NE(run.Passed()[checkpoint - 1].find(detail), std::string::npos) << run.Passed()[checkpoint - 1];
    };
    detailed(3, "11 tasks (Loading.AndroidPermissionChecker");
    detailed(3, "Loading.LoadLocalizationBundleTask, Loading.LoadCustomizationBundleTask)");
    detailed(4, "4 items");
    detailed(4, "MicrophoneAccessRequested {Result=Granted}");
    detailed(4, "no volume warning");
    detailed(5, "\"Talk\" true then false; request [Hello], [Word_Hello], sent as en_GB, en_GB, \"MainMenu\", 8 s");
    detailed(6, "RecordingFinished, RecognitionStarted(5, \"MainMenu\")");
    detailed(6, "\"TotalNumberOfVoiceAPIRequestsSent\" 1, \"TotalDurationOfVoiceRequestsSent\" 5");
    detailed(6, "Result=Success");
    detailed(6, "RemoteCommandRecognitionResultUpload Skipped");
    detailed(7, "Completed(true, \"Word_Hello\")");
    EXPECT_EQ(run.ConversationCompletions(), std::vector<std::string>{"Completed(true, \"Word_Hello\")"});
    // s4 is the step of another try: the test with three wrong answers finds it twice, and a first
    // answer that is recognized never reaches it.
    EXPECT_EQ(Count(run.ConversationSteps(), "s4"), 0);
    EXPECT_EQ(Count(run.ConversationSteps(), "s8"), 1);
    // Each game: its icon tapped, its layer in the table's order, its bundle, back to a menu
    // centred on it.
    detailed(9, "\"Bathroom\" tapped; \"BathroomLayer\" = BathroomController, EngineEventProxy; \"bathroom\" loaded");
    detailed(9, "menu open again, \"Bathroom\" centred");
    detailed(10, "\"Laundry\" tapped; \"LaundryLayer\" = LaundryController, EngineEventProxy; \"laundry\" loaded");
    // Reported by the laundry's checkpoint, not the market's, since the child grows while still in
    // the game before.
    detailed(10, "the child grown to level 2 for \"Market\"");
    detailed(10, "menu open again, \"Laundry\" centred");
    detailed(11, "\"Market\" tapped; \"MarketLayer\" = MarketController; \"market\" loaded");
    detailed(11, "menu open again, \"Market\" centred");
    // Each window's back button is where a finger can touch it.
    for (int checkpoint : {9, 10, 11}) detailed(checkpoint, "back tapped");
    // Exactly one log line or analytics call per layer; entering a game twice would raise the
    // count.
    for (const char* layer : {"BathroomLayer", "LaundryLayer", "MarketLayer"}) EXPECT_EQ(run.Heard(std::string("Where=") + layer), 1) << layer;
}

TEST_F(Run, ThreeWrongAnswersEndTheFirstStartUnsuccessfulAndTheMenuStillOpens) {
    options.BeforeStart = [] {
        auto* script = RecognitionEmulatorScript::Instance();
        ASSERT_NE(script, nullptr);
        RecognitionEmulatorTurn wrong;
        wrong.Action = RecognitionEmulatorAction::Wrong;
        // One turn for each answer: the first two lead to another try, the third ends the
        // conversation.
        script->Turns = {wrong, wrong, wrong};
    };
    // Has to agree with the script, or the answer and completion checkpoints would wait for a
    // recognized answer until the time limit.
    options.FirstStart = HeadlessRunFirstStart::NotRecognized;
    HeadlessRun run(options);
    EXPECT_EQ(run.Run(), 0) << Printed();
    // Two tries again, then the conversation gives up, unsuccessful; the menu opens all the same.
    ExpectEveryCheckpointInOrder(run);
    EXPECT_EQ(run.Heard("FailedWordNotRecognized"), 3);
    EXPECT_EQ(Count(run.ConversationSteps(), "s4"), 2) << ::testing::PrintToString(run.ConversationSteps());
    EXPECT_EQ(Count(run.ConversationSteps(), "s6"), 1) << ::testing::PrintToString(run.ConversationSteps());
    // Three failed recognitions count as one wrong answer for the word.
    EXPECT_EQ(run.Heard("[WordStat]AddErrorAnswer Word_Hello"), 1);
    // Back from the bathroom the menu makes the first-start choice again; the script's turns
    // spent, the emulator's default answer passes it.
    EXPECT_EQ(Count(run.ConversationSteps(), "s3"), 1);
    EXPECT_EQ(run.ConversationCompletions(), (std::vector<std::string>{"Completed(false)", "Completed(true, \"Word_Hello\")"}));
    // Index 6 is the seventh checkpoint, "completion"; the size is tested because the helper's
    // failed assertion does not end this test.
    if (run.Passed().size() >= 7) {
        EXPECT_NE(run.Passed()[6].find("\"Qzr.StartConversationPlayed\" false"), std::string::npos) << run.Passed()[6];
    }
}

TEST_F(Run, ADamagedContentFileFailsTheRunWithTheLoadersLineAndTheCheckpointMissed) {
    // The damage is done to a copy in the test's folder, so the shipped content stays whole for
    // the other tests.
    const std::filesystem::path copy = folder.path() / "content";
    std::filesystem::copy(options.Content, copy, std::filesystem::copy_options::recursive);
    const std::string window = "Assets/Bundle/MainMenu/Blueprint/MainMenuWindow.blueprint";
    const std::filesystem::path damaged = copy / "streaming-assets" / "menu.bundle" / window;
    // The text is read in full before the write begins. Keeping the first 200 characters cuts the
    // JSON off midway, so the file exists but cannot be parsed.
    Platform::Files::WriteText(damaged, Platform::Files::ReadText(damaged).substr(0, 200));
    options.Content = copy;
    // A subfolder of its own keeps the run's data apart from the content copy, which lies in the
    // same folder.
    options.Data = folder.path() / "data";
    // Game time, not wall time: 30 s is 1800 frames. The expected "missed after 30 s" line repeats
    // this number, so change both together.
    options.TimeLimitSeconds = 30.0f;
    HeadlessRun run(options);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(run.FirstMissed(), "menu") << Printed();
    // Start-up, logo and loading pass; the fourth checkpoint is the one missed.
    EXPECT_EQ(run.Passed().size(), 3u) << Printed();
    EXPECT_NE(Printed().find("[run] 4 menu: missed after 30 s of game time"), std::string::npos) << Printed();
    ASSERT_FALSE(run.Errors().empty());
    // The first error has to be the loader's. The path starts with the bundle's name without its
    // ".bundle" ending.
    EXPECT_TRUE(run.Errors().front().starts_with("Content: menu/" + window + " at (root): Invalid JSON")) << run.Errors().front();
}

TEST_F(Run, ADamagedGameFileFailsTheRunAtThatGamesCheckpointWithTheLoadersLine) {
    const std::filesystem::path copy = folder.path() / "content";
    std::filesystem::copy(options.Content, copy, std::filesystem::copy_options::recursive);
    const std::string window = "Assets/Bundle/Bathroom/Window.blueprint";
    const std::filesystem::path damaged = copy / "streaming-assets" / "bathroom.bundle" / window;
    Platform::Files::WriteText(damaged, Platform::Files::ReadText(damaged).substr(0, 40));
    options.Content = copy;
    options.Data = folder.path() / "data";
    // Longer than in the menu's test, as eight checkpoints, the welcome conversation among them,
    // have to pass before the bathroom is tried.
    options.TimeLimitSeconds = 60.0f;
    HeadlessRun run(options);
    EXPECT_EQ(run.Run(), 1);
    EXPECT_EQ(run.FirstMissed(), "bathroom") << Printed();
    // The menu's own files are whole, so everything up to "menu open" passes and the damage shows
    // only on entering the game.
    EXPECT_EQ(run.Passed().size(), 8u) << Printed();
    ASSERT_FALSE(run.Errors().empty());
    EXPECT_TRUE(run.Errors().front().starts_with("Content: bathroom/" + window + " at (root): Invalid JSON")) << run.Errors().front();
    // Besides its name, the missed checkpoint tells what it was waiting for, and that line quotes
    // the loader's error.
    EXPECT_NE(Printed().find("[run] it waited for a start without an error, not \"Content: bathroom/" + window), std::string::npos) << Printed();
}

}  // namespace
}  // namespace Parlorama::Testing
