// The hand-overs around a running main menu, on the shipped content: the transition that
// restarts it, the text-bundle reload after a language change, and the bathroom game that it
// launches and that comes back to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/minigames/items/bathroom/BathroomController.h"
#include "app/minigames/items/bathroom/BathroomDescription.h"
#include "app/shell/menu/tests/MenuSupport.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/AppStateHooks.h"
#include "app/shell/states/LoadingBundlesState.h"
#include "app/shell/states/LoadingState.h"
#include "app/shell/states/TransitionState.h"
#include "app/shell/states/games/MiniGameStates.h"
#include "foundation/engine/localization/Localizator.h"
#include "framework/services/files/FileHandler.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/device/PhoneBridge.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama::Testing {
namespace {

class StateTransitions : public MenuTest {
protected:
    void SetUp() override {
        // The base fixture comes first, since everything below works on the application it
        // prepares.
        MenuTest::SetUp();
        InstallMainMenuStateHooks();
        // The microphone permission and the music volume are fixed up front, so that no test
        // depends on their defaults.
        Platform::RuntimePermissions::SetGranted("android.permission.RECORD_AUDIO", true);
        Platform::PhoneBridge::SetMusicStreamVolume(10);
        menuConfig = &Platform::DataAsset::Create<MainMenuStateConfig>();
        // The menu and the loading get different clips, so that comparing the clip's address tells
        // which of the two is playing.
        menuConfig->BackgroundSound.Clip = &Platform::AudioClip::Create("MenuMusic", 60.0f);
        loadingConfig = &Platform::DataAsset::Create<LoadingStateConfig>();
        loadingConfig->BackgroundSound.Clip = &Platform::AudioClip::Create("LoadingMusic", 60.0f);
        app.Config()._appStatesConfig = {menuConfig, loadingConfig};
        // The onboarding passed: a bundle task does not wait for it.
        app.SeedPreference("OnBoardingType", "1");
        // The bundles are named before StartWithData. The Russian text bundle is made up for the
        // tests and holds a single note; the others are the shipped ones.
        shippedBundles.insert(shippedBundles.end(), {"bathroom", "laundry", "loader", "loc-english"});
        extraBundles = {{"loc-russian", {{"Assets/Bundle/Loc/Note.txt", "russian"}}}};
        StartWithData();
        // Emptied after the data has been started, when there are lists to empty. Without
        // conversations the menu reaches its carousel without a talk in between.
        Welcome().FirstStartConversations.clear();
        Welcome().WelcomeConversations.clear();
        // The shipped view templates, from a content folder of their own.
        const std::filesystem::path views = app.DataFolder() / "views";
        for (const char* name : {"MainMenuView", "LoadingView"}) {
            // The relative path is used on both sides, so the copy keeps the layout, for example
            // Resources/Blueprints/UI/Views/MainMenuView.template.json.
            const std::filesystem::path file = std::filesystem::path("Resources/Blueprints/UI/Views") / (std::string(name) + ".template.json");
            std::filesystem::create_directories((views / file).parent_path());
            // copy_file throws if the target already exists, so each test needs a data folder
            // without these files.
            std::filesystem::copy_file(std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content" / file, views / file);
        }
        // One for each of the two templates copied above; another number means that a template was
        // not taken up.
        ASSERT_EQ(Platform::Resources::RegisterContentFolder(views), 2);
        // Errors logged during the setup are not held against a test; the tests compare with this
        // count.
        errorsBefore = app.Lines(Platform::LogType::Error);
    }
    void TearDown() override {
        // Put back here as well, since a test that ends early on a failed assertion may have left
        // game time stopped.
        Platform::Time::SetTimeScale(1.0f);
        MenuTest::TearDown();
    }

    // A menu started and run until its welcome has opened the carousel.
    std::shared_ptr<MainMenuState> OpenMenu() {
        auto menu = std::make_shared<MainMenuState>();
        AppContext::SM().StartState(menu);
        // The window is null until the menu has been built, so it is tested before it is asked
        // about the welcome.
        Until([&] { return menu->Window() != nullptr && menu->Window()->InitializedAfterWelcome(); }, 3.0f);
        // EXPECT and not ASSERT, because ASSERT can be used only in a function that returns void.
        // On a failure the caller still gets the menu, with a null window.
        EXPECT_NE(menu->Window(), nullptr);
        return menu;
    }
    // Frames until the condition holds, at most the seconds.
    void Until(const std::function<bool()>& condition, float seconds) {
        // Counts 60 frames to the second, so 3 seconds allow at most 180. The condition is tested
        // before each frame, so none runs if it already holds. Running out of frames is silent:
        // the caller has to check the condition again.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !condition(); ++frame) app.RunFrames(1);
    }
    template <class T>
    static T* Running() {
        // Null both when no state is running and when the current one has another type.
        return dynamic_cast<T*>(AppContext::SM().CurrentState());
    }
    static bool LayerExists(std::string_view id) {
        try {
            // Called only for its exception; the layer itself is not used.
            ServiceContainer::GetLayer(id);
            return true;
        } catch (const Platform::KeyNotFoundException&) {
            return false;
        }
    }
    static std::vector<std::string> Services(std::string_view id) {
        std::vector<std::string> names;
        // Keeps the registration order, which the comparisons rely on.
        for (const auto& registration : ServiceContainer::GetLayer(id).Services()) names.push_back(registration.Type->Name());
        return names;
    }
    // The total for the whole test: the first menu makes it 1, a fresh one after it 2.
    int MenuStarts() const { return app.Lines("MainState. Started"); }
    std::vector<std::string> Playtimes() const {
        std::vector<std::string> events;
        for (const std::string& e : app.AnalyticsEvents())
            if (e.starts_with("event Playtime")) events.push_back(e);
        return events;
    }
    static std::string Playtime(int seconds) {
        // Where is fixed to the bathroom's layer, the only game that this fixture plays.
        return "event Playtime {PlaytimeInSeconds=int:" + std::to_string(seconds) + ", Where=text:BathroomLayer}";
    }
    // For comparing identity only; the clip is not to be kept.
    const Platform::AudioClip* Music() const { return AppContext::AudioService().Music().Clip.Get(); }

    MainMenuStateConfig* menuConfig = nullptr;
    LoadingStateConfig* loadingConfig = nullptr;
    // The number of errors logged by the end of SetUp.
    int errorsBefore = 0;
};

TEST_F(StateTransitions, ATransitionStopsTheRunningMenuAndOneSecondLaterStartsAFreshOne) {
    const std::shared_ptr<MainMenuState> menu = OpenMenu();
    ASSERT_EQ(Music(), menuConfig->BackgroundSound.Clip.Get());
    // Kept by the test as well, so that its state can be read before and after the transition
    // starts it.
    auto fresh = std::make_shared<MainMenuState>();
    // Real time: a paused game clock does not hold it.
    Platform::Time::SetTimeScale(0.0f);
    AppContext::SM().StartState(std::make_shared<TransitionState>(fresh));
    // The old menu is disabled within StartState, before a frame runs; its layer follows with the
    // fade.
    EXPECT_FALSE(menu->Enabled()) << "stopped first";
    app.RunSeconds(0.6f);
    EXPECT_FALSE(LayerExists(MainMenuState::MainMenuLayerId)) << "the stopped menu's layer went after its fade";
    // The test still holds the stopped menu, so it can see that the menu has let go of its view
    // and window.
    EXPECT_EQ(menu->View(), nullptr);
    EXPECT_EQ(menu->Window(), nullptr);
    // Now 0.95 seconds after the start of the transition, just short of the hand-over; the next
    // 0.1 brings it to 1.05. The old menu's fade runs within this second and is not added to it.
    app.RunSeconds(0.35f);
    EXPECT_EQ(MenuStarts(), 1);
    EXPECT_FALSE(fresh->Enabled());
    app.RunSeconds(0.1f);
    EXPECT_EQ(MenuStarts(), 2);
    EXPECT_TRUE(fresh->Enabled());
    EXPECT_EQ(Running<TransitionState>(), nullptr) << "the transition has stopped itself";
    // Game time runs again before the fresh menu is awaited.
    Platform::Time::SetTimeScale(1.0f);

    Until([&] { return fresh->Window() != nullptr && fresh->Window()->InitializedAfterWelcome(); }, 3.0f);
    ASSERT_NE(fresh->Window(), nullptr);
    EXPECT_TRUE(fresh->Window()->InitializedAfterWelcome());
    // The fresh menu has to build a complete layer under the same id, which works because the old
    // layer was removed before it.
    EXPECT_EQ(Services(MainMenuState::MainMenuLayerId),
              (std::vector<std::string>{"MainMenuWindowController", "AwardView", "EngineEventProxy", "ShakeController"}));
    EXPECT_NE(fresh->View(), nullptr);
    EXPECT_EQ(Music(), menuConfig->BackgroundSound.Clip.Get());
    EXPECT_EQ(app.Lines(Platform::LogType::Error), errorsBefore) << Problems();
}

TEST_F(StateTransitions, AnAccountChangeGoesThroughTheTransitionToAFreshMenuAndNoChangeOnlyGreetsAgain) {
    const std::shared_ptr<MainMenuState> menu = OpenMenu();
    ASSERT_NE(menu->View(), nullptr);
    // Closed without a change: the menu stays enabled and no next state is set.
    menu->View()->ReportAccountClosed(false);
    EXPECT_TRUE(menu->Enabled());
    EXPECT_EQ(menu->NextState(), nullptr);

    menu->View()->ReportAccountClosed(true);
    EXPECT_FALSE(menu->Enabled());
    // The next state is already chosen when the menu stops, but it starts only after the fade.
    ASSERT_NE(std::dynamic_pointer_cast<TransitionState>(menu->NextState()), nullptr);
    // Unlike in the previous test, the transition begins after the menu's fade, so its second is
    // counted from here: at 0.9 still one start, at 1.05 the second.
    Until([] { return Running<TransitionState>() != nullptr; }, 1.0f);
    ASSERT_NE(Running<TransitionState>(), nullptr) << "after the menu's fade";
    EXPECT_FALSE(LayerExists(MainMenuState::MainMenuLayerId));
    app.RunSeconds(0.9f);
    EXPECT_EQ(MenuStarts(), 1);
    app.RunSeconds(0.15f);
    EXPECT_EQ(MenuStarts(), 2);
    auto* fresh = Running<MainMenuState>();
    ASSERT_NE(fresh, nullptr);
    // The test still holds the old menu, so its address cannot have been reused and different
    // pointers do mean different menus.
    EXPECT_NE(fresh, menu.get());
    Until([&] { return fresh->Window() != nullptr && fresh->Window()->InitializedAfterWelcome(); }, 3.0f);
    ASSERT_NE(fresh->Window(), nullptr);
    EXPECT_TRUE(fresh->Window()->InitializedAfterWelcome());
    EXPECT_EQ(app.Lines(Platform::LogType::Error), errorsBefore) << Problems();
}

TEST_F(StateTransitions, ALanguageChangedInTheSettingsReloadsTheTextBundleAndStartsAFreshMenu) {
    auto& assets = AppContext::GetService<Corvane::UI::AssetsManager>();
    auto* english = dynamic_cast<Corvane::Services::FileHandler*>(assets.GetAssetBundleHandler("loc-english").get());
    ASSERT_NE(english, nullptr);
    // Loads the English texts first, so that there is a use of the bundle to release later.
    english->Start(nullptr);
    Until([&] { return english->IsReady(); }, 2.0f);
    ASSERT_TRUE(english->IsReady()) << "loaded as the loading does";
    const std::shared_ptr<MainMenuState> menu = OpenMenu();
    // Read with the menu open and used as a base: what matters is that the reload takes away
    // exactly one use, whatever the number was.
    const int englishUsers = english->UsageCounter();
    SettingsWindowCallbacks settings;
    // Takes the place of the real settings window and keeps the callbacks, so the test can close
    // the window itself. The lambda writes into the local variable by reference.
    MainMenuHooks::Current().OpenSettingsWindow = [&](SettingsWindowCallbacks callbacks) { settings = std::move(callbacks); };
    menu->OpenSettingsWindow();
    ASSERT_TRUE(settings.Closed);
    // The child picks Russian in the window, which stores it and makes it current.
    AppContext::Account().GameLanguage()->SetValue(std::string("Russian"));
    Kestrel::Engine::Localization::Localizator::SetCurrentLanguage("Russian");
    // Closing is what makes the menu notice the change: it stops and has the reload ready as its
    // next state.
    settings.Closed();
    EXPECT_FALSE(menu->Enabled());
    const auto reload = std::dynamic_pointer_cast<LoadingBundlesState>(menu->NextState());
    ASSERT_NE(reload, nullptr);
    // The reload has to remember the old language, because the current one is already Russian and
    // the English bundle is still to be released.
    EXPECT_EQ(reload->PreviousLanguage(), "English");

    // Enough for the menu's fade; the reload is then the current state, with the loading's own
    // music.
    app.RunSeconds(0.6f);
    ASSERT_EQ(Running<LoadingBundlesState>(), reload.get()) << "after the menu's fade";
    EXPECT_FALSE(LayerExists(MainMenuState::MainMenuLayerId));
    EXPECT_EQ(Music(), loadingConfig->BackgroundSound.Clip.Get());
    // Loading takes as long as it needs, up to 600 frames; the assertion after it tells a finished
    // reload from one that ran out of time.
    Until([&] { return !reload->Enabled(); }, 10.0f);
    ASSERT_FALSE(reload->Enabled()) << Problems();
    EXPECT_TRUE(assets.GetAssetBundleHandler("loc-russian")->IsReady());
    // One less than with the menu open: releasing twice or not at all would both show here.
    EXPECT_EQ(english->UsageCounter(), englishUsers - 1) << "the old text bundle released once";
    const auto properties = app.AnalyticsUserProperties();
    EXPECT_NE(std::find(properties.begin(), properties.end(), "set Language=Russian"), properties.end());

    app.RunSeconds(0.6f);
    // The reload is still held by the test, so it can be seen to have dropped both of its views
    // after ending.
    EXPECT_EQ(reload->View(), nullptr);
    EXPECT_EQ(reload->Loader3DView(), nullptr);
    auto* fresh = Running<MainMenuState>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(MenuStarts(), 2);
    Until([&] { return fresh->Window() != nullptr && fresh->Window()->InitializedAfterWelcome(); }, 3.0f);
    ASSERT_NE(fresh->Window(), nullptr);
    EXPECT_TRUE(fresh->Window()->InitializedAfterWelcome());
    EXPECT_EQ(Music(), menuConfig->BackgroundSound.Clip.Get());
    EXPECT_EQ(app.Lines(Platform::LogType::Error), errorsBefore) << Problems();
}

TEST_F(StateTransitions, TheBathroomLaunchedFromTheMenuCountsItsPlayTimeWithoutThePauseAndComesBack) {
    const std::shared_ptr<MainMenuState> menu = OpenMenu();
    // Only the bathroom's header is changed. With a conversation left in it, the click would not
    // launch the game at once.
    for (const auto& header : General().MiniGames)
        if (header->MiniGameType() == MiniGameType::Bathroom) header->StartGameConversations.clear();
    menu->HandleMenuItemClicked(MiniGameType::Bathroom, true);
    EXPECT_FALSE(menu->Enabled()) << "no start-game conversation: launched at once";
    Until([] { return Running<BathroomMiniGameState>() != nullptr; }, 2.0f);
    ASSERT_NE(Running<BathroomMiniGameState>(), nullptr);
    // The state started within the last frame; its play counts from then.
    const std::int64_t started = Platform::Clock::TickCount();
    // By the time the game's state runs, the menu's layer has gone; the two do not overlap.
    EXPECT_FALSE(LayerExists(MainMenuState::MainMenuLayerId));
    EXPECT_EQ(Services(BathroomMiniGameState::LayerId), (std::vector<std::string>{"BathroomController", "EngineEventProxy"}));
    EXPECT_EQ(Music(), menuConfig->BackgroundSound.Clip.Get()) << "the menu's music plays on";
    // Read anew each frame: a game that cannot build leaves, and its layer goes.
    const auto bathroom = []() -> BathroomController* {
        // GetLayer throws for a missing layer, so its existence is tested first. The result is
        // null both for a missing layer and for a layer without the controller.
        return LayerExists(BathroomMiniGameState::LayerId)
                   ? ServiceContainer::GetLayer(BathroomMiniGameState::LayerId).TryGetService<BathroomController>()
                   : nullptr;
    };
    // Ends on success, when the stage is there, and on failure, when the controller has gone; the
    // two assertions below tell the cases apart.
    Until([&] { return bathroom() == nullptr || bathroom()->TakeStage() != nullptr; }, 3.0f);
    ASSERT_NE(bathroom(), nullptr) << Problems();
    ASSERT_NE(bathroom()->TakeStage(), nullptr) << "the shipped bathroom builds; warnings and errors:" << Problems();
    EXPECT_EQ(app.Lines(Platform::LogType::Error), errorsBefore) << Problems();

    // 30 s of play (the frames of the building count too), a pause of ten minutes, 20 s more;
    // the wall clock set back an hour meanwhile changes nothing.
    const auto playUntil = [&](std::int64_t from, std::int64_t milliseconds) {
        // Runs until the tick count has moved on by the given time. The limit of 6000 frames, 100
        // seconds at 60 a second, keeps the loop from running forever if the ticks stand still.
        for (int frame = 0; frame < 6000 && Platform::Clock::TickCount() - from < milliseconds; ++frame) app.RunFrames(1);
    };
    // The 0.3 seconds of margin absorb the frame by which the start was read late and the frame by
    // which the loop overshoots: about 30.3 seconds still count as 30.
    playUntil(started, 30'300);
    ParloramaStarter::ApplicationPause.Invoke(true);
    // The pause reports at once, and it is the only event so far.
    EXPECT_EQ(Playtimes(), std::vector<std::string>{Playtime(30)});
    app.Clock().Advance(std::chrono::minutes(10));
    ParloramaStarter::ApplicationPause.Invoke(false);
    // Read after the ten minutes have been added, so they do not count towards the 20 seconds
    // below.
    const std::int64_t resumed = Platform::Clock::TickCount();
    app.Clock().SetUtcNow(app.Clock().UtcNow() - std::chrono::hours(1));
    playUntil(resumed, 20'300);
    auto* window = Platform::EngineObject::FindFirst<BathroomWindowHierarchy>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->BackButton);
    // Leaves as a player would, through the window's own button, so the whole way from the click
    // to the state's exit is covered.
    window->BackButton->onClick.Invoke();
    const std::vector<std::string> events = Playtimes();
    ASSERT_EQ(events.size(), 2u);
    // Already reported while the cover is still fading in. The time since resuming is about 20.3
    // seconds and counts as 20.
    EXPECT_EQ(events[1], Playtime(20));
    // A second press while the cover fades in: one stop per visit.
    window->BackButton->onClick.Invoke();
    // By now the cover has closed, the layer has been disposed and the second menu has started.
    app.RunSeconds(0.6f);
    EXPECT_FALSE(LayerExists(BathroomMiniGameState::LayerId));
    EXPECT_EQ(MenuStarts(), 2);
    auto* back = Running<MainMenuState>();
    ASSERT_NE(back, nullptr);
    Until([&] { return back->Window() != nullptr && back->Window()->InitializedAfterWelcome(); }, 3.0f);
    ASSERT_NE(back->Window(), nullptr);
    // Still two events: neither the second press nor the return to the menu has added one.
    EXPECT_EQ(Playtimes().size(), 2u);
    EXPECT_EQ(app.Lines("Layer not found"), 0);
}

// A menu whose general description has not come yet: nothing built.
class WaitingMenu : public MenuTest {};

class After final : public StateBase {
protected:
    // Its line in the log shows that the transition got through to its next state.
    void OnStart() override { Platform::Debug::Log("After started"); }
    void OnStop() override {}
};

TEST_F(WaitingMenu, AMenuStoppedBeforeItWasBuiltLeavesWithoutAnError) {
    // A plain Start, without the data. The accessor is registered, but no description is given to
    // it, so the menu can start and then has to wait.
    app.Start();
    ServiceContainer::DataServices().Add<GeneralDescriptionAccessor>(std::make_shared<GeneralDescriptionAccessor>());
    auto menu = std::make_shared<MainMenuState>();
    AppContext::SM().StartState(menu);
    // A few frames for the menu to begin waiting; the null window shows that it has built nothing
    // yet.
    app.RunFrames(2);
    ASSERT_EQ(menu->Window(), nullptr) << "still waiting";
    const int errors = app.Lines(Platform::LogType::Error);
    AppContext::SM().StartState(std::make_shared<TransitionState>(std::make_shared<After>()));
    EXPECT_FALSE(menu->Enabled());
    // More than the transition's one second, so the next state must have started.
    app.RunSeconds(1.2f);
    EXPECT_EQ(app.Lines("After started"), 1);
    // The stopped menu never had a layer, so its leaving must not go looking for one.
    EXPECT_EQ(app.Lines("Layer not found"), 0);
    EXPECT_EQ(app.Lines(Platform::LogType::Error), errors) << Problems();
}

}  // namespace
}  // namespace Parlorama::Testing
