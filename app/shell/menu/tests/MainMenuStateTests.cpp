// The main-menu state: the layer it builds, the start queue, and where the child's choices lead.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell/startup/AppContext.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/ui/UIController.h"
#include "app/shell/menu/tests/MenuSupport.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/parental/ParentalGateView.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "platform/device/PhoneBridge.h"
#include "platform/device/RuntimePermissions.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Parlorama::Testing {
namespace {

// Where a launch leads: a state that only records its start.
class GameStand final : public StateBase {
public:
    explicit GameStand(MiniGameType type) : type(type) {}
    MiniGameType type;
    // Set when the state machine really starts the game. Being created by the hook is not enough,
    // so tests can tell a launch that was only prepared from one that took place.
    bool started = false;

protected:
    void OnStart() override { started = true; }
    void OnStop() override {}
};

// Runs the real menu state in the app's state machine, with a small view template and recording
// game states at the far end. A test sets up its headers and conversations, calls Open and then
// acts on the state as the window or the view would.
class MenuState : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Platform::RuntimePermissions::SetGranted("android.permission.RECORD_AUDIO", true);
        Platform::PhoneBridge::SetMusicStreamVolume(10);
        StartWithData();
        // With both lists empty the welcome has nothing to play and completes by itself, which
        // Open relies on.
        Welcome().FirstStartConversations.clear();
        Welcome().WelcomeConversations.clear();
        Platform::SceneNode& view = Platform::SceneNode::CreateTemplate("MainMenuView");
        view.AddComponent<Platform::RectTransform>().SetSizeDelta({800, 600});
        view.AddComponent<MainMenuViewInformer>();
        // Registered under the path the view is loaded from, so this bare template is what the
        // state shows.
        Platform::Resources::Register(std::string(MainMenuViewInformer::TemplatePath), view);
        // The hook captures the fixture and must not be called once the test is over. Each state
        // it hands out is also kept in the games list, so the list's size is the number of
        // launches.
        MainMenuHooks::Current().MiniGameState = [this](MiniGameType type, MiniGameHeaderDescription&) -> std::shared_ptr<IState> {
            // Labyrinth plays the part of a game type for which no state exists.
            if (type == MiniGameType::Labyrinth) return nullptr;
            auto game = std::make_shared<GameStand>(type);
            games.push_back(game);
            return game;
        };
    }
    // The time run covers the start queue and the welcome. A failed ASSERT leaves only this
    // function, and the calling test carries on after it.
    void Open() {
        state = std::make_shared<MainMenuState>();
        AppContext::SM().StartState(state);
        app.RunSeconds(1.5f);
        ASSERT_NE(state->Window(), nullptr);
        ASSERT_TRUE(state->Window()->InitializedAfterWelcome()) << "the queue ran and the welcome completed";
    }
    // Gives the first header of that type out of the shared description, not a copy, so
    // conversations set on it are seen by the menu state. It throws when there is none, as a
    // reference cannot be empty.
    MiniGameHeaderDescription& Header(MiniGameType type) const {
        for (const auto& header : General().MiniGames)
            if (header->MiniGameType() == type) return *header;
        throw std::runtime_error("no header");
    }
    // Searched anew below the UI root at each call, so the result follows windows as they open and
    // close.
    std::vector<Corvane::UI::ConfirmWindowInformer*> ConfirmWindows() const {
        return AppContext::UI().Informer()->sceneNode().GetComponentsInChildren<Corvane::UI::ConfirmWindowInformer>(true);
    }
    // The name of the custom conversation now held by the window, or an empty string when there is
    // none.
    std::string Custom() const {
        const auto& custom = state->Window()->CustomConversation();
        return custom ? custom->Description()->name() : std::string();
    }

    std::shared_ptr<MainMenuState> state;
    std::vector<std::shared_ptr<GameStand>> games;
};

TEST_F(MenuState, StartBuildsTheLayerInOrderShowsTheViewAndRunsTheQueue) {
    Open();
    std::vector<std::string> layer;
    for (const auto& registration : ServiceContainer::GetLayer(MainMenuState::MainMenuLayerId).Services())
        layer.push_back(registration.Type->FullName());
    // The comparison includes the order, so a service added to the layer or moved within it needs
    // a change here.
    EXPECT_EQ(layer, (std::vector<std::string>{"Parlorama.MainMenuWindowController", "Parlorama.AwardView",
                                               "Corvane.Services.EngineEventProxy", "Parlorama.ShakeController"}));
    EXPECT_EQ(app.Lines("MainState. Started"), 1);
    EXPECT_NE(state->View(), nullptr);
    EXPECT_GE(app.Lines("MainMenuBeforeStartQueue.Progress = 1"), 1);
    EXPECT_TRUE(ConfirmWindows().empty()) << "the sound is on: no warning";
    const auto events = app.AnalyticsEvents();
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.find("MicrophoneAccessRequested") != std::string::npos; }),
              0)
        << "granted before: the permission step asks nothing and reports nothing";
}

// Each case opens a fresh menu, sends its taps and checks which conversation plays or whether a
// game was launched. It then stops whatever state is left, so the next case starts with none
// running.
TEST_F(MenuState, TapsChooseBetweenTheStartGameConversationAndTheLaunch) {
    struct Case {
        const char* name;
        std::vector<std::pair<MiniGameType, bool>> taps;
        std::string playing;  // the custom conversation after the taps
        int launches;
    };
    const std::vector<Case> cases = {
        {"one tap plays the later passing conversation", {{MiniGameType::Bathroom, true}}, "B", 0},
        {"the same game again launches at once", {{MiniGameType::Bathroom, true}, {MiniGameType::Bathroom, true}}, "", 1},
        {"a locked tap in between forgets the game",
         {{MiniGameType::Bathroom, true}, {MiniGameType::Market, false}, {MiniGameType::Bathroom, true}},
         "B",
         0},
        {"a game without a passing conversation launches at once", {{MiniGameType::Market, true}}, "", 1},
    };
    // A and B pass their conditions and C does not. The last one that passes is taken, so B plays:
    // not A, the first, nor C, the last in the list.
    Header(MiniGameType::Bathroom).StartGameConversations = {&Guarded(Waiting("A"), true), &Guarded(Waiting("B"), true),
                                                             &Guarded(Waiting("C"), false)};
    // The only entry fails its condition, which counts the same as having no conversation, so the
    // first tap launches.
    Header(MiniGameType::Market).StartGameConversations = {&Guarded(Waiting("Never"), false)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all cases, so the launches of the case before must not be
        // counted again.
        games.clear();
        Open();
        // The taps go straight to the state and arrive even while the window's buttons are locked.
        // That is how a second Bathroom tap can come while B is playing: the state remembers the
        // type and launches. An inactive Market tap in between clears that memory, so the third
        // tap counts as a first one and plays B again.
        for (const auto& [type, active] : c.taps) state->HandleMenuItemClicked(type, active);
        EXPECT_EQ(Custom(), c.playing);
        // The buttons are locked exactly while a custom conversation is held.
        EXPECT_EQ(state->Window()->ButtonsLocked(), !c.playing.empty());
        app.RunSeconds(2.0f);
        ASSERT_EQ(static_cast<int>(games.size()), c.launches);
        // Without a launch the menu is still the running state. It has to be stopped by hand and
        // given time to go before the next case opens another.
        if (c.launches == 0) {
            EXPECT_TRUE(state->Enabled());
            AppContext::SM().StopState(state.get());
            app.RunSeconds(2.0f);
            continue;
        }
        EXPECT_FALSE(state->Enabled());
        EXPECT_TRUE(games.front()->started) << "started after the fade";
        // GetLayer throws for a layer that does not exist, which shows that the menu's services
        // went with it.
        EXPECT_THROW(ServiceContainer::GetLayer(MainMenuState::MainMenuLayerId), std::exception) << "the layer went";
        // After a launch the menu has already stopped itself, and the game's state is the one left
        // to stop.
        AppContext::SM().StopState(games.front().get());
    }
}

TEST_F(MenuState, AGameTypeWithoutAStateIsAnErrorAndTheMenuStaysUsable) {
    Header(MiniGameType::Bathroom).StartGameConversations = {&Guarded(Completing("Go", true), true)};
    Open();
    // Labyrinth has no state here; through its start-game conversation the buttons were locked.
    Header(MiniGameType::Labyrinth).StartGameConversations = {&Guarded(Completing("Go maze", true), true)};
    // One tap is enough: the conversation completes on its own, the launch asks the hook for a
    // state and gets null, and the menu logs the error and unlocks its buttons.
    state->HandleMenuItemClicked(MiniGameType::Labyrinth, true);
    app.RunFrames(3);
    EXPECT_EQ(app.Lines("[MainMenu] No state for mini-game type 6"), 1);
    EXPECT_TRUE(state->Enabled());
    EXPECT_FALSE(state->Window()->ButtonsLocked());
    // The remembered game is dropped as well, so the next tap on it counts as a first tap.
    EXPECT_FALSE(state->PreviousMenuItemClicked().has_value());
    EXPECT_TRUE(games.empty());
}

TEST_F(MenuState, TheSettingsWindowClosedOnTheSameLanguageShowsTheViewAgainWithoutASecondWarning) {
    // Overrides the volume set in SetUp and must come before the state starts, as the queue checks
    // it on the way.
    Platform::PhoneBridge::SetMusicStreamVolume(0);
    // Open cannot be used here: it asserts that the welcome has completed, and the queue is held
    // up until the message is confirmed.
    state = std::make_shared<MainMenuState>();
    AppContext::SM().StartState(state);
    app.RunSeconds(1.5f);
    ASSERT_EQ(ConfirmWindows().size(), 1u) << "muted: the low-volume message";
    EXPECT_FALSE(state->Window()->InitializedAfterWelcome()) << "the queue waits for the message";
    ConfirmWindows().front()->OnConfirmButtonClicked();
    app.RunSeconds(1.0f);
    ASSERT_TRUE(state->Window()->InitializedAfterWelcome());

    std::function<void()> close;
    // The hook opens no window and only keeps the Closed callback, so the test decides when the
    // settings close.
    MainMenuHooks::Current().OpenSettingsWindow = [&](SettingsWindowCallbacks callbacks) { close = callbacks.Closed; };
    MainMenuViewController* first = state->View();
    state->OpenSettingsWindow();
    EXPECT_EQ(state->View(), nullptr) << "the view closes for the settings";
    ASSERT_TRUE(close);
    close();
    app.RunSeconds(1.0f);
    ASSERT_NE(state->View(), nullptr);
    // The old pointer is compared by address only. Its view is gone and must not be read through
    // it.
    EXPECT_NE(state->View(), first) << "shown anew";
    // The volume is still 0 at this point, so it is the mark kept by the process, not the sound,
    // that holds the message back.
    EXPECT_TRUE(ConfirmWindows().empty()) << "the warning comes once per process";
    EXPECT_TRUE(state->Enabled());
    EXPECT_EQ(app.Lines("[MainMenu] bundle reloading not available yet"), 0) << "same language";
}

TEST_F(MenuState, OnlyStoreAddressesOpenAndNothingWhileTheButtonsAreLocked) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The count of opened addresses starts from zero, as the totals further down depend on it.
    Platform::UrlOpener::Reset();
    // The scheme may be https, in any letter case, or market, and something must follow it: an
    // address without a host, with a bare scheme or with a space in it is refused, as are http and
    // all other schemes listed.
    for (const Case& c : {Case{"https://play.example/store/apps?id=a", true}, Case{"market://details?id=a", true},
                          Case{"HTTPS://play.example/x", true}, Case{"http://play.example/x", false},
                          Case{"https:relative/path", false}, Case{"https:///nohost", false}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"market:", false}, Case{"", false},
                          Case{"https://play.example/a b", false}}) {
        EXPECT_EQ(MainMenuState::IsStoreAddress(c.url), c.opens) << c.url;
        EXPECT_EQ(MainMenuState::OpenStoreAddress(c.url), c.opens) << c.url;
    }
    // Just the first three cases of the table open. IsStoreAddress, called for the same addresses,
    // adds nothing to the count.
    EXPECT_EQ(Platform::UrlOpener::Opened().size(), 3u);
    EXPECT_EQ(app.Lines("[MainMenu] Not a store address: http://play.example/x"), 1);
    EXPECT_EQ(app.Lines("details?id"), 0) << "the warning leaves the query out";

    // Registered before the menu opens, so the parental gate can be built when the promo is
    // tapped.
    RegisterGateTemplates();
    Open();
    // The conversation does not end by itself, so the buttons stay locked until UnlockButtons
    // below.
    state->Window()->LockButtonsAndPlay(Waiting("Start game"), nullptr);
    MainMenuViewInformer::App promo;
    promo.AppURLInPlayMarket = "https://play.example/other";
    state->HandleCrossPromoAppClicked(promo);
    app.RunFrames(2);
    EXPECT_TRUE(Gates().empty()) << "locked: not even the gate";
    state->Window()->UnlockButtons();
    state->HandleCrossPromoAppClicked(promo);
    app.RunFrames(2);
    const auto gates = Gates();
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(Platform::UrlOpener::Opened().size(), 3u) << "nothing opens before the gate is solved";
    const auto& gate = gates.front()->Controller();
    ASSERT_TRUE(gate);
    // The gate's own answer is looked up among its variants and the button with that index is
    // pressed, so the test holds for whatever question the gate asks.
    const auto right = std::find(gate->Variants().begin(), gate->Variants().end(), gate->Answer());
    ASSERT_NE(right, gate->Variants().end());
    gates.front()->OnVariantButtonClicked(static_cast<int>(right - gate->Variants().begin()));
    app.RunFrames(2);
    // Three from the table and one from the solved gate.
    ASSERT_EQ(Platform::UrlOpener::Opened().size(), 4u);
    EXPECT_EQ(Platform::UrlOpener::Opened().back(), "https://play.example/other");
}

}  // namespace
}  // namespace Parlorama::Testing
