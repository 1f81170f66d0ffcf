// The customizer screen on the mini-game testbed: the shipped "customization" bundle's window, an
// avatar template of a test bundle whose parts are built in code (each a copy attached at the
// slot's point), taps on the items, the magic button with scripted draws, and the bad inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/conversation/customizer/AvatarCustomizerWindowController.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/shell/customizer/AvatarCustomizerWindow.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;

// SetUp ships the blueprint under this path, and by default the general description points the
// controller at the same path.
constexpr const char* AvatarPath = "Assets/Bundle/CustomizerTest/Avatar.blueprint";
// Adding, initializing and disposing the controller must all name this same layer.
constexpr const char* Layer = "CustomizerLayer";

// The hierarchy the avatar controller needs, a spinning model and one attachment point per slot.
constexpr const char* AvatarBlueprint = R"({"name": "Avatar",
  "components": [{"type": "Parlorama.AvatarHierarchy", "fields": {
      "Animators": [{"component": {"node": "Model", "type": "Platform.Animator"}}],
      "ModelRoot": {"component": {"node": "Model", "type": "Platform.Transform"}},
      "PointerEvent": {"component": {"node": "", "type": "Parlorama.PointerEventProxyComponent"}}}},
    {"type": "Parlorama.PointerEventProxyComponent"}],
  "children": [{"name": "Model", "components": [{"type": "Platform.Animator"}], "children": [{"name": "RobotModel", "children": [
      {"name": "HatSlot", "components": [{"type": "Parlorama.AvatarCustomPartSlotBehaviour", "fields": {"_slotName": "Hat"}}]},
      {"name": "HeadSlot", "components": [{"type": "Parlorama.AvatarCustomPartSlotBehaviour", "fields": {"_slotName": "Head"}}]},
      {"name": "BodySlot", "components": [{"type": "Parlorama.AvatarCustomPartSlotBehaviour", "fields": {"_slotName": "Body"}}]},
      {"name": "ItemsSlot", "components": [{"type": "Parlorama.AvatarCustomPartSlotBehaviour", "fields": {"_slotName": "Items"}}]},
      {"name": "HowerboardSlot", "components": [{"type": "Parlorama.AvatarCustomPartSlotBehaviour", "fields": {"_slotName": "Howerboard"}}]}]}]}]})";

// Drives the real controller, window and customization model on a testbed. A test calls Start,
// then SetStates if parts should be owned or worn, then Open or OpenWindow; SetStates needs the
// model that Start creates. The helpers read three views of the same change: Assigned the saved
// model, Worn the avatar, and Selected the window's items.
class CustomizerScreen : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        bed->ShipFolder("customization", std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/customization.bundle");
        bed->Ship("customizer-test", {{AvatarPath, AvatarBlueprint}});
    }
    // Some tests call this themselves before gtest does, so it has to cope with a controller or
    // testbed that is already gone. The layer is disposed while the testbed still runs, because
    // the controller's disposers reach into its services.
    void TearDown() override {
        if (controller && !controller->IsDisposed()) ServiceContainer::Dispose(Layer);
        controller.reset();
        parts.clear();
        bed.reset();
        Platform::Engine::Reset();
    }

    // The testbed with the customization model, the avatar template's parts and the general
    // description pointed at the template (or at avatarPath).
    void Start(std::string avatarPath = AvatarPath) {
        bed->Start(false);
        customization = std::make_shared<CustomizationModel>();
        // Added before InitializeData, so the model is in place when the data services are
        // initialized.
        ServiceContainer::DataServices().Add<CustomizationModel>(customization);
        bed->InitializeData();
        auto& accessor = ServiceContainer::DataServices().GetService<GeneralDescriptionAccessor>();
        // The description arrives over several frames; the limit of 300 turns one that never comes
        // into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 300 && accessor.GetGeneralDescription() == nullptr; ++frame) bed->RunFrames(1);
        GeneralDescription* general = accessor.GetGeneralDescription();
        ASSERT_NE(general, nullptr);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        // Only this reference uses avatarPath. A test can therefore pass a path that loads nothing
        // while the rest of the setup still works on the real template.
        avatar.AvatarSceneNode = Kestrel::Engine::SceneNodeReference("Avatar", "", avatarPath);
        general->AvatarDescription = avatar;

        auto& assets = ServiceContainer::PermanentServices().GetService<Corvane::UI::AssetsManager>();
        // LoadAsset below needs the bundle ready, so the frames are run here and not left to the
        // controller.
        auto handler = assets.GetAssetBundleHandler("customizer-test");
        bool ready = false;
        handler->Start([&ready](auto&) { ready = true; });
        for (int frame = 0; frame < 120 && !ready; ++frame) bed->RunFrames(1);
        ASSERT_TRUE(ready);
        auto* blueprint = assets.LoadAsset<Platform::SceneNode>(AvatarPath);
        ASSERT_NE(blueprint, nullptr);
        auto& category = Platform::DataAsset::Create<AvatarPartCategory>();
        std::vector<Platform::Ref<Platform::EngineObject>> list;
        // The order counts: candidates for the magic button and the window's items both follow it,
        // so draw 0 for Hat means the first Hat part that is owned and not worn.
        for (const auto& [name, slot] : std::vector<std::pair<std::string, AvatarPart>>{{"Cap", AvatarPart::Hat},
                                                                                      {"Beanie", AvatarPart::Hat},
                                                                                      {"Crown", AvatarPart::Hat},
                                                                                      {"Bow", AvatarPart::Hat},
                                                                                      {"Face", AvatarPart::Head},
                                                                                      {"Shirt", AvatarPart::Body},
                                                                                      {"Ball", AvatarPart::Items},
                                                                                      {"Board", AvatarPart::Howerboard}})
        {
            parts[name] = &Part(name, slot);
            list.emplace_back(parts[name]);
        }
        category.SetAssets(std::move(list));
        // Set on the loaded template itself. The controller later loads the same path and
        // instantiates it, so its avatar carries these parts.
        blueprint->GetComponent<AvatarHierarchy>()->PartsCustomizations = category;
    }
    // Builds a part whose logic attaches one item at the slot's point, without any asset file
    // behind it.
    AvatarPartDescription& Part(const std::string& name, AvatarPart slot) {
        auto& part = Platform::DataAsset::Create<AvatarPartDescription>();
        part.SetName(name);
        part.SetPart(slot);
        auto& changer = Platform::DataAsset::Create<AvatarPartBlueprintChanger>();
        Platform::SceneNode& item = Platform::SceneNode::CreateTemplate(name + "Item");
        Kestrel::Engine::SceneNodeReference reference(name + "Item", "", "Assets/Bundle/CustomizerTest/" + name + ".blueprint");
        // The cached object stands behind the reference, so the path given above, which no bundle
        // ships, does not have to load.
        reference.SetCachedObject(item);
        changer.Set(AvatarPart::None, AvatarPartName(slot), reference);
        AvatarPartChangerProperty logic;
        logic.SetItems({Platform::Ref<Platform::DataAsset>(&changer)});
        part.SetLogic(std::move(logic));
        return part;
    }
    // Parts left out of states keep no entry, which is how Bow stays locked. Call it before
    // opening the screen, since the avatar is dressed from these values when it is created.
    void SetStates(const std::map<std::string, PartState>& states, const std::map<std::string, std::string>& worn) {
        for (const auto& [name, state] : states) customization->OpenedParts()->Value()->Set(name, state);
        customization->OpenedParts()->Save();
        for (const auto& [slot, name] : worn) customization->AssignedParts()->Value()->Set(slot, name);
        customization->AssignedParts()->Save();
    }
    // The controller in its layer, Exit counted, as the customizer state starts it.
    AvatarCustomizerWindowController& Open(std::optional<float> timeout = std::nullopt) {
        controller = std::make_shared<AvatarCustomizerWindowController>();
        if (timeout) controller->BundleTimeoutSeconds = *timeout;
        // Subscribed before the layer is initialized, so an Exit raised inside Initialize would be
        // counted too; the bad input test relies on this.
        controller->Exit.Add([this] { ++exits; });
        ServiceContainer::Add<AvatarCustomizerWindowController>(Layer, controller);
        ServiceContainer::InitializeLayer(Layer);
        return *controller;
    }
    AvatarCustomizerWindow& OpenWindow() {
        Open();
        for (int frame = 0; frame < 120 && controller->Window() == nullptr; ++frame) bed->RunFrames(1);
        // Throws because gtest's ASSERT macros need a function returning void; gtest reports the
        // exception as a failure of the test.
        if (controller->Window() == nullptr) throw std::runtime_error("The customizer window did not open");
        return *controller->Window();
    }

    // Reads what the avatar's customizer has on, independent of what was saved.
    std::vector<std::string> Worn(AvatarPart slot) const {
        std::vector<std::string> names;
        for (IAvatarPartChangeInfo* record : controller->CustomizerController()->GetCustomPartChangeInfos(slot))
            names.push_back(record->PartDescription()->PartName());
        return names;
    }
    // Gives an empty string both for a slot that was never assigned and for one saved as empty, so
    // the two cannot be told apart here.
    std::string Assigned(const std::string& slot) const {
        const std::string* name = customization->AssignedParts()->Value()->TryGet(slot);
        return name != nullptr ? *name : "";
    }
    // Searches the items of the shown tab, so a part of another slot gives null.
    AvatarCustomizerPartItem* Item(const std::string& name) const {
        for (const auto& item : controller->Window()->PartButtons())
            if (item->PartDescription() == parts.at(name)) return item.Get();
        return nullptr;
    }
    // Invokes the button's click event directly, without a pointer press. The part must belong to
    // the shown tab, because the result of Item is not checked.
    void Tap(const std::string& name) { Item(name)->GetComponent<Platform::Button>()->onClick.Invoke(); }
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (const auto& item : controller->Window()->PartButtons())
            if (item->Selected()) names.push_back(item->PartDescription()->PartName());
        return names;
    }
    // A slot without a tab throws, so a missing tab cannot pass for a mark that is off.
    bool TabMark(AvatarPart slot) const {
        for (const auto& tab : controller->Window()->Categories())
            if (tab->AvatarPart == slot) return tab->NewItemSign->activeSelf();
        throw std::runtime_error("no tab");
    }

    std::unique_ptr<MiniGameTestbed> bed;
    std::shared_ptr<CustomizationModel> customization;
    std::shared_ptr<AvatarCustomizerWindowController> controller;
    std::map<std::string, AvatarPartDescription*> parts;
    int exits = 0;
};

// The shipped states of the sample: Hat wears Cap, Head wears its only part, Body wears nothing.
const std::map<std::string, PartState> SampleStates = {{"Cap", PartState::Opened},  {"Beanie", PartState::OpenedNew},
                                                       {"Crown", PartState::Award}, {"Face", PartState::Opened},
                                                       {"Shirt", PartState::Opened}};
const std::map<std::string, std::string> SampleWorn = {{"Hat", "Cap"}, {"Head", "Face"}};

TEST_F(CustomizerScreen, TheWindowOpensWithTheDressedAvatarTheHatItemsAndTheTabMarks) {
    Start();
    SetStates(SampleStates, SampleWorn);
    AvatarCustomizerWindow& window = OpenWindow();
    EXPECT_EQ(Worn(AvatarPart::Hat), std::vector<std::string>{"Cap"});
    EXPECT_EQ(Worn(AvatarPart::Head), std::vector<std::string>{"Face"});
    EXPECT_NE(window.AvatarModel(), nullptr);
    // One tab for each real slot; None has no tab.
    EXPECT_EQ(window.Categories().size(), 5u);
    // Cap, Beanie, Crown and Bow: locked parts are listed as well as owned ones.
    EXPECT_EQ(window.PartButtons().size(), 4u) << "the Hat items, in the list's order";
    EXPECT_EQ(Selected(), std::vector<std::string>{"Cap"});
    EXPECT_TRUE(TabMark(AvatarPart::Hat)) << "Beanie is new";
    EXPECT_FALSE(TabMark(AvatarPart::Body));
    EXPECT_EQ(bed->Lines("Category Howerboard"), 1);
    EXPECT_EQ(exits, 0);

    window.OnBackButtonClicked();
    EXPECT_EQ(exits, 1);
    // The button only raises Exit. Taking the layer down is up to whoever listens, and the test
    // does it here.
    ServiceContainer::Dispose(Layer);
    bed->RunFrames(1);
    EXPECT_FALSE(controller->Window()) << "the window goes with the layer";
    EXPECT_EQ(bed->Log().Count(Platform::LogType::Error), 0u);
}

// Three draws go to Hat, Head and Body. Items and Howerboard own nothing in the sample and None
// has no parts, so those slots draw nothing. The first case draws 0 for Hat and gets Beanie; the
// second draws 1 and gets the null entry, which empties the slot.
TEST_F(CustomizerScreen, MagicDrawsAmongOwnedPartsNotWornWithTakingOffAsAChoice) {
    struct Case {
        std::vector<int> draws;
        std::string hat;
        PartState beanie;
    };
    // Hat's candidates are [Beanie, empty] (Crown is an award, Bow locked, Cap worn); Head's only
    // part is worn: [empty]; Body wears nothing: [Shirt].
    for (const Case& c : {Case{{0, 0, 0}, "Beanie", PartState::Opened}, Case{{1, 0, 0}, "", PartState::OpenedNew}}) {
        SCOPED_TRACE(c.hat);
        // Each case needs an untouched model and a fresh window, so the fixture is rebuilt within
        // the loop.
        TearDown();
        SetUp();
        Start();
        SetStates(SampleStates, SampleWorn);
        AvatarCustomizerWindow& window = OpenWindow();
        // Scripted only after the window is open, so that nothing drawn during opening can use up
        // the numbers.
        const auto script = Platform::Random::Script(c.draws);
        window.OnMagicRandomize();
        EXPECT_EQ(script.remainingIntegers(), 0u) << "one draw for each slot with a candidate";
        EXPECT_EQ(Assigned("Hat"), c.hat);
        EXPECT_EQ(Worn(AvatarPart::Hat), c.hat.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hat});
        // Putting Beanie on turns OpenedNew into Opened; when the draw empties the slot instead,
        // Beanie stays new.
        EXPECT_EQ(customization->GetPartState("Beanie"), c.beanie);
        EXPECT_EQ(Assigned("Head"), "");
        EXPECT_TRUE(Worn(AvatarPart::Head).empty());
        EXPECT_EQ(Assigned("Body"), "Shirt");
        EXPECT_EQ(Worn(AvatarPart::Body), std::vector<std::string>{"Shirt"});
        EXPECT_EQ(Selected(), c.hat.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hat}) << "the shown slot follows";
        // The mark goes out only when Beanie, the slot's one new part, has been put on. With the
        // hat taken off it is still new, so the tab stays marked.
        EXPECT_EQ(TabMark(AvatarPart::Hat), c.hat.empty());
    }
}

// Ball and Board are owned as well here, so all five real slots have a candidate and use one draw
// each.
TEST_F(CustomizerScreen, MagicWalksHatToHowerboardSavingAndShowingEachSlotBeforeTheNextDraw) {
    Start();
    std::map<std::string, PartState> states = SampleStates;
    states["Ball"] = PartState::Opened;
    states["Board"] = PartState::Opened;
    SetStates(states, SampleWorn);
    OpenWindow();
    const auto script = Platform::Random::Script({0, 0, 0, 0, 0});
    // At each save: the draws left, the slots as saved, and the Hat items as the window shows them.
    std::vector<std::string> saves;
    std::vector<std::vector<std::string>> shown;
    // Runs inside each save, which makes the order visible: a walk that drew every slot first
    // would show 0 draws left at the first save.
    const auto token = customization->ModelChanged.Add([&] {
        std::string line = std::to_string(script.remainingIntegers());
        for (const char* slot : {"Hat", "Head", "Body", "Items", "Howerboard"}) line += std::string(" ") + slot + "=" + Assigned(slot);
        saves.push_back(line);
        shown.push_back(Selected());
    });
    controller->Window()->OnMagicRandomize();
    // The handler refers to local variables of this test, so it must not stay subscribed after
    // them.
    customization->ModelChanged.Remove(token);
    // Read line by line: after the first draw four are left, Hat is saved as Beanie and Head still
    // has Face; the second empties Head, and the next three fill Body, Items and Howerboard.
    EXPECT_EQ(saves, (std::vector<std::string>{"4 Hat=Beanie Head=Face Body= Items= Howerboard=", "3 Hat=Beanie Head= Body= Items= Howerboard=",
                                               "2 Hat=Beanie Head= Body=Shirt Items= Howerboard=",
                                               "1 Hat=Beanie Head= Body=Shirt Items=Ball Howerboard=",
                                               "0 Hat=Beanie Head= Body=Shirt Items=Ball Howerboard=Board"}));
    ASSERT_EQ(shown.size(), 5u);
    // Starts at 1 because the first save happens inside the customizer, before ApplyCustomization
    // tells the window. From the second save on, the Hat tab, which is still shown, must have
    // Beanie selected.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], std::vector<std::string>{"Beanie"}) << "Hat shown at save " << i;
    EXPECT_EQ(Worn(AvatarPart::Items), std::vector<std::string>{"Ball"});
    EXPECT_EQ(Worn(AvatarPart::Howerboard), std::vector<std::string>{"Board"});
}

TEST_F(CustomizerScreen, TapsTakeTheWornPartOffPutItBackAndANewPartClearsItsMarks) {
    Start();
    SetStates(SampleStates, SampleWorn);
    AvatarCustomizerWindow& window = OpenWindow();
    Platform::AudioLog audio;
    // The two sounds get clips with different names so that the log shows which one was played.
    window.Sounds.ActiveItemClickSound->SetClip(&Platform::AudioClip::Create("Active", 0.2f));
    window.Sounds.NotActiveItemClickSound->SetClip(&Platform::AudioClip::Create("NotActive", 0.2f));
    // Returns the clips since the previous call and empties the log, so each expectation covers
    // just the taps before it.
    auto played = [&audio] {
        std::vector<std::string> clips;
        for (const auto& e : audio.entries()) clips.push_back(e.clip);
        audio.Clear();
        return clips;
    };

    // The first tap hits the worn part and takes it off; the second finds the slot empty and puts
    // it back. Both count as taps on an active item.
    Tap("Cap");
    EXPECT_EQ(Assigned("Hat"), "") << "the empty slot is saved";
    EXPECT_TRUE(Worn(AvatarPart::Hat).empty());
    EXPECT_TRUE(Selected().empty());
    Tap("Cap");
    EXPECT_EQ(Assigned("Hat"), "Cap");
    EXPECT_EQ(Selected(), std::vector<std::string>{"Cap"});
    EXPECT_EQ(played(), (std::vector<std::string>{"Active", "Active"}));

    // Crown is an award and Bow has no state at all; the two kinds of part not owned behave alike.
    for (const char* locked : {"Crown", "Bow"}) Tap(locked);
    EXPECT_EQ(played(), (std::vector<std::string>{"NotActive", "NotActive"}));
    EXPECT_EQ(Assigned("Hat"), "Cap") << "a part not owned changes nothing";

    // Checks the starting point, since a mark that was never lit would make the later expectation
    // pass for nothing.
    ASSERT_TRUE(Item("Beanie")->SignMark()->activeSelf());
    Tap("Beanie");
    EXPECT_EQ(Assigned("Hat"), "Beanie");
    EXPECT_EQ(customization->GetPartState("Beanie"), PartState::Opened);
    EXPECT_EQ(Selected(), std::vector<std::string>{"Beanie"});
    EXPECT_FALSE(Item("Beanie")->SignMark()->activeSelf());
    EXPECT_FALSE(TabMark(AvatarPart::Hat)) << "it was the slot's last new part";
}

TEST_F(CustomizerScreen, ATabShowsItsSlotsItemsAndAnotherTabOffKeepsThem) {
    Start();
    SetStates(SampleStates, SampleWorn);
    AvatarCustomizerWindow& window = OpenWindow();
    // Index 2 is Body, after Hat and Head. Switching it on makes the toggle group switch Hat off,
    // so the window gets an off event as well, which must not bring back or clear the items.
    window.Categories()[2]->Toggle->SetIsOn(true);
    EXPECT_EQ(window.CurrentCategory(), AvatarPart::Body);
    ASSERT_EQ(window.PartButtons().size(), 1u);
    EXPECT_EQ(window.PartButtons()[0]->PartDescription()->PartName(), "Shirt");
    EXPECT_FALSE(window.Categories()[0]->ToggledImage->enabled()) << "the group turned Hat off";
    EXPECT_TRUE(window.Categories()[2]->ToggledImage->enabled());
}

// Bad input: each one error line and the menu back in a later frame, never inside Initialize.
TEST_F(CustomizerScreen, AManifestWithoutTheBundleOrAnAvatarTemplateThatLoadsNothingGoesBackNextFrame) {
    // Without the bundle, asking for its handler fails inside Initialize and the avatar path is
    // never reached. With it, the window opens first and the failure comes from CreateAvatar.
    for (const bool withBundle : {false, true}) {
        SCOPED_TRACE(withBundle);
        TearDown();
        Platform::Engine::Reset();
        // Built by hand because SetUp ships the customization bundle every time.
        bed = std::make_unique<MiniGameTestbed>();
        if (withBundle)
            bed->ShipFolder("customization", std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/customization.bundle");
        bed->Ship("customizer-test", {{AvatarPath, AvatarBlueprint}});
        // The counter belongs to the fixture and is not cleared by TearDown, so the second pass
        // would start at 1.
        exits = 0;
        Start("Assets/Bundle/CustomizerTest/Missing.blueprint");
        Open();
        EXPECT_EQ(exits, 0) << "not inside the state's start";
        // The case with the bundle needs several frames to load it before the error can occur,
        // hence a limit and not a single frame.
        for (int frame = 0; frame < 120 && exits == 0; ++frame) bed->RunFrames(1);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(bed->Log().Count(Platform::LogType::Error), 1u);
        EXPECT_EQ(bed->Lines(withBundle ? "No avatar template at 'Assets/Bundle/CustomizerTest/Missing.blueprint'"
                                        : "Bundle 'customization' not found in manifest"),
                  1);
        // A few more frames show that the exit handler removed itself and does not raise Exit
        // again.
        bed->RunFrames(3);
        EXPECT_EQ(exits, 1);
    }
}

TEST_F(CustomizerScreen, ABundleNeverReadyGivesUpAfterThirtySecondsOfRealTime) {
    TearDown();
    Platform::Engine::Reset();
    bed = std::make_unique<MiniGameTestbed>();
    // The bundle is listed, so a handler is returned and no error is thrown; it just never becomes
    // ready, which leaves the time limit as the way out.
    bed->ListUnreachable("customization");
    bed->Ship("customizer-test", {{AvatarPath, AvatarBlueprint}});
    Start();
    Open();
    // With game time stopped, only a limit counted in real time can run out.
    Platform::Time::SetTimeScale(0.0f);
    // Stops just short of the default 30 seconds; the next 0.2 bring the total to 30.1, which
    // leaves room for the exit that follows in a later frame.
    bed->RunSeconds(29.9f);
    EXPECT_EQ(exits, 0);
    bed->RunSeconds(0.2f);
    Platform::Time::SetTimeScale(1.0f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(bed->Lines("The bundle customization was not ready in time"), 1);
    EXPECT_EQ(controller->Window(), nullptr);
}

TEST_F(CustomizerScreen, ABundleReadyOnlyAfterTheLayerWentBuildsNothing) {
    Start();
    Open();
    // Guards the premise: if the window opened during Initialize, the test would not cover a late
    // callback.
    ASSERT_EQ(controller->Window(), nullptr) << "the shipped bundle loads over frames";
    ServiceContainer::Dispose(Layer);
    // Gives the load time to finish. The fixture still holds the controller, so it is OnDispose
    // dropping _alive, and not destruction, that silences the callback.
    bed->RunFrames(30);
    EXPECT_EQ(controller->Window(), nullptr);
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(bed->Log().Count(Platform::LogType::Error), 0u);
}

}  // namespace
}  // namespace Parlorama::Testing
