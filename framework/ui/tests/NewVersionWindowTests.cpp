/*
 * Follows the new version window from the decision to show it, through the parental gate, to the
 * opened store link. The fixture puts an account, analytics, a held gate and a window template
 * built by code behind the controller, so each test changes only the session number, the versions
 * or the settings and then calls ShowIfNeeded. The next session to show the window is read back
 * from the account. The gate holds its callbacks until the test solves it, which makes the state
 * before and after the parent's answer visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/storage/StorageService.h"
#include "framework/services/analytics/AnalyticService.h"
#include "framework/services/analytics/StandardAnalyticTracker.h"
#include "framework/services/connection/InternetReachabilityCheckerService.h"
#include "framework/services/engine/EngineEventProxy.h"
#include "framework/ui/crosspromo/tests/CrossPromoFixture.h"
#include "framework/ui/tests/UiRootFixture.h"
#include "framework/ui/windows/NewVersionAvailableView.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Application.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Preferences.h"

namespace Corvane::UI::Testing {
namespace {

using Corvane::Testing::HeldGate;
using Corvane::Testing::PromoAccount;
using Corvane::Testing::RecordingLogger;
using Playforge::Account::NewVersionAvailableWindowSettings;
using Playforge::Account::VersionSettings;

// The defaults are chosen so that the window is due: a newer store version, enabled settings and
// no next session stored yet. A test that expects no window has to take one of these away.
class NewVersionWindow : public UiRootTest {
protected:
    void SetUp() override {
        // The base comes first because it resets the ServiceContainer and the modules; anything
        // added before it would not survive.
        UiRootTest::SetUp();
        // Storage and preferences all point to the fixture's folder before any service that may
        // read them is created.
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        Platform::AppPaths::SetPreferencesPath(folder.path());
        Platform::Preferences::Open(folder.path());
        ServiceContainer::Add<Kestrel::Storage::IStorageService>("Permanent", std::make_shared<Kestrel::Storage::StorageService>());
        account = std::make_shared<PromoAccount>();
        ServiceContainer::Add<Playforge::Account::AccountBase>("Permanent", account);
        recorder = &Platform::DataAsset::Create<RecordingLogger>();
        hub = &Platform::SceneNode::Create("Analytics").AddComponent<Analytics::AnalyticService>();
        // The recorder is the only logger, so recorder->calls shows what the analytics service
        // sent out.
        hub->SetLoggers({recorder});
        hub->SetTrackers({&Platform::DataAsset::Create<Analytics::StandardAnalyticTracker>()});
        hub->UserInfo = account;
        ServiceContainer::Add<Analytics::AnalyticService>("Permanent", hub->AsService());
        ServiceContainer::Add<Services::EngineEventProxy>("Permanent", std::make_shared<Services::EngineEventProxy>());
        ServiceContainer::Add<Services::InternetReachabilityCheckerService>("Permanent",
                                                                           std::make_shared<Services::InternetReachabilityCheckerService>());
        gate = std::make_shared<HeldGate>();
        // The gate is added under the type CallParentsService, so code that asks for the real
        // service gets the held one.
        ServiceContainer::Add<Services::CallParentsService>("Permanent", gate);
        // Every service above has to be in the layer before it is initialized.
        InitializeLayer();
        Platform::Engine::RunFrame(0.02f);

        // Installed 1.2.3 against store 1.3.0: the second number decides, 3 over 2. The 3 in the
        // window settings is the distance in sessions between two showings.
        Platform::Application::SetVersion("1.2.3");
        account->newVersion = std::make_shared<NewVersionAvailableWindowSettings>(NewVersionAvailableWindowSettings{true, 3});
        account->storeVersion = std::make_shared<VersionSettings>(VersionSettings{1, 3, 0});
        account->updateUrl = "market://details?id=app";

        auto& root = Rect("NewVersionAvailableView", {400, 300}, nullptr, true);
        auto& informer = root.sceneNode().AddComponent<NewVersionAvailableViewInformer>();
        auto& icon = Rect("Icon", {64, 64}, &root, true).sceneNode().AddComponent<Platform::Image>();
        auto& storeIcon = Rect("Store", {64, 64}, &root, true).sceneNode().AddComponent<Platform::Image>();
        appSprite = &Platform::Sprite::Create({0, 0, 1, 1}, {0.5f, 0.5f});
        storeSprite = &Platform::Sprite::Create({0, 0, 1, 1}, {0.5f, 0.5f});
        // The app key is lower case while the tests ask for "MyApp", so the lookup has to match
        // across case. The store entry uses the key of the running platform, which keeps the test
        // independent of it.
        informer.SetParts(&icon, &storeIcon, {{Lib::Util::ShopUtil::Store(), storeSprite}}, {{"myapp", appSprite}});
        Platform::Resources::Register(std::string(NewVersionAvailableViewController::TemplatePath), root.sceneNode());
    }

    // Sets the saved session counter directly, in place of starting the app that many times.
    int Session(int session) {
        hub->SessionCounter()->AssignAndSave(session);
        return session;
    }
    // Reads 0 as long as no showing has stored a next session.
    int Stored() { return account->NextSessionToShowNewVersionAvailableWindow()->Value(); }
    // Searches only under the foreground panel, and returns null when no window was opened there.
    NewVersionAvailableViewInformer* Open() const {
        return foreground->GetComponentInChildren<NewVersionAvailableViewInformer>(true);
    }

    std::shared_ptr<PromoAccount> account;
    std::shared_ptr<HeldGate> gate;
    RecordingLogger* recorder = nullptr;
    Analytics::AnalyticService* hub = nullptr;
    Platform::Sprite* appSprite = nullptr;
    Platform::Sprite* storeSprite = nullptr;
};

// With an interval of 3, session 5 opens the window and stores 5 + 3 = 8. Sessions 6 and 7 are
// below 8 and change nothing. Session 8 reaches the stored value, opens again and stores 11.
TEST_F(NewVersionWindow, OpensBySessionRuleAndStoresTheNextSessionFirst) {
    std::vector<int> opened;
    std::vector<int> stored;
    for (int session = 5; session <= 8; ++session) {
        Session(session);
        if (NewVersionAvailableViewController::ShowIfNeeded("MyApp")) opened.push_back(session);
        // Read right after the call, with no window closed in between, so the next session must be
        // stored on showing and not on closing.
        stored.push_back(Stored());
    }
    EXPECT_EQ(opened, (std::vector<int>{5, 8}));
    EXPECT_EQ(stored, (std::vector<int>{8, 8, 8, 11}));
    NewVersionAvailableViewInformer* informer = Open();
    ASSERT_NE(informer, nullptr);
    EXPECT_EQ(informer->GetAppSprite("MyApp"), appSprite);
    // An app name without an entry gives null and not some other app's sprite.
    EXPECT_EQ(informer->GetAppSprite("other"), nullptr);
    EXPECT_EQ(informer->GetStoreSprite(), storeSprite);
}

TEST_F(NewVersionWindow, NothingOpensOrIsStoredWithoutANewerVersionOrSettings) {
    // Session 5 opens the window with the default settings, so a refusal below comes from the case
    // and not from the session rule.
    Session(5);
    struct Case {
        const char* what;
        std::shared_ptr<VersionSettings> store;
        bool enabled;
    };
    // In "older", 1.1.9 loses to 1.2.3 on the second number although its last one is larger.
    // "disabled" offers a clearly newer 2.0.0, so only the flag can hold the window back.
    for (const Case& c : std::vector<Case>{{"equal", std::make_shared<VersionSettings>(VersionSettings{1, 2, 3}), true},
                                           {"older", std::make_shared<VersionSettings>(VersionSettings{1, 1, 9}), true},
                                           {"none", nullptr, true},
                                           {"disabled", std::make_shared<VersionSettings>(VersionSettings{2, 0, 0}), false}}) {
        account->storeVersion = c.store;
        account->newVersion->Enabled = c.enabled;
        EXPECT_FALSE(NewVersionAvailableViewController::ShowIfNeeded("MyApp")) << c.what;
        // A refused showing must not use up the interval, or the window would come too late once a
        // newer version appears.
        EXPECT_EQ(Stored(), 0) << c.what;
    }
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(NewVersionWindow, AnyNewerStoreVersionCountsAndAnUnreadableOneDoesNot) {
    // 1.2.4 differs from the installed 1.2.3 in the last number only, the smallest step that
    // counts.
    EXPECT_TRUE(NewVersionAvailableViewController::CurrentVersionIsOld(std::make_shared<VersionSettings>(VersionSettings{1, 2, 4})));
    // Newer by more than one step in the comparison still counts.
    EXPECT_TRUE(NewVersionAvailableViewController::CurrentVersionIsOld(std::make_shared<VersionSettings>(VersionSettings{9, 0, 0})));
    // The installed version is now the unreadable one, so even 9.0.0 is not taken as newer.
    Platform::Application::SetVersion("1.x");
    EXPECT_FALSE(NewVersionAvailableViewController::CurrentVersionIsOld(std::make_shared<VersionSettings>(VersionSettings{9, 0, 0})));
    const auto errors = Lines(Platform::LogType::Error);
    // Exactly one error for three calls: the two readable comparisons log none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NewVersionAvailableViewController: "), std::string::npos);
}

TEST_F(NewVersionWindow, StoreButtonWorksOnlyAfterTheGate) {
    Session(5);
    ASSERT_TRUE(NewVersionAvailableViewController::ShowIfNeeded("MyApp"));
    NewVersionAvailableViewInformer* informer = Open();
    ASSERT_NE(informer, nullptr);
    // Kept apart from the informer so that IsClosed can still be asked once the window has closed.
    const auto controller = informer->Controller();
    // The click only opens the gate; the link and the closing wait for the answer.
    informer->OnStoreBtnClockedHandler();
    EXPECT_EQ(gate->references, (std::vector<std::string>{"NewVersionAvailableWindow"}));
    EXPECT_TRUE(Platform::UrlOpener::Opened().empty());
    EXPECT_FALSE(controller->IsClosed());
    // Runs onSolved and then onClosed, in the order of a gate answered correctly.
    gate->Solve();
    EXPECT_EQ(Platform::UrlOpener::Opened(), (std::vector<std::string>{"market://details?id=app"}));
    int clicked = 0;
    // The recorder keeps each call as one text, so the whole text has to match for the click to
    // count.
    for (const auto& call : recorder->calls) clicked += call == "event NewVersionAvailableBtnClicked" ? 1 : 0;
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(controller->IsClosed());
}

}  // namespace
}  // namespace Corvane::UI::Testing
