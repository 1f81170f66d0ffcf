/*
 * Drives a RemoteService against a fake backend, frame by frame, and checks how it queues, sends,
 * retries, cancels and reports commands. A test starts the service loops it depends on, queues
 * faults before the requests they should hit, steps time in 0.1 second frames, then reads the
 * service's lists, the backend's request counts and the log. Probe and sign-in commands go through
 * the queue, which opens only while auth holds tokens; plain commands and mocks start at once. The
 * mocks end inside the start call, so endpoint tests need no frames.
 */
#include "framework/services/backend/RemoteService.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/services/account/AccountV3.h"
#include "framework/services/backend/EmailSignUpRemoteCommandV3.h"
#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/RemoteCommandMock.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/SceneNode.h"
#include "platform/testing/Frames.h"

namespace Corvane::Services::Tests {

// Answers locally; fails when asked to.
class ResultMock : public RemoteCommandMock {
    PLATFORM_CLASS(ResultMock, "Tests")

public:
    ResultMock() = default;
    CommandStatus result = CommandStatus::Done;
    // Counts runs of ProcessCommand, so a test can tell that one start processed the command
    // exactly once.
    int processed = 0;

protected:
    void ProcessCommand() override {
        ++processed;
        // Done is not set here: the base class completes the command with Done when this method
        // leaves the status alone. Other results must be set before returning.
        if (result != CommandStatus::Done) SetStatus(result);
    }
};

class ErrorMock : public ResultMock {
    PLATFORM_CLASS(ErrorMock, "Tests")

public:
    // The result is fixed in the constructor because the service creates and starts a mock in one
    // call, which leaves a test no moment to set it on the instance.
    ErrorMock() { result = CommandStatus::Error; }
};

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Platform::HttpMethod;
using Testing::FakeBackend;
using Platform::LogType;
using Platform::Testing::FakeFault;
using namespace std::chrono_literals;

// Adds loop, frame and endpoint helpers to BackendTest. No loop is started by the fixture itself,
// so a test that forgets one will see its commands stay queued or delayed.
class RemoteServiceTest : public BackendTest {
protected:
    // Tokens, queue and delayed retries together make a service that signs up a guest by itself
    // and then sends. The upload loop is left out; the test of uploads starts it alone.
    void StartLoops() {
        service->ProcessAccessTokenAsync();
        service->ProcessCommandQueueV3Async();
        service->ProcessDelayedCommandsAsync();
    }
    // Steps an exact number of frames, for checks that depend on what has happened by a given
    // turn. With the default step, Frames(20) is two seconds of engine time.
    static void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Platform::Engine::RunFrame(dt);
    }
    // The default limit is 3000 frames of 0.1 seconds, or 300 seconds of engine time, enough for
    // several ten second retry waits. A false result means the limit was reached, so callers
    // assert on it.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        return Platform::Testing::RunFramesUntil(done, maxFrames, 0.1f);
    }
    // Tokens the fake backend accepts, taken from a guest sign-up and then put away.
    AccessTokensCollection RealTokens() {
        auto guest = driver->Start<GuestSignUpRemoteCommandV3>();
        EXPECT_TRUE(driver->RunUntilEnded(*guest));
        // The tokens must be copied out before the reset empties the optional. Afterwards the
        // service has none and holds its queue, while the backend still accepts the copy once a
        // test puts it back.
        AccessTokensCollection tokens = *auth->AccessTokens;
        auth->AccessTokens.reset();
        return tokens;
    }
    // Completion statuses are appended in the order in which commands end. The callback keeps the
    // raw pointer, so the vector has to outlive the command; null means that the caller only
    // watches the probe itself.
    std::shared_ptr<ProbeRemoteCommandV3> Probe(std::vector<CommandStatus>* ends = nullptr) {
        return service->CreateAndStartRemoteCommand<ProbeRemoteCommandV3>({}, [ends](IRemoteCommand& command) {
            if (ends != nullptr) ends->push_back(command.Status());
        });
    }
    void UseEndpoints(std::vector<std::string> main, std::vector<std::string> test = {}) {
        env->remoteServiceEndPoints = std::move(main);
        env->additionalRemotePointSettings.remoteServiceEndPoints = std::move(test);
        // The host list is fixed and does not follow the arguments, so a test that uses an
        // endpoint on another host has to extend it here.
        TrustBackendHosts({"a.test", "b.test", "c.test", "t.test"});
    }
    // A routine handed to this component advances with the frames, unlike one that a test steps by
    // calling MoveNext.
    Platform::Behaviour& Host() { return Platform::SceneNode::Create("host").AddComponent<RemoteServiceRoutines>(); }

    static std::string Message(const std::optional<RemoteCommandErrorResult>& result) {
        return result ? result->InternalErrorMessage : "none";
    }
};

TEST_F(RemoteServiceTest, WithoutTokensAGuestSignUpStartsAtTheFirstTurnAndAfterAFailureTenSecondsLater) {
    // Three faults use up every attempt of the first sign-up, so that command fails for good. The
    // fourth request meets no fault and brings the tokens.
    backend.QueueFault(HttpMethod::Post, FakeBackend::GuestSignUpPath, FakeFault::Status(500), 3);
    std::vector<double> sentAt;
    // The hook sees a request at the start of the frame after it was sent. That lag is the same
    // for every entry, so it drops out of the differences checked below.
    Platform::ScopedFrameHook watch(Platform::FramePhase::FrameStart, [&] {
        if (RequestsTo(HttpMethod::Post, FakeBackend::GuestSignUpPath) > sentAt.size()) sentAt.push_back(Platform::Time::unscaledTimeAsDouble());
    });
    StartLoops();
    Frames(1);
    EXPECT_TRUE(service->HasNotCompletedCommand<GuestSignUpRemoteCommandV3>());

    ASSERT_TRUE(RunUntil([&] { return auth->AccessTokens.has_value(); }));
    ASSERT_THAT(sentAt, SizeIs(4));  // three attempts of the first, one of the second
    // Entries 0 and 2 are the first and last attempts of one command, so its two retry waits add
    // up to about ten seconds. Entry 3 belongs to a new command, ten seconds after the failure.
    EXPECT_NEAR(sentAt[2] - sentAt[0], 10.0, 0.25);
    EXPECT_NEAR(sentAt[3] - sentAt[2], 10.0, 0.35);
    EXPECT_THAT(Lines(LogType::Warning, "GuestSignUpRemoteCommandV3 Completed with error GuestSignUpRemoteCommandV3:500 clean up commands queue"),
                SizeIs(1));
    EXPECT_FALSE(service->HasNotCompletedCommand<GuestSignUpRemoteCommandV3>());
}

TEST_F(RemoteServiceTest, QueuedCommandsWaitForTokensAndForAFreePlaceAmongFiveStartedDelayedOnesIncluded) {
    const AccessTokensCollection tokens = RealTokens();
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Status(500), 1);
    // Faults are used up in request order: the first probe gets the 500 and the next four are held
    // for three seconds, or 30 frames. They are therefore still in flight at the checks a few
    // frames later.
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Delay(3000ms), 4);
    service->ProcessCommandQueueV3Async();
    service->ProcessDelayedCommandsAsync();
    std::vector<std::shared_ptr<ProbeRemoteCommandV3>> probes;
    for (int i = 0; i < 7; ++i) probes.push_back(Probe());
    Frames(3);
    // Unknown is the status of a command that has not begun. The queue loop has had three turns by
    // now, so the missing tokens alone hold the probes back.
    for (const auto& probe : probes) EXPECT_EQ(probe->Status(), CommandStatus::Unknown);
    EXPECT_EQ(RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path), 0u);

    auth->AccessTokens = tokens;
    Frames(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(probes[i]->Status(), CommandStatus::Downloading) << i;
    Frames(2);  // the first one failed and waits for its retry
    EXPECT_THAT(service->DelayedCommands(), ElementsAre(probes[0]));
    // The delayed probe is in both lists and keeps its place: one waiting plus four in flight
    // makes five, so probes 5 and 6 stay queued. If a delayed command freed its place, probe 5
    // would already be downloading.
    EXPECT_THAT(service->StartedCommands(), SizeIs(5));
    EXPECT_THAT(service->QueuedCommands(), ElementsAre(probes[5], probes[6]));
    EXPECT_EQ(probes[5]->Status(), CommandStatus::Unknown);

    ASSERT_TRUE(RunUntil([&] { return std::all_of(probes.begin(), probes.end(), [](const auto& p) { return p->IsDone(); }); }));
    for (const auto& probe : probes) EXPECT_TRUE(probe->IsDone());
    EXPECT_THAT(service->StartedCommands(), IsEmpty());
}

TEST_F(RemoteServiceTest, A401RequeuesBehindTheQueuedCommandsWhichStartInOrderWithNewTokens) {
    StartLoops();
    ASSERT_TRUE(RunUntil([&] { return auth->AccessTokens.has_value(); }));
    std::vector<CommandStatus> ends;
    auto first = Probe(&ends);
    Frames(1);
    ASSERT_EQ(first->Status(), CommandStatus::Downloading);
    // The tokens expire while the first probe is in flight, so its answer is the 401. The next two
    // are created before the frame that handles it and so are already queued ahead of it.
    backend.ExpireAccessTokens();
    auto second = Probe(&ends);
    auto third = Probe(&ends);
    Frames(1);  // the 401 clears the tokens before the queue loop's turn
    EXPECT_THAT(service->QueuedCommands(), ElementsAre(second, third, first));
    EXPECT_THAT(Lines(LogType::Warning, "[Remote] [RemoteService] ProbeRemoteCommandV3 Suspended"), SizeIs(1));

    ASSERT_TRUE(RunUntil([&] { return ends.size() == 3; }));
    // Three entries for three probes show that the suspension ran no completion callback; the
    // first probe reports only its final Done after being sent again.
    EXPECT_THAT(ends, ElementsAre(CommandStatus::Done, CommandStatus::Done, CommandStatus::Done));
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->TryAfterSuspendCount(), 1);
}

TEST_F(RemoteServiceTest, AFailedTokenCommandCancelsTheQueueInOrderEachCallbackSeeingTheCancellation) {
    // The sign-ins wait for tokens, and three faults make the guest sign-up that should bring them
    // fail for good. That failure is what clears the queue.
    backend.QueueFault(HttpMethod::Post, FakeBackend::GuestSignUpPath, FakeFault::Status(500), 3);
    std::vector<std::string> seen;
    for (const char* email : {"one@x.test", "two@x.test"}) {
        IRemoteCommand::ParameterMap parameters;
        parameters.Add("Email", Platform::Any(std::string(email)));
        service->CreateAndStartRemoteCommand<EmailSignInRemoteCommandV3>(std::move(parameters), [&, email](IRemoteCommand& command) {
            // The held result is read inside the callback, so the service has to store each
            // cancellation before it tells the caller. Storing it afterwards would show the first
            // callback no result or an older one.
            seen.push_back(std::string(email) + " " + ToString(command.Status()) + " " + Message(service->LastCommandErrorResult()));
        });
    }
    StartLoops();
    ASSERT_TRUE(RunUntil([&] { return seen.size() == 2; }));
    EXPECT_THAT(seen, ElementsAre("one@x.test Canceled EmailSignInRemoteCommandV3:Canceled",
                                  "two@x.test Canceled EmailSignInRemoteCommandV3:Canceled"));
    EXPECT_THAT(service->QueuedCommands(), IsEmpty());
    EXPECT_EQ(RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath), 0u);
    EXPECT_EQ(service->LastCommandErrorResult(), (RemoteCommandErrorResult{true, 0, "EmailSignInRemoteCommandV3:Canceled"}));
}

TEST_F(RemoteServiceTest, FailuresOnTheDefaultEndpointMoveThroughTheListAndExplicitOnesMoveNothing) {
    UseEndpoints({"https://a.test/api/", "https://b.test/api/", "https://c.test/api/"});
    EXPECT_EQ(service->ServerUrl(), "https://a.test/api/");
    std::vector<std::string> urls;
    for (int i = 0; i < 3; ++i) {
        // A mock fails inside this call, so the endpoint has already moved when ServerUrl is read
        // two lines below. The index wraps at the end of the list: a to b, b to c, c back to a.
        auto failed = service->CreateAndStartRemoteCommand<ErrorMock>({}, {});
        EXPECT_EQ(failed->Status(), CommandStatus::Error);
        urls.push_back(service->ServerUrl());
    }
    EXPECT_THAT(urls, ElementsAre("https://b.test/api/", "https://c.test/api/", "https://a.test/api/"));
    EXPECT_THAT(Lines(LogType::Log, "[Remote] [RemoteService] Switch to https://"), SizeIs(3));
    // The logged count is 1 all three times, so counting starts afresh after a switch instead of
    // growing to 3.
    EXPECT_THAT(Lines(LogType::Log, "[Remote] [RemoteService] Increase connection error 1"), SizeIs(3));
    // A mock's failure carries no HTTP status: a network error.
    EXPECT_EQ(service->LastCommandErrorResult(), (RemoteCommandErrorResult{true, 0, "ErrorMock:0"}));

    // A command given its own URL says nothing about the selected endpoint, so its failure must
    // leave the index where it was.
    auto explicitUrl = service->CreateAndStartRemoteCommand<ErrorMock>({}, {}, std::string("https://elsewhere.test/"));
    EXPECT_EQ(explicitUrl->ServerUrl(), "https://elsewhere.test/");
    EXPECT_EQ(service->ServerUrl(), "https://a.test/api/");

    auto done = service->CreateAndStartRemoteCommand<ResultMock>({}, {});
    EXPECT_EQ(done->processed, 1);
    // A success clears the result held from earlier failures, so a value here describes the latest
    // outcome and not just any past error.
    EXPECT_FALSE(service->LastCommandErrorResult().has_value());
    EXPECT_THAT(service->StartedCommands(), IsEmpty());
}

TEST_F(RemoteServiceTest, SwitchingToAOneUrlTestListPastTheIndexStartsItAgainAtTheFirst) {
    UseEndpoints({"https://a.test/api/", "https://b.test/api/", "https://c.test/api/"}, {"https://t.test/api/"});
    service->CreateAndStartRemoteCommand<ErrorMock>({}, {});
    service->CreateAndStartRemoteCommand<ErrorMock>({}, {});
    // Two failures leave index 2, valid for three URLs but past the end of the one-entry test
    // list. Using it unchanged would read outside the list.
    ASSERT_EQ(service->SelectedEndPointIndex(), 2);
    Config::SwitchServer();
    ASSERT_TRUE(Config::IsTestServer());
    EXPECT_EQ(service->ServerUrl(), "https://t.test/api/");
    EXPECT_EQ(service->SelectedEndPointIndex(), 0);
    service->CreateAndStartRemoteCommand<ErrorMock>({}, {});
    // With a single URL the move after a failure wraps from 0 to 0, so the same address stays
    // selected.
    EXPECT_EQ(service->ServerUrl(), "https://t.test/api/");
}

TEST_F(RemoteServiceTest, StartAndWaitWithAHeldFailureThatMayBeLeftEndsWithoutRunningTheCommand) {
    auto context = std::make_shared<LoadingRemoteDataContext>();
    // The failure is placed in the context before the wait begins. As it may be left behind, the
    // routine ends at its first step and never calls the function that would create a command.
    context->CommandErrorResult = RemoteCommandErrorResult{true, 0, "Earlier:0"};
    context->AllowContinueAfterError = [] { return true; };
    int runs = 0;
    Platform::Routine routine = service->StartAndWait(context, [&] {
        ++runs;
        return service->CreateStartAndWaitRemoteCommand<ResultMock>({}, {});
    });
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(RemoteServiceTest, StartAndWaitShowsARefusedFailureAndRetriesTenScaledSecondsLaterUntilItSucceeds) {
    backend.QueueFault(HttpMethod::Get, PlainRemoteCommand::Path, FakeFault::Status(500), 3);
    // At half speed, ten scaled seconds last twenty unscaled ones. A wait on the unscaled clock
    // would measure about 5 on timeAsDouble and fail the check below.
    Platform::Time::SetTimeScale(0.5f);
    service->ProcessDelayedCommandsAsync();
    auto context = std::make_shared<LoadingRemoteDataContext>();
    context->AllowContinueAfterError = [] { return false; };
    std::vector<std::string> calls;
    double shownAt = 0;
    context->ConnectionError = [&](int code) {
        calls.push_back("error " + std::to_string(code));
        shownAt = Platform::Time::timeAsDouble();
    };
    context->HideConnectionError = [&] { calls.push_back("hide"); };
    double retriedAt = 0;
    bool ended = false;
    // The lambda captures nothing because the closure is gone after this statement while the
    // coroutine lives on. Parameters are kept in the coroutine's frame: the context is shared by
    // value, and the references point at locals that outlast the routine.
    Host().StartRoutine([](RemoteService& s, std::shared_ptr<LoadingRemoteDataContext> c, bool& end, double& retried) -> Platform::Routine {
        const Platform::Routine wait = s.StartAndWait(c, [&s, &retried] {
            // This function also runs for the first try, when no error is held yet. The held
            // result therefore marks a retry, and only then is the time noted.
            if (s.LastCommandErrorResult()) retried = Platform::Time::timeAsDouble();
            return s.CreateStartAndWaitRemoteCommand<PlainRemoteCommand>({}, {});
        });
        co_yield wait;
        end = true;
    }(*service, context, ended, retriedAt));
    ASSERT_TRUE(RunUntil([&] { return ended; }, 6000)) << ::testing::PrintToString(calls) << AllLines();
    EXPECT_THAT(calls, ElementsAre("error 500", "hide"));
    EXPECT_NEAR(retriedAt - shownAt, 10.0, 0.2);
    // Three requests are the failed command's own attempts, reported together as one "error 500".
    // The fourth comes from the new command made after the wait.
    EXPECT_EQ(RequestsTo(HttpMethod::Get, PlainRemoteCommand::Path), 4u);
    EXPECT_FALSE(context->HasConnectionError());
}

TEST_F(RemoteServiceTest, MarksOfOneFrameGiveOneUploadAtTheNextTurnWithTokens) {
    service->ProcessUploadToServerUserDataAsync();
    for (int i = 0; i < 3; ++i) service->ScheduleUserPropertiesUpdate();
    service->ScheduleUserUpdate();
    Frames(3);
    // Marks made without tokens are kept, not dropped, since the uploads follow as soon as tokens
    // are there.
    EXPECT_EQ(service->propertiesUpdates, 0);  // no tokens yet
    HoldTokens();
    Frames(3);
    EXPECT_EQ(service->propertiesUpdates, 1);
    EXPECT_EQ(service->userUpdates, 1);
    // The forced update raises the count with no frame in between, so it does not wait for the
    // upload loop.
    service->ForceUpdateUserProperties();
    EXPECT_EQ(service->propertiesUpdates, 2);
}

TEST_F(RemoteServiceTest, AMockCompletesInsideStartAndItsWaitingRoutineEndsAtTheFirstCheck) {
    int completions = 0;
    Platform::Routine routine = service->CreateStartAndWaitRemoteCommand<ResultMock>({}, [&](IRemoteCommand& command) {
        ++completions;
        EXPECT_EQ(command.Status(), CommandStatus::Done);
    });
    // False from the first MoveNext means the routine found its command already ended and never
    // yielded. No frame is run in this test.
    EXPECT_FALSE(routine.MoveNext());
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(Lines(LogType::Log, "[RemoteMock] ResultMock complete with status Done"), SizeIs(1));
    EXPECT_THAT(Lines(LogType::Log, "[Remote] [RemoteService] ResultMock Started"), SizeIs(1));
}

TEST_F(RemoteServiceTest, DebugResultsGiveTheirErrorCodesAndDoNotChangedHasNone) {
    EXPECT_EQ(RemoteCommandDebug::GetErrorCodeByDebugResult(RemoteCommandDebugResult::NetworkError), 0);
    EXPECT_EQ(RemoteCommandDebug::GetErrorCodeByDebugResult(RemoteCommandDebugResult::ServerInternalError), 500);
    try {
        RemoteCommandDebug::GetErrorCodeByDebugResult(RemoteCommandDebugResult::DoNotChanged);
        // FAIL returns from the test and does not throw, so the catch below cannot swallow it. The
        // try block is used because the text of the exception is checked as well as its type.
        FAIL() << "no error";
    } catch (const Platform::ArgumentException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Error code not defined for DoNotChanged value"));
        EXPECT_THAT(error.what(), HasSubstr("'result'"));
    }
}

// ---- Mends.

TEST_F(RemoteServiceTest, AQueuedCommandStoppedBeforeItsTurnIsNeverSentAndCompletesOnce) {
    HoldTokens();
    service->ProcessCommandQueueV3Async();
    int completions = 0;
    IRemoteCommand::ParameterMap parameters;
    parameters.Add("Email", Platform::Any(std::string("kid@x.test")));
    auto signIn = service->CreateAndStartRemoteCommand<EmailSignInRemoteCommandV3>(std::move(parameters), [&](IRemoteCommand&) { ++completions; });
    // No frame has run since the command was queued, so the loop has not yet seen it. Stop has to
    // take it out of the queue and complete it at once; the frames that follow give the loop,
    // which has tokens, a chance to send it or complete it again.
    signIn->Stop();
    EXPECT_THAT(service->QueuedCommands(), IsEmpty());
    Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(signIn->Status(), CommandStatus::Canceled);
    EXPECT_EQ(RequestsTo(HttpMethod::Post, FakeBackend::EmailSignInPath), 0u);
}

TEST_F(RemoteServiceTest, AnUnreadableAnswerIsAParsingErrorThatMovesNoEndpointAndTheAccountReportsUnknownError) {
    UseEndpoints({"https://a.test/api/", "https://b.test/api/"});
    StartLoops();
    ASSERT_TRUE(RunUntil([&] { return auth->AccessTokens.has_value(); }));
    backend.QueueFault(HttpMethod::Post, FakeBackend::EmailSignInPath, FakeFault::NotJson("<html>"));
    Playforge::Account::AccountV3 account("app1");
    account.Initialize();
    std::vector<std::string> reports;
    auto command = account.StartSignIn("kid@x.test", [&](const std::string& text) { reports.push_back(text); });
    ASSERT_TRUE(RunUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(command->Status(), CommandStatus::ParsingError);
    EXPECT_THAT(reports, ElementsAre("UnknownError"));
    // The result is {false, 200} because an answer did arrive, so this is no network error and the
    // first endpoint stays selected.
    EXPECT_EQ(service->LastCommandErrorResult(), (RemoteCommandErrorResult{false, 200, "EmailSignInRemoteCommandV3:ParsingError"}));
    EXPECT_EQ(service->ServerUrl(), "https://a.test/api/");
}

TEST_F(RemoteServiceTest, DisposeStopsTheCommandInFlightAndTheQueuedOnesAndIgnoresTheLateAnswer) {
    const AccessTokensCollection tokens = RealTokens();
    auth->AccessTokens = tokens;
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Delay(1000ms));
    service->ProcessCommandQueueV3Async();
    std::vector<CommandStatus> ends;
    auto inFlight = Probe(&ends);
    Frames(1);
    ASSERT_EQ(inFlight->Status(), CommandStatus::Downloading);
    // Without tokens the next two probes stay queued, while the one already sent remains in
    // flight. Dispose then meets both kinds at once.
    auth->AccessTokens.reset();
    auto queued1 = Probe(&ends);
    auto queued2 = Probe(&ends);
    Frames(1);
    ASSERT_THAT(service->QueuedCommands(), SizeIs(2));

    service->Dispose();
    EXPECT_THAT(ends, ElementsAre(CommandStatus::Canceled, CommandStatus::Canceled, CommandStatus::Canceled));
    // Tokens are put back so that a queue loop still running would send the two queued probes. The
    // request count of 1 below shows that none did, and 20 frames also outlast the one second
    // delay.
    auth->AccessTokens = tokens;
    Frames(20);  // the delayed answer is due meanwhile
    EXPECT_THAT(ends, SizeIs(3));
    EXPECT_EQ(inFlight->Status(), CommandStatus::Canceled);
    EXPECT_EQ(RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path), 1u);
    EXPECT_THAT(service->StartedCommands(), IsEmpty());
}

TEST_F(RemoteServiceTest, AThrowingCallbackIsLoggedAndTheCommandStillLeavesTheStartedList) {
    auto command = service->CreateAndStartRemoteCommand<PlainRemoteCommand>({}, [](IRemoteCommand&) { throw std::runtime_error("callback broke"); });
    ASSERT_THAT(service->StartedCommands(), SizeIs(1));
    ASSERT_TRUE(RunUntil([&] { return IsEnded(command->Status()); }));
    // One more frame lets the service finish with the ended command before the started list is
    // read.
    Frames(1);
    EXPECT_THAT(service->StartedCommands(), IsEmpty());
    // Logged by the client's wrapper, not left to the command's own handler loop.
    EXPECT_THAT(Lines(LogType::Error, "std::exception: callback broke"), SizeIs(1));
    EXPECT_THAT(Lines(LogType::Error, "Completed failed"), IsEmpty());
}

TEST_F(RemoteServiceTest, ADelayedV3CommandDueWithoutTokensWaitsInTheQueueStillDownloading) {
    const AccessTokensCollection tokens = RealTokens();
    auth->AccessTokens = tokens;
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Status(500));
    service->ProcessCommandQueueV3Async();
    service->ProcessDelayedCommandsAsync();
    auto probe = Probe();
    ASSERT_TRUE(RunUntil([&] { return !service->DelayedCommands().empty(); }));
    // Tokens are taken away during the retry wait, so the command comes due while the queue is
    // closed.
    auth->AccessTokens.reset();
    ASSERT_TRUE(RunUntil([&] { return !service->QueuedCommands().empty(); }));
    // The command returns to the queue and gives up its started place but keeps Downloading from
    // its first attempt. Status alone therefore does not tell whether a request is in flight.
    EXPECT_EQ(probe->Status(), CommandStatus::Downloading);
    EXPECT_THAT(service->StartedCommands(), IsEmpty());
    EXPECT_EQ(RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path), 1u);

    auth->AccessTokens = tokens;
    ASSERT_TRUE(RunUntil([&] { return probe->IsDone(); }));
    EXPECT_EQ(RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path), 2u);
}

TEST_F(RemoteServiceTest, AWaitingRoutineLeavesItsOwnCommandsOutcomeWhenAnotherEndsInTheSameFrame) {
    const AccessTokensCollection tokens = RealTokens();
    auth->AccessTokens = tokens;
    // One fault is enough because a 400 is not retried: a second attempt would succeed and leave
    // no error to check.
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Status(400, R"({"message":"Bad"})"));
    service->ProcessCommandQueueV3Async();
    bool ended = false;
    Host().StartRoutine([](RemoteService& s, bool& end) -> Platform::Routine {
        const Platform::Routine wait = s.CreateStartAndWaitRemoteCommand<ProbeRemoteCommandV3>({}, {});
        co_yield wait;
        end = true;
    }(*service, ended));
    Frames(1);  // the probe is sent
    // Started a frame after the probe so that both can end in the same frame. The success of this
    // command would clear the held result, so the waiting routine has to put back the 400 of its
    // own command before its caller goes on.
    auto other = service->CreateAndStartRemoteCommand<PlainRemoteCommand>({}, {});
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_TRUE(other->IsDone());
    EXPECT_EQ(service->LastCommandErrorResult(), (RemoteCommandErrorResult{false, 400, "ProbeRemoteCommandV3:400"}));
}

}  // namespace
}  // namespace Corvane::Services::Tests
