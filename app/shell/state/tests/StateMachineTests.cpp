/*
 * Checks the state machine, its configuration table and the music of AppStateBase, in three groups
 * with a fixture each. The first group uses states that write to a shared journal, so that the
 * order of starts and stops can be compared as one list. The second registers test configuration
 * types and records the log, to see which assets the table accepts. The third runs states against
 * a real audio service in the "Permanent" layer and lets simulated time pass while music fades.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/AppModule.h"
#include "app/shell/state/AppStateBase.h"
#include "app/shell/state/StateMachine.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/sound/tests/SoundTestSupport.h"
#include "framework/ui/FrameworkUiModule.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/TypeRegistry.h"

namespace Parlorama {

// Test-only configuration types, registered so the machine can key them.
class BaseTestConfig : public Platform::DataAssetT<BaseTestConfig, StateConfigBase> {
    PLATFORM_CLASS(BaseTestConfig, "Parlorama.Tests")

public:
    BaseTestConfig() = default;
    BaseTestConfig(const BaseTestConfig&) = default;
};

// Derives from a configuration that is in the table, to show that a lookup of the derived type
// does not settle for its base.
class DerivedTestConfig : public Platform::DataAssetT<DerivedTestConfig, BaseTestConfig> {
    PLATFORM_CLASS(DerivedTestConfig, "Parlorama.Tests")

public:
    DerivedTestConfig() = default;
    DerivedTestConfig(const DerivedTestConfig&) = default;
};

namespace {

using Kestrel::Service::ServiceContainer;

// Writes "<name> start" and "<name> stop" to a shared journal.
class JournalState : public StateBase {
public:
    // The journal is borrowed and must outlive every start and stop of the state.
    JournalState(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(&journal) {}

protected:
    void OnStart() override { _journal->push_back(_name + " start"); }
    void OnStop() override { _journal->push_back(_name + " stop"); }

private:
    std::string _name;
    std::vector<std::string>* _journal;
};

class StateA : public JournalState {
public:
    using JournalState::JournalState;
};
// A different run-time type that still casts to StateA: the machine lets both run, while
// GetState<StateA> accepts either.
class StateB : public StateA {
public:
    using StateA::StateA;
};
// Shares only JournalState with the other two, so lookups for StateA or StateB pass it over.
class StateC : public JournalState {
public:
    using JournalState::JournalState;
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        ServiceContainer::Reset();
    }
    void TearDown() override {
        // The reverse of SetUp: the services are dropped before the engine is reset.
        ServiceContainer::Reset();
        Platform::Engine::Reset();
    }

    template <class T>
    std::shared_ptr<T> Make(const std::string& name) {
        return std::make_shared<T>(name, journal);
    }

    StateMachine machine;
    // Declared after the machine and so destroyed before it and the states it holds. That works
    // because the states write to the journal only when started or stopped, not when destroyed.
    std::vector<std::string> journal;
};

TEST_F(StateMachineTest, AStateOfARunningTypeIsIgnoredButADerivedTypeRunsBesideIt) {
    auto first = Make<StateA>("a1");
    machine.StartState(first);
    // Refused by its type, not its identity: "a2" is another object, yet it neither starts nor
    // becomes the current state.
    machine.StartState(Make<StateA>("a2"));
    EXPECT_EQ(machine.CurrentState(), first.get());
    ASSERT_EQ(machine.States().size(), 1u);

    auto derived = Make<StateB>("b");
    machine.StartState(derived);
    EXPECT_EQ(machine.CurrentState(), derived.get());
    ASSERT_EQ(machine.States().size(), 2u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1 start", "b start"}));
    EXPECT_TRUE(derived->Enabled());
    EXPECT_EQ(derived->StateMachine(), &machine);

    // Derived types count for GetState: the first in start order.
    EXPECT_EQ(machine.GetState<StateA>(), first.get());
    EXPECT_EQ(machine.GetState<StateB>(), derived.get());
    EXPECT_EQ(machine.GetState<StateC>(), nullptr);
    // The derived state is skipped and "a1" is left. Asking for a state other than StateA then
    // finds nothing, because both running states are StateA.
    EXPECT_EQ(machine.GetOtherState<StateB>(), first.get());
    EXPECT_EQ(machine.GetOtherState<StateA>(), nullptr);
}

TEST_F(StateMachineTest, StoppingRemovesTheStateButKeepsCurrentStateAndRunsOnStopForUnlistedStates) {
    auto a = Make<StateA>("a");
    machine.StartState(a);
    machine.StopState(nullptr);
    EXPECT_EQ(machine.States().size(), 1u);

    auto unlisted = Make<StateC>("c");
    // This state was never started, so the journal gets "c stop" without a "c start".
    machine.StopState(unlisted.get());
    EXPECT_EQ(machine.States().size(), 1u);

    machine.StopState<StateA>();
    EXPECT_TRUE(machine.States().empty());
    // The machine still shares ownership of its current state, so the pointer stays valid after
    // the stop.
    EXPECT_EQ(machine.CurrentState(), a.get());
    EXPECT_FALSE(a->Enabled());
    // Kept after the stop, because OnStop may need the machine to start a successor.
    EXPECT_EQ(a->StateMachine(), &machine);
    machine.StopState<StateA>();  // none runs: nothing
    EXPECT_EQ(journal, (std::vector<std::string>{"a start", "c stop", "a stop"}));

    // A stopped state's type may start again.
    machine.StartState(Make<StateA>("again"));
    EXPECT_EQ(machine.States().size(), 1u);
}

// The machine may hold the only owner of a state that stops itself and starts its successor.
class HandOverState : public StateBase {
public:
    explicit HandOverState(std::vector<std::string>& journal) : _journal(&journal) {}
    // Valid only once the state has been started, since the machine pointer is null before that.
    void Finish() { StateMachine()->StopState(this); }

protected:
    void OnStart() override { _journal->push_back("hand-over start"); }
    void OnStop() override {
        _journal->push_back("hand-over stop");
        // Runs inside the machine's StopState, when this state has already left the list.
        StateMachine()->StartState(std::make_shared<StateC>("next", *_journal));
    }

private:
    std::vector<std::string>* _journal;
};

TEST_F(StateMachineTest, AStateStoppingItselfStartsItsSuccessorFromItsStop) {
    auto state = std::make_shared<HandOverState>(journal);
    std::weak_ptr<HandOverState> watch = state;
    // Moved in, so that the machine holds the only owners; the weak pointer does not count as one.
    machine.StartState(std::move(state));
    watch.lock()->Finish();
    // The list let go of the state when it stopped, and the successor replaced it as the current
    // state. The last temporary owners ended with the previous statement.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(journal, (std::vector<std::string>{"hand-over start", "hand-over stop", "next start"}));
    EXPECT_NE(machine.GetState<StateC>(), nullptr);
}

class StateConfigTest : public StateMachineTest {
protected:
    void SetUp() override {
        StateMachineTest::SetUp();
        Platform::ResetModules();
        Corvane::RegisterFrameworkModules();
        RegisterAppModules();
        // The test types are registered after the framework's and the app's modules, and after the
        // reset that would remove them.
        Platform::RegisterModule("Parlorama.Tests", {&Platform::TypeOf<BaseTestConfig>(), &Platform::TypeOf<DerivedTestConfig>()});
        // Created last, so that it records the test's own lines and not those of the registration.
        log = std::make_unique<Platform::RecordingLogSink>();
    }
    void TearDown() override {
        log.reset();
        Platform::ResetModules();
        StateMachineTest::TearDown();
    }
    std::unique_ptr<Platform::RecordingLogSink> log;
};

TEST_F(StateConfigTest, ConfigurationsAreFoundByTheirExactTypeOnly) {
    auto& base = Platform::DataAsset::Create<BaseTestConfig>();
    auto& logo = Platform::DataAsset::Create<LogoStateConfig>();
    const std::vector<Platform::Ref<StateConfigBase>> list = {&base, &logo};
    StateMachine configured(StateMachine::MakeConfigTable(list));
    EXPECT_EQ(configured.GetStateConfig<BaseTestConfig>(), &base);
    EXPECT_EQ(configured.GetStateConfig<LogoStateConfig>(), &logo);
    EXPECT_EQ(configured.GetStateConfig<DerivedTestConfig>(), nullptr);
    EXPECT_EQ(configured.GetStateConfig<LoadingStateConfig>(), nullptr);
    // A machine made without a table answers null for a known type as well.
    EXPECT_EQ(StateMachine().GetStateConfig<LogoStateConfig>(), nullptr);
}

TEST_F(StateConfigTest, ASecondConfigurationOfOneTypeOrAnEmptyEntryIsLeftOutLoudly) {
    auto& first = Platform::DataAsset::Create<LogoStateConfig>();
    auto& second = Platform::DataAsset::Create<LogoStateConfig>();
    const std::vector<Platform::Ref<StateConfigBase>> list = {&first, Platform::Ref<StateConfigBase>(), &second};
    const StateMachine::ConfigTable table = StateMachine::MakeConfigTable(list);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].second.Get(), &first);
    int errors = 0;
    for (const auto& entry : log->entries()) errors += entry.type == Platform::LogType::Error;
    // One line for the empty entry and one for the second logo configuration, while the first is
    // kept.
    EXPECT_EQ(errors, 2);
}

// A screen with music: its configuration's background sound, or none.
class MusicState : public AppStateBase {
public:
    // The configuration is borrowed; null stands for a state without one.
    explicit MusicState(StateConfigBase* config) : _config(config) {}

protected:
    StateConfigBase* GetStateConfig() override { return _config; }

private:
    StateConfigBase* _config;
};
// A type of its own, because the machine would ignore a second MusicState while one is running.
class OtherMusicState : public MusicState {
public:
    using MusicState::MusicState;
};

class AppStateTest : public Kestrel::Sound::Testing::SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        ServiceContainer::Reset();
        audio = std::make_shared<Corvane::UI::AudioService>(Corvane::UI::AudioService::Settings{0.5f, 0.25f, 1.0f});
        // AppStateBase fetches the audio service through AppContext, so it has to be registered
        // here. The machine is passed to each state directly and needs no registration.
        ServiceContainer::Add<Corvane::UI::AudioService>("Permanent", audio);
        ServiceContainer::InitializeLayer("Permanent");
    }
    void TearDown() override {
        ServiceContainer::Reset();
        SoundTest::TearDown();
    }

    std::shared_ptr<Corvane::UI::AudioService> audio;
    StateMachine machine;
};

TEST_F(AppStateTest, AStateWithoutBackgroundSoundStopsTheMusicOfThePreviousOne) {
    auto& withMusic = Platform::DataAsset::Create<LogoStateConfig>();
    withMusic.BackgroundSound.Clip = Clip("theme", 60.0f);
    auto& silent = Platform::DataAsset::Create<LoadingStateConfig>();

    auto first = std::make_shared<MusicState>(&withMusic);
    machine.StartState(first);
    // A handle to this very sound, kept so that it can still be asked once the service has gone on
    // to something else.
    const Kestrel::Sound::AudioInfo music = audio->Music();
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.Source->loop());
    // Stopping the state leaves the music alone, as its OnStop is empty; it is the next state's
    // start that ends it.
    machine.StopState(first.get());

    machine.StartState(std::make_shared<OtherMusicState>(&silent));
    // The music fades instead of ending at once, so time must pass before the check.
    RunSeconds(0.6f);
    EXPECT_FALSE(music.IsPlaying());

    // No configuration at all stops the music too.
    machine.StopState<OtherMusicState>();
    machine.StartState(std::make_shared<MusicState>(&withMusic));
    ASSERT_TRUE(audio->Music().IsPlaying());
    const Kestrel::Sound::AudioInfo again = audio->Music();
    // The MusicState is still running here: the start of a newer state is enough to end the music.
    machine.StartState(std::make_shared<OtherMusicState>(nullptr));
    RunSeconds(0.6f);
    EXPECT_FALSE(again.IsPlaying());
}

}  // namespace
}  // namespace Parlorama
