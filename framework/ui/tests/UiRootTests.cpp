/*
 * Checks window creation and placement, the fading cover, the HUD panel's world bounds and the
 * orientation service against a scene built by the fixture. Except for the tablet test, the tests
 * call InitializeLayer, which also turns the orientation from portrait to landscape. Windows come
 * from template paths that are registered or passed in, and are then looked up under the panel for
 * their show mode. Time moves only through RunFrame and RunFrames, so a fade's length is checked
 * by adding up frame steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/tests/UiRootFixture.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::UI::Testing {
namespace {

using ::testing::ElementsAre;
using Orientation = UiOrientationService::Orientation;

class UiRoot : public UiRootTest {};

// Runs a table of cases on one layer: each ends either with a named node under the right panel or
// with an exception text, never both.
TEST_F(UiRoot, CreatesWindowsFromTheirTemplatesUnderTheirPanels) {
    InitializeLayer();
    ConfirmTemplate("Blueprints/UI/Views/ConfirmView", "Landscape");
    ConfirmTemplate("Custom/Confirm", "Custom");
    ConfirmTemplate("Portrait/Confirm", "Portrait");
    // This path does hold an asset, but a text one, so the third case covers a path that resolves
    // to something other than a window.
    Platform::Resources::Register("Empty/Thing", Platform::TextAsset::Create("Thing", "text"));

    struct Case {
        std::string name;
        std::function<void()> arrange;
        std::optional<std::string_view> customPath;
        FormShowMode mode;
        std::string node;              // the new window's node, or
        std::string error;             // the error's text
    };
    const auto registerBoth = [this] {
        ui->RegisterDefaultInformerSource<ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView", "Portrait/Confirm");
    };
    // The order of the cases matters, because registrations and orientation carry over. The
    // unregistered case must run before registerBoth; the portrait case uses the paths that the
    // landscape case registered; the last case is still in portrait, registers a single path and
    // so falls back to the landscape template.
    const std::vector<Case> cases = {
        {"custom path, no entry", [] {}, "Custom/Confirm", FormShowMode::Front, "Custom(Clone)", ""},
        {"unregistered", [] {}, std::nullopt, FormShowMode::Usual, "", "Не зарегистрирован путь до хранилища окна"},
        {"a path holding nothing", [] {}, "Empty/Thing", FormShowMode::Usual, "", "Не загружен blueprint для ConfirmWindowInformer"},
        {"landscape", registerBoth, std::nullopt, FormShowMode::Usual, "Landscape(Clone)", ""},
        {"portrait", [this] { orientation->SetCurrentOrientation(Orientation::Portrait); }, std::nullopt,
         FormShowMode::Foreground, "Portrait(Clone)", ""},
        {"no portrait path in portrait",
         [this] { ui->RegisterDefaultInformerSource<ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView"); }, std::nullopt,
         FormShowMode::Foreground, "Landscape(Clone)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        std::vector<std::string> created;
        try {
            ui->BeginCreateForm<ConfirmWindowInformer>(
                [&created](ConfirmWindowInformer& informer) { created.push_back(informer.sceneNode().name()); },
                FormShowParams{c.mode}, c.customPath);
            // Reached only when nothing was thrown, so a case that expects an error fails here. In
            // the catch, a case with an empty error text fails on the message instead.
            EXPECT_EQ(c.error, "");
        } catch (const Platform::NotSupportedException& error) {
            EXPECT_EQ(error.Message(), c.error);
        }
        if (c.node.empty()) {
            EXPECT_THAT(created, ::testing::IsEmpty());
            continue;
        }
        ASSERT_THAT(created, ElementsAre(c.node));  // before BeginCreateForm returned
        // The last two cases use Foreground, so Landscape(Clone) is searched for there and cannot
        // be confused with the window of the same name that the landscape case left under the HUD.
        Platform::RectTransform* panel = c.mode == FormShowMode::Usual ? hud : c.mode == FormShowMode::Foreground ? foreground : front;
        Platform::Transform* placed = panel->Find(c.node);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->localPosition(), Platform::Vector3(0, 0, 0));  // local values kept
    }
}

// The window is instantiated before its mode is checked: the call throws and the callback is
// skipped, yet the object exists without a parent.
TEST_F(UiRoot, AnUnknownShowModeLeavesTheWindowAtTheSceneRoot) {
    InitializeLayer();
    ConfirmTemplate("Custom/Confirm", "Custom");
    bool called = false;
    EXPECT_THROW(ui->BeginCreateForm<ConfirmWindowInformer>([&called](ConfirmWindowInformer&) { called = true; },
                                                            FormShowParams{static_cast<FormShowMode>(3)}, "Custom/Confirm"),
                 Platform::ArgumentOutOfRangeException);
    EXPECT_FALSE(called);
    auto* made = Platform::EngineObject::FindFirst<ConfirmWindowInformer>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), nullptr);

    // The stray window is still usable, and a valid mode moves it under its panel. A value below
    // the enum's range is refused like one above it.
    ui->ChangeShowMode(made->sceneNode(), FormShowMode::Front);
    EXPECT_EQ(made->transform().parent(), front);
    EXPECT_THROW(ui->ChangeShowMode(made->sceneNode(), static_cast<FormShowMode>(-1)), Platform::ArgumentOutOfRangeException);
}

// The cover starts fully transparent but still blocks taps, so its colour does not tell whether
// input gets through.
TEST_F(UiRoot, TheCoverCatchesInputUntilTheFirstFadeOutEnds) {
    InitializeLayer();
    Platform::RectTransform& buttonRect = Rect("Button", {100, 100}, hud);
    buttonRect.sceneNode().AddComponent<Platform::Image>();
    int clicks = 0;
    buttonRect.sceneNode().AddComponent<Platform::Button>().onClick.AddListener([&clicks] { ++clicks; });
    Platform::Engine::RunFrame(0.02f);
    EXPECT_EQ(cover->color(), Platform::Color(0, 0, 0, 0));

    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 0);

    int done = 0;
    // Two fades overlap on purpose, the first without a callback. The later counts show that the
    // second neither swallows the first one's resource release nor loses its own callback.
    ui->FadeOutAll(nullptr, false);
    ui->FadeOutAll([&done] { ++done; }, false);
    Platform::Engine::RunFrames(10, 0.04f);  // 0.4 s: still fading, still catching
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Platform::Resources::ReleaseUnusedCount(), 0);
    // Five more steps of 0.04 s bring the total to 0.6 s, so the fade has to end after 0.4 s and
    // no later than 0.6 s.
    Platform::Engine::RunFrames(5, 0.04f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Platform::Resources::ReleaseUnusedCount(), 2);  // once per fade
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 1);

    // A fade-in on unscaled time catches input at once and ends black, whatever the time scale.
    Platform::Time::SetTimeScale(0.0f);
    int black = 0;
    ui->FadeInAll([&black] { ++black; }, true);
    EXPECT_TRUE(cover->raycastTarget());
    // With the time scale at zero, these 12 steps of 0.05 s count only because the fade was asked
    // to run on unscaled time.
    Platform::Engine::RunFrames(12, 0.05f);
    EXPECT_EQ(black, 1);
    EXPECT_FLOAT_EQ(cover->color().a, 1.0f);
    Tap(Pixel({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRoot, ReportsTheHudPanelsWorldRectangle) {
    InitializeLayer();
    Platform::RectTransform& world = Rect("World", {1024, 768}, nullptr);
    // A parentless rectangle takes the HUD panel's place, so its world size is simply 1024 by 768
    // with no canvas scaling in between.
    view->Set(0.5f, world, *foreground, *front, *cover, *scaler);
    Platform::Bounds bounds = ui->GetWorldBounds();
    EXPECT_EQ(bounds.center, Platform::Vector3(0, 0, 0));
    EXPECT_EQ(bounds.size(), Platform::Vector3(1024, 768, 0));

    // The bounds follow x and y but stay flat at depth 0: a panel at (10, 20, 5) gives the centre
    // (10, 20, 0).
    world.SetPosition({10, 20, 5});
    bounds = ui->GetWorldBounds();
    EXPECT_EQ(bounds.center, Platform::Vector3(10, 20, 0));
}

// ---- orientation ---------------------------------------------------------------------------

TEST_F(UiRoot, OrientationSwitchesTheScreenAndTheCanvasScaling) {
    // Subscribed before InitializeLayer, so that the switch to landscape made there is heard as
    // the first event.
    std::vector<Orientation> heard;
    orientation->OrientationChanged.Add([&heard](Orientation o) { heard.push_back(o); });
    EXPECT_EQ(orientation->CurrentOrientation(), Orientation::Portrait);
    InitializeLayer();
    EXPECT_THAT(heard, ElementsAre(Orientation::Landscape));
    orientation->SwitchOrientation(Orientation::Landscape);  // already there: nothing
    EXPECT_THAT(heard, ElementsAre(Orientation::Landscape));

    struct Case {
        int width, height;
        float match;
    };
    // The match value in portrait depends on the screen: 2048 by 1536 counts as a tablet and gives
    // 0.7, 1080 by 1920 does not and gives 0. The resolution is set before the switch so that the
    // switch sees it.
    for (const Case c : {Case{2048, 1536, 0.7f}, Case{1080, 1920, 0.0f}}) {
        SCOPED_TRACE(c.width);
        Platform::Screen::SetResolution(c.width, c.height);
        orientation->SwitchOrientation(Orientation::Portrait);
        EXPECT_EQ(scaler->referenceResolution, Platform::Vector2(2048, 4435));
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
        EXPECT_TRUE(Platform::Screen::autorotateToPortrait());
        EXPECT_TRUE(Platform::Screen::autorotateToPortraitUpsideDown());
        EXPECT_FALSE(Platform::Screen::autorotateToLandscapeLeft());
        EXPECT_FALSE(Platform::Screen::autorotateToLandscapeRight());
        EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::Portrait);

        orientation->SwitchOrientation(Orientation::Landscape);
        EXPECT_EQ(scaler->referenceResolution, Platform::Vector2(1920, 1080));
        EXPECT_EQ(scaler->matchWidthOrHeight, 0.25f);
        EXPECT_FALSE(Platform::Screen::autorotateToPortrait());
        EXPECT_TRUE(Platform::Screen::autorotateToLandscapeLeft());
        EXPECT_TRUE(Platform::Screen::autorotateToLandscapeRight());
        EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::LandscapeLeft);
    }
    // One event from InitializeLayer plus two from each of the two passes makes five; the repeated
    // landscape switch added none.
    EXPECT_THAT(heard, ElementsAre(Orientation::Landscape, Orientation::Portrait, Orientation::Landscape,
                                   Orientation::Portrait, Orientation::Landscape));
}

// The ratio is long side to short side, so 1536 by 2048 counts like 2048 by 1536. 1920 by 1200
// (1.6) is a tablet and 1812 by 1080 (about 1.68) is not, which puts the limit between those two.
TEST_F(UiRoot, ATabletHasAShorterRatioThanSixteenByNine) {
    struct Case {
        int width, height;
        bool tablet;
    };
    for (const Case c : {Case{2048, 1536, true}, Case{1920, 1200, true}, Case{1536, 2048, true}, Case{1920, 1080, false},
                         Case{1080, 1920, false}, Case{1812, 1080, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Platform::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(UiOrientationService::IsTablet(), c.tablet);
    }
}

}  // namespace
}  // namespace Corvane::UI::Testing
