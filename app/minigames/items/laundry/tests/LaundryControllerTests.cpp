/*
 * Plays the end of the laundry game with the real controller and checks what the child gets for a
 * number of mistakes: the text, the phrase, the avatar's animation, the experience and the moment
 * of the exit. Prepare ships a small bundle written as JSON, waits for the general description,
 * points it at the test's avatar and phrase, and registers doubles in place of the three stages.
 * Start then launches the game, and Run completes the doubles one after the other, the last with
 * the error count. Prepare has to come before Start, and Start before Run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/tests/BundleSupport.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/laundry/LaundryController.h"
#include "app/shell/debug/DebugMenuController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"

namespace Parlorama::LaundryControllerTesting {
namespace {

using Kestrel::Service::ServiceContainer;
using Testing::MiniGameTestbed;

// A stage that completes when told.
class StageDouble final : public ILaundryStage {
public:
    // Does nothing, so the stage stays open until the test invokes its Completed event.
    void StartStage() override {}
    void Dispose() override {}
};

constexpr const char* Folder = "Assets/Bundle/LaundryEndTest/";
// Unlike the good phrase's 2 seconds in the table test, so that the length of the playing clip
// tells which phrase was chosen.
constexpr float BadClipSeconds = 0.7f;

// Builds the JSON of a blueprint reference: Ref("Window") points to Window.blueprint in the test
// folder, where Prepare ships it.
std::string Ref(const std::string& name) {
    return R"({"_name": ")" + name + R"(", "_guid": "", "_path": ")" + std::string(Folder) + name + R"(.blueprint"})";
}
// The row used is the one with the highest minimum that the mistakes reach: 0 gives Excellent, 3
// gives Good because it is at least 2 but below 4, and 5 gives NotBad. Both levels carry the same
// rows, so the expected results do not depend on the level played.
std::string Level(const std::string& name, int maxStart) {
    return R"({"type": "Parlorama.LaundryLevelDescription", "name": ")" + name + R"(", "fields": {"MaxStartCounter": )" +
           std::to_string(maxStart) + R"(, "ItemsCount": 3, "WallHanger": )" + Ref("Hanger") + R"(,
        "Results": [{"MinMistakesAmount": 0, "Status": "Excellent", "Experience": 7}, {"MinMistakesAmount": 2, "Status": "Good", "Experience": 4},
                    {"MinMistakesAmount": 4, "Status": "NotBad", "Experience": 1}]}})";
}

class LaundryEnd : public ::testing::Test {
protected:
    // The tests with several cases call this themselves after each case and the framework calls it
    // once more at the end, so it has to cope with a testbed that is already gone.
    void TearDown() override {
        if (bed) bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }
    // The game's content with a good-result phrase of that length; the run starts with "Start" at startCounter.
    void Prepare(float goodClipSeconds, int startCounter = 0) {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->Ship("laundry-end-test",
                  {{std::string(Folder) + "Laundry.asset", R"({"type": "Parlorama.LaundryDescription", "name": "Laundry", "fields": {
                      "LaundryWindow": )" + Ref("Window") + R"(, "Location": )" + Ref("Location") + R"(,
                      "LaundrySounds": {"TidGoodResult": ["Say_Test_Good"]},
                      "Levels": [)" + Level("First", 2) + ", " + Level("Second", 100) + R"(]}})"},
                   {std::string(Folder) + "Window.blueprint", R"({"name": "Window", "components": [{"type": "Parlorama.LaundryWindowHierarchy",
                      "fields": {"WinMessageText": {"component": {"node": "Text", "type": "Platform.Text"}}, "WinPanel": {"node": "Win"}}}],
                      "children": [{"name": "Win"}, {"name": "Text", "components": [{"type": "Platform.Text", "fields": {}}]}]})"},
                   {std::string(Folder) + "Location.blueprint", R"({"name": "Location", "components": [{"type": "Parlorama.LaundryLocationHierarchy", "fields": {}}]})"},
                   {std::string(Folder) + "Hanger.blueprint", R"({"name": "Hanger", "components": [{"type": "Parlorama.LaundryWallHangerHierarchy", "fields": {}}]})"},
                   {std::string(Folder) + "Avatar.blueprint", R"({"name": "Avatar", "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
                      "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
                      "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
                      "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
                      {"type": "Parlorama.PointerEventProxyComponent"}],
                      "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}]}]})"},
                   {"Assets/Bundle/Localizations/English/Say_Test_Good_English.mp3", Testing::WaveBytes(goodClipSeconds)},
                   {"Assets/Bundle/Localizations/English/Say_Test_Bad_English.mp3", Testing::WaveBytes(BadClipSeconds)}});
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        auto& accessor = ServiceContainer::GetService<GeneralDescriptionAccessor>(ServiceContainer::DataLayerId);
        // The general description arrives some frames after the start; the wait is limited to 300
        // frames so that a failed load ends in the assertion below and not in an endless loop.
        for (int frame = 0; frame < 300 && accessor.GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = accessor.GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", std::string(Folder) + "Avatar.blueprint");
        // The threshold is far above the 7 points a run can bring, so no result raises the
        // avatar's level during a test.
        for (int level = 1; level <= 10; ++level) avatar.AvatarLevels.push_back(AvatarLevel{level, 1000000, {}});
        general->AvatarDescription = avatar;
        // The phrase for the lowest row comes from the general description, while the good one is
        // listed in the laundry's own sounds.
        general->TidBadResult = "Say_Test_Bad";
        // Set before the game is launched, because the choice of the intro depends on it.
        bed->GameCounters().SetCounterValue("Laundry", "Start", startCounter);
        // The order matters: Run addresses the doubles by index, 0 for taking, 1 for washing and 2
        // for guessing and drying.
        for (auto kind : {LaundryStages::Kind::Take, LaundryStages::Kind::Wash, LaundryStages::Kind::GuessAndDry}) {
            auto stage = std::make_shared<StageDouble>();
            stages.push_back(stage);
            // The factory hands out the very double kept in the list, so an event the test invokes
            // reaches the game that is listening to it.
            LaundryStages::Register(kind, [stage](LaundryStageArgs&) { return stage; });
        }
    }
    LaundryController& Start() {
        auto header = MiniGameTestbed::Header("Laundry", {"laundry-end-test"});
        // Replaces the header's description with the one in the test bundle, so that the game
        // loads the levels and sounds written above.
        header->MiniGameDescription = MiniGameDescriptionReference("Laundry", "", std::string(Folder) + "Laundry.asset");
        game = &bed->StartGame<LaundryController>(std::string(LaundryController::LayerId), header, &MiniGameTestbed::AddProxy);
        // Gives the game a few frames to load before the tests read its window, avatar and stage
        // arguments.
        bed->RunFrames(3);
        return *game;
    }
    // Take and wash done, then the guess-and-dry stage with its errors.
    void Run(int errors) {
        // The first two stages report no mistakes, so the count in the result is exactly the one
        // given to the last stage.
        stages[0]->Completed.Invoke(0);
        stages[1]->Completed.Invoke(0);
        stages[2]->Completed.Invoke(errors);
    }
    // A missing window or label gives a readable placeholder, so the comparison fails with a
    // message and does not crash.
    std::string WinText() const {
        LaundryWindowHierarchy* window = game->Window();
        return window != nullptr && window->WinMessageText ? window->WinMessageText->text() : std::string("<none>");
    }
    // The clip on the main sound source, or null if there is no source; the table test recognizes
    // the phrase by its length.
    static Platform::AudioClip* Playing() {
        Platform::AudioSource* source = ServiceContainer::PermanentServices().GetService<SoundsManager>().MainSource();
        return source != nullptr ? source->clip() : nullptr;
    }

    std::unique_ptr<MiniGameTestbed> bed;
    LaundryController* game = nullptr;
    std::vector<std::shared_ptr<StageDouble>> stages;
};

// Walks through one case for each row. With 3 mistakes, for example, the text is "Good 3", the
// 2-second phrase plays, the neutral answer is shown and 4 points are reported.
TEST_F(LaundryEnd, EachRowOfTheTableGivesItsTextPhraseAnimationAndExperience) {
    constexpr float GoodClipSeconds = 2.0f;
    const struct {
        int errors;
        const char* text;
        float clip;
        const char* answer;
        const char* experience;
    } cases[] = {
        {0, "Best 0", GoodClipSeconds, "SetInt AnswerVariant 2", "7"},    // RightAnswer1
        {3, "Good 3", GoodClipSeconds, "SetInt AnswerVariant 1", "4"},    // NeutralAnswer
        {5, "Not bad 5", BadClipSeconds, "SetInt AnswerVariant 0", "1"},  // WrongAnswer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The doubles of the previous case have to go, or Run would complete those at the front of
        // the list and not the ones just registered.
        stages.clear();
        Prepare(GoodClipSeconds);
        Start();
        ASSERT_NE(game->Avatar(), nullptr);
        // Created before the run ends, so that it catches the animator parameter set by the
        // result.
        Platform::AnimatorRecording recording;
        Run(c.errors);
        bed->RunFrames(1);
        EXPECT_EQ(WinText(), c.text);
        EXPECT_FALSE(game->Window()->WinPanel->activeSelf()) << "the panel stays hidden";
        ASSERT_NE(Playing(), nullptr);
        EXPECT_NEAR(Playing()->length(), c.clip, 0.01f);
        const std::vector<std::string> lines = recording.Lines(game->Avatar()->Hierarchy()->Animators[0].Get());
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.answer), lines.end());
        // The whole list is compared, so a result reported twice would fail as well.
        EXPECT_EQ(bed->Results(), (std::vector<std::string>{c.experience}));
        EXPECT_EQ(bed->Counter("Laundry", "Start"), 1);
        TearDown();
    }
}

// With the short phrase of 0.4 seconds the full second decides: 1 + 1/3 is about 1.33, inside the
// checked span from 1.25 to 1.35 seconds. With the phrase of 2 seconds the phrase decides, and the
// span is 2.35 to 2.45.
TEST_F(LaundryEnd, TheExitWaitsForTheLongerOfASecondAndThePhraseThenAThirdOfASecond) {
    const struct {
        float clip, exitAt;
    } cases[] = {{2.0f, 2.4f}, {0.4f, 1.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        stages.clear();
        Prepare(c.clip);
        Start();
        Run(0);
        bed->RunSeconds(c.exitAt - 0.05f);
        EXPECT_EQ(bed->ExitCount(), 0);
        bed->RunSeconds(0.1f);
        EXPECT_EQ(bed->ExitCount(), 1);
        // Runs well past the exit to show that it is not requested a second time.
        bed->RunSeconds(3.0f);
        EXPECT_EQ(bed->ExitCount(), 1);
        TearDown();
    }
}

// The counter holds the launches before this one, so 4 stands for the fifth launch, the last with
// the native intro, and 5 for the sixth.
TEST_F(LaundryEnd, TheNativeIntroIsUsedForTheFirstFiveLaunches) {
    const struct {
        int start;
        bool native;
    } cases[] = {{0, true}, {4, true}, {5, false}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        stages.clear();
        Prepare(1.0f, c.start);
        Start();
        ASSERT_NE(game->StageArgs(), nullptr);
        EXPECT_EQ(game->StageArgs()->UseNativeIntro, c.native);
        TearDown();
    }
}

// The counter is 1 beforehand and must still be 1, whereas a run played to its end raises it by
// one.
TEST_F(LaundryEnd, TheDebugCompleteButtonAddsTheNoErrorExperienceAndLeavesTheStartCounter) {
    Prepare(1.0f, 1);
    Start();
    DebugButtonController* complete = nullptr;
    for (const auto& button : bed->DebugMenu().FindGroup(std::string(MiniGameController::DebugGroup))->Buttons)
        if (button->Title() == MiniGameController::CompleteButtonTitle) complete = button.get();
    ASSERT_NE(complete, nullptr);
    // No frames are run after the click: the 7 points of the row without mistakes and the exit are
    // expected at once, without the wait for a phrase.
    complete->HandleButtonClick();
    EXPECT_EQ(bed->Results(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(bed->Counter("Laundry", "Start"), 1);
    EXPECT_EQ(bed->ExitCount(), 1);
}

}  // namespace
}  // namespace Parlorama::LaundryControllerTesting
