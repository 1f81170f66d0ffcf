/*
 * Starts the whole application inside a TestApp and checks what the start-up leaves behind:
 * registered services, platform settings, language, first state, and its answers to pause, focus
 * and quit. Preferences, languages, the fake backend kit and the first-state factory are put in
 * place before Start, so that the start-up finds them. Results are read back through AppContext,
 * the permanent service layer, the platform's static settings and the recorded log lines. Frames
 * or seconds are run afterwards where a test looks at later work or at work that must not repeat.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IState.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/ui/MainCamera.h"
#include "app/testing/TestApp.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/push/FirebaseService.h"
#include "platform/device/PhoneBridge.h"
#include "platform/engine/Application.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/kits/FakeMobileBackendKit.h"
#include "platform/storage/Preferences.h"

namespace Parlorama {
namespace {

using Kestrel::Engine::Localization::Localizator;
using Kestrel::Service::ServiceContainer;

// Keeps the order of registration, so comparing the result with a list checks the order as well as
// the names.
std::vector<std::string> PermanentTypes() {
    std::vector<std::string> names;
    for (const auto& registration : ServiceContainer::PermanentServices().Services()) names.push_back(registration.Type->FullName());
    return names;
}

TEST(StarterTest, WithoutAConfigurationOneErrorLineAndNothingElse) {
    Testing::TestApp app;
    app.Start(false);
    // Several frames, so that an error repeated on each frame would push the counts below above
    // one.
    app.RunFrames(3);
    EXPECT_EQ(app.Lines(Platform::LogType::Error), 1);
    EXPECT_EQ(app.Lines("ParloramaStarter: AppConfig is not set"), 1);
    // One entry in total means the error line and the line with this text, both counted above, are
    // the same entry.
    EXPECT_EQ(app.Log().entries().size(), 1u);
    EXPECT_TRUE(PermanentTypes().empty());
    EXPECT_EQ(AppConfig::Instance(), nullptr);
    // A configured start gives 60 and switches multi-touch off, as the next test shows; -1 and
    // true here mean the start-up ended before it touched either setting.
    EXPECT_EQ(Platform::Application::targetFrameRate(), -1);
    EXPECT_TRUE(Platform::Input::multiTouch());
}

TEST(StarterTest, ThePermanentServicesAreRegisteredInTableOrderAndInitializedOnce) {
    Testing::TestApp app;
    ParloramaStarter& starter = app.Start();
    // The whole list is compared at once, so an added, missing or moved service fails the test.
    // The names are those of the types the services are registered under, which for some is an
    // interface, such as IStorageService. A change here also changes the count of 34 checked at
    // the end of the test.
    EXPECT_EQ(PermanentTypes(), (std::vector<std::string>{
                                    "Kestrel.Storage.IStorageService",
                                    "Corvane.Services.EngineEventProxy",
                                    "Parlorama.UIController",
                                    "Corvane.Services.AuthInfoProvider",
                                    "Corvane.Playforge.Account.AccountV3",
                                    "Parlorama.ParloramaAccount",
                                    "Corvane.UI.AudioService",
                                    "Parlorama.StateMachine",
                                    "Parlorama.ParloramaRemoteService",
                                    "Corvane.Services.InternetReachabilityCheckerService",
                                    "Corvane.Analytics.AnalyticService",
                                    "Corvane.Services.FirebaseService",
                                    "Corvane.Services.NotificationService",
                                    "Parlorama.RateUsService",
                                    "Corvane.UI.CrossPromoAppsService",
                                    "Parlorama.MainCamera",
                                    "Parlorama.UiManager",
                                    "Corvane.UI.AssetsManager",
                                    "Parlorama.SoundsManager",
                                    "Parlorama.DebugMenuController",
                                    "Corvane.UI.UiNotificationService",
                                    "Parlorama.ParloramaCallParentsService",
                                    "Parlorama.DebugSummaryInfo",
                                    "Parlorama.DebugLanguageSelector",
                                    "Corvane.UI.LocalizationsService",
                                    "Corvane.UI.OnBoardingService",
                                    "Parlorama.RecognitionAbTest",
                                    "Parlorama.DebugOnBoarding",
                                    "Parlorama.DebugAccount",
                                    "Corvane.UI.ILocalizationService",
                                    "Parlorama.RecognitionResultUploader",
                                    "Parlorama.ConversationPlayerLocator",
                                    "Corvane.UI.UiOrientationService",
                                    "Parlorama.IRecognitionManager",
                                }));
    EXPECT_TRUE(ServiceContainer::PermanentServices().IsInitialized());
    EXPECT_EQ(AppConfig::Instance(), &app.Config());
    EXPECT_EQ(Platform::Application::targetFrameRate(), 60);
    EXPECT_FALSE(Platform::Input::multiTouch());
    EXPECT_EQ(Platform::Screen::sleepTimeout(), Platform::SleepTimeout::NeverSleep);
    EXPECT_EQ(Platform::PhoneBridge::AudioSessionSetups(), 1);
    // No factory is set in this test. The start-up reports that and still completes everything
    // checked above.
    EXPECT_EQ(app.Lines("ParloramaStarter: no first state to start"), 1);

    // The UI root is the configured one, under the starter, and the camera service wraps its camera.
    UIController& ui = AppContext::UI();
    // Asserted, not just expected, because the next line dereferences it.
    ASSERT_NE(ui.Informer(), nullptr);
    EXPECT_EQ(ui.Informer()->transform().parent(), &starter.transform());
    // Compares addresses: the service must hand out the very transform of the UI camera, not an
    // equal one.
    EXPECT_EQ(&AppContext::GetService<MainCamera>().Transform(), &ui.Camera()->transform());
    // The sound player is cloned under the starter.
    ASSERT_TRUE(Kestrel::Sound::SoundPlayer::IsInstantiated());
    EXPECT_EQ(Kestrel::Sound::SoundPlayer::Instance().transform().parent(), &starter.transform());

    // The start-up runs once: later frames and a second starter change nothing.
    app.RunFrames(5);
    // The second starter gets a valid configuration, so a missing one cannot be the reason why it
    // does nothing.
    Platform::SceneNode::Create("Second").AddComponent<ParloramaStarter>().SetAppConfig(&app.Config());
    app.RunFrames(2);
    EXPECT_EQ(PermanentTypes().size(), 34u);
    EXPECT_EQ(Platform::PhoneBridge::AudioSessionSetups(), 1);
}

// Does nothing when started or stopped; its distinct type is all the next test needs to recognise
// it.
class FirstState : public StateBase {
protected:
    void OnStart() override {}
    void OnStop() override {}
};

TEST(StarterTest, TheFirstStateFactoryGivesTheStateStartedLast) {
    Testing::TestApp app;
    // Set before Start, because the first state is started during the start-up.
    ParloramaStarter::SetFirstStateFactory([] { return std::make_shared<FirstState>(); });
    app.Start();
    // CurrentState is the state started last, so the cast checks the order too. It also fails when
    // no state was started, since casting a null pointer gives null.
    EXPECT_NE(dynamic_cast<FirstState*>(AppContext::SM().CurrentState()), nullptr);
    EXPECT_EQ(app.Lines("no first state"), 0);
}

TEST(StarterTest, TheStoredGameLanguageIsUsedCorrectedAndTheLocalizersOneIsStored) {
    struct Case {
        // No value means the key is not seeded at all, which differs from a stored JSON string
        // without characters.
        std::optional<std::string> stored;  // JSON text of the stored setting
        std::string current;
        std::string storedAfter;
    };
    // With nothing stored, the localizer's English is used and written back. "Portuguese" is not
    // among the offered languages and is corrected to PortugueseBrazilian, while "Klingon" falls
    // back to English; in both of these rows the stored text stays as it was.
    const Case cases[] = {
        {std::nullopt, "English", "\"English\""},
        {"\"\"", "English", "\"English\""},
        {"\"Portuguese\"", "PortugueseBrazilian", "\"Portuguese\""},
        {"\"Klingon\"", "English", "\"Klingon\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none"));
        // A new app for each row, as the language is chosen during the start-up.
        Testing::TestApp app;
        app.SetLanguages({"English", "PortugueseBrazilian"});
        app.SetFlags({"English", "PortugueseBrazilian"});
        if (c.stored) app.SeedPreference("Account.GameLanguage", *c.stored);
        app.Start();
        ASSERT_NE(Localizator::CurrentLanguage(), nullptr);
        EXPECT_EQ(Localizator::CurrentLanguage()->Name, c.current);
        EXPECT_EQ(Platform::Preferences::GetString("Account.GameLanguage"), c.storedAfter);
    }
}

TEST(StarterTest, AUserWhoAllowedPushesBeforeHearsThemAgain) {
    Testing::TestApp app;
    const std::shared_ptr<Platform::FakeMobileBackendKit> kit = Platform::FakeMobileBackendKit::Install();
    // A token from an earlier run is what marks this user as having allowed pushes.
    app.SeedPreference("Account.FirebaseMessagingToken", "\"old\"");
    app.Start();
    app.RunSeconds(1.5f);
    kit->TokenReceived.Invoke("new");
    // The account began with "old", so "new" shows that the kit's event reached it.
    EXPECT_EQ(AppContext::GetService<ParloramaAccount>().FirebaseMessagingToken()->Value(), "new");
}

TEST(StarterTest, AnOfflineStartNeedsTheThreeServerRecordsOfAnEarlierRun) {
    Testing::TestApp app;
    app.Start();
    EXPECT_FALSE(AppContext::CanStartOffline());
    ParloramaAccount& account = AppContext::Account();
    // Default-made records are enough: the check depends on their presence, not their contents.
    // With two of the three set the answer is still no, and the third turns it to yes.
    account.PlatformSettings()->SetValue(std::make_shared<PlatformSettings>());
    account.VersionSettings()->SetValue(std::make_shared<Brindlewick::Core::VersionSettings>());
    EXPECT_FALSE(AppContext::CanStartOffline());
    account.UserServerData()->SetValue(std::make_shared<UserData>());
    EXPECT_TRUE(AppContext::CanStartOffline());
}

TEST(StarterTest, QuitAndPauseAreRepublishedAndFocusSetsThePlaybackModeAgain) {
    Testing::TestApp app;
    app.Start();
    std::vector<std::string> heard;
    Platform::Application::SetPause(true);  // no listener: nothing happens
    ParloramaStarter::ApplicationPause.Add([&heard](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
    ParloramaStarter::ApplicationQuit.Add([&heard] { heard.push_back("quit"); });
    Platform::Application::SetPause(false);
    Platform::Application::SetFocus(false);
    // The single set-up is the one made by the start-up; losing the focus adds none, and regaining
    // it below adds the second.
    EXPECT_EQ(Platform::PhoneBridge::AudioSessionSetups(), 1);
    Platform::Application::SetFocus(true);
    EXPECT_EQ(Platform::PhoneBridge::AudioSessionSetups(), 2);
    EXPECT_EQ(app.Lines("Set audio playback mode"), 1);
    Platform::Application::Quit();
    // There is no "pause" entry, because that event came before the listeners were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"resume", "quit"}));
}

}  // namespace
}  // namespace Parlorama
