#include "foundation/core/util/StateMachine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/util/SimpleStateMachine.h"
#include "foundation/core/util/State.h"
#include "foundation/core/util/StateConfigAssetBase.h"
#include "foundation/core/util/StateUtil.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Engine.h"

namespace Kestrel::States {
namespace {

using Journal = std::vector<std::string>;

class Step;
using Machine = StateMachine<std::shared_ptr<Step>>;

// A plain state that writes its hooks and events into a journal as "name.What".
class Step : public State<Machine> {
public:
    Step(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {
        Begin().Add([this](IState&) { Write("Begin"); });
        Active().Add([this](IState&) { Write("ActiveEvent"); });
        Ended().Add([this](IState&) { Write("EndedEvent"); });
    }

    CanEnd canEnd = CanEnd::Yes;
    bool immediateEnd = true;
    std::function<void(Step&)> onBegin;

    CanEnd CanEndCurrent(IState* /*nextState*/) override { return canEnd; }
    const std::string& Name() const { return _name; }

protected:
    void OnBegin() override {
        Write("OnBegin");
        if (onBegin) onBegin(*this);
    }
    void OnActive() override { Write("OnActive"); }
    bool IsImmediateEnd() override { return immediateEnd; }
    void OnEnding(bool forced) override { Write(forced ? "OnEnding(forced)" : "OnEnding"); }
    void OnEnded(bool /*forced*/) override { Write("OnEnded"); }
    void OnDeactivated() override { Write("OnDeactivated"); }

private:
    void Write(const std::string& what) { _journal.push_back(_name + "." + what); }

    std::string _name;
    Journal& _journal;
};

std::string NameOf(const std::shared_ptr<Step>& step) { return step ? step->Name() : "none"; }

class StateMachineTest : public ::testing::Test {
protected:
    StateMachineTest() {
        machine.StateChanging.Add([this](const Machine::Change& c) {
            journal.push_back("Changing(" + NameOf(c.OldValue) + "," + NameOf(c.NewValue) + ")");
        });
        machine.StateChanged.Add([this](const Machine::Change& c) {
            journal.push_back("Changed(" + NameOf(c.OldValue) + "," + NameOf(c.NewValue) + ")");
        });
    }

    std::shared_ptr<Step> Make(const std::string& name) { return std::make_shared<Step>(name, journal); }

    Journal journal;
    Machine machine;
};

TEST_F(StateMachineTest, IdleMachineStartsTheFirstStateAtOnce) {
    auto a = Make("A");
    machine.SheduleState(a);
    EXPECT_EQ(machine.State(), a);
    EXPECT_EQ(a->Status(), StateStatus::Active);
    EXPECT_EQ(a->StateMachine(), &machine);
    EXPECT_EQ(journal, (Journal{"Changing(none,A)", "A.Begin", "A.OnBegin", "A.OnActive", "A.ActiveEvent",
                                "Changed(none,A)"}));
}

TEST_F(StateMachineTest, NextStateEndsAndDeactivatesTheCurrentOne) {
    auto a = Make("A");
    auto b = Make("B");
    machine.SheduleState(a);
    journal.clear();
    machine.SheduleState(b);
    EXPECT_EQ(machine.State(), b);
    EXPECT_EQ(machine.PreviousState(), a);
    EXPECT_EQ(machine.NextState(), b);
    EXPECT_EQ(machine.GetPreviousState(), a.get());
    EXPECT_EQ(a->Status(), StateStatus::None);
    EXPECT_EQ(b->Status(), StateStatus::Active);
    EXPECT_EQ(journal, (Journal{"A.OnEnding", "A.OnEnded", "A.EndedEvent", "A.OnDeactivated", "Changing(A,B)",
                                "B.Begin", "B.OnBegin", "B.OnActive", "B.ActiveEvent", "Changed(A,B)"}));
    // Deactivation empties the state's events.
    EXPECT_TRUE(a->Begin().Empty());
    EXPECT_TRUE(a->Ended().Empty());
}

TEST_F(StateMachineTest, RefusingStateKeepsTheQueueInOrder) {
    auto a = Make("A");
    auto b = Make("B");
    auto c = Make("C");
    a->canEnd = CanEnd::No;
    machine.SheduleState(a);
    machine.SheduleState(b, false);
    machine.SheduleState(c, false);
    EXPECT_EQ(machine.State(), a);
    EXPECT_EQ(machine.NextSheduled(), b);
    EXPECT_TRUE(machine.IsStateSheduled([&](IState& s) { return &s == c.get(); }));

    a->End(false);
    EXPECT_EQ(machine.State(), b);
    EXPECT_EQ(machine.NextSheduled(), c);
    b->End(false);
    EXPECT_EQ(machine.State(), c);
    EXPECT_EQ(machine.PreviousState(), b);
    EXPECT_EQ(machine.GetNextSheduled(), nullptr);
}

TEST_F(StateMachineTest, SlowEndingWaitsUnlessInstant) {
    auto a = Make("A");
    auto b = Make("B");
    a->immediateEnd = false;
    machine.SheduleState(a);
    machine.SheduleState(b);
    EXPECT_EQ(a->Status(), StateStatus::Ending);
    EXPECT_EQ(machine.State(), a);

    machine.SheduleState(b, true, CanEnd::YesInstant);
    EXPECT_EQ(a->Status(), StateStatus::None);
    EXPECT_EQ(machine.State(), b);
}

TEST_F(StateMachineTest, NextStateLockKeepsAnEndedStateCurrent) {
    auto a = Make("A");
    auto b = Make("B");
    machine.SheduleState(a);
    StateUtil::EndWithLockNext(*a);
    EXPECT_EQ(a->Status(), StateStatus::Ended);
    EXPECT_EQ(machine.State(), a);

    machine.SheduleState(b);
    EXPECT_EQ(machine.State(), a);
    EXPECT_EQ(machine.NextSheduled(), b);

    StateUtil::UnlockNext(*a);
    EXPECT_EQ(a->Status(), StateStatus::None);
    EXPECT_EQ(machine.State(), b);
    EXPECT_EQ(b->Status(), StateStatus::Active);
}

TEST_F(StateMachineTest, EndWhileBeginningTakesEffectAfterActiveOnce) {
    auto a = Make("A");
    auto b = Make("B");
    machine.SheduleState(b);
    // A is asked to end from its own OnBegin; the request is carried out right after Active.
    a->onBegin = [](Step& s) { s.End(false); };
    machine.SheduleState(a);
    EXPECT_EQ(a->Status(), StateStatus::None);
    EXPECT_EQ(machine.State(), nullptr);
    EXPECT_EQ(machine.PreviousState(), b);
    const Journal tail(journal.end() - 9, journal.end());
    EXPECT_EQ(tail, (Journal{"A.Begin", "A.OnBegin", "A.OnActive", "A.ActiveEvent", "Changed(B,A)", "A.OnEnding",
                             "A.OnEnded", "A.EndedEvent", "A.OnDeactivated"}));

    // Begun again later, it stays: the request was used up.
    a->onBegin = nullptr;
    machine.SheduleState(a);
    EXPECT_EQ(machine.State(), a);
    EXPECT_EQ(a->Status(), StateStatus::Active);
}

TEST_F(StateMachineTest, StopAndClearEmptiesTheQueueAndDeactivates) {
    for (const bool nextLocked : {false, true}) {
        SCOPED_TRACE(nextLocked ? "next-state lock on" : "no lock");
        Machine m;
        auto a = Make("A");
        auto b = Make("B");
        a->canEnd = CanEnd::No;
        m.SheduleState(a);
        m.SheduleState(b, false);
        m.SetIsStateEndingLocked(true);
        m.SetIsNextStateLocked(nextLocked);

        m.StopAndClear();
        EXPECT_EQ(m.State(), nullptr);
        EXPECT_EQ(m.NextSheduled(), nullptr);
        EXPECT_FALSE(m.IsStateEndingLocked());
        EXPECT_EQ(a->Status(), StateStatus::None);
        EXPECT_EQ(b->Status(), StateStatus::None);  // never started
        m.StopAndClear();                           // idle: nothing
    }
}

TEST_F(StateMachineTest, SheduleOnEnded) {
    auto a = Make("A");
    auto b = Make("B");
    auto c = Make("C");
    machine.SheduleState(a);
    a->canEnd = CanEnd::No;
    StateUtil::SheduleOnEnded(*a, b);
    a->End(false);
    EXPECT_EQ(machine.State(), b);

    // A has ended and is no longer current: nothing happens.
    journal.clear();
    StateUtil::SheduleOnEnded(*a, c);
    EXPECT_EQ(machine.State(), b);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(StateUtil::ActiveAndNotEnding(*b));
    EXPECT_FALSE(StateUtil::ActiveAndNotEnding(*a));
}

TEST_F(StateMachineTest, ForceEndCurrentReleasesTheEndingLock) {
    auto a = Make("A");
    auto b = Make("B");
    a->canEnd = CanEnd::No;
    machine.SheduleState(a);
    machine.SheduleState(b);
    StateUtil::LockEnding(*a);
    a->canEnd = CanEnd::Yes;
    // Releasing the lock ends A for B; B, current by then, is the state forced to end.
    machine.ForceEndCurrent();
    EXPECT_FALSE(machine.IsStateEndingLocked());
    EXPECT_EQ(a->Status(), StateStatus::None);
    EXPECT_EQ(b->Status(), StateStatus::None);
    EXPECT_EQ(machine.State(), nullptr);
    EXPECT_EQ(machine.PreviousState(), a);
}

TEST_F(StateMachineTest, CallerErrors) {
    auto a = Make("A");
    EXPECT_THROW(machine.ForceEndCurrent(), Platform::InvalidOperationException);
    EXPECT_THROW(machine.TryEndForNext(a), Platform::InvalidOperationException);
    EXPECT_THROW(machine.SheduleState(std::shared_ptr<Step>()), Platform::ArgumentNullException);
    EXPECT_THROW(StateUtil::LockNext(*a), Platform::InvalidOperationException);

    StateMachine<std::shared_ptr<IState>> other;
    EXPECT_THROW(a->Initialize(&other), Platform::InvalidCastException);

    // The interface form converts to the machine's state type.
    class Stranger : public State<StateMachine<std::shared_ptr<IState>>> {};
    auto stranger = std::make_shared<Stranger>();
    IStateMachine& untyped = machine;
    EXPECT_THROW(untyped.SheduleState(*stranger), Platform::InvalidCastException);
    untyped.SheduleState(*a);
    EXPECT_EQ(machine.State(), a);
}

TEST_F(StateMachineTest, StateForgetsADestroyedMachine) {
    auto a = Make("A");
    {
        Machine shortLived;
        shortLived.SheduleState(a);
        EXPECT_EQ(a->StateMachine(), &shortLived);
    }
    EXPECT_EQ(a->StateMachine(), nullptr);
    EXPECT_EQ(a->GetStateMachine(), nullptr);
    a->End(false);  // ends without a machine to tell
    EXPECT_EQ(a->Status(), StateStatus::Ended);
}

// ---- Asset states ----------------------------------------------------------------------------

class Scene;
using AssetMachine = StateMachine<Platform::Ref<Scene>>;

class Scene : public Platform::DataAssetT<Scene, StateConfigAssetBase<AssetMachine>> {
public:
    int deactivations = 0;

protected:
    void _onDeactivated() override { ++deactivations; }
};

class AssetStateTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::Engine::Reset(); }
};

TEST_F(AssetStateTest, EndingLockHoldsBackTheQueue) {
    AssetMachine machine;
    Scene& a = Platform::DataAsset::Create<Scene>();
    Scene& b = Platform::DataAsset::Create<Scene>();
    machine.SheduleState(a);
    machine.SetIsStateEndingLocked(true);
    machine.SheduleState(b);
    EXPECT_EQ(machine.State(), &a);
    EXPECT_EQ(a.Status(), StateStatus::Active);

    machine.SetIsStateEndingLocked(false);
    EXPECT_EQ(machine.State(), &b);
    EXPECT_EQ(a.deactivations, 1);
    EXPECT_EQ(machine.NextState(), &b);
}

TEST_F(AssetStateTest, AssetEndedWhileBeginningIsNotEndedAgainWhenRescheduled) {
    AssetMachine machine;
    Scene& a = Platform::DataAsset::Create<Scene>();
    Scene& b = Platform::DataAsset::Create<Scene>();
    a.Begin().Add([](IState& s) { s.End(false); });
    machine.SheduleState(a);
    EXPECT_EQ(a.Status(), StateStatus::None);
    EXPECT_EQ(machine.State(), nullptr);

    machine.SheduleState(a);
    EXPECT_EQ(a.Status(), StateStatus::Active);
    machine.SheduleState(b);
    EXPECT_EQ(machine.State(), &b);
    EXPECT_EQ(a.deactivations, 2);
}

TEST_F(AssetStateTest, DestroyedQueuedAssetIsSkipped) {
    AssetMachine machine;
    Scene& a = Platform::DataAsset::Create<Scene>();
    Scene& b = Platform::DataAsset::Create<Scene>();
    machine.SheduleState(a);
    machine.SetIsStateEndingLocked(true);
    machine.SheduleState(b);
    Platform::EngineObject::DestroyImmediate(b);
    EXPECT_FALSE(machine.IsStateSheduled([](IState&) { return true; }));
    machine.SetIsStateEndingLocked(false);
    EXPECT_EQ(machine.GetState(), nullptr);
    EXPECT_EQ(a.Status(), StateStatus::None);
}

// ---- Simple machine --------------------------------------------------------------------------

class Simple : public ISimpleState {
public:
    Simple(std::string name, Journal& journal) : _name(std::move(name)), _journal(journal) {}
    void Start() override { _journal.push_back(_name + ".Start"); }
    void Dispose() override { _journal.push_back(_name + ".Dispose"); }

private:
    std::string _name;
    Journal& _journal;
};

TEST(SimpleStateMachine, ChangeDisposesTheOldStateFirst) {
    Journal journal;
    SimpleStateMachine<Simple> machine;
    machine.ChangeState(std::make_shared<Simple>("A", journal));
    machine.ChangeState(std::make_shared<Simple>("B", journal));
    EXPECT_THROW(machine.ChangeState(nullptr), Platform::ArgumentNullException);
    EXPECT_EQ(machine.State(), nullptr);
    machine.ChangeState(std::make_shared<Simple>("C", journal));
    machine.Dispose();
    EXPECT_EQ(machine.State(), nullptr);
    EXPECT_EQ(journal, (Journal{"A.Start", "A.Dispose", "B.Start", "B.Dispose", "C.Start", "C.Dispose"}));
}

}  // namespace
}  // namespace Kestrel::States
