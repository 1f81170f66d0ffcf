/*
 * Exercises the disposal classes through small recording doubles and a fixture that captures the
 * log. Owners and composites take in disposables, actions, tweens and a scene node, and the tests
 * check the order of release, how often Disposed is raised and what is logged for a late call.
 * Sequence is read from a list of strings that the doubles and lambdas append to, and repeats from
 * counters. The token tests cover a single-value holder that disposes what it replaces and empties
 * itself when its value is disposed elsewhere. Effects that the engine defers show only after a
 * frame has been run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/core/services/CompositeDisposable.h"
#include "foundation/core/services/DisposableBase.h"
#include "foundation/core/services/DisposableToken.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Tween.h"

namespace DisposableTests {

using Kestrel::Disposable::CompositeDisposable;
using Kestrel::Disposable::DisposableBase;
using Kestrel::Disposable::DisposableToken;
using Kestrel::Disposable::IDisposable;
using Kestrel::Disposable::IObservableDisposable;
using Log = std::vector<std::string>;

// An owner that records its own clean-up.
class Owner : public DisposableBase {
    PLATFORM_CLASS(Owner, "Tests", PLATFORM_BASE(DisposableBase))

public:
    // A null log, the default, keeps OnDispose silent for tests that just need an owner. The log
    // is borrowed and must outlive the owner.
    explicit Owner(Log* log = nullptr, std::string name = "owner") : _log(log), _name(std::move(name)) {}

protected:
    void OnDispose() override {
        if (_log) _log->push_back(_name + ".OnDispose");
    }

private:
    Log* _log;
    std::string _name;
};

// A plain disposable that counts its disposals.
class Counter : public IDisposable {
public:
    void Dispose() override { ++count; }
    int count = 0;
};

// An observable that raises Disposed on every Dispose, as a pooled object reused after being
// disposed does.
class Reusable : public IObservableDisposable {
public:
    Platform::EventToken AddDisposed(DisposedHandler handler) override { return _disposed.Add(std::move(handler)); }
    bool RemoveDisposed(Platform::EventToken token) override { return _disposed.Remove(token); }
    void Dispose() override {
        ++count;
        // There is no already-disposed check, so a second Dispose raises again. The token test
        // uses this to replay the event of an earlier value.
        _disposed.Invoke(*this);
    }
    int count = 0;

private:
    Platform::Event<IObservableDisposable&> _disposed;
};

class DisposableTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::Engine::Reset(); }

    // GoogleTest builds a new fixture for each test, so each starts with its own sink.
    Platform::RecordingLogSink log;
};

TEST_F(DisposableTest, OwnerDisposesLastAddedFirstThenCleansUpThenRaisesOnce) {
    Log order;
    auto owner = std::make_shared<Owner>(&order);
    auto a = owner->AddDisposable(std::make_shared<Owner>(&order, "A"));
    owner->AddDisposable([&order] { order.push_back("B"); });
    Platform::SceneNode& node = Platform::SceneNode::Create("C");
    const Platform::Ref<Platform::SceneNode> c(node);
    // The node records nothing itself, so a handler on the returned disposable's Disposed event
    // writes the C.
    owner->AddDisposable(c)->AddDisposed([&order](IObservableDisposable&) { order.push_back("C"); });
    int raised = 0;
    owner->AddDisposed([&](IObservableDisposable& d) {
        // The event passes the owner itself, and IsDisposed already reads true while handlers run.
        EXPECT_EQ(&d, static_cast<IObservableDisposable*>(owner.get()));
        EXPECT_TRUE(owner->IsDisposed());
        ++raised;
    });

    owner->Dispose();
    // A, B and C were added in that order and are released in reverse. The owner's own OnDispose
    // comes after its whole list, so it may not count on owned objects still being usable.
    EXPECT_EQ(order, (Log{"C", "B", "A.OnDispose", "owner.OnDispose"}));
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(owner->CompositeDisposable().Disposables().empty());
    // A frame of zero seconds is enough, because the destroy waits for a frame and not for time to
    // pass.
    Platform::Engine::RunFrame(0.0f);
    EXPECT_FALSE(c);  // the node goes through the engine's deferred destroy
    EXPECT_TRUE(log.entries().empty());

    owner->Dispose();
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, Platform::LogType::Error);
    // The expected text ends with a space after the type name.
    EXPECT_EQ(log.entries()[0].message, "Object already disposed Tests.Owner ");
}

// Clean-up and the event do not depend on having entries, so a shortcut for an empty list must not
// skip them.
TEST_F(DisposableTest, EmptyOwnerStillCleansUpAndRaises) {
    Log order;
    Owner owner(&order);
    int raised = 0;
    owner.AddDisposed([&](IObservableDisposable&) { ++raised; });
    owner.Dispose();
    EXPECT_EQ(order, Log{"owner.OnDispose"});
    EXPECT_EQ(raised, 1);
}

TEST_F(DisposableTest, AddsAfterDisposeAreRefusedWithAnError) {
    Owner owner;
    owner.Dispose();
    auto counter = std::make_shared<Counter>();
    auto observable = std::make_shared<Owner>();
    // Refusal shows as null for a plain disposable, an action and a tween. The observable overload
    // returns its argument regardless, so its result cannot be used to detect a refusal.
    EXPECT_EQ(owner.AddDisposable(counter), nullptr);
    EXPECT_EQ(owner.AddDisposable([] {}), nullptr);
    EXPECT_EQ(owner.AddDisposable(Platform::Tween()), nullptr);
    EXPECT_EQ(owner.AddDisposable(observable), observable);  // still handed back
    EXPECT_TRUE(owner.CompositeDisposable().Disposables().empty());
    ASSERT_EQ(log.entries().size(), 4u);
    for (const auto& e : log.entries()) {
        EXPECT_EQ(e.type, Platform::LogType::Error);
        EXPECT_EQ(e.message, "Try to add to disposed object");
    }
    observable->Dispose();  // reaches the disposed owner, which has nothing to drop
    // A refused disposable is not taken over: nobody disposed the counter, and it remains the
    // caller's to release.
    EXPECT_EQ(counter->count, 0);
}

// The owner already counts as disposed when OnDispose runs, so a derived class cannot hand over
// new resources from its clean-up.
TEST_F(DisposableTest, AddsFromOnDisposeAreRefused) {
    class Late : public DisposableBase {
    public:
        std::shared_ptr<IObservableDisposable> added;

    protected:
        void OnDispose() override { added = AddDisposable([] {}); }
    };
    Late late;
    late.Dispose();
    EXPECT_EQ(late.added, nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogType::Error, "Try to add to disposed object"));
}

TEST_F(DisposableTest, OwnedObservableDisposedElsewhereLeavesTheListAtOnce) {
    Owner owner;
    auto child = std::make_shared<Owner>();
    auto counter = std::make_shared<Counter>();
    owner.AddDisposable(counter);
    owner.AddDisposable(child);
    ASSERT_EQ(owner.CompositeDisposable().Disposables().size(), 2u);

    // The owner listens to the child's Disposed event and drops the entry when it is raised. Only
    // the counter remains, at index 0.
    child->Dispose();
    ASSERT_EQ(owner.CompositeDisposable().Disposables().size(), 1u);
    EXPECT_EQ(owner.CompositeDisposable().Disposables()[0], counter);

    owner.Dispose();
    EXPECT_EQ(counter->count, 1);
    EXPECT_TRUE(log.entries().empty());  // the child is not disposed a second time
}

TEST_F(DisposableTest, WrapperDisposedByItsOnlyOwnerListSurvivesItsOwnDispose) {
    Owner owner;
    int runs = 0;
    // The owner's list holds the only strong reference to the wrapper.
    IObservableDisposable* wrapper = owner.AddDisposable([&runs] { ++runs; }).get();
    // Dispose makes the owner drop that last reference while the call is still running, so the
    // wrapper has to stay alive until it returns. A shared_ptr in the test would hide a failure
    // here, hence the raw pointer.
    wrapper->Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(owner.CompositeDisposable().Disposables().empty());
}

TEST_F(DisposableTest, WatchedDisposableMayOutliveItsOwner) {
    auto child = std::make_shared<Owner>();
    {
        Owner owner;
        // The test holds its own reference, so the child outlives an owner that has subscribed to
        // it. The handler left behind must not touch the destroyed owner.
        owner.AddDisposable(child);
    }
    child->Dispose();  // the dead owner's handler does nothing
    EXPECT_TRUE(child->IsDisposed());
}

TEST_F(DisposableTest, ActionsRunOncePerAddAndWrappersRaiseOnce) {
    Owner owner;
    int runs = 0;
    const auto action = [&runs] { ++runs; };
    // Adding the same action twice makes two separate entries. Disposing the second wrapper runs
    // it once, and the owner later runs the first entry, which brings runs to 2.
    owner.AddDisposable(action);
    auto wrapper = owner.AddDisposable(action);
    int raised = 0;
    wrapper->AddDisposed([&raised](IObservableDisposable&) { ++raised; });
    wrapper->Dispose();
    wrapper->Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(raised, 1);
    owner.Dispose();
    EXPECT_EQ(runs, 2);
}

TEST_F(DisposableTest, ActionThatDisposesItsOwnWrapperRunsAndRaisesOnce) {
    CompositeDisposable composite;
    std::shared_ptr<IObservableDisposable> self;
    int runs = 0;
    int raised = 0;
    // The action reads self only during Dispose, when the assignment is long done. Its inner call
    // re-enters the wrapper being disposed and must do nothing, or the action would call itself
    // without end.
    self = composite.Add([&] {
        ++runs;
        self->Dispose();
    });
    self->AddDisposed([&raised](IObservableDisposable&) { ++raised; });
    composite.Dispose();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(raised, 1);
}

TEST_F(DisposableTest, TweensAreKilledOnlyWhileRunning) {
    Owner owner;
    int runningKilled = 0;
    int runningCompleted = 0;
    // Ten seconds is far beyond the single 0.1 second frame below, so this tween is still running
    // when the owner is disposed, while the one with no delay has finished.
    Platform::Tween running = Platform::Tweens::DelayedCall(10.0f, [&] { ++runningCompleted; });
    running.OnKill([&] { ++runningKilled; });
    int finishedKilled = 0;
    Platform::Tween finished = Platform::Tweens::DelayedCall(0.0f, [] {});
    finished.OnKill([&] { ++finishedKilled; });
    owner.AddDisposable(running);
    owner.AddDisposable(finished);
    Platform::Engine::RunFrame(0.1f);
    ASSERT_FALSE(finished.IsActive());
    // Finishing also calls OnKill, so the count is 1 before the owner is disposed. It must still
    // be 1 afterwards.
    ASSERT_EQ(finishedKilled, 1);

    owner.Dispose();
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(runningKilled, 1);
    EXPECT_EQ(runningCompleted, 0);
    EXPECT_EQ(finishedKilled, 1);
}

TEST_F(DisposableTest, CompositeDisposesEntriesAddedWhileDisposing) {
    CompositeDisposable composite;
    Log order;
    composite.Add([&] { order.push_back("first"); });
    composite.Add([&] {
        order.push_back("second");
        // The walk takes whatever entry is last at each step. This add puts late at the end, so it
        // runs before first; a walk over a copy of the list would miss it.
        composite.Add([&] { order.push_back("late"); });
    });
    composite.Dispose();
    EXPECT_EQ(order, (Log{"second", "late", "first"}));
    EXPECT_TRUE(composite.IsDisposed());

    composite.Dispose();
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].message, "Try to dispose disposed composite object");
    // The null check holds on a disposed composite too, and throws rather than just refusing the
    // add.
    EXPECT_THROW(composite.Add(std::shared_ptr<Counter>()), Platform::ArgumentNullException);
}

TEST_F(DisposableTest, FailingEntryStopsTheDisposeAndKeepsTheRest) {
    CompositeDisposable composite;
    auto first = std::make_shared<Counter>();
    composite.Add(first);
    composite.Add([] { throw std::runtime_error("boom"); });
    composite.Add([] {});
    EXPECT_THROW(composite.Dispose(), std::runtime_error);
    EXPECT_FALSE(composite.IsDisposed());
    // The walk starts from the end: the empty action ran and left, then the next one threw. That
    // one still counts among the two left, so an entry is removed only after its Dispose succeeds.
    EXPECT_EQ(composite.Disposables().size(), 2u);
    EXPECT_EQ(first->count, 0);
}

TEST_F(DisposableTest, RemoveTakesOutWithoutDisposing) {
    Owner owner;
    auto counter = std::make_shared<Counter>();
    owner.AddDisposable(counter);
    owner.RemoveDisposable(counter.get());
    owner.Dispose();
    EXPECT_EQ(counter->count, 0);
}

TEST_F(DisposableTest, TokenDisposesTheValueItReplaces) {
    DisposableToken<> token;
    auto a = std::make_shared<Owner>();
    auto b = std::make_shared<Owner>();
    token.SetValue(a);
    token.SetValue(b);
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_EQ(token.Value(), b);

    b->Dispose();  // elsewhere
    EXPECT_EQ(token.Value(), nullptr);

    auto c = std::make_shared<Owner>();
    token.SetValue(c);
    // Null is a valid value: it disposes c as any replacement would and leaves the token empty.
    token.SetValue(nullptr);
    EXPECT_TRUE(c->IsDisposed());
    EXPECT_EQ(token.Value(), nullptr);
    // An Owner logs an error on a second Dispose, so an empty log shows that no value was disposed
    // twice.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(DisposableTest, TokenKeepsTheValueItAlreadyHolds) {
    DisposableToken<Owner> token;
    auto a = std::make_shared<Owner>();
    token.SetValue(a);
    // Treating this as a replacement would dispose the very object the token goes on holding.
    token.SetValue(a);
    EXPECT_FALSE(a->IsDisposed());
    EXPECT_EQ(token.Value(), a);
}

TEST_F(DisposableTest, EarlierValueRaisingAgainDoesNotClearTheToken) {
    DisposableToken<> token;
    auto a = std::make_shared<Reusable>();
    auto b = std::make_shared<Reusable>();
    token.SetValue(a);
    token.SetValue(b);
    EXPECT_EQ(a->count, 1);
    // a raises Disposed once more although the token has moved on to b. An event from a former
    // value must not clear the current one.
    a->Dispose();
    EXPECT_EQ(token.Value(), b);
    token.DisposeValue();
    EXPECT_EQ(b->count, 1);
    EXPECT_EQ(token.Value(), nullptr);
}

TEST_F(DisposableTest, TokenMayBeTheOnlyOwnerOfItsValue) {
    DisposableToken<> token;
    token.SetValue(std::make_shared<Owner>());
    // A raw pointer leaves the token with the only strong reference.
    IObservableDisposable* value = token.Value().get();
    value->Dispose();  // the token lets go of it from inside its Dispose
    EXPECT_EQ(token.Value(), nullptr);
}

}  // namespace DisposableTests
