/*
 * Runs the bathroom minigame as a whole on a bundle of JSON assets written here and checks what it
 * shows, counts and stores. The fixture ships the bundle and registers a double for the activities
 * before the game starts, so a test can finish them by hand. Each shipped conversation holds
 * itself open, so a test also decides when it ends. Control goes from the belt of items, the take
 * stage, through the closing conversation to the activities and then the exit. Delays are checked
 * by stepping time to just short of them and then just past them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/effects/NewItemFxController.h"
#include "app/conversation/progress/GameCounters.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/runner/ConversationController.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SortingGroup.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {
namespace {

using Kestrel::Service::ServiceContainer;
using Testing::MiniGameTestbed;

// An empty component that gives the double something to attach to. The activity blueprint names it
// by its registered type string, "Parlorama.Tests.DoubleActivityHierarchy", so the class name and
// namespace given here must match that JSON.
class DoubleActivityHierarchy final : public Platform::ComponentT<DoubleActivityHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(DoubleActivityHierarchy, "Parlorama.Tests", PLATFORM_BASE(BathroomActivityHierarchy))
};

// Stands in for a playable activity: it has no hint and no input of its own, and the tests end it
// through Finish.
class DoubleActivity final : public BathroomActivityBase<BathroomActivityHierarchy> {
public:
    // Passes the base just the four parts it needs; the completion handler is wired separately in
    // the body.
    explicit DoubleActivity(const BathroomActivityBuild& build)
        : BathroomActivityBase({build.Hierarchy, build.Avatar, build.HintController, build.Description}) {
        // The handler is captured by copy, because build is only a reference and need not outlive
        // the constructor. A completion is reported to the game as true.
        Completed().Add([handle = build.HandleCompleted] { handle(true); });
    }
    std::string TypeName() const override { return "DoubleActivity"; }
    // Gives a test a way to complete the activity from outside; FinishAll calls it on each double.
    void Finish() { Complete(); }

protected:
    void OnDispose() override {}
    void OnPlayHint() override {}
};

// Used both to ship the asset and to refer to it in Start, so the two paths cannot drift apart.
constexpr const char* DescriptionPath = "Assets/Bundle/BathroomTest/Bathroom.asset";
// The effect is shipped for all tests here, but only the test that puts this path into the general
// description refers to it.
constexpr const char* NewItemFxPath = "Assets/Bundle/BathroomTest/NewItemFx.blueprint";

// Makes a JSON reference, not the word itself: "Car" gives {"asset":
// "Assets/Bundle/General/Words/Car.asset"}.
std::string Word(const std::string& name) { return R"({"asset": "Assets/Bundle/General/Words/)" + name + R"(.asset"})"; }
// Makes an inline item description whose name equals its word. All items share one blueprint, so
// they differ only in name and word.
std::string Item(const std::string& word) {
    return R"({"type": "Parlorama.BathroomLevelItemDescription", "name": ")" + word + R"(", "fields": {"Word": )" + Word(word) +
           R"(, "Blueprint": {"_name": "Item", "_guid": "", "_path": "Assets/Bundle/BathroomTest/Item.blueprint"}}})";
}

// A conversation that waits until a test completes it.
std::string Held(const std::string& name) { return R"({"asset": "Assets/Bundle/BathroomTest/)" + name + R"(.asset"})"; }
// The asset behind Held: both build the same path from the name, so they must change together. Its
// single step pauses for 1000 seconds, far longer than any test here runs, so the conversation
// cannot run out by itself.
MiniGameTestbed::BundleFile HeldFile(const std::string& name) {
    return {"Assets/Bundle/BathroomTest/" + name + ".asset",
            R"({"type": "Parlorama.ConversationDescription", "name": ")" + name + R"(", "fields": {"_steps": {"_items": [
               {"type": "Parlorama.ConversationPauseStep", "name": "Wait", "fields": {"DelaySec": 1000}}]}}})"};
}

// Ships the content, starts the game on request and takes it all down again. SetUp does not start
// the game, so a test can still choose its own header.
class BathroomControllerTest : public ::testing::Test {
protected:
    // The order matters: the engine is reset before the testbed is made on it, the bundle is
    // shipped before the testbed starts, and the double is registered before a test starts the
    // game and its activities are built.
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        // Of the three levels, "Unknown" has no condition data at all, "Played" needs the Start
        // counter above 0, which a fresh run does not have, and "Open" has an empty condition
        // list, so "Open" is the one expected to be picked. It has four stub items and three real
        // ones in its activity, which makes seven on the belt. The activity blueprint holds three
        // double hierarchies, A, B and C, which makes three activities.
        bed->Ship("bathroom-test",
                  {{DescriptionPath, R"({"type": "Parlorama.BathroomDescription", "name": "Bathroom", "fields": {
                      "BathroomWindow": {"_name": "Window", "_guid": "", "_path": "Assets/Bundle/BathroomTest/Window.blueprint"},
                      "Location": {"_name": "Location", "_guid": "", "_path": "Assets/Bundle/BathroomTest/Location.blueprint"},
                      )" + Conversations() + R"(
                      "Levels": [{"type": "Parlorama.BathroomLevelDescription", "name": "Unknown", "fields": {}},
                                 {"type": "Parlorama.BathroomLevelDescription", "name": "Played", "fields": {"_conditions": {"_items": [
                                   {"type": "Parlorama.GameCounterCondition", "name": "Played", "fields": {
                                     "_gameName": "Bathroom", "_counterName": "Start", "_compareOperation": "Greater", "_value": 0}}]}}},
                                 {"type": "Parlorama.BathroomLevelDescription", "name": "Open", "fields": {"_conditions": {"_items": []},
                        "StubItems": [)" + Item("Car") + ", " + Item("Cat") + ", " + Item("Cup") + ", " + Item("Dog") + R"(],
                        "Activities": [{"type": "Parlorama.BathroomActivityDescription", "name": "Care", "fields": {
                          "Items": [)" + Item("Apple") + ", " + Item("Ball") + ", " + Item("Banana") + R"(],
                          "ActivityBlueprint": {"_name": "Activity", "_guid": "", "_path": "Assets/Bundle/BathroomTest/Activity.blueprint"}}}]}}]}})"},
                   HeldFile("Intro"), HeldFile("Hint"), HeldFile("Wrong"), HeldFile("Closing"), HeldFile("New"), HeldFile("NotFamiliar"),
                   HeldFile("WhatIsIt"), HeldFile("NewOffline"), HeldFile("NotNewOffline"),
                   {"Assets/Bundle/BathroomTest/Window.blueprint", R"({"name": "Window", "components": [{"type": "Parlorama.BathroomWindowHierarchy", "fields": {}}]})"},
                   {"Assets/Bundle/BathroomTest/Location.blueprint", R"({"name": "Location", "components": [{"type": "Parlorama.BathroomLocationHierarchy",
                      "fields": {"ItemsRoot": {"node": "Items"}, "LockItemsObject": {"node": "Lock"}, "TutorialClickHand": {"node": "Hand"},
                                 "AvatarPositionAnchor": {"node": "Anchor"}}}],
                      "children": [{"name": "Items"}, {"name": "Lock"}, {"name": "Hand"}, {"name": "Anchor"}]})"},
                   {"Assets/Bundle/BathroomTest/Item.blueprint", R"({"name": "Item", "components": [
                      {"type": "Corvane.Lib.Util.SimpleDraggableBehaviour", "fields": {}},
                      {"type": "Parlorama.BathroomItemHierarchy", "fields": {"SimpleDraggableBehaviour": {"component": {"node": ""}},
                        "SpriteRenderer": {"component": {"node": "Sprite"}}}}],
                      "children": [{"name": "Sprite", "components": [{"type": "Platform.SpriteRenderer", "fields": {}}]}]})"},
                   {NewItemFxPath, R"({"name": "NewItemFx", "components": [{"type": "Parlorama.NewItemFxHierarchy", "fields": {
                      "Background": {"component": {"node": "Background", "type": "Platform.SpriteRenderer"}},
                      "RootFx": {"node": "RootFx"}, "BoxFx": {"node": "BoxFx"}, "ItemFromBox": {"node": "ItemFromBox"},
                      "Title": {"component": {"node": "Title", "type": "Platform.RichTextLabel"}}}}],
                      "children": [{"name": "Background", "components": [{"type": "Platform.SpriteRenderer"}]}, {"name": "RootFx"},
                                   {"name": "BoxFx"}, {"name": "ItemFromBox"},
                                   {"name": "Title", "components": [{"type": "Platform.RichTextLabel"}]}]})"},
                   {"Assets/Bundle/BathroomTest/Activity.blueprint", R"({"name": "Activity", "children": [
                      {"name": "A", "components": [{"type": "Parlorama.Tests.DoubleActivityHierarchy", "fields": {}}]},
                      {"name": "B", "components": [{"type": "Parlorama.Tests.DoubleActivityHierarchy", "fields": {}}]},
                      {"name": "C", "components": [{"type": "Parlorama.Tests.DoubleActivityHierarchy", "fields": {}}]}]})"}});
        bed->Start();
        // SetUp runs once for each test in the same process, so the module is registered only if
        // an earlier test has not done it already.
        if (Platform::FindModule("Parlorama.BathroomTests") == nullptr)
            Platform::RegisterModule("Parlorama.BathroomTests", {&Platform::TypeOf<DoubleActivityHierarchy>()});
        BathroomActivityRegistry::Entry entry;
        entry.Name = "Double";
        // One description points to one blueprint, yet the game is expected to have three
        // activities: the entry applies to each matching hierarchy and not just to the first.
        entry.EveryHierarchy = true;
        entry.Matches = BathroomActivityRegistry::Of<DoubleActivityHierarchy>();
        entry.Create = [](const BathroomActivityBuild& build) { return std::make_shared<DoubleActivity>(build); };
        BathroomActivityRegistry::Register(entry);
    }
    // Returns a run of JSON fields to be placed between "Location" and "Levels". It ends with a
    // comma of its own, so that the empty result leaves the surrounding JSON valid too.
    std::string Conversations() const {
        if (!withConversations) return {};
        return R"("ConveyorIntroConversation": )" + Held("Intro") + R"(, "ConveyorHintConversation": )" + Held("Hint") + R"(,
                  "ConveyorWrongItemConversation": )" + Held("Wrong") + R"(, "ConveyorCompletedConversation": )" + Held("Closing") + R"(,
                  "NewItemConversation": )" + Held("New") + R"(, "NotFamiliarItemConversation": )" + Held("NotFamiliar") + R"(,
                  "WhatIsItConversation": )" + Held("WhatIsIt") + R"(, "NewItemConversationOffline": )" + Held("NewOffline") + R"(,
                  "NotNewItemConversationOffline": )" + Held("NotNewOffline") + ",";
    }
    // Works from the game outwards: first the game, then the testbed that ran it, and the engine
    // last.
    void TearDown() override {
        bed->StopGame();  // the game's conversations go before the recognizer they listen to
        bed.reset();
        Platform::Engine::Reset();
    }
    // Starts the game with a header that names the shipped bundle and points to its description.
    // The three frames let it get as far as a chosen level, a filled belt and built activities,
    // which the tests read straight after this call.
    BathroomController& Start() {
        auto header = MiniGameTestbed::Header("Bathroom", {"bathroom-test"});
        header->MiniGameDescription = MiniGameDescriptionReference("Bathroom", "", DescriptionPath);
        BathroomController& game = bed->StartGame<BathroomController>(std::string(BathroomController::LayerId), header, &MiniGameTestbed::AddProxy);
        bed->RunFrames(3);
        return game;
    }
    // The unchecked cast holds only because the shipped blueprint contains nothing but double
    // hierarchies. Adding another kind of activity to it would make this undefined behaviour.
    static void FinishAll(BathroomController& game) {
        for (const auto& activity : game.Activities()) static_cast<DoubleActivity&>(*activity).Finish();
    }
    std::unique_ptr<MiniGameTestbed> bed;
    // SetUp reads this while building the bundle, so changing it inside a test body has no effect.
    bool withConversations = true;
};

// The same fixture and levels, with the conversation fields left out of the description.
class BathroomWithoutConversationsTest : public BathroomControllerTest {
protected:
    // Set in the constructor because GoogleTest constructs the fixture before it calls SetUp.
    BathroomWithoutConversationsTest() { withConversations = false; }
};

TEST_F(BathroomControllerTest, BuildsTheFirstPassingLevelWithItsBeltAndActivities) {
    BathroomController& game = Start();
    ASSERT_NE(game.Level(), nullptr);
    EXPECT_EQ(game.Level()->name(), "Open");
    EXPECT_EQ(bed->Lines("Level selected Open"), 1);
    ASSERT_NE(game.TakeStage(), nullptr);
    // Four stubs (Car, Cat, Cup, Dog) and three real items (Apple, Ball, Banana).
    EXPECT_EQ(game.TakeStage()->Items().size(), 7u);
    EXPECT_EQ(game.Activities().size(), 3u);
    EXPECT_EQ(bed->ExitCount(), 0);
}

TEST_F(BathroomControllerTest, TheWinCountsOnceAndLeavesThreeSecondsLater) {
    BathroomController& game = Start();
    // Ends the take stage directly, without naming items, so the test gets straight to the
    // activities.
    game.TakeStage()->InvokeComplete();
    EXPECT_FALSE(game.Location()->LockItemsObject->activeSelf());
    // Emptying the belt is not yet a win, so this counter must still be untouched.
    EXPECT_EQ(bed->Counter("Bathroom", "NextItemIndex"), 0);
    FinishAll(game);
    game.HandleActivityCompleted(true);  // a double completing again
    // FinishAll has already stored the result; the extra completion must not add a second one.
    EXPECT_EQ(bed->Results().size(), 1u);
    EXPECT_EQ(bed->Counter("Bathroom", "Start"), 1);
    // 2.9 seconds stop just short of the three-second wait, and the next 0.2 bring it to 3.1.
    bed->RunSeconds(2.9f);
    EXPECT_EQ(bed->ExitCount(), 0);
    bed->RunSeconds(0.2f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

// No time is run after the back button, so the exit has to happen within the call itself.
TEST_F(BathroomControllerTest, BackLeavesAtOnceAndStoresNothingBeforeTheWin) {
    BathroomController& game = Start();
    game.HandleBackButton();
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_TRUE(bed->Results().empty());
    EXPECT_EQ(bed->Counter("Bathroom", "Start"), 0);
}

TEST_F(BathroomControllerTest, BackDuringTheExitWaitLeavesOnce) {
    BathroomController& game = Start();
    game.TakeStage()->InvokeComplete();
    FinishAll(game);
    game.HandleBackButton();
    EXPECT_EQ(bed->ExitCount(), 1);
    // Four seconds go past the three-second wait, so an exit timer left running by the back button
    // would show up as a second exit.
    bed->RunSeconds(4.0f);
    EXPECT_EQ(bed->ExitCount(), 1);
    EXPECT_EQ(bed->Results().size(), 1u);
}

// Gives an empty name for a missing conversation or description, so a test can compare names
// without checking for null first and fails with a readable message.
std::string NameOf(const ConversationController* conversation) {
    return conversation != nullptr && conversation->Description() != nullptr ? conversation->Description()->name() : std::string();
}

// Taps an item by raising the pointer-up event on its draggable; no press or drag comes first. The
// component is used unchecked, so the item blueprint must keep its SimpleDraggableBehaviour.
void Release(BathroomItemController& item) {
    Platform::PointerEventData e;
    item.SceneNode()->GetComponent<Corvane::Lib::Util::SimpleDraggableBehaviour>()->PointerUp.Invoke(e);
}

TEST_F(BathroomControllerTest, NamingEveryRealItemEndsTheStageAndUnlocksTheRoom) {
    BathroomController& game = Start();
    BathroomTakeStage& stage = *game.TakeStage();
    EXPECT_EQ(NameOf(stage.CurrentConversation()), "Intro");
    // Collected up front because the stage's list shrinks as named items leave. The pointers do
    // not own the items, so each one is used only until its own naming is over.
    std::vector<BathroomItemController*> real;
    for (const auto& item : stage.Items())
        if (!item->IsStub()) real.push_back(item.get());
    ASSERT_EQ(real.size(), 3u);
    std::vector<std::string> namings;
    for (std::size_t i = 0; i < real.size(); ++i) {
        // A copy taken before the tap, so the comparison below does not depend on the item.
        const std::vector<std::string> answers = real[i]->ItemDescriptionDescription()->Word->NameTextIds;
        Release(*real[i]);
        EXPECT_TRUE(real[i]->Locked);
        if (i + 1 < real.size()) Release(*real[i + 1]);  // locked: nothing (named items are gone)
        ConversationController* naming = stage.CurrentConversation();
        ASSERT_NE(naming, nullptr);
        namings.push_back(NameOf(naming));
        EXPECT_EQ(naming->Tag(), "Bathroom");
        ASSERT_NE(naming->Answers(), nullptr);
        // The naming conversation must accept exactly the name ids of the tapped word.
        EXPECT_EQ(naming->Answers()->Tids, answers);
        EXPECT_EQ(naming->CurrentStep(), nullptr);  // starts a second into the flight
        // 1.1 seconds take it just past the one-second start.
        bed->RunSeconds(1.1f);
        EXPECT_NE(naming->CurrentStep(), nullptr);
        naming->Complete(true);
        // Gives the stage time to finish this naming and drop its lock before the next item is
        // tapped.
        bed->RunSeconds(0.5f);
    }
    // Only the run's first new word gets the new-word conversation.
    EXPECT_EQ(namings, (std::vector<std::string>{"New", "NotFamiliar", "NotFamiliar"}));
    // Naming the last item is not enough to open the room: the lock stays until the closing
    // conversation has ended too.
    EXPECT_TRUE(game.Location()->LockItemsObject->activeSelf());
    ASSERT_EQ(NameOf(stage.CurrentConversation()), "Closing");
    stage.CurrentConversation()->Complete(true);
    EXPECT_FALSE(game.Location()->LockItemsObject->activeSelf());
}

// The delay counts from the end of the intro, not from the start of the game.
TEST_F(BathroomControllerTest, FiveSecondsAfterTheIntroOneHintPointsAtTheNearestRealItem) {
    BathroomController& game = Start();
    ConversationController* intro = game.TakeStage()->CurrentConversation();
    ASSERT_EQ(NameOf(intro), "Intro");
    intro->Complete(true);
    bed->RunSeconds(4.9f);
    // A finished conversation stays the current one until another replaces it, so 4.9 seconds in
    // this is still the intro; 0.2 more make 5.1 and bring the hint.
    EXPECT_EQ(game.TakeStage()->CurrentConversation(), intro);
    bed->RunSeconds(0.2f);
    ConversationController* hint = game.TakeStage()->CurrentConversation();
    ASSERT_EQ(NameOf(hint), "Hint");
    Platform::SceneNode& hand = *game.Location()->TutorialClickHand;
    EXPECT_TRUE(hand.activeSelf());
    // Nearest means the smallest distance of world x from 0 on either side: an item at -1 would
    // beat one at 2. Stubs are left out however close they are.
    const BathroomItemController* nearest = nullptr;
    for (const auto& item : game.TakeStage()->Items())
        if (!item->IsStub() && (nearest == nullptr || std::abs(item->ItemRootTransform()->position().x) <
                                                          std::abs(nearest->ItemRootTransform()->position().x)))
            nearest = item.get();
    // The hand is parented to the item, so it travels along with the belt.
    EXPECT_EQ(hand.transform().parent(), nearest->ItemRootTransform());
    hint->Complete(true);
    // Ten seconds would be enough for a second and a third hint if the delay simply started over.
    bed->RunSeconds(10.0f);
    EXPECT_EQ(game.TakeStage()->CurrentConversation(), hint);  // once between two real taps
}

TEST_F(BathroomControllerTest, WithoutADescriptionTheGameLeavesWithAnError) {
    // Bypasses Start because the header must name no bundle and carry no description reference.
    bed->StartGame<BathroomController>(std::string(BathroomController::LayerId), MiniGameTestbed::Header("Bathroom", {}),
                                       &MiniGameTestbed::AddProxy);
    bed->RunFrames(3);
    EXPECT_EQ(bed->ExitCount(), 1);
}

TEST_F(BathroomControllerTest, ADistractorTapReplacesTheIntroAndTheBeltKeepsMoving) {
    BathroomController& game = Start();
    BathroomTakeStage& stage = *game.TakeStage();
    ASSERT_EQ(NameOf(stage.CurrentConversation()), "Intro");
    // The loop keeps the last stub it finds; which one does not matter here.
    BathroomItemController* stub = nullptr;
    for (const auto& item : stage.Items())
        if (item->IsStub()) stub = item.get();
    ASSERT_NE(stub, nullptr);
    const float x = stub->SceneNode()->transform().position().x;
    Platform::PointerEventData e;
    auto* drag = stub->SceneNode()->GetComponent<Corvane::Lib::Util::SimpleDraggableBehaviour>();
    ASSERT_NE(drag, nullptr);
    drag->PointerUp.Invoke(e);
    ConversationController* wrong = stage.CurrentConversation();
    ASSERT_EQ(NameOf(wrong), "Wrong");
    // Unlike a naming, this conversation has a current step at once, with no flight to wait for.
    EXPECT_NE(wrong->CurrentStep(), nullptr);
    bed->RunSeconds(0.5f);
    EXPECT_FALSE(stub->Locked);
    // Half a second after the tap the stub has moved on, so a wrong tap neither locks the item nor
    // stops the belt.
    EXPECT_NE(stub->SceneNode()->transform().position().x, x);
}

TEST_F(BathroomControllerTest, TheTappedItemIsNamedInTheNewItemEffectWhoseTitleWaitsForItsCue) {
    BathroomController& game = Start();
    GeneralDescription* general =
        ServiceContainer::GetService<GeneralDescriptionAccessor>(ServiceContainer::DataLayerId).GetGeneralDescription();
    ASSERT_NE(general, nullptr);
    // Set after the game has started but before the tap, since the tap is what creates the effect.
    general->NewItemFx = Kestrel::Engine::SceneNodeReference("NewItemFx", "", NewItemFxPath);
    BathroomTakeStage& stage = *game.TakeStage();
    BathroomItemController* real = nullptr;
    for (const auto& item : stage.Items())
        if (!item->IsStub() && real == nullptr) real = item.get();
    ASSERT_NE(real, nullptr);
    // Known and answered three times: "what is it", the title hidden until the conversation's cue.
    const std::string tid = real->ItemDescriptionDescription()->Word->FirstNameTid();
    // Must be set before the tap, which picks the conversation. An untouched word would get "New"
    // or "NotFamiliar" instead of "WhatIsIt".
    bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::TotalCount, 1);
    bed->WordStatistics().SetParameter(tid, WordStatisticParameterName::TotalCorrectAnswers, 3);
    Release(*real);
    NewItemFxController* fx = stage.CurrentNewItemFx();
    ASSERT_NE(fx, nullptr);
    // A tracking reference rather than a plain pointer, so that the last check can ask whether the
    // hierarchy still exists.
    Platform::Ref<NewItemFxHierarchy> hierarchy(fx->Hierarchy());
    ASSERT_TRUE(hierarchy);
    EXPECT_EQ(hierarchy->transform().parent(), &game.Location()->transform());
    EXPECT_EQ(hierarchy->transform().position(), Platform::Vector3(-2.6f, 1.23f, -9.0f));
    ASSERT_NE(hierarchy->GetComponent<Platform::SortingGroup>(), nullptr);
    EXPECT_EQ(hierarchy->GetComponent<Platform::SortingGroup>()->sortingOrder(), 2890);
    EXPECT_FALSE(hierarchy->Title->sceneNode().activeSelf());
    bed->RunSeconds(0.5f);
    // Grown to its scale, then handed to the item keeping its world size.
    EXPECT_EQ(hierarchy->RootFx->transform().parent(), real->ItemRootTransform());
    // Read in world space, because a local scale would depend on the item the effect now hangs
    // from.
    const Platform::Vector3 glow = hierarchy->RootFx->transform().lossyScale();
    EXPECT_NEAR(glow.x, 2.0f, 1e-4f);
    EXPECT_NEAR(glow.z, 0.05f, 1e-4f);
    EXPECT_EQ(hierarchy->GetComponent<Platform::SortingGroup>(), nullptr) << "the flight's sorting is dropped once shown";
    EXPECT_EQ(hierarchy->Background->sortingOrder(), 2889);
    ConversationController* naming = stage.CurrentConversation();
    ASSERT_EQ(NameOf(naming), "WhatIsIt");
    // Sent by hand, since the held conversation only pauses and never gives the cue itself.
    naming->MessageSent.Invoke("ShowItemTitle");
    EXPECT_TRUE(hierarchy->Title->sceneNode().activeSelf());
    EXPECT_TRUE(stage.TitleVisible());
    naming->Complete(true);
    bed->RunSeconds(0.5f);
    EXPECT_FALSE(hierarchy) << "hidden, the effect is gone";
}

// Content without conversations still runs: each missing one is skipped with a warning.
TEST_F(BathroomWithoutConversationsTest, MissingConversationsAreSkipped) {
    BathroomController& game = Start();
    BathroomTakeStage& stage = *game.TakeStage();
    // With no intro to play, the stage has no current conversation rather than an empty one.
    EXPECT_EQ(stage.CurrentConversation(), nullptr);
    std::vector<BathroomItemController*> real;
    for (const auto& item : stage.Items())
        if (!item->IsStub()) real.push_back(item.get());
    ASSERT_EQ(real.size(), 3u);
    for (std::size_t i = 0; i < real.size(); ++i) {
        Release(*real[i]);
        bed->RunSeconds(0.9f);
        // The tapped item is still on the belt 0.9 seconds into its flight and gone by 1.5. On the
        // second pass (i = 1) the first item has left and the second is still in flight, so 7 - 1
        // = 6 remain.
        EXPECT_EQ(stage.Items().size(), 7u - i);
        bed->RunSeconds(0.6f);
    }
    EXPECT_EQ(stage.Items().size(), 4u);
    // One warning for each of the three real items.
    EXPECT_EQ(bed->Lines("[Bathroom] A naming conversation is missing"), 3);
    // The closing conversation is missing as well, so the room unlocks without waiting for one.
    EXPECT_FALSE(game.Location()->LockItemsObject->activeSelf());
    EXPECT_EQ(stage.CurrentConversation(), nullptr);
}

}  // namespace
}  // namespace Parlorama
