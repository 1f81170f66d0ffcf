// The app's headless run over the shipped content, as ./run.sh walks it.
#include <gtest/gtest.h>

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
#include "platform/storage/tests/TempFolder.h"

namespace Parlorama::Testing {
namespace {

class Run : public ::testing::Test {
protected:
    void SetUp() override {
        Kestrel::RegisterFoundationModules();
        Kestrel::RegisterComponentsModule();
        Corvane::RegisterFrameworkModules();
        RegisterAppModules();
        options.Content = std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content";
        options.Data = folder.path();
        options.Print = [this](const std::string& line) { printed.push_back(line); };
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
    bool expanded = false;
    for (const auto& [key, value] : seed) {
        EXPECT_EQ(value.find("{content}"), std::string::npos) << key;
        if (key == "Account.VersionSettingsV5") expanded = value.find(options.Content.filename().string() + "/remote/Android/") != std::string::npos;
    }
    EXPECT_TRUE(expanded);
}

TEST_F(Run, TheBackendClientIsOfflineOverTheShippedEnvironment) {
    bool offline = false;
    options.TimeLimitSeconds = 0.1f;
    options.BeforeStart = [&offline] {
        const Corvane::Services::Config* config = Corvane::Services::Config::Instance();
        ASSERT_NE(config, nullptr);
        ASSERT_TRUE(config->IsLiveConfig());
        offline = config->EnvConfig()->OfflineMode();
    };
    HeadlessRun run(options);
    run.Run();
    EXPECT_TRUE(offline);
}

TEST_F(Run, StartUpToTheOpenMenuPassesEveryCheckpointInOrder) {
    HeadlessRun run(options);
    const int status = run.Run();
    EXPECT_EQ(status, 0) << Printed();
    ASSERT_EQ(run.Passed().size(), 8u) << Printed() << "first missed: " << run.FirstMissed();
    const std::vector<std::string> names = {"start-up", "logo", "loading", "menu", "welcome", "answer", "completion", "menu open"};
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(run.Passed()[i].starts_with("[run] " + std::to_string(i + 1) + " " + names[i] + ": ok")) << run.Passed()[i];
}

TEST_F(Run, ThreeWrongAnswersEndTheFirstStartUnsuccessfulAndTheMenuStillOpens) {
    options.BeforeStart = [] {
        auto* script = RecognitionEmulatorScript::Instance();
        ASSERT_NE(script, nullptr);
        RecognitionEmulatorTurn wrong;
        wrong.Action = RecognitionEmulatorAction::Wrong;
        script->Turns = {wrong, wrong, wrong};
    };
    HeadlessRun run(options);
    run.Run();
    // The answer and the success never come; the menu opens all the same.
    EXPECT_EQ(run.FirstMissed(), "answer") << Printed();
    ASSERT_GE(run.Passed().size(), 5u) << Printed();
    EXPECT_EQ(run.Heard("FailedWordNotRecognized"), 3);
    EXPECT_GE(run.Heard("Say_General_TryAgain"), 2);
}

}  // namespace
}  // namespace Parlorama::Testing
