/*
 * Covers an event that calls its handlers in subscription order and lets them be removed by token
 * or by object and method. Much of it deals with changes made while an invocation is running:
 * handlers that add, remove, clear, throw, invoke again or destroy the event itself. Most tests
 * record calls in a log or a counter captured by reference, so the order and number of entries
 * show which handlers ran. Handlers added during a run wait for the next one, and removed ones are
 * skipped at once.
 */
#include "platform/runtime/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Platform::Event;
using Platform::EventToken;

namespace {

// Holds a pointer to the log, so several listeners write to one shared list. OnConst marks its
// entries with "c" to tell the two methods apart.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnConst(int v) const { log->push_back(name + "c" + std::to_string(v)); }
};

}  // namespace

TEST(Event, CallsHandlersInOrderAndRemovesByToken) {
    Event<int> e;
    EXPECT_TRUE(e.Empty());
    e.Invoke(0);  // nothing to call
    std::vector<std::string> log;
    const EventToken a = e.Add([&](int v) { log.push_back("a" + std::to_string(v)); });
    const EventToken b = e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    EXPECT_NE(a, b);
    EXPECT_EQ(e.Count(), 2);
    e.Invoke(1);
    EXPECT_TRUE(e.Remove(a));
    EXPECT_FALSE(e.Remove(a));
    // A default token belongs to no subscription, so removing it fails quietly.
    EXPECT_FALSE(e.Remove(EventToken{}));
    e(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
    // An empty handler is not subscribed, and the returned token converts to false.
    EXPECT_FALSE(e.Add(Event<int>::Handler()));
    e.Clear();
    EXPECT_TRUE(e.Empty());
    EXPECT_FALSE(e.Remove(b));
}

TEST(Event, MemberPairRemovesTheLastMatchingSubscription) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    Event<int> e;
    e.Add(&x, &Listener::OnValue);
    e.Add(&y, &Listener::OnValue);
    e.Add(&x, &Listener::OnConst);
    e.Add(&x, &Listener::OnValue);
    EXPECT_TRUE(e.Remove(&x, &Listener::OnValue));  // the fourth one
    e.Invoke(1);
    // x1 still comes first, which shows that the later duplicate was removed. Removing the first
    // one would have given y1, xc1, x1.
    EXPECT_EQ(log, (std::vector<std::string>{"x1", "y1", "xc1"}));
    log.clear();
    EXPECT_TRUE(e.Remove(&x, &Listener::OnValue));
    // x is still subscribed through OnConst at this point, but the object and the method must both
    // match.
    EXPECT_FALSE(e.Remove(&x, &Listener::OnValue));
    EXPECT_TRUE(e.Remove(&x, &Listener::OnConst));
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"y2"}));
}

TEST(Event, SharedObjectIsHeldWeakly) {
    std::vector<std::string> log;
    auto x = std::make_shared<Listener>(Listener{&log, "x"});
    Event<int> e;
    e.Add(x, &Listener::OnValue);
    e.Add(x, &Listener::OnConst);
    EXPECT_TRUE(e.Remove(x, &Listener::OnConst));
    e.Invoke(1);
    std::weak_ptr<Listener> weak = x;
    x.reset();
    // The subscription does not keep the listener alive, and the next Invoke passes over it.
    EXPECT_TRUE(weak.expired());
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"x1"}));
}

TEST(Event, ChangesDuringInvocation) {
    Event<> e;
    std::vector<std::string> log;
    // Declared before the handlers because these capture the tokens by reference; the values are
    // filled in once Add returns.
    EventToken second, third;
    e.Add([&] {
        log.push_back("first");
        e.Remove(second);  // not run yet: skipped
        e.Add([&] { log.push_back("added"); });  // called from the next invocation on
    });
    second = e.Add([&] { log.push_back("second"); });
    third = e.Add([&] {
        log.push_back("third");
        e.Remove(third);  // removing itself while running
    });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    // Three handlers, minus second and third, plus the one just added.
    EXPECT_EQ(e.Count(), 2);
    log.clear();
    e.Invoke();
    // This run adds yet another handler, which is not called either until a later run.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, ClearAndNestedInvocationDuringInvocation) {
    Event<int> e;
    std::vector<int> calls;
    e.Add([&](int depth) {
        calls.push_back(depth);
        // The depth check stops the recursion after one nested level.
        if (depth == 0) e.Invoke(1);  // nested: sees the same handlers
    });
    e.Add([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) e.Clear();
    });
    e.Add([&](int depth) { calls.push_back(20 + depth); });
    e.Invoke(0);
    // The outer call logs 0, the nested run logs 1, 11 and 21, and then the outer second handler
    // logs 10 and clears the event.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 21, 10}));  // the third is cleared before its outer call
    EXPECT_TRUE(e.Empty());
}

TEST(Event, ExceptionStopsTheInvocationAndLeavesTheEventUsable) {
    Event<> e;
    int after = 0;
    EventToken self;
    self = e.Add([&] {
        // The removal happens before the throw and must survive it, which the count of one below
        // confirms.
        e.Remove(self);
        throw std::runtime_error("boom");
    });
    e.Add([&] { ++after; });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(e.Count(), 1);
    e.Invoke();
    EXPECT_EQ(after, 1);
}

TEST(Event, InvokeEachRunsEveryHandlerAndReportsEachFailure) {
    Event<int> e;
    std::vector<std::string> log;
    EventToken self;
    self = e.Add([&](int v) {
        log.push_back("a" + std::to_string(v));
        e.Remove(self);
        throw std::runtime_error("first");
    });
    e.Add([&](int v) { log.push_back("b" + std::to_string(v)); });
    e.Add([&](int) { throw std::logic_error("third"); });
    e.Add([&](int v) { log.push_back("d" + std::to_string(v)); });

    std::vector<std::string> errors;
    // The error callback comes first and the event arguments follow. Each failure goes to the
    // callback, and the walk continues with the next handler.
    e.InvokeEach(
        [&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                errors.push_back(ex.what());
            }
        },
        7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7", "d7"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(e.Count(), 3);  // the removal inside the failing handler held

    // A throwing error callback stops the walk, as a throwing handler stops Invoke.
    log.clear();
    EXPECT_THROW(e.InvokeEach([](std::exception_ptr error) { std::rethrow_exception(error); }, 1), std::logic_error);
    // The first handler is already gone, so b runs, the next one throws, and d is not reached.
    EXPECT_EQ(log, (std::vector<std::string>{"b1"}));
}

TEST(Event, OwnerDestroyedByItsHandler) {
    auto owner = std::make_unique<Event<>>();
    int later = 0;
    // This destroys the event while its own Invoke is on the stack, so the invocation must keep
    // what it needs alive without the event.
    owner->Add([&] { owner.reset(); });
    owner->Add([&] { ++later; });  // was subscribed when the invocation began
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    // Unlike Clear, destroying the event does not skip the handlers still to come.
    EXPECT_EQ(later, 1);
}

TEST(Event, ArgumentsAreNotMovedFrom) {
    Event<std::string> e;
    std::vector<std::string> got;
    e.Add([&](std::string s) { got.push_back(std::move(s)); });
    e.Add([&](std::string s) { got.push_back(std::move(s)); });
    // Each handler moves from its own parameter. Had Invoke moved the argument into the first
    // call, the second handler would receive a moved-from string. Forty characters exceed the
    // usual small-string buffer, where a move normally leaves the source empty.
    e.Invoke(std::string(40, 'x'));
    EXPECT_EQ(got, (std::vector<std::string>{std::string(40, 'x'), std::string(40, 'x')}));
}

TEST(Event, CopiesAreIndependent) {
    Event<> a;
    int n = 0;
    const EventToken t = a.Add([&] { ++n; });
    Event<> b = a;
    // A token also works on a copy made after the subscription, but the removal affects that copy
    // alone.
    EXPECT_TRUE(b.Remove(t));
    a.Invoke();
    b.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(a.Count(), 1);
}
