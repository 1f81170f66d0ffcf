/*
 * Checks the laundry game's controller from the outside: how it orders candidate garments and
 * picks a level, and how a run goes from stage to stage to its exit. The first two tests call
 * static functions on assets made in memory; the rest ship a small bundle of JSON assets to a test
 * bed. Stage doubles stand in where a test has to decide when a stage ends and with how many
 * errors. Outcomes are read from the controller and from the bed's exit count, counters and log
 * lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/laundry/LaundryController.h"
#include "app/minigames/items/laundry/LaundryItemController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PhysicsLayers.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using Platform::Vector2;
using Platform::Vector3;
using Testing::MiniGameTestbed;

Platform::Ref<LaundryLevelItemDescription> Garment(const std::string& tid) {
    auto& word = Platform::DataAsset::Create<WordDescription>();
    word.NameTextIds = {tid};
    auto& item = Platform::DataAsset::Create<LaundryLevelItemDescription>();
    item.Word = word;
    return Platform::Ref<LaundryLevelItemDescription>(&item);
}

TEST(LaundryOrder, CaseFoldedThenLowerBeforeUpperAtTheFirstCaseDifference) {
    Platform::Engine::Reset();
    // Folded to one case, the keys are word_b, word_a and word_a, so the two a-keys go ahead of
    // word_b. They tie, and the first position where their case differs settles it: w against W at
    // the front puts word_A before Word_a, although the last letter alone would give the opposite
    // order.
    auto ordered = LaundryController::OrderCandidates({Garment("word_b"), Garment("Word_a"), Garment("word_A")});
    std::vector<std::string> tids;
    for (const auto& item : ordered) tids.push_back(item->Word->FirstNameTid());
    EXPECT_EQ(tids, (std::vector<std::string>{"word_A", "Word_a", "word_b"}));
    EXPECT_LT(LaundryController::CompareTids("ab", "abc"), 0);
    EXPECT_EQ(LaundryController::CompareTids("same", "same"), 0);
    Platform::Engine::Reset();
}

TEST(LaundryLevels, TheFirstLevelAboveTheStartCounterElseTheLast) {
    Platform::Engine::Reset();
    std::vector<Platform::Ref<LaundryLevelDescription>> levels;
    for (int max : {2, 5, 10}) {
        auto& level = Platform::DataAsset::Create<LaundryLevelDescription>();
        level.MaxStartCounter = max;
        levels.emplace_back(&level);
    }
    // A level fits while the start counter is strictly below its maximum. With maxima 2, 5 and 10,
    // a start of 1 gives the first level, 2 already gives the second, and 12, above them all,
    // falls back to the last.
    const struct {
        int start, level;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 2}, {9, 2}, {12, 2}};
    for (const auto& c : cases) EXPECT_EQ(LaundryController::ChooseLevel(levels, c.start), levels[c.level].Get()) << c.start;
    EXPECT_EQ(LaundryController::ChooseLevel({}, 0), nullptr);
    Platform::Engine::Reset();
}

// A stage that completes when told.
class StageDouble final : public ILaundryStage {
public:
    // Counts calls only; completion comes from the test, which invokes the inherited Completed
    // event by hand.
    void StartStage() override { ++started; }
    void Dispose() override { ++disposed; }
    int started = 0, disposed = 0;
};

constexpr const char* DescriptionPath = "Assets/Bundle/Laundry/Laundry.asset";

std::string Blueprint(const std::string& name, const std::string& component) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + component + R"(", "fields": {}}]})";
}

// The result rows start at 0, 2 and 4 mistakes, and a run takes the row with the highest start it
// reaches: 5 errors pass all three and land in NotBad. The name goes into the JSON unescaped, so
// it must hold no quotes or backslashes.
std::string Level(const std::string& name, int maxStart) {
    return R"({"type": "Parlorama.LaundryLevelDescription", "name": ")" + name + R"(", "fields": {"MaxStartCounter": )" +
           std::to_string(maxStart) + R"(, "ItemsCount": 3,
        "Results": [{"MinMistakesAmount": 0, "Status": "Excellent", "Experience": 7}, {"MinMistakesAmount": 2, "Status": "Good", "Experience": 4},
                    {"MinMistakesAmount": 4, "Status": "NotBad", "Experience": 1}],
        "WallHanger": {"_name": "Hanger", "_guid": "", "_path": "Assets/Bundle/Laundry/Hanger.blueprint"}}})";
}

class LaundryTest : public ::testing::Test {
protected:
    // The phrase provider is registered without phrases, which the test for an empty good-result
    // list depends on. A fresh bed has a start counter of 0, so of the two levels, with maxima 2
    // and 100, the game picks First.
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        bed->Ship("laundry-test",
                  {{DescriptionPath, R"({"type": "Parlorama.LaundryDescription", "name": "Laundry", "fields": {
                      "LaundryWindow": {"_name": "Window", "_guid": "", "_path": "Assets/Bundle/Laundry/Window.blueprint"},
                      "Location": {"_name": "Location", "_guid": "", "_path": "Assets/Bundle/Laundry/Location.blueprint"},
                      "Levels": [)" + Level("First", 2) + ", " + Level("Second", 100) + R"(]}})"},
                   {"Assets/Bundle/Laundry/Window.blueprint", R"({"name": "Window", "components": [{"type": "Parlorama.LaundryWindowHierarchy",
                      "fields": {"WinMessageText": {"component": {"node": "Text", "type": "Platform.Text"}}}}],
                      "children": [{"name": "Text", "components": [{"type": "Platform.Text", "fields": {}}]}]})"},
                   {"Assets/Bundle/Laundry/Location.blueprint", Blueprint("Location", "Parlorama.LaundryLocationHierarchy")},
                   {"Assets/Bundle/Laundry/Hanger.blueprint", Blueprint("Hanger", "Parlorama.LaundryWallHangerHierarchy")}});
        bed->Start();
    }
    void TearDown() override {
        bed.reset();
        Platform::Engine::Reset();
    }
    LaundryController& Start() {
        auto header = MiniGameTestbed::Header("Laundry", {"laundry-test"});
        header->MiniGameDescription = MiniGameDescriptionReference("Laundry", "", DescriptionPath);
        LaundryController& game = bed->StartGame<LaundryController>(std::string(LaundryController::LayerId), header, &MiniGameTestbed::AddProxy);
        bed->RunFrames(3);
        return game;
    }
    std::unique_ptr<MiniGameTestbed> bed;
};

// Stage doubles for the three stages, kept to complete by hand.
struct Stages {
    // The factories registered below capture this object and hand out the same double on every
    // call, so the object must stay in place as long as a game may still create a stage.
    std::shared_ptr<StageDouble> take = std::make_shared<StageDouble>(), wash = std::make_shared<StageDouble>(),
                                 guess = std::make_shared<StageDouble>();
    Stages() {
        LaundryStages::Register(LaundryStages::Kind::Take, [this](LaundryStageArgs&) { return take; });
        LaundryStages::Register(LaundryStages::Kind::Wash, [this](LaundryStageArgs&) { return wash; });
        LaundryStages::Register(LaundryStages::Kind::GuessAndDry, [this](LaundryStageArgs&) { return guess; });
    }
    // The calls must keep the stage order: a completion has to bring the controller to the next
    // stage before that one completes. Only the last one carries the error count that the tests
    // look for in the win text.
    void Run(int errors) {
        take->Completed.Invoke(0);
        wash->Completed.Invoke(0);
        guess->Completed.Invoke(errors);
    }
};

std::string WinText(LaundryController& game) {
    LaundryWindowHierarchy* window = game.Window();
    return window != nullptr && window->WinMessageText ? window->WinMessageText->text() : std::string("<none>");
}

TEST_F(LaundryTest, ARunEndsWithTheRowOfItsErrorsStoresProgressAndLeavesOnce) {
    const struct {
        int errors;
        const char* text;
    } cases[] = {{0, "Best 0"}, {5, "Not bad 5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Stages stages;
        const int before = bed->Counter("Laundry", "Start");
        LaundryController& game = Start();
        ASSERT_NE(game.Level(), nullptr);
        EXPECT_EQ(game.Level()->name(), "First");
        EXPECT_TRUE(game.StageArgs()->UseNativeIntro);
        EXPECT_EQ(stages.take->started, 1);
        stages.Run(c.errors);
        EXPECT_EQ(stages.wash->disposed, 1);
        EXPECT_EQ(WinText(game), c.text);
        EXPECT_EQ(bed->Counter("Laundry", "Start"), before + 1);
        bed->RunSeconds(0.5f);
        EXPECT_EQ(bed->ExitCount(), 0);
        bed->RunSeconds(5.0f);
        EXPECT_EQ(bed->ExitCount(), 1);
        bed->StopGame();
        bed->RunFrames(2);
        // The old bed has to go before SetUp, which begins by resetting the engine. SetUp then
        // leaves a fresh bed for the next case, or for TearDown after the last.
        bed = nullptr;
        SetUp();
    }
}

TEST_F(LaundryTest, AnEmptyGoodResultListWaitsTheSecondAloneWithOneWarning) {
    Stages stages;
    Start();
    stages.Run(0);
    EXPECT_EQ(bed->Lines("No good-result phrase to say"), 1);
    // With no phrase to wait for, the exit falls between 1.2 and 1.4 seconds after the last stage
    // completes.
    bed->RunSeconds(1.2f);
    EXPECT_EQ(bed->ExitCount(), 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

TEST_F(LaundryTest, BackDuringTheEndWaitLeavesAtOnceAndOnlyOnce) {
    Stages stages;
    LaundryController& game = Start();
    stages.Run(0);
    game.HandleBack();
    EXPECT_EQ(bed->ExitCount(), 1);
    // The end wait that was pending must not raise a second exit, hence the three more seconds
    // after the first one.
    bed->RunSeconds(3.0f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

TEST_F(LaundryTest, WithoutATakeStageTheRoomWaitsForBackAndStoresNothing) {
    // A factory may return null. The controller then logs it and stays in the room, and leaving by
    // back stores neither the start counter nor a result.
    LaundryStages::Register(LaundryStages::Kind::Take, [](LaundryStageArgs&) { return std::shared_ptr<ILaundryStage>(); });
    LaundryController& game = Start();
    EXPECT_EQ(bed->Lines("No stage to run"), 1);
    bed->RunSeconds(5.0f);
    EXPECT_EQ(bed->ExitCount(), 0);
    game.HandleBack();
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Counter("Laundry", "Start"), 0);
    EXPECT_TRUE(bed->Results().empty());
}

TEST_F(LaundryTest, ARoomWithoutAWashingMachineGoesFromTheTakeStageStraightToTheDryerWithAWarning) {
    // No wash double is registered here, and the location blueprint has empty fields and so names
    // no machine. The warning is expected already at the start, before the take stage completes.
    auto take = std::make_shared<StageDouble>(), guess = std::make_shared<StageDouble>();
    LaundryStages::Register(LaundryStages::Kind::Take, [take](LaundryStageArgs&) { return take; });
    LaundryStages::Register(LaundryStages::Kind::GuessAndDry, [guess](LaundryStageArgs&) { return guess; });
    LaundryController& game = Start();
    EXPECT_EQ(bed->Lines("no washing machine or powder box"), 1);
    EXPECT_EQ(game.WashingMachine(), nullptr);
    take->Completed.Invoke(0);
    EXPECT_EQ(guess->started, 1);
    EXPECT_EQ(game.Stage(), guess.get());
}

TEST_F(LaundryTest, WithoutContentTheGameLeavesWithAnError) {
    // Unlike in Start(), this header lists no content and gets no description reference, so the
    // game has nothing to load and must exit within the three frames.
    auto header = MiniGameTestbed::Header("Laundry", {});
    bed->StartGame<LaundryController>(std::string(LaundryController::LayerId), header, &MiniGameTestbed::AddProxy);
    bed->RunFrames(3);
    EXPECT_EQ(bed->ExitCount(), 1);
}

}  // namespace
}  // namespace Parlorama
