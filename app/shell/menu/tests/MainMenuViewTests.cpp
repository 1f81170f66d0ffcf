// The main-menu view on its own: the parent panel's signals, the account button held back until
// the start queue is done, and the row of other apps whose icons blink one after another.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/account/PlatformSettings.h"
#include "app/shell/menu/MainMenuView.h"
#include "app/shell/menu/tests/MenuSupport.h"
#include "foundation/components/ui/AdvancedButton.h"
#include "framework/ui/windows/ControllerFactory.h"
#include "platform/device/DeviceLocale.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama::Testing {
namespace {

using App = MainMenuViewInformer::App;
using Corvane::Playforge::Account::ParentPanelViewHierarchy;

// Runs the main-menu view's controller over scene nodes built by hand, with no menu bundle and no
// "Data" layer. SetUp replaces the icon component with a recorder, Promote gives the account its
// list of apps, and Open builds the nodes, then creates and initializes the controller. After that
// the tests press buttons or let time run, and compare what reached the shared lists: events for
// the view's signals, iconApps for the icons in the order they were made, blinks for who blinked
// and when. The tests that want icons call Promote before Open and ShowSecondaryElements after it.
class MenuView : public MenuTest {
protected:
    // The base SetUp resets the menu hooks, so the recorder has to be installed after it. The app
    // is started directly, not through StartWithData, because the view needs none of the shipped
    // bundles here.
    void SetUp() override {
        MenuTest::SetUp();
        app.Start();
        // Each icon's blink and the app it shows, as the settings' icon component reports them.
        MainMenuHooks::Current().CrossPromoIcon = [this](Platform::SceneNode& icon, const App& promoted, std::function<void()> clicked,
                                                         Platform::Behaviour&) -> std::function<void()> {
            // The hook is what connects the tap: without this listener, invoking an icon's onClick
            // would not reach OnCrossPromoAppClicked.
            if (auto* button = icon.GetComponent<Platform::Button>()) button->onClick.AddListener(std::move(clicked));
            iconApps.push_back(promoted.AppId);
            // The returned function is the icon's blink. It copies the id because the app it was
            // given is only a reference and the blinks come seconds later.
            return [this, id = promoted.AppId] { blinks.emplace_back(id, Platform::Time::unscaledTime()); };
        };
    }
    // The controller is closed before the base tears the app down; it is null when a test has
    // already closed and reset it. Installed packages and the time scale are set through static
    // calls, so they are put back here to keep one test from changing the next, even after a
    // failed ASSERT.
    void TearDown() override {
        if (controller) controller->Close();
        Platform::PhoneBridge::SetInstalledPackages({});
        Platform::Time::SetTimeScale(1.0f);
        MenuTest::TearDown();
    }

    // The device region's apps in this order; each app's package is "pkg." + its id. (The
    // service keeps the first "default" entry it reads, so the cases name the region.)
    void Promote(const std::vector<std::string>& ids) {
        // Two values have to agree: the platform settings name the ids for a region, and the app
        // list holds the record for each id. Promote({"a1"}) yields one record with AppId "a1" and
        // BundleId "pkg.a1", the form that SetInstalledPackages is given to mark an app as
        // installed.
        auto& account = ServiceContainer::PermanentServices().GetService<ParloramaAccount>();
        auto platform = std::make_shared<PlatformSettings>();
        platform->GlobalPlatformSettings.emplace();
        platform->GlobalPlatformSettings->CrossPromoSettings =
            std::vector<Corvane::Playforge::Account::CrossPromoSettings>{{{Platform::DeviceLocale::RegionCode()}, ids}};
        account.PlatformSettings()->SetValue(platform);
        auto apps = std::make_shared<std::vector<App>>();
        for (const std::string& id : ids) {
            App& record = apps->emplace_back();
            record.AppId = id;
            record.BundleId = "pkg." + id;
            record.AppURLInPlayMarket = "market://details?id=pkg." + id;
        }
        account.CrossPromoApps()->SetValue(apps);
    }

    // The view as its template would make it: an inactive icon template with a button and the
    // parent panel with its account and settings buttons.
    MainMenuViewInformer& Open() {
        // Makes a 200 by 200 node. The parent is set with false, so the node keeps its local
        // placement, and a null parent leaves it at the root.
        auto rect = [](const std::string& name, Platform::Transform* parent) -> Platform::RectTransform& {
            Platform::RectTransform& r = Platform::SceneNode::Create(name).AddComponent<Platform::RectTransform>();
            if (parent != nullptr) r.SetParent(parent, false);
            r.SetSizeDelta({200, 200});
            return r;
        };
        Platform::RectTransform& root = rect("MainMenuView", &AppContext::UI().Informer()->ForegroundPanel());
        Platform::RectTransform& icon = rect("Icon", &root);
        icon.sceneNode().AddComponent<Platform::Button>();
        // The template is inactive before the controller sees it, so an icon that is active later
        // was switched on by the view.
        icon.sceneNode().SetActive(false);
        Platform::RectTransform& panelNode = rect("ParentPanel", &root);
        auto& panel = panelNode.sceneNode().AddComponent<ParentPanelViewHierarchy>();
        panel.AccountButton = &rect("AccountButton", &panelNode).sceneNode().AddComponent<Kestrel::Components::AdvancedButton>();
        panel.SettingsButton = &rect("SettingsButton", &panelNode).sceneNode().AddComponent<Kestrel::Components::AdvancedButton>();
        accountButton = &panel.AccountButton->sceneNode();
        template_ = &icon.sceneNode();
        auto& informer = root.sceneNode().AddComponent<MainMenuViewInformer>();
        informer.SetParts(&icon.sceneNode(), &panel);
        controller = Corvane::Informers::ControllerFactory::Create<MainMenuViewController>(informer);
        // The listeners are added before Initialize, so an event raised while initializing would
        // be recorded too. Each one becomes a short text, which lets a single list check both what
        // was raised and in which order.
        controller->OnSettingsClicked.Add([this] { events.push_back("settings"); });
        controller->OnAccountButtonClicked.Add([this] { events.push_back("account"); });
        controller->OnAccountClosed.Add([this](bool changed) { events.push_back(changed ? "closed changed" : "closed"); });
        controller->OnCrossPromoAppClicked.Add([this](const App& clicked) { events.push_back("app " + clicked.AppId); });
        controller->Initialize();
        return informer;
    }

    std::shared_ptr<MainMenuViewController> controller;
    Platform::Ref<Platform::SceneNode> accountButton;
    Platform::Ref<Platform::SceneNode> template_;
    std::vector<std::string> events;
    std::vector<std::string> iconApps;
    std::vector<std::pair<std::string, float>> blinks;
};

TEST_F(MenuView, TheAccountButtonWaitsForTheSecondaryElementsAndThePanelsSignalsBecomeTheViewsEvents) {
    // The tap further down opens the parental gate, whose window comes from the registered
    // templates, so they must be there first.
    RegisterGateTemplates();
    MainMenuViewInformer& view = Open();
    ASSERT_NE(view.ParentPanel(), nullptr);
    EXPECT_FALSE(accountButton->activeSelf()) << "hidden until the start queue has completed";
    // A second of running time shows that waiting alone does not reveal the button; it takes the
    // ShowSecondaryElements call.
    app.RunSeconds(1.0f);
    EXPECT_FALSE(accountButton->activeSelf());

    controller->ShowSecondaryElements();
    EXPECT_TRUE(accountButton->activeSelf());
    // A tap on the account button reports itself and opens the gate; the gate closed unsolved
    // closes the account window without a change.
    accountButton->GetComponent<Kestrel::Components::AdvancedButton>()->onClick.Invoke();
    // Checked before any frame runs: the account event is raised within the tap itself, while the
    // gate is given two frames to appear.
    EXPECT_EQ(events, std::vector<std::string>{"account"});
    app.RunFrames(2);
    const auto gates = Gates();
    ASSERT_EQ(gates.size(), 1u);
    ASSERT_TRUE(gates.front()->Controller());
    gates.front()->Controller()->Close();
    app.RunFrames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"account", "closed"}));

    // The panel's signals are invoked directly, without its buttons. The flag of
    // AccountWindowClosed is passed on: true is recorded as "closed changed", while the unsolved
    // gate above gave plain "closed".
    view.ParentPanel()->OpenSettingsInvoked.Invoke();
    view.ParentPanel()->AccountWindowClosed.Invoke(true);
    EXPECT_EQ(events, (std::vector<std::string>{"account", "closed", "settings", "closed changed"}));
}

TEST_F(MenuView, IconsStepLeftFromTheLastAppLeaveInstalledOnesOutAndLeadToTheirApps) {
    Promote({"a1", "a2", "a3", "a4"});
    // a3 sits in the middle of the list on purpose: leaving it out must neither disturb the order
    // of the others nor leave a hole in the row.
    Platform::PhoneBridge::SetInstalledPackages({"pkg.a3"});
    MainMenuViewInformer& view = Open();
    controller->ShowSecondaryElements();
    ASSERT_EQ(view.Icons().size(), 3u);
    EXPECT_EQ(iconApps, (std::vector<std::string>{"a4", "a2", "a1"})) << "from the last app to the first, a3 installed";
    EXPECT_FALSE(template_->activeSelf()) << "the template stays hidden";
    // The step is 220 for icons 200 wide, counted over the icons shown: a4 at 0, a2 at -220, a1 at
    // -440. If a3 still held its place, a2 would stand at -440.
    const float expectedX[] = {0.0f, -220.0f, -440.0f};
    for (std::size_t k = 0; k < view.Icons().size(); ++k) {
        Platform::SceneNode* icon = view.Icons()[k].Get();
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->activeSelf());
        auto* rect = dynamic_cast<Platform::RectTransform*>(&icon->transform());
        ASSERT_NE(rect, nullptr);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, expectedX[k]) << iconApps[k];
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
    }
    // Index 1 is the second icon made, which is a2 and not the second promoted app still left, so
    // the event also proves that each tap is tied to its own app.
    view.Icons()[1]->GetComponent<Platform::Button>()->onClick.Invoke();
    EXPECT_EQ(events, std::vector<std::string>{"app a2"});
}

TEST_F(MenuView, TheFirstBlinkComesAfterFiveSecondsThenOneEveryTwoNeverTheSameIconTwiceInARow) {
    struct Case {
        std::vector<std::string> apps;
        int blinks;  // within 23.4 s: at 5, 7, ... 23 s
    };
    // Ten blinks follow from (23 - 5) / 2 + 1; the next would come at 25 s, after the run ends. No
    // apps must give no blinks, and a single app has to repeat itself.
    const Case cases[] = {{{}, 0}, {{"solo"}, 10}, {{"a1", "a2", "a3"}, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.apps.size()) + " apps");
        // All three cases share one fixture, so the records of the previous case are dropped
        // before the next view fills them.
        blinks.clear();
        iconApps.clear();
        Promote(c.apps);
        MainMenuViewInformer& view = Open();
        controller->ShowSecondaryElements();
        EXPECT_EQ(view.Icons().size(), c.apps.size());
        // Unscaled time: a paused game does not stop the blinking.
        Platform::Time::SetTimeScale(0.0f);
        const float shown = Platform::Time::unscaledTime();
        // 4.9 s stops just short of the first blink, and the 18.5 s that follow bring the total to
        // 23.4 s.
        app.RunSeconds(4.9f);
        EXPECT_TRUE(blinks.empty());
        app.RunSeconds(18.5f);
        ASSERT_EQ(static_cast<int>(blinks.size()), c.blinks);
        ASSERT_EQ(static_cast<int>(view.BlinkedIndices().size()), c.blinks);
        for (std::size_t i = 0; i < blinks.size(); ++i) {
            // Later blinks are measured from the one before, not from the start, so the small
            // delay of waiting for a frame does not add up over ten blinks. The first must be near
            // shown + 5, the second near the first + 2.
            const float expected = i == 0 ? shown + 5.0f : blinks[i - 1].second + 2.0f;
            EXPECT_NEAR(blinks[i].second, expected, 0.04f) << i;
            // BlinkedIndices counts icons in the order they were made, from the last app to the
            // first, so it is looked up in iconApps and not in c.apps.
            EXPECT_EQ(blinks[i].first, iconApps[static_cast<std::size_t>(view.BlinkedIndices()[i])]) << "the drawn icon blinks";
            if (c.apps.size() > 1 && i > 0) {
                EXPECT_NE(blinks[i].first, blinks[i - 1].first) << i;
            }
            if (c.apps.size() == 1) {
                EXPECT_EQ(blinks[i].first, "solo");
            }
        }
        // Closing the view ends the blinking.
        controller->Close();
        // Dropping the controller lets the next case create its own and tells TearDown that there
        // is nothing left to close.
        controller.reset();
        const std::size_t closedAt = blinks.size();
        app.RunSeconds(5.0f);
        EXPECT_EQ(blinks.size(), closedAt);
        Platform::Time::SetTimeScale(1.0f);
    }
}

// The last index starts at 0, and a draw equal to it moves one on, modulo three icons. Draw 0
// repeats 0 and gives 1; draw 0 gives 0; draw 2 gives 2; the second 2 repeats and wraps to 0; draw
// 1 gives 1.
TEST_F(MenuView, ADrawOfTheIconThatBlinkedLastMovesOnToTheNextWrappingToTheFirst) {
    Promote({"a1", "a2", "a3"});
    MainMenuViewInformer& view = Open();
    controller->ShowSecondaryElements();
    ASSERT_EQ(iconApps, (std::vector<std::string>{"a3", "a2", "a1"}));
    const auto script = Platform::Random::Script({0, 0, 2, 2, 1});
    // 13.5 s covers the blinks at 5, 7, 9, 11 and 13 s, one for each scripted draw.
    app.RunSeconds(13.5f);
    EXPECT_EQ(view.BlinkedIndices(), (std::vector<int>{1, 0, 2, 0, 1})) << "the first draw repeats the start index 0";
    ASSERT_EQ(blinks.size(), 5u);
    EXPECT_EQ(blinks[2].first, "a1");
    EXPECT_EQ(blinks[3].first, "a3");
}

}  // namespace
}  // namespace Parlorama::Testing
