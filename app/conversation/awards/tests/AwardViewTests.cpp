// The award view on the started test app: the saucer brings the box, the parts fan out, a tap
// sends them back into the customization button and the view goes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/awards/AwardView.h"
#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/progress/PlayerModel.h"
#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/conversation/tests/BundleSupport.h"
#include "app/minigames/frame/GeneralDescription.h"
#include "app/minigames/frame/GeneralDescriptionAccessor.h"
#include "app/minigames/frame/MiniGamesPlayHistoryModel.h"
#include "app/testing/ShippedManifest.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/engine/DataAsset.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;

// Each path is used twice, for writing the blueprint into the bundle and for the reference in the
// test's GeneralDescription, and the two must agree for the view to find its templates.
constexpr const char* ViewPath = "Assets/Bundle/Awards/AwardView.blueprint";
constexpr const char* UfoPath = "Assets/Bundle/Awards/Ufo.blueprint";

// Builds the JSON for a reference to a component on another node: Ref("Box", "Platform.Transform")
// gives {"component": {"node": "Box", "type": "Platform.Transform"}}. A nested node is named by
// its path, as in "Item/Icon".
std::string Ref(const char* node, const char* type) {
    return std::string(R"({"component": {"node": ")") + node + R"(", "type": ")" + type + R"("}})";
}

// A minimal view with just the nodes the tests need. Node names in the fields must match those
// among the children. The box's z of -9.5 is the depth at which the tests expect the fanned items.
std::string ViewBlueprint() {
    return std::string(R"({"name": "AwardView", "components": [{"type": "Parlorama.AwardViewHierarchy", "fields": {)") +
           R"("BoxRoot": )" + Ref("Box", "Platform.Transform") + R"(, "Blueprint": )" + Ref("Item", "Parlorama.AwardViewItemHierarchy") +
           R"(, "Back": )" + Ref("Back", "Parlorama.PointerEventProxyComponent") + R"(, "BackSprites": [)" +
           Ref("Back", "Platform.SpriteRenderer") + R"(], "AwardReceivedSound": )" + Ref("Sound", "Platform.AudioSource") +
           R"(, "CustomizationButtonTransform": )" + Ref("Button", "Platform.Transform") + R"(, "CustomizationButtonSprite": )" +
           Ref("Button", "Platform.SpriteRenderer") + R"(}}], "children": [
        {"name": "Box", "transform": {"position": {"x": 0, "y": -2, "z": -9.5}}},
        {"name": "Item", "components": [{"type": "Parlorama.AwardViewItemHierarchy", "fields": {"Icon": )" +
           Ref("Item/Icon", "Platform.SpriteRenderer") + R"(, "BorderIcon": )" + Ref("Item/Border", "Platform.SpriteRenderer") +
           R"(, "Back": )" + Ref("Item/Back", "Platform.SpriteRenderer") + R"(}}], "children": [
            {"name": "Icon", "components": [{"type": "Platform.SpriteRenderer"}]},
            {"name": "Border", "components": [{"type": "Platform.SpriteRenderer"}]},
            {"name": "Back", "components": [{"type": "Platform.SpriteRenderer"}]}]},
        {"name": "Back", "components": [{"type": "Platform.SpriteRenderer"}, {"type": "Parlorama.PointerEventProxyComponent"}]},
        {"name": "Sound", "components": [{"type": "Platform.AudioSource"}]},
        {"name": "Button", "transform": {"position": {"x": -7, "y": 3, "z": -9.5}}, "components": [{"type": "Platform.SpriteRenderer"}]}]})";
}

// Starts the app with handmade award blueprints, registers the data services and puts the view
// into its layer. The completed counter records how often the view reports its end, so the tests
// can check both the moment and that it happens once.
class Awards : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBundleFile("awards", ViewPath, ViewBlueprint());
        // This saucer has no animators, audio sources or sorting group. UfoController skips
        // whatever is missing, so it still flies, but silently.
        WriteBundleFile("awards", UfoPath, R"({"name": "Ufo", "components": [{"type": "Parlorama.UfoHierarchy"}]})");
        ShipContentBundles(app, {"general", "loc-general"}, std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content");
        app.Start();
        CheckManifest(app);
        LoadShippedBundle(app, "awards");
        auto& data = ServiceContainer::DataServices();
        data.Add<Corvane::Services::EngineEventProxy>(std::make_shared<Corvane::Services::EngineEventProxy>());
        data.Add<PlayerModel>(std::make_shared<PlayerModel>());
        data.Add<MiniGamesPlayHistoryModel>(std::make_shared<MiniGamesPlayHistoryModel>());
        accessor = std::make_shared<GeneralDescriptionAccessor>();
        data.Add<GeneralDescriptionAccessor>(accessor);
        data.Add<WordStatisticProvider>(std::make_shared<WordStatisticProvider>());
        customization = std::make_shared<CustomizationModel>();
        data.Add<CustomizationModel>(customization);
        ServiceContainer::InitializeLayer(ServiceContainer::DataLayerId);
        // The sample description loads first; the test's own replaces it.
        for (int i = 0; i < 120 && !accessor->Loaded(); ++i) app.RunFrames(1);

        auto& general = Platform::DataAsset::Create<GeneralDescription>();
        general.AwardView = Kestrel::Engine::SceneNodeReference("AwardView", "", ViewPath);
        general.UfoSceneNode = Kestrel::Engine::SceneNodeReference("Ufo", "", UfoPath);
        auto& avatar = Platform::DataAsset::Create<AvatarDescription>();
        // Only Hat and Body have a colour. Head is left out on purpose for the missing colour
        // test, so adding it here would break that test.
        avatar.PartColors = {{AvatarPart::Hat, Platform::Color(1, 0, 0, 1)}, {AvatarPart::Body, Platform::Color(0, 0, 1, 1)}};
        general.AvatarDescription = &avatar;
        accessor->SetLoadedForTests(&general);

        // The view's layer is initialised last, when the services and the test's description are
        // already in place.
        view = std::make_shared<AwardView>();
        ServiceContainer::Add<AwardView>("MainMenuLayer", view);
        ServiceContainer::InitializeLayer("MainMenuLayer");
        view->AwardReceivedCompleted.Add([this] { ++completed; });
    }

    // Names follow the position in the list, Part0, Part1 and so on, so two parts for the same
    // slot remain distinct. Each part is stored in the Award state, the starting point for the
    // later check for OpenedNew.
    std::vector<AvatarPartDescription*> Parts(const std::vector<AvatarPart>& slots) {
        std::vector<AvatarPartDescription*> parts;
        for (AvatarPart slot : slots) {
            auto& part = Platform::DataAsset::Create<AvatarPartDescription>();
            part.SetCustomName("Part" + std::to_string(parts.size()));
            part.SetPart(slot);
            customization->OpenedParts()->Value()->Set(part.PartName(), PartState::Award);
            parts.push_back(&part);
        }
        customization->OpenedParts()->Save();
        return parts;
    }
    // Calls the pointer handler directly, without any hit testing. It needs a live hierarchy, so
    // it cannot be used after the view has gone.
    void Tap() {
        Platform::PointerEventData data;
        view->Hierarchy()->Back->OnPointerUp(data);
    }
    Platform::Vector3 ItemPosition(std::size_t i) const { return view->Items()[i]->Hierarchy()->transform().position(); }

    TestApp app;
    std::shared_ptr<GeneralDescriptionAccessor> accessor;
    std::shared_ptr<CustomizationModel> customization;
    std::shared_ptr<AwardView> view;
    int completed = 0;
};

// The fan is symmetrical about zero: three items stand at -18, 0 and 18 degrees, a single one at
// 0. With a radius of 10, the item at 18 degrees lies about 3.09 to the side.
TEST(AwardFan, AnglesEighteenDegreesApartOnACircleAroundTheBox) {
    EXPECT_FLOAT_EQ(AwardView::FanAngle(0, 1), 0.0f);
    EXPECT_FLOAT_EQ(AwardView::FanAngle(0, 3), -18.0f);
    EXPECT_FLOAT_EQ(AwardView::FanAngle(1, 3), 0.0f);
    EXPECT_FLOAT_EQ(AwardView::FanAngle(2, 3), 18.0f);
    EXPECT_EQ(AwardView::FanTarget(0, -9.5f), Platform::Vector3(0, 1, -9.5f));
    EXPECT_NEAR(AwardView::FanTarget(18, 0).x, 10 * std::sin(18 * 3.14159265f / 180), 1e-4f);
}

TEST_F(Awards, OnePartIsMarkedAtTheDropFansToTheTopAndTheViewGoesAfterTheTap) {
    view->Process(Parts({AvatarPart::Hat}));
    ASSERT_NE(view->Hierarchy(), nullptr);
    ASSERT_NE(view->Ufo(), nullptr);
    ASSERT_EQ(view->Items().size(), 1u);
    EXPECT_EQ(view->Items()[0]->Hierarchy()->BorderIcon->color(), Platform::Color(1, 0, 0, 1));
    // This tap comes long before the drop. The checks at 2.0 and 2.2 s enclose the drop and show
    // that the early tap was neither obeyed nor remembered.
    Tap();
    app.RunSeconds(2.0f);
    EXPECT_FALSE(view->TapEnabled()) << "a tap before the drop does nothing";
    EXPECT_EQ(customization->GetPartState("Part0"), PartState::Award);
    app.RunSeconds(0.2f);
    EXPECT_TRUE(view->TapEnabled());
    EXPECT_EQ(customization->GetPartState("Part0"), PartState::OpenedNew) << "marked at the drop, without a tap";
    // Now 3.8 s after the start, with the fan at rest. The item still being there also shows that
    // the early tap did not send it off.
    app.RunSeconds(1.6f);
    EXPECT_TRUE(view->Items()[0]->Hierarchy()->sceneNode().activeSelf());
    EXPECT_NEAR((ItemPosition(0) - Platform::Vector3(0, 1, -9.5f)).magnitude(), 0.0f, 1e-3f);

    // The end is due 0.6 + 0.3 = 0.9 s after this tap. The checks at 0.85 s and 0.95 s enclose it.
    Tap();
    app.RunSeconds(0.55f);
    EXPECT_EQ(completed, 0);
    // Falls at 0.55 s, while the part is still flying. If it started a second return, the end
    // would shift or be reported twice; the extra second at the end of the test would reveal the
    // latter.
    Tap();  // a second tap does nothing
    app.RunSeconds(0.3f);
    EXPECT_EQ(completed, 0) << "the fade takes 0.3 s after 0.6 s";
    app.RunSeconds(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(view->Hierarchy(), nullptr);
    app.RunSeconds(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Awards, ThreePartsFlyBackOneAfterAnotherEachWithTheAwardSound) {
    // The log is created before the view does anything, so that it is there for the sounds counted
    // below.
    Platform::AudioLog log;
    // Hat appears twice to show that parts are handled one by one, not by slot.
    view->Process(Parts({AvatarPart::Hat, AvatarPart::Body, AvatarPart::Hat}));
    view->Hierarchy()->AwardReceivedSound->SetClip(&Platform::AudioClip::Create("award", 0.2f));
    app.RunSeconds(4.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        const Platform::Vector3 target = AwardView::FanTarget(AwardView::FanAngle(static_cast<int>(i), 3), -9.5f);
        EXPECT_NEAR((ItemPosition(i) - target).magnitude(), 0.0f, 1e-3f) << i;
    }
    Tap();
    // The parts leave 0.4 s apart, so at 0.35 s only the first has moved.
    app.RunSeconds(0.35f);
    EXPECT_GT((ItemPosition(0) - AwardView::FanTarget(-18, -9.5f)).magnitude(), 0.5f) << "the first flies at once";
    EXPECT_NEAR((ItemPosition(1) - AwardView::FanTarget(0, -9.5f)).magnitude(), 0.0f, 1e-3f) << "the second waits 0.4 s";
    EXPECT_NEAR((ItemPosition(2) - AwardView::FanTarget(18, -9.5f)).magnitude(), 0.0f, 1e-3f);
    // At 0.75 s the second has been flying for 0.35 s, while the third is still 0.05 s short of
    // its start at 0.8 s.
    app.RunSeconds(0.4f);
    EXPECT_GT((ItemPosition(1) - AwardView::FanTarget(0, -9.5f)).magnitude(), 0.5f);
    EXPECT_NEAR((ItemPosition(2) - AwardView::FanTarget(18, -9.5f)).magnitude(), 0.0f, 1e-3f) << "the third waits 0.8 s";
    // Now 1.65 s after the tap, just before the end at 0.8 + 0.6 + 0.3 = 1.7 s. The sounds have
    // all been played by then; the last step reaches 1.75 s.
    app.RunSeconds(0.9f);
    EXPECT_EQ(log.Count(Platform::AudioLogEvent::OneShot), 3u);
    EXPECT_EQ(completed, 0) << "0.8 + 0.6 + 0.3 s after the tap";
    app.RunSeconds(0.1f);
    EXPECT_EQ(completed, 1);
}

// Head has no entry in PartColors. The view has to fall back to white, log the warning exactly
// once and still carry the award through to the end.
TEST_F(Awards, ASlotWithoutAColourGetsAWhiteBorderAndAWarningAndTheAwardGoesOn) {
    view->Process(Parts({AvatarPart::Head}));
    ASSERT_EQ(view->Items().size(), 1u);
    EXPECT_EQ(app.Lines("[AwardView] No border colour for the slot Head"), 1);
    EXPECT_EQ(view->Items()[0]->Hierarchy()->BorderIcon->color(), Platform::Color(1, 1, 1, 1));
    app.RunSeconds(3.5f);
    EXPECT_EQ(customization->GetPartState("Part0"), PartState::OpenedNew);
    Tap();
    // One second covers the 0.9 s that a single part needs to fly back and fade.
    app.RunSeconds(1.0f);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Parlorama::Testing
