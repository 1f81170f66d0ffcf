/*
 * Checks the life of a remote command from creation to its single completion: retries, suspension
 * for new tokens, cancelling, server time, token headers, exceptions and the logged request data.
 * Most tests queue faults on a fake route, start a command through the driver and run frames until
 * it ends, then compare its status with the requests, log lines and events left behind. A queued
 * fault is used up by one request; once none is left, the fixture's route answers normally. V3
 * commands need tokens, so their tests sign up a guest first.
 */
#include "framework/services/backend/RemoteCommandBase.h"

#include <chrono>
#include <stdexcept>

#include "framework/services/backend/GuestSignUpRemoteCommandV3.h"
#include "framework/services/backend/tests/BackendTestSupport.h"
#include "platform/runtime/Utf16.h"

namespace Corvane::Services::Tests {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Platform::HttpMethod;
using Platform::LogType;
using Platform::Testing::FakeFault;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;
using namespace std::chrono_literals;

class RemoteCommandTest : public BackendTest {
protected:
    // Tokens the fake backend accepts.
    void SignUpGuest() {
        // A real sign-up leaves issued tokens in `auth`, which HoldTokens' made-up ones could not
        // replace, as the probe route checks them. A failing ASSERT returns from this helper only,
        // not from the calling test.
        auto guest = driver->Start<GuestSignUpRemoteCommandV3>();
        ASSERT_TRUE(driver->RunUntilEnded(*guest));
        ASSERT_TRUE(guest->IsDone());
    }
};

TEST_F(RemoteCommandTest, AnAnswer500ThreeTimesMakesThreeAttemptsFiveSecondsApartThenEndsWithError) {
    // Three faults cover every attempt the command has; a fourth request would be answered
    // normally and show up as Done.
    backend.QueueFault(HttpMethod::Get, PlainRemoteCommand::Path, FakeFault::Status(500), 3);
    std::vector<double> sentAt;
    // Notes the time at the first frame start after the request count rises. A stamp can therefore
    // lag behind the real sending by a frame, which is why the distances below are compared with a
    // tolerance.
    Platform::ScopedFrameHook watch(Platform::FramePhase::FrameStart, [&] {
        if (backend.RequestCount() > sentAt.size()) sentAt.push_back(Platform::Time::unscaledTimeAsDouble());
    });
    int completions = 0;
    auto command = driver->Start<PlainRemoteCommand>({}, [&](IRemoteCommand&) { ++completions; });
    ASSERT_TRUE(driver->RunUntilEnded(*command));

    EXPECT_EQ(command->Status(), CommandStatus::Error);
    EXPECT_EQ(command->ErrorCode(), 500);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(RequestsTo(HttpMethod::Get, "/plain"), 3u);
    ASSERT_EQ(sentAt.size(), 3u);
    EXPECT_NEAR(sentAt[1] - sentAt[0], 5.0, 0.21);
    EXPECT_NEAR(sentAt[2] - sentAt[1], 5.0, 0.21);
    // Only an attempt that will be followed by another logs a delay, so three attempts give two
    // lines. The third writes the error line and the event instead.
    const auto delayed = Lines(LogType::Log, " Delayed ");
    ASSERT_EQ(delayed.size(), 2u);
    for (const auto& line : delayed) EXPECT_THAT(line, ::testing::EndsWith("PlainRemoteCommand Delayed 500 Internal Server Error"));
    EXPECT_THAT(Lines(LogType::Error, "[Remote] PlainRemoteCommand https://backend.test/plain finished with error 500-Internal Server Error"),
                ::testing::SizeIs(1));
    EXPECT_THAT(ConnectionErrors(), ElementsAre(ConnectionError{"https://backend.test/plain", "500", "Internal Server Error"}));
}

// A V3 command reading no body, against answers queued on its route.
TEST_F(RemoteCommandTest, V3AnswersDecideBetweenSuspensionRetryAndEnding) {
    struct Case {
        const char* name;
        std::vector<FakeFault> faults;
        CommandStatus status;
        std::size_t requests;
        int suspensions;
        int retries;
        std::optional<std::string> serverMessage;
    };
    // Requests are always one plus suspensions plus retries. In the first case the first 401
    // suspends the command for new tokens, and the three after it count as ordinary failures: 1 +
    // 1 + 2 = 4. A 400 with a message is final at once, while an empty one is retried and then
    // meets the route's normal answer: 1 + 0 + 1 = 2, ending Done.
    const Case cases[] = {
        {"401 after new tokens too", {FakeFault::Status(401), FakeFault::Status(401), FakeFault::Status(401), FakeFault::Status(401)},
         CommandStatus::Error, 4, 1, 2, std::nullopt},
        {"400 with a message", {FakeFault::Status(400, R"({"message":"X"})")}, CommandStatus::Error, 1, 0, 0, "X"},
        {"400 empty", {FakeFault::Status(400)}, CommandStatus::Done, 2, 0, 1, std::nullopt},
        {"304 empty", {FakeFault::Status(304)}, CommandStatus::Done, 1, 0, 0, std::nullopt},
        {"500 with an unreadable body", {FakeFault::Status(500, "<html>"), FakeFault::Status(500, "<html>"), FakeFault::Status(500, "<html>")},
         CommandStatus::Error, 3, 0, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case, so suspensions and retries count from zero.
        driver = std::make_unique<Testing::CommandTestDriver>(*service, Endpoint);
        SignUpGuest();
        // Drops the probes of the case before, which would otherwise be added to this case's
        // count.
        backend.ClearRequests();
        for (const FakeFault& fault : c.faults) backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, fault);
        auto command = driver->Start<ProbeRemoteCommandV3>();
        ASSERT_TRUE(driver->RunUntilEnded(*command));
        EXPECT_EQ(command->Status(), c.status);
        EXPECT_EQ(RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path), c.requests);
        EXPECT_EQ(driver->Suspensions(), c.suspensions);
        EXPECT_EQ(driver->Retries(), c.retries);
        EXPECT_EQ(command->ServerErrorMessage(), c.serverMessage);
    }
}

TEST_F(RemoteCommandTest, TheAnswersDateSetsTheServerTimeAndItsAbsenceTheLocalOne) {
    SignUpGuest();
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Date("Tue, 14 Nov 2023 22:13:20 GMT"));
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Date("Tuesday, 14-Nov-23 22:13:25 GMT"));
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::NoDate());
    backend.QueueFault(HttpMethod::Get, ProbeRemoteCommandV3::Path, FakeFault::Date("yesterday"));
    // The clock stays at 22:13:10, so the first two answers give 10 and 15 seconds; the second
    // uses the older date form with a full weekday name. A missing or unreadable date puts the
    // offset back to 0 instead of keeping the 15.
    const std::chrono::seconds expected[] = {10s, 15s, 0s, 0s};
    for (const auto delta : expected) {
        auto command = driver->Start<ProbeRemoteCommandV3>();
        ASSERT_TRUE(driver->RunUntilEnded(*command));
        ASSERT_TRUE(command->IsDone());
        EXPECT_EQ(service->DeltaTime(), delta);
        EXPECT_EQ(service->UtcServerTime(), clock.UtcNow() + delta);
    }
    EXPECT_THAT(Lines(LogType::Log, "ProbeRemoteCommandV3 Ping /probe - "), ::testing::SizeIs(4));
}

TEST_F(RemoteCommandTest, StopEndsACommandOnceWhateverItsStateAndStartAfterAnEndingSendsNothing) {
    // Before Start: Canceled, no answer, completed once.
    int completions = 0;
    // Create, unlike Start, leaves the command unstarted. The first Stop ends it; the second Stop
    // and the Start after it must neither complete it again nor send anything.
    auto unstarted = driver->Create<ProbeRemoteCommandV3>({}, [&](IRemoteCommand&) { ++completions; });
    unstarted->Stop();
    unstarted->Stop();
    unstarted->Start();
    EXPECT_EQ(unstarted->Status(), CommandStatus::Canceled);
    EXPECT_EQ(unstarted->ErrorCode(), 0);
    EXPECT_EQ(completions, 1);

    // In flight: aborted, nothing heard of it afterwards.
    auto plain = driver->Start<PlainRemoteCommand>({}, [&](IRemoteCommand&) { ++completions; });
    plain->Stop();
    // Frames run on so that a late answer would have the chance to change the status or call the
    // callback a second time.
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(plain->Status(), CommandStatus::Canceled);
    EXPECT_EQ(completions, 2);

    // Done: Stop and Start change nothing and send nothing.
    auto done = driver->Start<PlainRemoteCommand>({}, [&](IRemoteCommand&) { ++completions; });
    ASSERT_TRUE(driver->RunUntilEnded(*done));
    const std::size_t sent = backend.RequestCount();
    done->Stop();
    done->Start();
    Platform::Engine::RunFrames(3, 0.1f);
    EXPECT_EQ(done->Status(), CommandStatus::Done);
    EXPECT_EQ(backend.RequestCount(), sent);
    EXPECT_EQ(completions, 3);
    // Exactly one line for each command, in order of ending: repeated Stop and Start calls add
    // none.
    EXPECT_THAT(Lines(LogType::Log, "complete with status"),
                ElementsAre("[Remote] ProbeRemoteCommandV3 complete with status Canceled", "[Remote] PlainRemoteCommand complete with status Canceled",
                            "[Remote] PlainRemoteCommand complete with status Done"));
}

TEST_F(RemoteCommandTest, AV3CommandWithoutAccessTokensIsNotCreated) {
    // No guest has signed up, so there are no tokens. The command ends inside Start, which is why
    // the status is read without running a frame.
    auto command = driver->Start<ProbeRemoteCommandV3>();
    EXPECT_EQ(command->Status(), CommandStatus::Canceled);
    EXPECT_THAT(Lines(LogType::Error, "[Remote] ProbeRemoteCommandV3 Request not created!"), ::testing::SizeIs(1));
    EXPECT_EQ(backend.RequestCount(), 0u);
}

TEST_F(RemoteCommandTest, TokenHeadersGoOnlyToTrustedHostsOverHttpsAndNoRedirectIsFollowed) {
    SignUpGuest();
    // A copy, compared after each case to show that a 401 from a foreign host neither clears nor
    // renews the tokens.
    const AccessTokensCollection tokens = *auth->AccessTokens;
    env->additionalRemotePointSettings.remoteServiceEndPoints = {"https://staging.test/api/"};
    TrustBackendHosts({"Trusted.TEST"});
    struct Case {
        const char* endpoint;
        bool carriesTokens;
    };
    // Only scheme and host count. "/x/" passes although the list has "/api/", and letter case is
    // ignored on both sides. Plain http loses the tokens even for a listed host, and the host must
    // match whole: beginning with "backend.test" is not enough.
    const Case cases[] = {
        {"https://backend.test/api/", true}, {"https://BACKEND.test/", true},  {"https://staging.test/x/", true},
        {"https://trusted.test/", true},     {"http://backend.test/", false},  {"https://evil.test/api/", false},
        {"http://127.0.0.1:9/", false},      {"https://backend.test.evil.test/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endpoint);
        backend.ClearRequests();
        Testing::CommandTestDriver elsewhere(*service, c.endpoint);
        auto command = elsewhere.Start<ProbeRemoteCommandV3>();
        ASSERT_TRUE(elsewhere.RunUntilEnded(*command));
        const auto requests = backend.RequestsTo(HttpMethod::Get, ProbeRemoteCommandV3::Path);
        // Guards the index below; after retries there may be several requests, and the first is
        // enough to judge the headers.
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0].Header("x-brindlewick-access-token").has_value(), c.carriesTokens);
        EXPECT_EQ(requests[0].Header("x-brindlewick-id-token").has_value(), c.carriesTokens);
        // Answered 401 without them, the command fails as for any status and the tokens stay.
        EXPECT_EQ(command->Status(), c.carriesTokens ? CommandStatus::Done : CommandStatus::Error);
        // A 401 to a request that carried no tokens does not suspend the command, as new tokens
        // could not be sent to that host either.
        EXPECT_EQ(elsewhere.Suspensions(), 0);
        EXPECT_EQ(auth->AccessTokens, tokens);
    }

    // Takes over the fixture's "/plain" route. Had the redirect been followed, the error code
    // would come from the target and not be 302.
    backend.Route(HttpMethod::Get, "/plain", [](const FakeRequest&) {
        return FakeResponse{302, {}, {{"Location", "https://evil.test/steal"}}, ""};
    });
    auto redirected = driver->Start<PlainRemoteCommand>();
    ASSERT_TRUE(driver->RunUntilEnded(*redirected));
    EXPECT_EQ(redirected->Status(), CommandStatus::Error);
    EXPECT_EQ(redirected->ErrorCode(), 302);
    EXPECT_FALSE(redirected->Request()->FollowRedirects());
}

// What a concrete command throws never leaves it: a request that cannot be built is not created,
// an answer that cannot be read is a parsing error.
class ThrowingRemoteCommand : public RemoteCommandBase {
    PLATFORM_CLASS(ThrowingRemoteCommand, "Tests")

public:
    // Chooses which step throws: true fails while the request is built, false lets it be sent and
    // fails while the answer is read.
    bool throwInCreate = false;

protected:
    void CreateRequest() override {
        if (throwInCreate) throw std::runtime_error("no request today");
        SetRequest(Platform::HttpRequest::Create(EndpointWithPath(PlainRemoteCommand::Path)->ToString()));
    }
    // The route answers "{}", an object, which cannot be read as a list of integers, so this
    // throws.
    void ProcessCommand() override { Platform::Json::Deserialize<std::vector<int>>(GetJsonResult()); }
};

TEST_F(RemoteCommandTest, FailuresOfAConcreteCommandEndItInsteadOfEscaping) {
    // Created without starting, because the flag must be set before Start runs CreateRequest.
    auto building = driver->Create<ThrowingRemoteCommand>();
    building->throwInCreate = true;
    building->Start();
    EXPECT_EQ(building->Status(), CommandStatus::Canceled);
    EXPECT_THAT(Lines(LogType::Error, "ThrowingRemoteCommand CreateRequest failed: no request today"), ::testing::SizeIs(1));

    int completions = 0;
    auto reading = driver->Start<ThrowingRemoteCommand>({}, [&](IRemoteCommand&) { ++completions; });
    ASSERT_TRUE(driver->RunUntilEnded(*reading));
    EXPECT_EQ(reading->Status(), CommandStatus::ParsingError);
    // The callback still comes, and only once, though ProcessCommand threw.
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(Lines(LogType::Error, "[Remote] ThrowingRemoteCommand ParsingError: "), ::testing::SizeIs(1));
}

// Logs the request data of a JSON value.
class LongBodyRemoteCommand : public RemoteCommandBase {
    PLATFORM_CLASS(LongBodyRemoteCommand, "Tests")

public:
    // Must be set before Start, since CreateRequest serializes it there.
    Platform::Json::Value body;

protected:
    void CreateRequest() override {
        auto request = Platform::HttpRequest::Create(EndpointWithPath(PlainRemoteCommand::Path)->ToString(), HttpMethod::Post);
        request->SetRawBody(SerializeJson(body));
        SetRequest(std::move(request));
    }
    void ProcessCommand() override {}
};

// The limit counts UTF-16 units of the serialized text, including its quotes, and the four dots
// come on top of it.
TEST_F(RemoteCommandTest, TheRequestDataLineShowsAtMost30000WholeCharactersAfterMasking) {
    const std::string prefix = "[Remote] LongBodyRemoteCommand RequestData: ";
    const std::string x29997(29997, 'x');
    const std::string x29998(29998, 'x');
    const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
    struct Case {
        Platform::Json::Value body;
        std::string shown;
    };
    // The opening quote takes one unit. With 29,997 letters and the pair the count is 1 + 29,997 +
    // 2 = 30,000, so the pair stays and only the closing quote is cut. With 29,998 letters it
    // would reach 30,001, so the whole pair goes rather than half of it. The last case would be
    // cut if the limit were applied before masking.
    const Case cases[] = {
        {x29997, "\"" + x29997 + "\""},                     // 29,999 units
        {x29998, "\"" + x29998 + "\""},                     // 30,000
        {x29998 + "y", "\"" + x29998 + "y...."},            // 30,001: cut
        {x29997 + smile, "\"" + x29997 + smile + "...."},   // the pair ends at the cut
        {x29998 + smile, "\"" + x29998 + "...."},           // it would end past it: left out whole
        {Platform::Json::Value{{"answer", std::string(40000, '7')}}, "{\n  \"answer\": \"***\"\n}"},  // masked, then short
    };
    for (const Case& c : cases) {
        // Assigning alone would build the new sink before destroying the old one. Resetting first
        // keeps the two from overlapping, and the new log holds this case's lines only.
        log.reset();
        log = std::make_unique<Platform::RecordingLogSink>();
        auto command = driver->Create<LongBodyRemoteCommand>();
        command->body = c.body;
        // The request data line is written during Start, so no frames are needed before reading
        // the log.
        command->Start();
        const auto lines = Lines(LogType::Log, prefix);
        ASSERT_EQ(lines.size(), 1u);
        const std::string shown = lines[0].substr(prefix.size());
        EXPECT_EQ(shown.size(), c.shown.size());
        // Compared as a bool so that a failure prints the two ends instead of 30,000 characters.
        // The min keeps the unsigned subtraction from wrapping when the text is shorter than 20.
        EXPECT_TRUE(shown == c.shown) << shown.substr(0, 20) << "..." << shown.substr(shown.size() - std::min<std::size_t>(shown.size(), 20));
        // Cutting and masking touch only the log line; the body to be sent stays whole.
        EXPECT_EQ(command->Request()->RawBody(), Platform::Json::Write(c.body, {.indented = true}));
        // Ends the command, still in flight, before the next case replaces the log.
        command->Stop();
    }
}

}  // namespace
}  // namespace Corvane::Services::Tests
