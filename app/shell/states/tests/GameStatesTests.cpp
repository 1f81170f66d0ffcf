// The mini-game and customizer states and the transition state on the mini-game testbed: each
// game's layer and services, the return to the menu, the play time, one stop per visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/conversation/progress/CustomizationModel.h"
#include "app/conversation/sound/PhraseProvider.h"
#include "app/minigames/frame/tests/support/MiniGameTestbed.h"
#include "app/minigames/frame/MiniGameController.h"
#include "app/minigames/video/VideoStateData.h"
#include "app/shell/startup/AppContext.h"
#include "app/shell/startup/ParloramaStarter.h"
#include "app/shell/state/IStateMachine.h"
#include "app/shell/states/CustomizationGameState.h"
#include "app/shell/states/MainMenuState.h"
#include "app/shell/states/TransitionState.h"
#include "app/shell/states/games/MiniGameStates.h"
#include "foundation/core/services/ServiceBase.h"
#include "foundation/core/services/ServiceContainer.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Exceptions.h"

namespace Parlorama::Testing {
namespace {

using Kestrel::Service::ServiceContainer;

// A game that builds nothing, for what every game state does alike: logs its construction,
// Initialize and Dispose ("[StandIn] ProbeGame ...") and leaves through InvokeExit.
class ProbeGame final : public MiniGameController {
    PLATFORM_CLASS(ProbeGame, "Parlorama.Testing", PLATFORM_BASE(MiniGameController))

public:
    explicit ProbeGame(Platform::Ref<MiniGameHeaderDescription> header) : MiniGameController(std::move(header)) {
        // Logged at construction, before the layer initializes anything; the order test filters
        // this line out by its " made" ending.
        Platform::Debug::Log("[StandIn] ProbeGame made");
    }
    void Initialize() override { Platform::Debug::Log("[StandIn] ProbeGame Initialize"); }

protected:
    // The two buttons do nothing, which leaves Exit as the probe's only way out.
    void OnCompleteButtonClicked() override {}
    void OnResetButtonClicked() override {}
    // Logged once per disposal, so counting this line shows whether a visit tore its layer down
    // more than once.
    void OnDispose() override { Platform::Debug::Log("[StandIn] ProbeGame Dispose"); }
};
// A second service of the probe's layer, registered after the game; logs as the stand-ins do.
class ProbeTail final : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(ProbeTail, "Parlorama.Testing", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    // Together with the game's own line this makes the order within the layer visible; a layer
    // with a single service could not show it.
    void Initialize() override { Platform::Debug::Log("[StandIn] ProbeTail Initialize"); }

protected:
    void OnDispose() override { Platform::Debug::Log("[StandIn] ProbeTail Dispose"); }
};

// Follows the pattern of the real states (make, hook Exit, register) with services that only log,
// so that the tests below observe what the base class does.
class ProbeGameState final : public MiniGameState {
public:
    explicit ProbeGameState(Platform::Ref<MiniGameHeaderDescription> header) : MiniGameState(std::move(header)) {}
    // Serves as the key for finding the layer and comes back as Where in the play-time events.
    std::string_view MiniGameLayerId() const override { return "ProbeLayer"; }

protected:
    void AddServices(Kestrel::Service::ServiceContainerLayer& layer) override {
        auto controller = std::make_shared<ProbeGame>(Description());
        ExitOn(controller->Exit);
        layer.Add<ProbeGame>(controller);
        layer.Add<ProbeTail>(std::make_shared<ProbeTail>());
    }
};

class GameStates : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the engine, before the testbed builds on it.
        Platform::Engine::Reset();
        bed = std::make_unique<MiniGameTestbed>();
        // The customizer's content, needed by the last row of the layer table.
        bed->ShipFolder("customization", std::filesystem::path(PARLORAMA_SOURCE_DIR) / "content/streaming-assets/customization.bundle");
        menuConfig = &Platform::DataAsset::Create<MainMenuStateConfig>();
        menuConfig->BackgroundSound.Clip = &Platform::AudioClip::Create("MenuMusic", 60.0f);
        // Set before Start, so the application already starts with the menu's configuration.
        bed->App().Config()._appStatesConfig = {menuConfig};
        bed->Start(false);
        // Both data services are registered between Start and InitializeData, so they are present
        // when the data is initialized.
        ServiceContainer::DataServices().Add<CustomizationModel>(std::make_shared<CustomizationModel>());
        ServiceContainer::DataServices().Add<PhraseProvider>(std::make_shared<PhraseProvider>());
        bed->InitializeData();
    }
    void TearDown() override {
        // The testbed goes first, while the engine objects it uses still exist; the reset then
        // clears the rest for the next test.
        bed.reset();
        Platform::Engine::Reset();
    }

    // Type names in registration order. The layer must exist, because GetLayer throws for an
    // unknown name.
    std::vector<std::string> Services(const std::string& layer) const {
        std::vector<std::string> names;
        for (const auto& registration : ServiceContainer::GetLayer(layer).Services()) names.push_back(registration.Type->Name());
        return names;
    }
    std::vector<std::string> Playtimes() const {
        std::vector<std::string> events;
        // Collects from the whole test, not from the last visit, so a test with several visits has
        // to remember the earlier count.
        for (const std::string& e : bed->App().AnalyticsEvents())
            if (e.starts_with("event Playtime")) events.push_back(e);
        return events;
    }
    // The full text of one event: 30 and "ProbeLayer" give "event Playtime
    // {PlaytimeInSeconds=int:30, Where=text:ProbeLayer}". The tests compare whole strings, so the
    // seconds must match exactly.
    static std::string Playtime(int seconds, const std::string& where) {
        return "event Playtime {PlaytimeInSeconds=int:" + std::to_string(seconds) + ", Where=text:" + where + "}";
    }
    // GetLayer reports a missing layer by throwing. Only that exception means "no"; anything else
    // passes through and fails the test.
    bool LayerExists(const std::string& layer) const {
        try {
            ServiceContainer::GetLayer(layer);
            return true;
        } catch (const Platform::KeyNotFoundException&) {
            return false;
        }
    }
    // A running total over the test's log; a test that starts several menus compares it with an
    // earlier reading.
    int MenuStarts() const { return bed->Lines("MainState. Started"); }
    std::shared_ptr<ProbeGameState> StartProbe() {
        // The header only has to be a valid one. The state is made directly, not through the
        // factory, so the market's services play no part.
        auto state = std::make_shared<ProbeGameState>(MiniGameTestbed::Header("Market"));
        AppContext::SM().StartState(state);
        return state;
    }
    // Refers to the instance owned by the layer, so the reference may be used only until the layer
    // is disposed.
    static ProbeGame& Probe() { return ServiceContainer::GetService<ProbeGame>("ProbeLayer"); }

    std::unique_ptr<MiniGameTestbed> bed;
    // Not owned: the asset is created through the engine, and the fixture never deletes it.
    MainMenuStateConfig* menuConfig = nullptr;
};

TEST_F(GameStates, EachGameBuildsItsLayerInOrderAndTheExitDisposesItBeforeTheMenu) {
    struct Case {
        // A function and not a finished state, so that each state is constructed only when its
        // turn comes, after the previous one has left.
        std::function<std::shared_ptr<IState>()> make;
        std::string layer;
        std::vector<std::string> services;
    };
    const auto header = [](MiniGameType type) { return MiniGameTestbed::Header(ToString(type)); };
    const auto game = [header](MiniGameType type) {
        // The inner lambda runs long after this call has returned, so it captures the type and the
        // header maker by value.
        return [type, header] { return CreateMiniGameState(type, header(type)); };
    };
    // The services are listed in the order of registration, and the comparison is sensitive to it:
    // moving the drawing controller to the front would fail its row. The customizer has no
    // MiniGameType and is therefore made directly.
    const Case cases[] = {
        {game(MiniGameType::Market), "MarketLayer", {"MarketController"}},
        {game(MiniGameType::Bathroom), "BathroomLayer", {"BathroomController", "EngineEventProxy"}},
        {game(MiniGameType::Drawing), "DrawingLayer", {"DrawingDataProvider", "EngineEventProxy", "DrawingController"}},
        {game(MiniGameType::Laundry), "LaundryLayer", {"LaundryController", "EngineEventProxy"}},
        {game(MiniGameType::Emotions), "EmotionsLayer", {"EmotionsController", "EngineEventProxy"}},
        {game(MiniGameType::Labyrinth), "LabyrinthLayer", {"LabyrinthController", "EngineEventProxy"}},
        {game(MiniGameType::Cartoons), "CartoonsLayer", {"VideoGameController", "VideoStateData", "ConnectionAvailabilityService"}},
        {game(MiniGameType::Songs), "SongsLayer", {"VideoGameController", "VideoStateData", "ConnectionAvailabilityService"}},
        {game(MiniGameType::VideoCall), "VideoCallLayer", {"VideoCallController", "EngineEventProxy"}},
        {[] { return std::make_shared<CustomizationGameState>(); }, "CustomizerLayer", {"AvatarCustomizerWindowController"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // The menu is started once per row, so the count is taken anew each time.
        const int menus = MenuStarts();
        std::shared_ptr<IState> state = c.make();
        ASSERT_NE(state, nullptr);
        AppContext::SM().StartState(state);
        // No frame has run since StartState: the layer is built and initialized within the call
        // itself.
        ASSERT_TRUE(LayerExists(c.layer));
        EXPECT_EQ(Services(c.layer), c.services);
        EXPECT_TRUE(ServiceContainer::GetLayer(c.layer).IsInitialized());
        EXPECT_EQ(AppContext::AudioService().Music().Clip.Get(), menuConfig->BackgroundSound.Clip.Get()) << "the menu's music plays on";
        // Checks that the shared theater code picked up the type of the concrete state.
        if (c.layer == "CartoonsLayer") {
            EXPECT_EQ(ServiceContainer::GetService<VideoStateData>(c.layer).MiniGame(), "Cartoons");
        }

        // Leaves through the state and not through the controller's Exit, so one call fits every
        // row. The cast to a reference throws if a row's state were not a MiniGameState. The state
        // is disabled at once, while its layer goes only later, behind the cover.
        dynamic_cast<MiniGameState&>(*state).BackToMainMenu();
        EXPECT_FALSE(state->Enabled());
        // Long enough for the cover to close, the layer to be disposed and the menu to start.
        bed->RunSeconds(1.0f);
        EXPECT_FALSE(LayerExists(c.layer));
        EXPECT_EQ(MenuStarts(), menus + 1);
        EXPECT_NE(dynamic_cast<MainMenuState*>(AppContext::SM().CurrentState()), nullptr);
        // Stops the menu and gives it time to go, so that the next row starts without it.
        AppContext::SM().StopState<MainMenuState>();
        bed->RunSeconds(1.0f);
    }
}

// Two visits with the same expected events, the second with the wall clock set back. Counting the
// pause would make the second event 620 seconds (600 + 20); measuring by the wall clock in the
// second visit would even give a negative time.
TEST_F(GameStates, PlayTimeLeavesOutThePauseAndIgnoresTheWallClock) {
    for (const bool clockSetBack : {false, true}) {
        SCOPED_TRACE(clockSetBack);
        // The first visit's events stay in the list, so this is 0 in the first pass and 2 in the
        // second.
        const std::size_t before = Playtimes().size();
        StartProbe();
        bed->RunSeconds(30.0f);
        // Pausing reports the 30 seconds played so far. The count starts afresh on resuming, which
        // is why the exit reports 20 and not 50.
        ParloramaStarter::ApplicationPause.Invoke(true);
        bed->App().Clock().Advance(std::chrono::minutes(10));
        ParloramaStarter::ApplicationPause.Invoke(false);
        if (clockSetBack) bed->App().Clock().SetUtcNow(bed->App().Clock().UtcNow() - std::chrono::hours(1));
        bed->RunSeconds(20.0f);
        // The second event is sent during the call; the list is read before another frame runs.
        Probe().InvokeExit();
        const std::vector<std::string> events = Playtimes();
        ASSERT_EQ(events.size(), before + 2);
        EXPECT_EQ(events[before], Playtime(30, "ProbeLayer"));
        EXPECT_EQ(events[before + 1], Playtime(20, "ProbeLayer"));
        bed->RunSeconds(1.0f);
        // Clears away the menu that the exit led to, so that the second pass begins like the
        // first.
        AppContext::SM().StopState<MainMenuState>();
        bed->RunSeconds(1.0f);
    }
}

// A quit reports the time but leaves the state running here: after 5 seconds, a quit, 3 more
// seconds and an exit, the events say 5 and 3, not 5 and 8.
TEST_F(GameStates, AQuitCountsOnceAndASecondExitDoesNothing) {
    StartProbe();
    bed->RunSeconds(5.0f);
    ParloramaStarter::ApplicationQuit.Invoke();
    bed->RunSeconds(3.0f);
    Probe().InvokeExit();
    // A second exit: the game's own guard is passed by, as a game raising it twice would.
    ProbeGame& game = Probe();
    game.Exit.Invoke();
    EXPECT_EQ(Playtimes(), (std::vector<std::string>{Playtime(5, "ProbeLayer"), Playtime(3, "ProbeLayer")}));
    bed->RunSeconds(0.2f);
    // The cover is still closing 0.2 seconds after the exit, so the layer exists and the reference
    // is valid. This raise must not start a second return either.
    game.Exit.Invoke();
    bed->RunSeconds(1.0f);
    EXPECT_EQ(Playtimes().size(), 2u);
    EXPECT_EQ(MenuStarts(), 1);
    // A repeated teardown would go looking for a layer that is no longer there.
    EXPECT_EQ(bed->Lines("Layer not found"), 0);
    EXPECT_EQ(bed->Lines("[StandIn] ProbeGame Dispose"), 1);
}

TEST_F(GameStates, OnceTheCoverIsOpaqueTheServicesGoInRegistrationOrderBeforeTheMenu) {
    StartProbe();
    bed->RunSeconds(1.0f);
    Probe().InvokeExit();
    // Splits the return in two: after 0.3 seconds the cover is not yet opaque and everything still
    // stands; by 0.8 seconds the layer must have gone.
    bed->RunSeconds(0.3f);
    EXPECT_TRUE(LayerExists("ProbeLayer")) << "still fading in";
    EXPECT_EQ(MenuStarts(), 0);
    bed->RunSeconds(0.5f);
    EXPECT_FALSE(LayerExists("ProbeLayer"));
    std::vector<std::string> order;
    for (const auto& entry : bed->Log().entries()) {
        const std::string& line = entry.message;
        // Keeps the probes' Initialize and Dispose lines and the start of the menu, and drops the
        // construction lines, which say nothing about the layer's order.
        if ((line.starts_with("[StandIn] Probe") && !line.ends_with(" made")) || line == "MainState. Started") order.push_back(line);
    }
    // Disposal runs in the same order as initialization, not in reverse, and the menu starts only
    // after the last service has gone.
    EXPECT_EQ(order, (std::vector<std::string>{"[StandIn] ProbeGame Initialize", "[StandIn] ProbeTail Initialize",
                                               "[StandIn] ProbeGame Dispose", "[StandIn] ProbeTail Dispose", "MainState. Started"}));
}

// ---- The transition.

class Quiet final : public StateBase {
protected:
    void OnStart() override { Platform::Debug::Log("Quiet started"); }
    void OnStop() override { Platform::Debug::Log("Quiet stopped"); }
};
class Next final : public StateBase {
protected:
    // Marks the moment at which a transition hands over; the tests count these lines.
    void OnStart() override { Platform::Debug::Log("Next started"); }
    void OnStop() override {}
};

TEST_F(GameStates, ATransitionStopsTheOtherStateAndStartsItsNextOneSecondOfRealTimeLater) {
    struct Case {
        const char* other;
        std::function<std::shared_ptr<IState>()> make;
    };
    // The null row covers a transition with no state running before it, so each use of the other
    // state below is guarded.
    const Case cases[] = {{"none", [] { return std::shared_ptr<IState>(); }},
                          {"Quiet", [] { return std::make_shared<Quiet>(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        // The log is kept across the rows: 0 in the first pass, 1 in the second.
        const int nextStarts = bed->Lines("Next started");
        const std::shared_ptr<IState> other = c.make();
        if (other) {
            AppContext::SM().StartState(other);
            bed->RunSeconds(0.5f);
            ASSERT_TRUE(other->Enabled());
        }
        // Compared by address only, so it does not matter whether any clip is playing.
        const Platform::AudioClip* music = AppContext::AudioService().Music().Clip.Get();
        // Stops game time, so a delay measured in scaled time would never run out and Next would
        // not start.
        Platform::Time::SetTimeScale(0.0f);
        AppContext::SM().StartState(std::make_shared<TransitionState>(std::make_shared<Next>()));
        if (other) {
            EXPECT_FALSE(other->Enabled()) << "stopped first";
        }
        // The two runs bracket the one second: at 0.95 Next must not have started, at 1.05 it must
        // have.
        bed->RunSeconds(0.95f);
        EXPECT_EQ(bed->Lines("Next started"), nextStarts);
        bed->RunSeconds(0.1f);
        EXPECT_EQ(bed->Lines("Next started"), nextStarts + 1);
        EXPECT_EQ(AppContext::AudioService().Music().Clip.Get(), music) << "no music of its own";
        // The time scale is global, so it is put back before the next row.
        Platform::Time::SetTimeScale(1.0f);
        AppContext::SM().StopState<Next>();
    }
}

TEST_F(GameStates, ATransitionStoppedByAnotherGoesOnAtOnceAndItsPendingCallIsKilled) {
    auto transition = std::make_shared<TransitionState>(std::make_shared<Next>());
    AppContext::SM().StartState(transition);
    bed->RunSeconds(0.5f);
    // Halfway through its second the transition is stopped from outside, and Next starts within
    // the call, without another frame.
    AppContext::SM().StopState(transition.get());
    EXPECT_EQ(bed->Lines("Next started"), 1);
    AppContext::SM().StopState<Next>();
    // Takes the time to 1.5 seconds, past the moment at which the original delay would have ended.
    // Had its call survived, the count would now be 2.
    bed->RunSeconds(1.0f);
    EXPECT_EQ(bed->Lines("Next started"), 1);
}

}  // namespace
}  // namespace Parlorama::Testing
