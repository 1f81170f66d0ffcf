/*
 * Tests the tracker that lifts a form above the touch keyboard and the rule that decides at which
 * launches login is offered in the main menu. The keyboard tests map a 1080 pixel high screen to a
 * world 10 units high, so 108 pixels make one unit, and they step the engine by hand because the
 * tracker acts between frames. The menu tests change the account's option, the session counter and
 * the e-mail behind the rule and ask it again after each change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/login/EditFieldPositionTracker.h"
#include "framework/services/login/LoginViewInMainMenuAbTest.h"
#include "framework/services/tests/ServicesTestSupport.h"
#include "framework/ui/windows/UIController.h"
#include "platform/device/TouchKeyboard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/ui/RectTransform.h"

namespace Corvane::Testing {
namespace {

using Playforge::Account::EditFieldPositionTracker;
using Playforge::Account::LoginViewInMainMenuAbTest;
using ::testing::ElementsAre;

// A UI root that only knows its world rectangle.
class BoundsOnlyUi : public Platform::Object, public virtual UI::IUIController {
    PLATFORM_CLASS(BoundsOnlyUi, "Corvane.Testing", PLATFORM_INTERFACES(UI::IUIController))

public:
    Platform::Bounds bounds;

    const std::string& Layer() const override { return layer; }
    void SetLayer(std::string value) override { layer = std::move(value); }
    void Initialize() override {}
    void Dispose() override {}
    std::optional<std::string> LogName() const override { return std::nullopt; }
    void BeginCreateForm(const Platform::Type&, const FormCreated&, UI::FormShowParams, std::optional<std::string_view>) override {}
    void BeginShowModal(std::optional<std::string>, std::optional<std::string>, const std::vector<UI::ConfirmWindowButton>&,
                        const ConfirmCreated&, std::optional<std::string_view>, UI::WindowIconType,
                        std::optional<UI::MessageParams>) override {}
    void ChangeShowMode(Platform::SceneNode&, UI::FormShowMode) override {}
    void FadeInAll(std::function<void()>, bool) override {}
    void FadeOutAll(std::function<void()>, bool) override {}
    Platform::Bounds GetWorldBounds() const override { return bounds; }
    // Throws instead of returning a dummy, so a tracker that began to use the canvas would fail
    // these tests visibly.
    Platform::CanvasScaler& CanvasScaler() const override { throw Platform::NotSupportedException("no canvas"); }

private:
    std::string layer;
};

class KeyboardTracker : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Platform::Screen::SetResolution(1920, 1080);
        auto ui = std::make_shared<BoundsOnlyUi>();
        // The constructor takes centre and size: centre y 5 with height 10 gives the range 0 to 10
        // that all expected positions below are computed from.
        ui->bounds = Platform::Bounds(Platform::Vector3(0, 5, 0), Platform::Vector3(20, 10, 0));  // y 0 to 10
        Kestrel::Service::ServiceContainer::PermanentServices().Add<UI::IUIController>(ui);
        form = &Rect("Form", nullptr, {4, 4});
        // Every expected height starts from this y of 3.
        form->SetPosition({0, 3, 0});
        Platform::TouchKeyboard::SetSupported(true);
    }
    void TearDown() override {
        Platform::Screen::Reset();
        ServicesTest::TearDown();
    }
    static Platform::RectTransform& Rect(const std::string& name, Platform::Transform* parent, Platform::Vector2 size) {
        Platform::RectTransform& rect = Platform::SceneNode::Create(name).AddComponent<Platform::RectTransform>();
        if (parent != nullptr) rect.SetParent(parent, false);
        rect.SetSizeDelta(size);
        return rect;
    }
    // An element of the form whose lowest edge is at lowestY while the form is at its start.
    Platform::RectTransform& Element(float lowestY) {
        Platform::RectTransform& edit = Rect("Button", form, {2, 2});
        // The element is 2 units high and placed by its centre, hence the 1 added to its lowest
        // edge. The position is in world space, so the form must stand at its start when this is
        // called, or the offset between the two would differ.
        edit.SetPosition({0, lowestY + 1, 0});
        return edit;
    }
    static void Open(Platform::Rect area) {
        Platform::TouchKeyboard::SetArea(area);
        Platform::TouchKeyboard::SetVisible(true);
    }
    static void Frame() { Platform::Engine::RunFrame(0.02f); }
    float FormY() const { return form->position().y; }

    Platform::RectTransform* form = nullptr;
};

TEST_F(KeyboardTracker, AKeyboardWithoutHeightCoversTheLowerTwoThirdsAndClosingPutsTheFormBack) {
    EditFieldPositionTracker tracker(*form, Element(2));
    tracker.StartTrack();
    // Runs the tracker once with the keyboard still closed, so the opening below is a change it
    // observes.
    Frame();
    Open(Platform::Rect(0, 0, 1920, 0));
    Frame();
    // A height of 0 is replaced by two thirds of the screen, 10 * 2 / 3 = 6.6667 units. The
    // element's edge at 2 then needs 4.6467 more, and 3 + 4.6467 = 7.6467.
    EXPECT_NEAR(FormY(), 7.6467f, 1e-3f);  // lifted by 6.6667 - 2 - 0.02
    EXPECT_EQ(form->position().x, 0.0f);
    Frame();
    Frame();
    EXPECT_NEAR(FormY(), 7.6467f, 1e-3f);
    EXPECT_EQ(Lines("Keyboard area"), 1) << "the same area again moves nothing";

    Platform::TouchKeyboard::SetVisible(false);
    Frame();
    // Closing restores the height from before the lift, not some fixed default.
    EXPECT_FLOAT_EQ(FormY(), 3.0f);
}

TEST_F(KeyboardTracker, ANewAreaWhileOpenMovesAgainAndAVisibleElementLiftsNothing) {
    EditFieldPositionTracker tracker(*form, Element(2));
    tracker.StartTrack();
    Frame();
    // The area's y counts from the top of the screen: starting at 540 with a height of 540 it
    // fills the lower half, and 540 / 108 = 5 units.
    Open(Platform::Rect(0, 540, 1920, 540));  // top edge at 5
    Frame();
    EXPECT_NEAR(FormY(), 3 + 5 - 2 - 0.02f, 1e-4f);
    Platform::TouchKeyboard::SetArea(Platform::Rect(0, 270, 1920, 810));  // top edge at 7.5
    Frame();
    // The 2 is still the element's edge at the form's start, although the form already stands at
    // 5.98. The second lift therefore ends at 8.48, as if the larger keyboard had opened first,
    // and lifts don't pile up.
    EXPECT_NEAR(FormY(), 3 + 7.5f - 2 - 0.02f, 1e-4f);

    tracker.StopTrack();
    Platform::TouchKeyboard::SetVisible(false);
    // Has to come before Element(7), which places the new element in world space relative to a
    // form at its start.
    form->SetPosition({0, 3, 0});
    // The edge at 7 is already above the keyboard's 6.6667, so no lift is needed.
    EditFieldPositionTracker high(*form, Element(7));
    high.StartTrack();
    Frame();
    Open(Platform::Rect(0, 0, 1920, 0));
    Frame();
    EXPECT_FLOAT_EQ(FormY(), 3.0f);
}

TEST_F(KeyboardTracker, AStoppedOrDisposedTrackerMovesNothingAndEndsWithItsForm) {
    EditFieldPositionTracker tracker(*form, Element(2));
    tracker.StartTrack();
    Frame();
    tracker.StopTrack();
    EXPECT_FALSE(tracker.IsTracking());
    Open(Platform::Rect(0, 0, 1920, 0));
    Frame();
    EXPECT_FLOAT_EQ(FormY(), 3.0f);

    // Closed again so that the next tracker also starts without a keyboard.
    Platform::TouchKeyboard::SetVisible(false);
    {
        // This tracker is destroyed while tracking, without StopTrack; the keyboard opened after
        // the block must not move the form through it.
        EditFieldPositionTracker gone(*form, Element(2));
        gone.StartTrack();
        Frame();
    }
    Open(Platform::Rect(0, 0, 1920, 0));
    Frame();
    EXPECT_FLOAT_EQ(FormY(), 3.0f);

    tracker.StartTrack();
    Platform::EngineObject::Destroy(form->sceneNode());
    // No expectation follows: the test passes if running frames after the form was destroyed
    // raises nothing.
    Frame();
    Frame();  // the routine ended with the form's node
}

TEST_F(KeyboardTracker, WithoutATouchKeyboardTheFlagGivesTheUpperEdgeAtHalfTheScreen) {
    Platform::TouchKeyboard::SetSupported(false);
    // The device flag is set on purpose: without keyboard support it must be ignored, and only the
    // tracker's own static flag counts.
    Platform::TouchKeyboard::SetVisible(true);
    EXPECT_FALSE(EditFieldPositionTracker::IsKeyboardVisible());
    EXPECT_EQ(EditFieldPositionTracker::KeyboardArea(), Platform::Rect());
    EditFieldPositionTracker::TouchKeyboardVisible = true;
    EXPECT_TRUE(EditFieldPositionTracker::IsKeyboardVisible());
    // Half of 1080 is 540, so the area starts at 540 and is 540 high.
    EXPECT_EQ(EditFieldPositionTracker::KeyboardArea(), Platform::Rect(0, 540, 1920, 540));

    EditFieldPositionTracker tracker(*form, Element(2));
    tracker.StartTrack();
    Frame();
    Frame();
    // The same 5.98 as for a real keyboard over the lower half, which shows that the substitute
    // area goes through the same lift.
    EXPECT_NEAR(FormY(), 3 + 5 - 2 - 0.02f, 1e-4f);
}

// ---- login offered in the main menu ---------------------------------------------------------

class MainMenuLogin : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto& layer = Kestrel::Service::ServiceContainer::PermanentServices();
        account = std::make_shared<TestAccount>();
        layer.Add<Playforge::Account::AccountBase>(account);
        auth = std::make_shared<Services::AuthInfoProvider>();
        layer.Add<Services::AuthInfoProvider>(auth);
        // The service is a component and lives on a scene node; hub is a plain pointer for the
        // tests, while the container gets the handle from AsService.
        hub = &Platform::SceneNode::Create().AddComponent<Analytics::AnalyticService>();
        layer.Add<Analytics::AnalyticService>(hub->AsService());
    }
    // An empty option stands for an account without a selection in this test set.
    void Option(std::optional<std::string> option) {
        account->SetAbTestSelectedOptionBySetName(LoginViewInMainMenuAbTest::TestSetName, option);
    }
    // Plays launches 1 to last by setting the counter and asking the rule each time. ReportShown
    // is left out, since it would silence the rule after the first offer.
    std::vector<int> OfferedLaunches(const LoginViewInMainMenuAbTest& rule, int last = 8) {
        std::vector<int> offered;
        for (int launch = 1; launch <= last; ++launch) {
            hub->SessionCounter()->SetValue(launch);
            if (rule.IsNeedToShow()) offered.push_back(launch);
        }
        return offered;
    }

    std::shared_ptr<TestAccount> account;
    std::shared_ptr<Services::AuthInfoProvider> auth;
    Analytics::AnalyticService* hub = nullptr;
};

TEST_F(MainMenuLogin, TheOptionChoosesTheLaunches) {
    struct Case {
        std::optional<std::string> option;
        std::vector<int> launches;
    };
    // With EachSession set, a launch counts when its distance from StartSession is a multiple of
    // it. For 3 and 2 that includes launch 1, as 1 - 3 = -2, so the start is no lower limit. The
    // sign of the step doesn't matter: -3 gives 1, 4, 7. Without EachSession only the start launch
    // itself counts. A later Show:false doesn't undo Show:true, and unknown names or parts without
    // exactly one colon are skipped.
    const std::vector<Case> cases = {
        {"A_{Show:true;StartSession:3;EachSession:2}", {1, 3, 5, 7}},
        {"B_{Show:TRUE;StartSession:2;EachSession:3}_tail", {2, 5, 8}},
        {"A_{Show:true;StartSession:4}", {4}},
        {"A_{Show:true;Show:false;StartSession:1;Other:9;Broken;a:b:c;EachSession:1}", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"A_{Show:true;StartSession:1;EachSession:-3}", {1, 4, 7}},
        {"A_{Show:false;StartSession:3;EachSession:2}", {}},
        {"A", {}},
        {std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.value_or("none"));
        Option(c.option);
        LoginViewInMainMenuAbTest rule;
        EXPECT_EQ(OfferedLaunches(rule), c.launches);
    }
    // The skipped parts, such as Broken and a:b:c, must not be logged as bad numbers.
    EXPECT_EQ(Lines("not defined"), 0);
}

TEST_F(MainMenuLogin, ABadNumberIsLoggedAndCountsAsZero) {
    Option("A_{Show:true;StartSession:x}");
    LoginViewInMainMenuAbTest rule;
    // StartSession becomes 0 and there is no EachSession, so none of the launches 1 to 8 matches.
    EXPECT_THAT(OfferedLaunches(rule), ElementsAre());
    EXPECT_EQ(Lines("Parameter 'StartSession' not defined in A_{Show:true;StartSession:x}"), 8) << "read anew at every query";

    // Settings are read from left to right and a bad number is logged only once Show:true has been
    // read, so the order inside the string matters here. The last value is too large for a 32-bit
    // integer and is treated like text that is no number.
    const auto settings = LoginViewInMainMenuAbTest::ParseSettings("A_{StartSession:x;Show:true;EachSession:99999999999}");
    EXPECT_TRUE(settings.Show);
    EXPECT_EQ(settings.StartSession, 0);
    EXPECT_EQ(settings.EachSession, 0);
    EXPECT_EQ(Lines("Parameter 'StartSession' not defined in A_{StartSession:x;"), 0) << "not yet shown when it was read";
    EXPECT_EQ(Lines("Parameter 'EachSession' not defined in A_{StartSession:x;Show:true;EachSession:99999999999}"), 1);
}

// Launch 3 fits the option throughout, so each change of the answer comes from the e-mail or from
// ReportShown alone. The e-mail blocks only while it is set, whereas ReportShown lasts for this
// rule object.
TEST_F(MainMenuLogin, NeverForALoggedInUserNorAgainAfterItWasShown) {
    Option("A_{Show:true;StartSession:1;EachSession:1}");
    LoginViewInMainMenuAbTest rule;
    hub->SessionCounter()->SetValue(3);
    EXPECT_TRUE(rule.IsNeedToShow());
    auth->SetAccountEmail("parent@mail.test");
    EXPECT_FALSE(rule.IsNeedToShow());
    auth->SetAccountEmail(std::nullopt);
    EXPECT_TRUE(rule.IsNeedToShow());
    rule.ReportShown();
    EXPECT_FALSE(rule.IsNeedToShow());
}

}  // namespace
}  // namespace Corvane::Testing
