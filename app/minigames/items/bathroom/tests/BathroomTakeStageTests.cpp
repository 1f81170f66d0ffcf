/*
 * Runs the bathroom mini-game inside a testbed on a small bundle written as JSON strings, and
 * checks its belt stage, its refusals to start and its win. Each test calls Prepare to ship the
 * bundle and register the activity double, then Start to launch the game, and that order matters
 * because the game loads what Prepare shipped. Conversations are held open by a long pause and
 * activities end only through the double, so a test decides when each step finishes and moves time
 * on with RunFrames or RunSeconds. The builders below produce JSON fragments that are pasted into
 * one another, so their commas and braces have to fit together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/avatar/AvatarController.h"
#include "app/conversation/avatar/AvatarHierarchy.h"
#include "app/conversation/progress/AvatarDescription.h"
#include "app/conversation/runner/ConversationController.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/conversation/sound/SoundsManager.h"
#include "app/conversation/tests/BundleSupport.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/shell/ui/MainCamera.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama::BathroomTakeStageTesting {
namespace {

using Kestrel::Service::ServiceContainer;
using Platform::Vector3;
using Testing::MiniGameTestbed;

// A marker with nothing of its own, put on nodes of the Activity blueprint so the registry entry
// in Prepare can match it. The blueprint names it "Parlorama.Tests.CareHierarchy", so a change to
// the class or namespace name here must be made there too.
class CareHierarchy final : public Platform::ComponentT<CareHierarchy, BathroomActivityHierarchy> {
    PLATFORM_CLASS(CareHierarchy, "Parlorama.Tests", PLATFORM_BASE(BathroomActivityHierarchy))
};

// Completes when the test says so.
class CareDouble final : public BathroomActivityBase<BathroomActivityHierarchy> {
public:
    explicit CareDouble(const BathroomActivityBuild& build)
        : BathroomActivityBase({build.Hierarchy, build.Avatar, build.HintController, build.Description}) {
        // The callback is copied into the handler because build is only a reference to the
        // caller's object, while the handler runs later, when Finish is called.
        Completed().Add([handle = build.HandleCompleted] { handle(true); });
    }
    std::string TypeName() const override { return "CareDouble"; }
    void Finish() { Complete(); }

protected:
    void OnDispose() override {}
    void OnPlayHint() override {}
};

constexpr const char* Folder = "Assets/Bundle/BathroomTakeTest/";
constexpr const char* BestTid = "Say_Test_Best";

// Builds a blueprint reference: Ref("Item") points at Item.blueprint under Folder. The name is not
// checked here, so a name that Prepare does not ship yields a well-formed reference to nothing,
// which the refusal cases rely on.
std::string Ref(const std::string& name) {
    return R"({"_name": ")" + name + R"(", "_guid": "", "_path": ")" + std::string(Folder) + name + R"(.blueprint"})";
}
std::string Item(const std::string& word) {
    return R"({"type": "Parlorama.BathroomLevelItemDescription", "name": ")" + word +
           R"(", "fields": {"Word": {"asset": "Assets/Bundle/General/Words/)" + word + R"(.asset"}, "Blueprint": )" + Ref("Item") + "}}";
}
// Builds a level with four stub items and a single activity. The conditions text is pasted
// straight before "StubItems", so it must either be empty or end with a comma. The items text goes
// between the brackets of "Items" and may be empty, which gives a level with stubs only.
std::string Level(const std::string& name, const std::string& conditions, const std::string& items) {
    return R"({"type": "Parlorama.BathroomLevelDescription", "name": ")" + name + R"(", "fields": {)" + conditions +
           R"("StubItems": [)" + Item("Car") + ", " + Item("Cat") + ", " + Item("Cup") + ", " + Item("Dog") + R"(],
             "Activities": [{"type": "Parlorama.BathroomActivityDescription", "name": "Care", "fields": {
               "Items": [)" + items + R"(], "ActivityBlueprint": )" + Ref("Activity") + "}}]}}";
}
const std::string ThreeItems = Item("Apple") + ", " + Item("Ball") + ", " + Item("Banana");
// Built from ThreeItems when the program starts, so it must stay below it: strings in one source
// file are initialised in the order they are written. Its condition list is present but empty, and
// such a level is selectable.
const std::string OpenLevel = Level("Open", R"("_conditions": {"_items": []}, )", ThreeItems);

// A conversation that waits until a test completes it.
MiniGameTestbed::BundleFile Held(const std::string& name) {
    // The pause of 1000 seconds is far longer than the time any test here runs, so the talk cannot
    // end by itself. The description carries the same name as its asset, which lets NameOf tell
    // which talk is playing.
    return {Folder + name + ".asset", R"({"type": "Parlorama.ConversationDescription", "name": ")" + name + R"(", "fields": {"_steps": {"_items": [
               {"type": "Parlorama.ConversationPauseStep", "name": "Wait", "fields": {"DelaySec": 1000}}]}}})"};
}
std::string HeldRef(const std::string& name) { return R"({"asset": ")" + std::string(Folder) + name + R"(.asset"})"; }

// The parts of the bundle that vary between tests. With designated initialisers a test names just
// the field it changes, and the rest keep values that give a playable game.
struct Content {
    std::string levels = OpenLevel;
    std::string location = "Location";
    std::string window = "Window";
};

class BathroomTakeStageGame : public ::testing::Test {
protected:
    // The game is stopped while the testbed still exists, and the engine is reset after the
    // testbed is gone. The null check lets this run twice, as happens when a test calls it by hand
    // and the framework calls it again, or when Prepare was never reached.
    void TearDown() override {
        if (bed) bed->StopGame();
        bed.reset();
        Platform::Engine::Reset();
    }
    // Sets up a fresh engine and testbed, ships the bundle, waits for the general description and
    // fills in what the game takes from it. It can be called again within a test once TearDown has
    // run.
    void Prepare(const Content& content = {}) {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        ServiceContainer::Add<PhraseProvider>("Data", std::make_shared<PhraseProvider>());
        std::string conversations;
        // Each field refers to a held conversation with the field's own name. The same nine names
        // are listed again further down, where the assets are added, so the two lists must change
        // together. Each entry ends with a comma because "Levels" follows the last one.
        for (const char* field : {"ConveyorIntroConversation", "ConveyorHintConversation", "ConveyorWrongItemConversation",
                                  "ConveyorCompletedConversation", "NewItemConversation", "NotFamiliarItemConversation",
                                  "WhatIsItConversation", "NewItemConversationOffline", "NotNewItemConversationOffline"})
            conversations += "\"" + std::string(field) + "\": " + HeldRef(field) + ", ";
        std::vector<MiniGameTestbed::BundleFile> files{
            {std::string(Folder) + "Bathroom.asset", R"({"type": "Parlorama.BathroomDescription", "name": "Bathroom", "fields": {
               "BathroomWindow": )" + Ref(content.window) + R"(, "Location": )" + Ref(content.location) + ", " + conversations +
                                                         R"("Levels": [)" + content.levels + "]}}"},
            {std::string(Folder) + "Window.blueprint", R"({"name": "Window", "components": [{"type": "Parlorama.BathroomWindowHierarchy", "fields": {}}]})"},
            {std::string(Folder) + "Location.blueprint", R"({"name": "Location", "components": [{"type": "Parlorama.BathroomLocationHierarchy",
               "fields": {"ItemsRoot": {"node": "Items"}, "LockItemsObject": {"node": "Lock"}, "TutorialClickHand": {"node": "Hand"},
                          "AvatarPositionAnchor": {"node": "Anchor"}}}],
               "children": [{"name": "Items"}, {"name": "Lock"}, {"name": "Hand"}, {"name": "Anchor", "transform": {"position": {"y": -1}}}]})"},
            {std::string(Folder) + "Item.blueprint", R"({"name": "Item", "components": [
               {"type": "Corvane.Lib.Util.SimpleDraggableBehaviour", "fields": {}},
               {"type": "Parlorama.BathroomItemHierarchy", "fields": {"SimpleDraggableBehaviour": {"component": {"node": ""}},
                 "SpriteRenderer": {"component": {"node": "Sprite"}}}}],
               "children": [{"name": "Sprite", "components": [{"type": "Platform.SpriteRenderer", "fields": {}}]}]})"},
            {std::string(Folder) + "Activity.blueprint", R"({"name": "Activity", "children": [
               {"name": "A", "components": [{"type": "Parlorama.Tests.CareHierarchy", "fields": {}}]},
               {"name": "B", "components": [{"type": "Parlorama.Tests.CareHierarchy", "fields": {}}]},
               {"name": "C", "components": [{"type": "Parlorama.Tests.CareHierarchy", "fields": {}}]}]})"},
            {std::string(Folder) + "Avatar.blueprint", R"({"name": "Avatar", "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
               "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
               "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
               "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
               {"type": "Parlorama.PointerEventProxyComponent"}],
               "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}]}]})"},
            // The best-result phrase in the interface language and, a different length, in the avatar's English.
            {"Assets/Bundle/Localizations/English/" + std::string(BestTid) + "_English.mp3", Testing::WaveBytes(1.5f)},
            {"Assets/Bundle/Localizations/Gizmotalk/" + std::string(BestTid) + "_Gizmotalk.mp3", Testing::WaveBytes(0.5f)}};
        for (const char* name : {"ConveyorIntroConversation", "ConveyorHintConversation", "ConveyorWrongItemConversation",
                                 "ConveyorCompletedConversation", "NewItemConversation", "NotFamiliarItemConversation",
                                 "WhatIsItConversation", "NewItemConversationOffline", "NotNewItemConversationOffline"})
            files.push_back(Held(name));
        // The bundle and the languages are handed over before the testbed starts.
        bed->Ship("bathroom-take-test", files);
        bed->App().SetLanguages({"English", "Russian", "Gizmotalk"});
        bed->Start();
        auto& accessor = ServiceContainer::GetService<GeneralDescriptionAccessor>(ServiceContainer::DataLayerId);
        // The general description may not be there straight after the start, so frames are run
        // until it appears. The limit of 300 turns a description that never arrives into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 300 && accessor.GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = accessor.GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", std::string(Folder) + "Avatar.blueprint");
        for (int level = 1; level <= 10; ++level) avatar.AvatarLevels.push_back(AvatarLevel{level, 1000000, {}});
        general->AvatarDescription = avatar;
        general->TidBestResult = BestTid;

        // Prepare runs many times in one process, so the module is registered only when a lookup
        // does not find it.
        if (Platform::FindModule("Parlorama.BathroomTakeStageTests") == nullptr)
            Platform::RegisterModule("Parlorama.BathroomTakeStageTests", {&Platform::TypeOf<CareHierarchy>()});
        BathroomActivityRegistry::Entry entry;
        entry.Name = "CareDouble";
        // Asks for an activity for every matching hierarchy: the blueprint's nodes A, B and C give
        // the three activities that the win test counts.
        entry.EveryHierarchy = true;
        entry.Matches = BathroomActivityRegistry::Of<CareHierarchy>();
        entry.Create = [](const BathroomActivityBuild& build) { return std::make_shared<CareDouble>(build); };
        BathroomActivityRegistry::Register(entry);
    }
    // Launches the game and runs three frames, after which the tests expect the stage to be built
    // or the refusal to have happened. When the game refuses, TakeStage() is null, so only tests
    // that expect a playable game may dereference it.
    BathroomController& Start() {
        auto header = MiniGameTestbed::Header("Bathroom", {"bathroom-take-test"});
        header->MiniGameDescription = MiniGameDescriptionReference("Bathroom", "", std::string(Folder) + "Bathroom.asset");
        BathroomController& game = bed->StartGame<BathroomController>(std::string(BathroomController::LayerId), header, &MiniGameTestbed::AddProxy);
        bed->RunFrames(3);
        return game;
    }
    // Picks out the items that are not stubs, in belt order. The pointers are borrowed from the
    // stage and are valid only as long as it keeps its items.
    static std::vector<BathroomItemController*> Real(const BathroomTakeStage& stage) {
        std::vector<BathroomItemController*> real;
        for (const auto& item : stage.Items())
            if (!item->IsStub()) real.push_back(item.get());
        return real;
    }
    // Raises the pointer-up event directly on the item's draggable component, so the stage reacts
    // as if the player had let go of it, with no press or drag before.
    static void Release(BathroomItemController& item) {
        Platform::PointerEventData e;
        item.SceneNode()->GetComponent<Corvane::Lib::Util::SimpleDraggableBehaviour>()->PointerUp.Invoke(e);
    }
    // Gives an empty string when there is no conversation or no description, so a comparison fails
    // with a readable message instead of reading through null.
    static std::string NameOf(const ConversationController* conversation) {
        return conversation != nullptr && conversation->Description() != nullptr ? conversation->Description()->name() : std::string();
    }

    std::unique_ptr<MiniGameTestbed> bed;
};

TEST_F(BathroomTakeStageGame, SevenObjectsOnATwelveWideViewKeepThreeAndAHalfApartAndWrapTwentyFourAndAHalfLeft) {
    Prepare();
    auto& camera = ServiceContainer::PermanentServices().GetService<MainCamera>();
    // View width grows in proportion to the orthographic size, so scaling the size by 12 over the
    // current width gives a width of 12. For example, a size of 5 showing 16 units would become
    // 3.75. This is done before Start so the game begins with that view.
    camera.SetOrthographicSize(camera.GetOrthographicSize() * 12.0f / camera.GetViewWidth());
    ASSERT_NEAR(camera.GetViewWidth(), 12.0f, 1e-4f);
    BathroomTakeStage& stage = *Start().TakeStage();
    ASSERT_EQ(stage.Items().size(), 7u);
    std::vector<float> xs;
    for (const auto& item : stage.Items()) {
        // Four stubs and three real items make seven places of 3.5, a loop of 24.5, and half of
        // that is 12.25 on either side of the centre.
        EXPECT_FLOAT_EQ(item->MaxOffset(), 12.25f);
        xs.push_back(item->SceneNode()->transform().position().x);
    }
    // The wrap keeps the spacing: seven places 3.5 apart, within the limits.
    std::sort(xs.begin(), xs.end());
    // Items may already have wrapped, so the positions are compared in sorted order. Six gaps of
    // 3.5 span 21, and the remaining 3.5 of the loop lies between the last item and the first one
    // coming round.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 3.5f, 1e-3f) << i;
    EXPECT_GE(xs.front(), -12.25f);
    EXPECT_LE(xs.back(), 12.25f);

    BathroomItemController& item = *stage.Items().front();
    Platform::Transform& t = item.SceneNode()->transform();
    item.SetPosition(Vector3(12.25f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(t.position().x, 12.25f) << "at the limit it stays";
    item.SetPosition(Vector3(12.24f, 0.0f, 0.0f));
    bed->RunFrames(1);  // moving at one unit a second it passes the limit
    // One frame's movement carries the item from 12.24 past 12.25, and it is then set back by the
    // whole loop of 24.5. The overshoot is kept rather than snapped to the left limit, because
    // snapping would slowly change the spacing between items.
    EXPECT_NEAR(t.position().x, 12.24f + MiniGameTestbed::Frame - 24.5f, 1e-4f);
    // Six more frames make seven in all since 12.24, with still just one wrap taken off.
    bed->RunFrames(6);
    EXPECT_NEAR(t.position().x, 12.24f + 7 * MiniGameTestbed::Frame - 24.5f, 1e-4f);
}

TEST_F(BathroomTakeStageGame, ASelectionWithoutRealItemsEndsTheStageAtOnceWithTheBeltGoneAndDeaf) {
    Prepare({.levels = Level("Open", R"("_conditions": {"_items": []}, )", "")});
    BathroomController& game = Start();
    BathroomTakeStage& stage = *game.TakeStage();
    EXPECT_EQ(bed->Lines("[Bathroom] The selection holds no item for the belt"), 1);
    EXPECT_FALSE(game.Location()->LockItemsObject->activeSelf()) << "completed";
    ASSERT_EQ(stage.Items().size(), 4u);
    EXPECT_FLOAT_EQ(game.Location()->ItemsRoot->position().y, BathroomTakeStage::HiddenY);
    // Recording begins after the stage has already completed, so it holds only what the releases
    // and the wait below cause.
    Platform::AnimatorRecording recording;
    for (const auto& stub : stage.Items()) {
        EXPECT_TRUE(stub->Locked);
        Release(*stub);
    }
    // Long enough for a delayed reaction or an idle hint to show itself, so the checks after it do
    // not pass merely because they came too early.
    bed->RunSeconds(6.0f);
    EXPECT_EQ(stage.CurrentConversation(), nullptr) << "no wrong-item talk, no hint, for a finished belt";
    const std::vector<std::string> lines = recording.Lines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "SetInt AnswerVariant 0"), lines.end()) << "no wrong-answer animation";
    // An empty selection ends only the belt stage; the game itself stays open.
    EXPECT_EQ(bed->ExitCount(), 0);
}

TEST_F(BathroomTakeStageGame, WithoutALevelALocationOrAWindowTheGameLeavesWithAnError) {
    // This level needs the game's Start counter to be above 0. In a fresh testbed the counter has
    // not passed that mark when levels are chosen, so the condition fails.
    const std::string played = Level("Played", R"("_conditions": {"_items": [{"type": "Parlorama.GameCounterCondition", "name": "Played",
        "fields": {"_gameName": "Bathroom", "_counterName": "Start", "_compareOperation": "Greater", "_value": 0}}]}, )", ThreeItems);
    const struct {
        const char* name;
        Content content;
        const char* error;
    } cases[] = {
        // A level without a condition list never passes, nor one whose condition fails.
        {"no level", {.levels = Level("Unknown", "", ThreeItems) + ", " + played}, "No level selected. Check conditions."},
        {"no location", {.location = "NoLocation"}, "[Bathroom] The location"},
        {"no window", {.window = "NoWindow"}, "[Bathroom] The game's window cannot be made"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.content);
        BathroomController& game = Start();
        EXPECT_GE(bed->Lines(c.error), 1);
        EXPECT_EQ(bed->ExitCount(), 1);
        EXPECT_EQ(game.TakeStage(), nullptr);
        EXPECT_TRUE(bed->Results().empty());
        // Each case needs its own engine and testbed, so the fixture is taken down by hand before
        // the next Prepare.
        TearDown();
    }
}

TEST_F(BathroomTakeStageGame, TheLastNamedItemSinksTheBeltBringsTheAvatarDownAndCompletesOnceAfterTheClosingTalk) {
    Prepare();
    BathroomController& game = Start();
    BathroomTakeStage& stage = *game.TakeStage();
    ASSERT_NE(game.Avatar(), nullptr);
    Platform::Transform& model = *game.Avatar()->ModelRoot();
    // Read after the start, when the avatar is already raised by AvatarLift; the later check
    // expects it exactly that much lower.
    const float lifted = model.position().y;
    int completed = 0;
    stage.Completed.Add([&] { ++completed; });
    const std::vector<BathroomItemController*> real = Real(stage);
    ASSERT_EQ(real.size(), 3u);
    Platform::Transform& itemsRoot = *game.Location()->ItemsRoot;
    for (std::size_t i = 0; i < real.size(); ++i) {
        Release(*real[i]);
        // The talk about an item starts some time after the release, and 1.1 seconds is enough for
        // it to be current. It is a held talk, so it has to be completed by hand.
        bed->RunSeconds(1.1f);
        ASSERT_NE(stage.CurrentConversation(), nullptr);
        stage.CurrentConversation()->Complete(true);
        // While real items remain, finishing a talk must leave both belt and avatar where they
        // were. The last item is left out because its talk starts the descent checked below.
        if (i + 1 < real.size()) {
            bed->RunSeconds(0.5f);
            EXPECT_FLOAT_EQ(itemsRoot.position().y, 0.0f);
            EXPECT_FLOAT_EQ(model.position().y, lifted);
        }
    }
    // Looks at the belt part-way: after 0.2 seconds it must lie strictly between 0 and HiddenY,
    // which shows that it slides and does not jump. After 0.45 seconds in all it must have
    // arrived.
    bed->RunSeconds(0.2f);
    EXPECT_LT(itemsRoot.position().y, 0.0f);
    EXPECT_GT(itemsRoot.position().y, BathroomTakeStage::HiddenY);
    bed->RunSeconds(0.25f);
    EXPECT_NEAR(itemsRoot.position().y, BathroomTakeStage::HiddenY, 1e-4f);
    EXPECT_NEAR(model.position().y, lifted - BathroomController::AvatarLift, 1e-4f);
    EXPECT_NEAR(model.localScale().x, BathroomController::AvatarScale, 1e-4f);
    for (const auto& stub : stage.Items()) EXPECT_TRUE(stub->Locked) << "the belt stays still";
    ASSERT_EQ(NameOf(stage.CurrentConversation()), "ConveyorCompletedConversation");
    // Hiding the belt does not finish the stage. Completion and the release of the lock object
    // both wait for the closing talk to end.
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(game.Location()->LockItemsObject->activeSelf());
    stage.CurrentConversation()->Complete(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(game.Location()->LockItemsObject->activeSelf());
    // A second completion must not reach the subscribers again, so the count stays at 1.
    stage.InvokeComplete();
    EXPECT_EQ(completed, 1);
}

TEST_F(BathroomTakeStageGame, TheWinSaysTheBestResultInTheInterfaceLanguageAndAddsAnExcellentFive) {
    Prepare();
    BathroomController& game = Start();
    ASSERT_NE(game.Avatar(), nullptr);
    const auto language = Kestrel::Engine::Localization::Localizator::CurrentLanguage();
    ASSERT_TRUE(language);
    ASSERT_EQ(language->Name, "English");
    // Ends the belt stage directly, since this test is about the activities that come after it.
    game.TakeStage()->InvokeComplete();
    Platform::AnimatorRecording recording;
    const auto& activities = game.Activities();
    ASSERT_EQ(activities.size(), 3u);
    // Finishes the first two of the three activities and expects no result yet; the last one
    // brings the win. The cast holds because the entry registered in Prepare creates a CareDouble
    // for each of these hierarchies.
    for (std::size_t i = 0; i + 1 < activities.size(); ++i) static_cast<CareDouble&>(*activities[i]).Finish();
    EXPECT_TRUE(bed->Results().empty());
    static_cast<CareDouble&>(*activities.back()).Finish();
    bed->RunFrames(1);
    auto& sounds = ServiceContainer::PermanentServices().GetService<SoundsManager>();
    ASSERT_NE(sounds.MainSource(), nullptr);
    ASSERT_NE(sounds.MainSource()->clip(), nullptr);
    // The two recordings of the phrase differ in length, 1.5 seconds against 0.5, so the length
    // alone shows which language was chosen.
    EXPECT_NEAR(sounds.MainSource()->clip()->length(), 1.5f, 0.01f) << "the interface language's clip";
    EXPECT_EQ(bed->Results(), (std::vector<std::string>{"5"}));
    EXPECT_EQ(bed->Counter("Bathroom", "Start"), 1);
    // Only calls on the avatar's own animator are read, so animation elsewhere in the scene cannot
    // satisfy the check.
    const std::vector<std::string> lines = recording.Lines(game.Avatar()->Hierarchy()->Animators[0].Get());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SetInt AnswerVariant 3"), lines.end()) << "RightAnswer2";
    // Three seconds outlast the 1.5-second phrase, and by then the game must have left exactly
    // once.
    bed->RunSeconds(3.0f);
    EXPECT_EQ(bed->ExitCount(), 1);
}

}  // namespace
}  // namespace Parlorama::BathroomTakeStageTesting
